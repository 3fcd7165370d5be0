#pragma once

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

// The system the app was built for. The only place where the engine and the app tell systems
// apart by preprocessor: code that behaves differently on a system asks this.
enum class OperatingSystem { Linux, Windows, MacOS, IOS, Android, Other };

constexpr OperatingSystem ThisOperatingSystem() {
#if defined(__ANDROID__)
    return OperatingSystem::Android;
#elif defined(_WIN32)
    return OperatingSystem::Windows;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return OperatingSystem::IOS;
#elif defined(__APPLE__)
    return OperatingSystem::MacOS;
#elif defined(__linux__)
    return OperatingSystem::Linux;
#else
    return OperatingSystem::Other;
#endif
}

}  // namespace engine
