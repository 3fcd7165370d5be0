#include "app/listening/AubioLibrary.h"

#include "engine/platform/SharedLibrary.h"

#include <future>

engine::Result<AubioLibrary> AubioLibrary::Load(const std::string& fileName) {
    engine::Result<engine::SharedLibrary> library = engine::SharedLibrary::Open(fileName);
    if (!library) return engine::Failure{library.Error()};
    AubioLibrary aubio;
    for (engine::Result<void> bound : {
             library->Bind("new_aubio_pitch", aubio.newPitch),
             library->Bind("aubio_pitch_set_unit", aubio.pitchSetUnit),
             library->Bind("aubio_pitch_set_silence", aubio.pitchSetSilence),
             library->Bind("aubio_pitch_do", aubio.pitchDo),
             library->Bind("aubio_pitch_get_confidence", aubio.pitchGetConfidence),
             library->Bind("del_aubio_pitch", aubio.deletePitch),
             library->Bind("new_aubio_pvoc", aubio.newPvoc),
             library->Bind("aubio_pvoc_do", aubio.pvocDo),
             library->Bind("del_aubio_pvoc", aubio.deletePvoc),
             library->Bind("new_fvec", aubio.newFvec),
             library->Bind("del_fvec", aubio.deleteFvec),
             library->Bind("new_cvec", aubio.newCvec),
             library->Bind("del_cvec", aubio.deleteCvec),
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

void AubioLibrary::LoadAhead() {
    // Kept until the program ends; by then the load is long over.
    static const std::future<void> ahead = std::async(std::launch::async, [] { Shared(); });
}
