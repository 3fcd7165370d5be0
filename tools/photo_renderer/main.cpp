// Renders the fingering photos from the 3D models at build time.
//
//   photo_renderer --assets <assets folder> --models <model folder> --out <photo folder> [--height <pixels>]
//   photo_renderer --assets <assets folder> --check
//       checks that the instrument pictures show the holes the instruments declare
//   photo_renderer --render <picture.svg> <out.png> [--height <pixels>]
//       rasterises one SVG the way the app loads it (SDL2_image), to preview art

#include "engine/core/FileText.h"
#include "tools/photo_renderer/PhotoJob.h"
#include "tools/photo_renderer/SvgRaster.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

constexpr int DEFAULT_PHOTO_HEIGHT = 800;

int Usage() {
    std::cerr << "usage: photo_renderer --assets <folder> (--models <folder> --out <folder> [--height <pixels>] | "
                 "--check)\n"
                 "       photo_renderer --render <picture.svg> <out.png> [--height <pixels>]\n";
    return 2;
}

// Renders one SVG file to PNG at `height` pixels (0: the document's own size).
int Preview(const std::string& svgFile, const std::string& pngFile, int height) {
    auto text = engine::ReadWholeFile(svgFile);
    if (!text) {
        std::cerr << "photo_renderer: " << text.Error() << "\n";
        return 1;
    }
    // A height alone: let the width follow the aspect by asking for a very wide box.
    SvgRaster(*text, height > 0 ? 1 << 14 : 0, height).SavePng(pngFile);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, models, out, previewSvg, previewPng;
    int height = DEFAULT_PHOTO_HEIGHT;
    bool heightGiven = false;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        bool hasValue = i + 1 < argc;
        if (option == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (option == "--models" && hasValue) {
            models = argv[++i];
        } else if (option == "--out" && hasValue) {
            out = argv[++i];
        } else if (option == "--height" && hasValue) {
            height = std::atoi(argv[++i]);
            heightGiven = true;
        } else if (option == "--render" && i + 2 < argc) {
            previewSvg = argv[++i];
            previewPng = argv[++i];
        } else if (option == "--check") {
            check = true;
        } else {
            return Usage();
        }
    }
    if (height <= 0) {
        return Usage();
    }
    try {
        if (!previewSvg.empty()) {
            return Preview(previewSvg, previewPng, heightGiven ? height : 0);
        }
        if (assets.empty() || out.empty() != check || models.empty() != check) {
            return Usage();
        }
        PhotoJob job(assets, models, out, height);
        if (check) {
            return job.CheckPictures() == 0 ? 0 : 1;
        }
        int count = job.Run();
        std::cout << "photo_renderer: " << count << " photos in " << out << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "photo_renderer: " << error.what() << "\n";
        return 1;
    }
}
