#pragma once

// Maps staff coordinates to SVG user units. Staff coordinates are measured in staff spaces
// (the distance between two staff lines), x to the right, y upwards from the bottom line.
struct StaffFrame {
    double originX = 0.0;      // SVG x of staff x = 0
    double bottomLineY = 0.0;  // SVG y of the bottom staff line
    double space = 1.0;        // SVG units per staff space

    double X(double x) const { return originX + x * space; }
    double Y(double y) const { return bottomLineY - y * space; }
};
