#pragma once
#include <string_view>

// The app's own links, which house ads open (MobileAds::SetLinkHandler):
//   sorvane://piano               shows the piano keyboard
//   sorvane://instrument/<name>   chooses the instrument, as its list entry does
//   sorvane://naming/<name>       chooses the note-naming convention
// Each acts on the main scene; false for a link it does not know or while there is no main scene.
namespace HouseAdLinks {

bool Open(std::string_view link);

}  // namespace HouseAdLinks
