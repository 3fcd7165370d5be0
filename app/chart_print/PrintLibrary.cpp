#include "app/chart_print/PrintLibrary.h"

#include "engine/platform/SharedLibrary.h"

engine::Result<PrintLibrary> PrintLibrary::Load(const std::string& cairoFile, const std::string& rsvgFile) {
    engine::Result<engine::SharedLibrary> cairo = engine::SharedLibrary::Open(cairoFile);
    if (!cairo) return engine::Failure{cairo.Error()};
    engine::Result<engine::SharedLibrary> rsvg = engine::SharedLibrary::Open(rsvgFile);
    if (!rsvg) return engine::Failure{rsvg.Error()};
    PrintLibrary print;
    for (engine::Result<void> bound : {
             cairo->Bind("cairo_create", print.create),
             cairo->Bind("cairo_destroy", print.destroy),
             cairo->Bind("cairo_status", print.status),
             cairo->Bind("cairo_status_to_string", print.statusToString),
             cairo->Bind("cairo_scale", print.scale),
             cairo->Bind("cairo_show_page", print.showPage),
             cairo->Bind("cairo_paint", print.paint),
             cairo->Bind("cairo_set_source_rgb", print.setSourceRgb),
             cairo->Bind("cairo_set_line_width", print.setLineWidth),
             cairo->Bind("cairo_new_sub_path", print.newSubPath),
             cairo->Bind("cairo_arc", print.arc),
             cairo->Bind("cairo_close_path", print.closePath),
             cairo->Bind("cairo_move_to", print.moveTo),
             cairo->Bind("cairo_line_to", print.lineTo),
             cairo->Bind("cairo_stroke", print.stroke),
             cairo->Bind("cairo_image_surface_create", print.imageSurfaceCreate),
             cairo->Bind("cairo_pdf_surface_create_for_stream", print.pdfSurfaceCreateForStream),
             cairo->Bind("cairo_pdf_surface_set_metadata", print.pdfSurfaceSetMetadata),
             cairo->Bind("cairo_pdf_surface_set_size", print.pdfSurfaceSetSize),
             cairo->Bind("cairo_svg_surface_create_for_stream", print.svgSurfaceCreateForStream),
             cairo->Bind("cairo_surface_write_to_png_stream", print.surfaceWriteToPngStream),
             cairo->Bind("cairo_surface_finish", print.surfaceFinish),
             cairo->Bind("cairo_surface_status", print.surfaceStatus),
             cairo->Bind("cairo_surface_destroy", print.surfaceDestroy),
             cairo->Bind("cairo_ft_font_face_create_for_ft_face", print.ftFontFaceCreateForFtFace),
             cairo->Bind("cairo_font_face_set_user_data", print.fontFaceSetUserData),
             cairo->Bind("cairo_font_face_reference", print.fontFaceReference),
             cairo->Bind("cairo_font_face_destroy", print.fontFaceDestroy),
             cairo->Bind("cairo_set_font_face", print.setFontFace),
             cairo->Bind("cairo_set_font_size", print.setFontSize),
             cairo->Bind("cairo_text_extents", print.textExtents),
             cairo->Bind("cairo_show_text", print.showText),
             rsvg->Bind("rsvg_handle_new_from_data", print.svgHandleFromData),
             rsvg->Bind("rsvg_handle_render_document", print.svgRenderDocument),
             rsvg->Bind("g_object_unref", print.objectUnref),
             rsvg->Bind("g_error_free", print.errorFree),
         })
        if (!bound) return engine::Failure{bound.Error()};
    return print;
}

const engine::Result<PrintLibrary>& PrintLibrary::Shared() {
    static const engine::Result<PrintLibrary> shared = [] {
        engine::Result<PrintLibrary> loaded = Load(CAIRO_FILE, RSVG_FILE);
        if (loaded) return loaded;
        return engine::Result<PrintLibrary>(engine::Failure{std::string("printing needs cairo (") + CAIRO_FILE +
                                                            ") and librsvg (" + RSVG_FILE + "): " + loaded.Error()});
    }();
    return shared;
}
