#pragma once

#include <string>

// Builds the "d" attribute of an SVG path. Coordinates are written with at most two decimals,
// so that the generated files stay small and byte-for-byte reproducible.
class SvgPath {
public:
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y);
    void Close();

    bool Empty() const { return _data.empty(); }
    const std::string& Data() const { return _data; }

    // Formats a number the way the path writes it: rounded to 0.01, no trailing zeros.
    static std::string Number(double value);

private:
    void Command(char command, std::initializer_list<double> values);

    std::string _data;
};
