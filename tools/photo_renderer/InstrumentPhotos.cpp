#include "tools/photo_renderer/InstrumentPhotos.h"

#include "engine/core/FileText.h"
#include "tools/model_builder/ModelSet.h"

#include <span>
#include <stdexcept>

namespace {

std::string ReadText(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text) throw std::runtime_error(text.Error());
    return std::move(*text);
}

}  // namespace

InstrumentPhotos::InstrumentPhotos(const std::filesystem::path& assets, const std::filesystem::path& models,
                                   const std::string& pictureName, const HoleMarkers& markers, int width, int height,
                                   PhotoLook look) {
    const std::string modelName = pictureName.substr(pictureName.find('_') + 1);
    const std::filesystem::path glb = models / (modelName + ".glb");
    std::string bytes = ReadText(glb);
    auto loaded = engine::Model::FromGlb(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    if (!loaded) throw std::runtime_error(glb.string() + ": " + loaded.Error());
    model = *loaded;
    instrument = std::make_unique<InstrumentModel>(ReadText(assets / "Sprites/Instruments" / (pictureName + ".svg")),
                                                   ModelSet::LengthOf(modelName));
    photo = std::make_unique<ModelPhoto>(*model, *instrument, markers, width, height, look);
}
