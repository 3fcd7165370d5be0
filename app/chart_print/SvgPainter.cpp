#include "app/chart_print/SvgPainter.h"

#include <librsvg/rsvg.h>

SvgPainter::~SvgPainter() {
    for (auto& [key, handle] : handles) g_object_unref(handle);
}

engine::Result<void> SvgPainter::Load(const std::string& key, const std::string& svg) {
    if (handles.contains(key)) return {};
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        return engine::Failure{"SVG not readable (" + key + "): " + message};
    }
    handles[key] = handle;
    return {};
}

void SvgPainter::Draw(cairo_t* cr, const std::string& key, double x, double y, double width, double height) const {
    auto found = handles.find(key);
    if (found == handles.end()) return;
    RsvgRectangle viewport{x, y, width, height};
    rsvg_handle_render_document(static_cast<RsvgHandle*>(found->second), cr, &viewport, nullptr);
}
