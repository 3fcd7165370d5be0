#include "app/listening/AubioLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace {

template <class Function>
engine::Result<void> Bind(const engine::SharedLibrary& library, const char* name, Function& function) {
    engine::Result<void*> address = library.Symbol(name);
    if (!address) return engine::Failure{address.Error()};
    function = reinterpret_cast<Function>(*address);
    return {};
}

}  // namespace

engine::Result<AubioLibrary> AubioLibrary::Load(const std::string& fileName) {
    engine::Result<engine::SharedLibrary> library = engine::SharedLibrary::Open(fileName);
    if (!library) return engine::Failure{library.Error()};
    AubioLibrary aubio;
    for (engine::Result<void> bound : {
             Bind(*library, "new_aubio_pitch", aubio.newPitch),
             Bind(*library, "aubio_pitch_set_unit", aubio.pitchSetUnit),
             Bind(*library, "aubio_pitch_set_silence", aubio.pitchSetSilence),
             Bind(*library, "aubio_pitch_do", aubio.pitchDo),
             Bind(*library, "aubio_pitch_get_confidence", aubio.pitchGetConfidence),
             Bind(*library, "del_aubio_pitch", aubio.deletePitch),
             Bind(*library, "new_aubio_pvoc", aubio.newPvoc),
             Bind(*library, "aubio_pvoc_do", aubio.pvocDo),
             Bind(*library, "del_aubio_pvoc", aubio.deletePvoc),
             Bind(*library, "new_fvec", aubio.newFvec),
             Bind(*library, "del_fvec", aubio.deleteFvec),
             Bind(*library, "new_cvec", aubio.newCvec),
             Bind(*library, "del_cvec", aubio.deleteCvec),
         })
        if (!bound) return engine::Failure{bound.Error()};
    return aubio;
}

const engine::Result<AubioLibrary>& AubioLibrary::Shared() {
    static const engine::Result<AubioLibrary> shared = [] {
        engine::Result<AubioLibrary> loaded = Load(FILE_NAME);
        if (loaded) return loaded;
        return engine::Result<AubioLibrary>(
            engine::Failure{std::string("listening needs libaubio (") + FILE_NAME + "): " + loaded.Error()});
    }();
    return shared;
}
