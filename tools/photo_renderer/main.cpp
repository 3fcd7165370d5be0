// Renders the illustrated fingering photos at build time.
//
//   photo_renderer --assets <assets folder> --out <photo folder> [--height <pixels>]
//   photo_renderer --assets <assets folder> --check
//       checks that the instrument pictures show the holes the instruments declare

#include "tools/photo_renderer/PhotoJob.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

constexpr int DEFAULT_PHOTO_HEIGHT = 800;

int Usage()
{
    std::cerr << "usage: photo_renderer --assets <folder> (--out <folder> [--height <pixels>] | --check)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string assets, out;
    int height = DEFAULT_PHOTO_HEIGHT;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        bool hasValue = i + 1 < argc;
        if (option == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (option == "--out" && hasValue) {
            out = argv[++i];
        } else if (option == "--height" && hasValue) {
            height = std::atoi(argv[++i]);
        } else if (option == "--check") {
            check = true;
        } else {
            return Usage();
        }
    }
    if (assets.empty() || (out.empty() != check) || height <= 0) {
        return Usage();
    }
    try {
        PhotoJob job(assets, out, height);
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
