#include "tools/staff_notes/StaffPicture.h"

#include "tools/staff_notes/MusicGlyphs.h"
#include "tools/staff_notes/StaffFrame.h"
#include "tools/staff_notes/SvgPath.h"

#include <algorithm>
#include <vector>

namespace {

// Ink of the app's palette.
constexpr const char* INK = "#2B2A33";

// Picture size in staff spaces and the SVG units of one space.
constexpr double SPACE = 25.0;
constexpr double WIDTH = 11.6;
constexpr double HEIGHT = 13.6;
// Staff y of the picture's top edge: room for A-flat 6 above four ledger lines; the bottom
// edge leaves room for A-sharp 3 below two.
constexpr double TOP = 10.2;

constexpr double STAFF_LINE = 0.12;
constexpr double LEDGER_LINE = 0.16;
constexpr double LEDGER_OVERHANG = 0.3;
constexpr double STEM_LENGTH = 3.5;
constexpr double STAFF_MARGIN = 0.1;
constexpr double CLEF_LEFT = 0.35;
constexpr double ACCIDENTAL_GAP = 0.22;
// Note head centres: the two spellings of a black key, and a natural between them.
constexpr double FIRST_NOTE_X = 6.1;
constexpr double SECOND_NOTE_X = 9.9;

constexpr int MIDDLE_LINE_STEP = 4;
constexpr int TOP_LINE_STEP = 8;
constexpr int BOTTOM_LINE_STEP = 0;
// Horizontal offset of the head's outermost point from its centre (the head is slanted).
constexpr double HEAD_HALF_WIDTH = 0.576;

StaffFrame Frame() { return StaffFrame{0.0, TOP * SPACE, SPACE}; }

std::string PathElement(const SvgPath& path) { return "  <path d=\"" + path.Data() + "\"/>\n"; }

void LedgerLines(const StaffFrame& frame, double x, int step, SvgPath& out) {
    double left = x - MusicGlyphs::NOTE_HEAD_WIDTH / 2 - LEDGER_OVERHANG;
    double right = x + MusicGlyphs::NOTE_HEAD_WIDTH / 2 + LEDGER_OVERHANG;
    for (int line = BOTTOM_LINE_STEP - 2; line >= step; line -= 2) {
        MusicGlyphs::Rectangle(frame, left, line * 0.5 - LEDGER_LINE / 2, right, line * 0.5 + LEDGER_LINE / 2, out);
    }
    for (int line = TOP_LINE_STEP + 2; line <= step; line += 2) {
        MusicGlyphs::Rectangle(frame, left, line * 0.5 - LEDGER_LINE / 2, right, line * 0.5 + LEDGER_LINE / 2, out);
    }
}

// Stems go up on the right below the middle line and down on the left from it upwards; a note
// far outside the staff gets a stem that reaches the middle line.
void Stem(const StaffFrame& frame, double x, int step, SvgPath& out) {
    double y = step * 0.5;
    double middle = MIDDLE_LINE_STEP * 0.5;
    if (step < MIDDLE_LINE_STEP) {
        double top = std::max(y + STEM_LENGTH, middle);
        MusicGlyphs::Rectangle(frame, x + HEAD_HALF_WIDTH - MusicGlyphs::STEM_WIDTH, y, x + HEAD_HALF_WIDTH, top, out);
    } else {
        double bottom = std::min(y - STEM_LENGTH, middle);
        MusicGlyphs::Rectangle(frame, x - HEAD_HALF_WIDTH, bottom, x - HEAD_HALF_WIDTH + MusicGlyphs::STEM_WIDTH, y,
                               out);
    }
}

SvgPath Note(const StaffFrame& frame, double x, const WrittenPitch::Spelling& spelling) {
    SvgPath path;
    int step = spelling.StaffStep();
    double y = step * 0.5;
    LedgerLines(frame, x, step, path);
    MusicGlyphs::NoteHead(frame, x, y, path);
    Stem(frame, x, step, path);
    double headLeft = x - MusicGlyphs::NOTE_HEAD_WIDTH / 2;
    if (spelling.accidental == WrittenPitch::Accidental::Sharp) {
        MusicGlyphs::Sharp(frame, headLeft - ACCIDENTAL_GAP - MusicGlyphs::SHARP_WIDTH, y, path);
    } else if (spelling.accidental == WrittenPitch::Accidental::Flat) {
        MusicGlyphs::Flat(frame, headLeft - ACCIDENTAL_GAP - MusicGlyphs::FLAT_WIDTH, y, path);
    }
    return path;
}

}  // namespace

std::string StaffPicture::FileName() const { return "Staff_" + _pitch.Name() + ".svg"; }

std::string StaffPicture::Svg() const {
    StaffFrame frame = Frame();
    std::string width = SvgPath::Number(WIDTH * SPACE);
    std::string height = SvgPath::Number(HEIGHT * SPACE);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                      "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
    svg += " <g fill=\"" + std::string(INK) + "\">\n";

    SvgPath lines;
    for (int line = BOTTOM_LINE_STEP; line <= TOP_LINE_STEP; line += 2) {
        MusicGlyphs::Rectangle(frame, STAFF_MARGIN, line * 0.5 - STAFF_LINE / 2, WIDTH - STAFF_MARGIN,
                               line * 0.5 + STAFF_LINE / 2, lines);
    }
    svg += PathElement(lines);

    SvgPath clef, clefEnd, clefBall;
    MusicGlyphs::TrebleClef(frame, CLEF_LEFT, 1.0, clef, clefEnd, clefBall);
    svg += PathElement(clef) + PathElement(clefEnd) + PathElement(clefBall);

    std::vector<WrittenPitch::Spelling> spellings = _pitch.Spellings();
    if (spellings.size() == 1) {
        svg += PathElement(Note(frame, (FIRST_NOTE_X + SECOND_NOTE_X) / 2, spellings[0]));
    } else {
        svg += PathElement(Note(frame, FIRST_NOTE_X, spellings[0]));
        svg += PathElement(Note(frame, SECOND_NOTE_X, spellings[1]));
    }
    svg += " </g>\n</svg>\n";
    return svg;
}
