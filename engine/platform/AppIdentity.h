#pragma once
#include <string>

namespace engine {

// Who the app is, for the parts of the engine that show or store it; the app passes it in.
struct AppIdentity {
    std::string name;    // shown to the user: the window's title
    std::string folder;  // the name of the user data folder ($XDG_DATA_HOME/<folder>)
};

}  // namespace engine
