#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

#include "engine/core/Result.h"

// The functions of cairo and librsvg that the chart printer calls, from the libraries loaded
// at the first printed chart rather than linked: they bring pango, GLib, libxml2 and a few
// dozen more libraries, which every start of the app would map and relocate for a feature
// seldom used. Their headers give the types only; nothing links against cairo or librsvg.
struct PrintLibrary {
    static constexpr const char* CAIRO_FILE = "libcairo.so.2";
    static constexpr const char* RSVG_FILE = "librsvg-2.so.2";

    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_status) status = nullptr;
    decltype(&cairo_status_to_string) statusToString = nullptr;
    decltype(&cairo_scale) scale = nullptr;
    decltype(&cairo_show_page) showPage = nullptr;
    decltype(&cairo_paint) paint = nullptr;
    decltype(&cairo_set_source_rgb) setSourceRgb = nullptr;
    decltype(&cairo_set_line_width) setLineWidth = nullptr;
    decltype(&cairo_new_sub_path) newSubPath = nullptr;
    decltype(&cairo_arc) arc = nullptr;
    decltype(&cairo_close_path) closePath = nullptr;
    decltype(&cairo_move_to) moveTo = nullptr;
    decltype(&cairo_line_to) lineTo = nullptr;
    decltype(&cairo_stroke) stroke = nullptr;
    decltype(&cairo_image_surface_create) imageSurfaceCreate = nullptr;
    decltype(&cairo_pdf_surface_create_for_stream) pdfSurfaceCreateForStream = nullptr;
    decltype(&cairo_pdf_surface_set_metadata) pdfSurfaceSetMetadata = nullptr;
    decltype(&cairo_pdf_surface_set_size) pdfSurfaceSetSize = nullptr;
    decltype(&cairo_svg_surface_create_for_stream) svgSurfaceCreateForStream = nullptr;
    decltype(&cairo_surface_write_to_png_stream) surfaceWriteToPngStream = nullptr;
    decltype(&cairo_surface_finish) surfaceFinish = nullptr;
    decltype(&cairo_surface_status) surfaceStatus = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_ft_font_face_create_for_ft_face) ftFontFaceCreateForFtFace = nullptr;
    decltype(&cairo_font_face_set_user_data) fontFaceSetUserData = nullptr;
    decltype(&cairo_font_face_reference) fontFaceReference = nullptr;
    decltype(&cairo_font_face_destroy) fontFaceDestroy = nullptr;
    decltype(&cairo_set_font_face) setFontFace = nullptr;
    decltype(&cairo_set_font_size) setFontSize = nullptr;
    decltype(&cairo_text_extents) textExtents = nullptr;
    decltype(&cairo_show_text) showText = nullptr;
    decltype(&rsvg_handle_new_from_data) svgHandleFromData = nullptr;
    decltype(&rsvg_handle_render_document) svgRenderDocument = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;  // librsvg's GLib
    decltype(&g_error_free) errorFree = nullptr;

    // Loads both libraries by their file names and looks up every function, or says which is
    // missing. GLib's functions are looked up among librsvg's own dependencies.
    static engine::Result<PrintLibrary> Load(const std::string& cairoFile, const std::string& rsvgFile);
    // The libraries of CAIRO_FILE and RSVG_FILE, loaded on the first call from any thread and
    // kept; a failure reads "printing needs cairo and librsvg …" with the loader's reason.
    static const engine::Result<PrintLibrary>& Shared();
};
