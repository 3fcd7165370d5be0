#pragma once

namespace engine {

// A number written for people, in documents and dumps: seven significant digits, so that
// 0.1f appears as 0.1 and not 0.10000000149011612. Not a number, the infinities and
// negative zero are written as 0.
double Tidy(double value);

}  // namespace engine
