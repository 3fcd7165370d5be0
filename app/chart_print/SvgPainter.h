#pragma once

#include "app/chart_print/PrintLibrary.h"

#include <map>
#include <string>

// Draws SVG documents into a cairo context through librsvg, as vectors, each fitted into a
// box. Documents are parsed once and kept by a key.
//
// The opacity of a single shape is drawn as the app's own SVG reader (SDL_image's nanosvg)
// draws it: as the alpha of its fill and stroke. librsvg would paint such a shape as a group
// through a mask, which cairo 1.16's SVG output leaks and which makes every page heavier.
class SvgPainter {
public:
    explicit SvgPainter(const PrintLibrary& cairo) : cairo(cairo) {}
    ~SvgPainter();
    SvgPainter(const SvgPainter&) = delete;
    SvgPainter& operator=(const SvgPainter&) = delete;

    // Parses `svg` under `key` unless that key is already known.
    engine::Result<void> Load(const std::string& key, const std::string& svg);
    bool Has(const std::string& key) const { return handles.contains(key); }
    // Draws the document of `key` centred in the box, keeping its aspect; nothing for an unknown key.
    void Draw(cairo_t* cr, const std::string& key, double x, double y, double width, double height) const;

    // `svg` with each shape's opacity="x" written as fill-opacity="x" stroke-opacity="x"; groups
    // and shapes that already set either are left as they are.
    static std::string ShapeOpacityAsAlpha(std::string svg);

private:
    const PrintLibrary& cairo;
    std::map<std::string, void*> handles;  // RsvgHandle*
};
