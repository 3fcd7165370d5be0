#include "tools/staff_notes/SvgPath.h"

#include <cmath>
#include <cstdio>

std::string SvgPath::Number(double value) {
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) {
        rounded = 0.0;  // no "-0"
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

void SvgPath::Command(char command, std::initializer_list<double> values) {
    if (!_data.empty()) {
        _data += ' ';
    }
    _data += command;
    bool first = true;
    for (double value : values) {
        if (!first) {
            _data += ' ';
        }
        _data += Number(value);
        first = false;
    }
}

void SvgPath::MoveTo(double x, double y) { Command('M', {x, y}); }

void SvgPath::LineTo(double x, double y) { Command('L', {x, y}); }

void SvgPath::CubicTo(double x1, double y1, double x2, double y2, double x, double y) {
    Command('C', {x1, y1, x2, y2, x, y});
}

void SvgPath::Close() { _data += " Z"; }
