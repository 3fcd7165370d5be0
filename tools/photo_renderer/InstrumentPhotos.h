#pragma once

#include "app/fingering_art/HoleMarkers.h"
#include "engine/mesh/Model.h"
#include "tools/model_builder/InstrumentModel.h"
#include "tools/photo_renderer/ModelPhoto.h"

#include <filesystem>
#include <memory>
#include <string>

// The photos of one instrument picture: its 3D model read from the model tool's .glb as the
// app reads it, the instrument's hole geometry made from the same picture, and the ModelPhoto
// that draws them.
class InstrumentPhotos {
public:
    // `pictureName`: "Instrument_Soprano", whose model is <models>/Soprano.glb. Throws
    // std::runtime_error when the model or the picture cannot be read.
    InstrumentPhotos(const std::filesystem::path& assets, const std::filesystem::path& models,
                     const std::string& pictureName, const HoleMarkers& markers, int width, int height,
                     PhotoLook look = {});

    const ModelPhoto& Photo() const { return *photo; }

private:
    std::shared_ptr<engine::Model> model;
    std::unique_ptr<InstrumentModel> instrument;
    std::unique_ptr<ModelPhoto> photo;
};
