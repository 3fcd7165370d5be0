#pragma once

#include <aubio/aubio.h>

#include <string>

#include "engine/core/Result.h"

// The functions of aubio that the pitch detector calls, from libaubio loaded at the first
// listening rather than linked: aubio brings the whole of libavcodec and libavformat with it,
// which would cost every start of the app tens of milliseconds and megabytes. aubio's header
// gives the types only; nothing links against the library.
struct AubioLibrary {
    static constexpr const char* FILE_NAME = "libaubio.so.5";

    decltype(&new_aubio_pitch) newPitch = nullptr;
    decltype(&aubio_pitch_set_unit) pitchSetUnit = nullptr;
    decltype(&aubio_pitch_set_silence) pitchSetSilence = nullptr;
    decltype(&aubio_pitch_do) pitchDo = nullptr;
    decltype(&aubio_pitch_get_confidence) pitchGetConfidence = nullptr;
    decltype(&del_aubio_pitch) deletePitch = nullptr;
    decltype(&new_aubio_pvoc) newPvoc = nullptr;
    decltype(&aubio_pvoc_do) pvocDo = nullptr;
    decltype(&del_aubio_pvoc) deletePvoc = nullptr;
    decltype(&new_fvec) newFvec = nullptr;
    decltype(&del_fvec) deleteFvec = nullptr;
    decltype(&new_cvec) newCvec = nullptr;
    decltype(&del_cvec) deleteCvec = nullptr;

    // Loads the library by its file name and looks up every function, or says which is missing.
    static engine::Result<AubioLibrary> Load(const std::string& fileName);
    // The library of FILE_NAME, loaded on the first call from any thread and kept; a failure
    // reads "listening needs libaubio …" with the loader's reason, for the user and the log.
    static const engine::Result<AubioLibrary>& Shared();
    // Starts Shared()'s loading on a worker, once, so that a later call finds it done or waits
    // only for the rest: loading aubio takes tens of milliseconds, a stall the main thread would
    // otherwise show when listening starts.
    static void LoadAhead();
};
