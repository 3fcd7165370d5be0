/*
 * Parses SVG text into librsvg handles and renders them into a cairo context, reaching both
 * libraries through the function table given to the constructor. Load rewrites shape opacity,
 * parses the result and keeps the handle under its key; Draw only looks handles up, so a key must
 * have been loaded first. The table is held by reference and is needed again in the destructor, so
 * it must outlive the painter.
 */
#include "app/chart_print/SvgPainter.h"

SvgPainter::~SvgPainter() {
    for (auto& [key, handle] : handles) cairo.objectUnref(handle);
}

std::string SvgPainter::ShapeOpacityAsAlpha(std::string svg) {
    const std::string attribute = " opacity=\"";
    // Going on from at + 1 is enough after a replacement: in the inserted attributes "opacity"
    // follows a hyphen, not a space, so they don't match again.
    for (size_t at = svg.find(attribute); at != std::string::npos; at = svg.find(attribute, at + 1)) {
        const size_t open = svg.rfind('<', at), close = svg.find('>', at);
        if (open == std::string::npos || close == std::string::npos) break;
        if (svg.find('>', open) < at) continue;  // in text between tags, not in a tag
        const std::string tag = svg.substr(open, close - open);
        const bool group = tag.starts_with("<g ") || tag.starts_with("<svg");
        if (group || tag.find("fill-opacity") != std::string::npos || tag.find("stroke-opacity") != std::string::npos)
            continue;
        const size_t valueStart = at + attribute.size(), valueEnd = svg.find('"', valueStart);
        const std::string value = svg.substr(valueStart, valueEnd - valueStart);
        // The replaced range runs from the leading space to the closing quote: <path
        // opacity="0.5"/> becomes <path fill-opacity="0.5" stroke-opacity="0.5"/>.
        svg.replace(at, valueEnd + 1 - at, " fill-opacity=\"" + value + "\" stroke-opacity=\"" + value + "\"");
    }
    return svg;
}

engine::Result<void> SvgPainter::Load(const std::string& key, const std::string& original) {
    if (handles.contains(key)) return {};
    const std::string svg = ShapeOpacityAsAlpha(original);
    GError* error = nullptr;
    RsvgHandle* handle = cairo.svgHandleFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        std::string message = error ? error->message : "unknown error";
        if (error) cairo.errorFree(error);
        return engine::Failure{"SVG not readable (" + key + "): " + message};
    }
    // The map now owns the handle's reference, which the destructor gives back.
    handles[key] = handle;
    return {};
}

void SvgPainter::Draw(cairo_t* cr, const std::string& key, double x, double y, double width, double height) const {
    auto found = handles.find(key);
    if (found == handles.end()) return;
    RsvgRectangle viewport{x, y, width, height};
    cairo.svgRenderDocument(static_cast<RsvgHandle*>(found->second), cr, &viewport, nullptr);
}
