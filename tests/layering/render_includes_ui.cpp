// Compiled with the include directories of the render library, which sits below the UI:
// the UI's headers must not be found.
#include "engine/ui/Canvas.h"
