#pragma once

class Flute;
class NamingConventionProperty;

// The chart the main scene shows now: the current instrument and naming convention, as the
// main scene's controller holds them (both null before it has loaded the chart).
struct SelectedChart {
    const Flute* flute = nullptr;
    const NamingConventionProperty* convention = nullptr;

    static SelectedChart Current();
};
