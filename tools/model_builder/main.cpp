// Builds the 3D models of the instruments and their hands as glTF binaries, or draws one.
//
//   model_builder --assets <folder> --out <folder>
//       writes <out>/<picture>.glb for every instrument picture
//   model_builder --model <file.glb> --state <name> --eye x,y,z --target x,y,z --fov <degrees>
//                 --size <w>x<h> --png <file> [--no-hands]
//       draws the model (engine space) with its hands in a state

#include "engine/core/FileText.h"
#include "tools/model_builder/ModelSet.h"
#include "tools/model_builder/Snapshot.h"
#include "tools/photo_renderer/SvgRaster.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <span>
#include <string>

namespace {

engine::Vec3 ParseVector(const std::string& text) {
    engine::Vec3 v;
    if (std::sscanf(text.c_str(), "%f,%f,%f", &v.x, &v.y, &v.z) != 3) throw std::runtime_error("bad vector " + text);
    return v;
}

int Draw(const std::map<std::string, std::string>& options) {
    auto bytes = engine::ReadWholeFile(options.at("--model"));
    if (!bytes) throw std::runtime_error(bytes.Error());
    auto model =
        engine::Model::FromGlb(std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
    if (!model) throw std::runtime_error(model.Error());
    Snapshot shot;
    shot.eye = ParseVector(options.at("--eye"));
    shot.target = ParseVector(options.at("--target"));
    if (options.count("--fov")) shot.fieldOfView = std::stof(options.at("--fov"));
    if (options.count("--size")) std::sscanf(options.at("--size").c_str(), "%dx%d", &shot.width, &shot.height);
    shot.hands = !options.count("--no-hands");
    std::string state = options.count("--state") ? options.at("--state") : "None";
    SvgRaster::SavePng(shot.Draw(**model, state), shot.width, shot.height, options.at("--png"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        std::string key = argv[i];
        options[key] = i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0 ? argv[++i] : "";
    }
    try {
        if (options.count("--model")) return Draw(options);
        if (!options.count("--assets") || !options.count("--out")) {
            std::cerr << "usage: model_builder --assets <folder> --out <folder>\n"
                         "       model_builder --model <file.glb> --eye x,y,z --target x,y,z --png <file> ...\n";
            return 2;
        }
        for (const ModelSet::Entry& entry : ModelSet::Read(options["--assets"]))
            ModelSet::Write(options["--assets"], entry, options["--out"]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "model_builder: " << e.what() << "\n";
        return 1;
    }
}
