// SPDX-License-Identifier: MIT
// Implements text in a box: word-wrapped to the box's width and placed by its alignment.
#include "engine/ui_draw/ui_text.h"

#include "engine/config/string_tables.h"

#include <vector>

namespace o17 {
namespace {

// Lays out a string as rows inside a box and adds them to an ImGui draw list. The text is first
// translated, then cut into rows that point into the translated string without copying it, so that
// string must stay unchanged until the last row is added. Each row keeps its measured width for
// centring or right alignment. Both drawing functions push the font's atlas around their text,
// because ImGui expects it to be the list's current texture when text is added.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

std::vector<Line> wrapLines(ImFont& font, float size, const char* text, const char* end, float wrapWidth) {
    std::vector<Line> lines;
    const float scale = size / font.FontSize;
    const char* s = text;
    while (s < end) {
        const char* newline = s;
        while (newline < end && *newline != '\n') ++newline;
        // A wrapWidth of 0 turns wrapping off, leaving line breaks as the only cuts.
        const char* lineEnd = wrapWidth > 0 ? font.CalcWordWrapPositionA(scale, s, newline, wrapWidth) : newline;
        if (lineEnd == s && s < newline) ++lineEnd;  // never stall on a glyph wider than the box
        float w = font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, lineEnd).x;
        lines.push_back({s, lineEnd, w});
        s = lineEnd;
        // At a line break, steps over it; after a wrap, drops the spaces so the next row does not
        // start with them. "a\n\nb" gives three rows, the middle one empty, while "a\n" gives one.
        if (s == newline && s < end)
            ++s;
        else
            while (s < newline && *s == ' ') ++s;
    }
    return lines;
}

}  // namespace

void drawTextBox(ImDrawList& list, ImFont& font, const std::string& english, const TextBox& box) {
    if (english.empty() || box.size <= 0) return;
    const std::string& text = Strings::shown(english);
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    float width = box.max.x - box.min.x;
    // A box no wider than 1 does not wrap its text.
    std::vector<Line> lines = wrapLines(font, box.size, begin, end, width > 1 ? width : 0);
    // Alignment counts along rows of three: 5 gives row 1, column 2, the middle right.
    int row = box.alignment / 3, col = box.alignment % 3;
    float lineHeight = box.size;
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    float y = box.min.y;
    list.PushTextureID(font.ContainerAtlas->TexID);
    // Three rows of 20 in a box from 100 to 200 start at (300 - 60) / 2 = 120. A block taller than
    // the box sticks out equally above and below.
    if (row == 1) y = (box.min.y + box.max.y - blockHeight) * 0.5f;
    if (row == 2) y = box.max.y - blockHeight;
    for (const Line& l : lines) {
        float x = box.min.x;
        if (col == 1) x = (box.min.x + box.max.x - l.width) * 0.5f;
        if (col == 2) x = box.max.x - l.width;
        list.AddText(&font, box.size, ImVec2(x, y), box.color, l.begin, l.end);
        y += lineHeight;
    }
    list.PopTextureID();
}

void drawTextLine(ImDrawList& list, ImFont& font, float size, ImVec2 at, ImU32 color, const char* text) {
    list.PushTextureID(font.ContainerAtlas->TexID);
    list.AddText(&font, size, at, color, text);
    list.PopTextureID();
}

}  // namespace o17
