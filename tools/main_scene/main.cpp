// Writes the main scene document and its templates from the assets they show, or checks
// that the committed files are what it would write.
//
//   main_scene --assets <folder> --out     write <folder>/Scenes/MainScene.json and the templates
//   main_scene --assets <folder> --check   exit 1 if one of them is missing or differs

#include "engine/core/FileText.h"
#include "tools/main_scene/SceneFiles.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int Write(const std::filesystem::path& assets, const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories((assets / name).parent_path());
        std::ofstream out(assets / name, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::cerr << "main_scene: cannot write " << (assets / name) << "\n";
            return 1;
        }
    }
    return 0;
}

int Check(const std::filesystem::path& assets, const std::map<std::string, std::string>& files) {
    int faults = 0;
    for (const auto& [name, text] : files) {
        std::filesystem::path file = assets / name;
        auto committed = engine::ReadWholeFile(file);
        if (!std::filesystem::exists(file) || !committed) {
            std::cerr << "missing: " << file << "\n";
            ++faults;
        } else if (*committed != text) {
            std::cerr << "differs from a fresh generation: " << file << "\n";
            ++faults;
        }
    }
    if (faults > 0) {
        std::cerr << faults << " main scene file(s) out of date; regenerate with: ninja main_scene_update\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]) != "--assets" ||
        (std::string(argv[3]) != "--out" && std::string(argv[3]) != "--check")) {
        std::cerr << "usage: main_scene --assets <folder> (--out | --check)\n";
        return 2;
    }
    std::filesystem::path assets = argv[2];
    try {
        auto files = SceneFiles::Generate(assets);
        return std::string(argv[3]) == "--out" ? Write(assets, files) : Check(assets, files);
    } catch (const std::exception& e) {
        std::cerr << "main_scene: " << e.what() << "\n";
        return 1;
    }
}
