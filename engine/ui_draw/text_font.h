// SPDX-License-Identifier: MIT
// Engine-internal: which font file the UI's text is drawn with, and which characters it needs.
#pragma once

#include <imgui.h>

#include <string>

namespace o17 {

/// The font for the game's text: the system's DejaVu Sans (or the sans-serif font fontconfig
/// picks) when it has every character of the string tables, else the DejaVu Sans the build copies
/// into the data folder. Empty when neither can be read.
std::string textFontFile();
/// The glyph ranges the text fonts are built with: Basic Latin and Latin-1, and every character of
/// the string tables. Lives as long as the program.
const ImWchar* textGlyphRanges();

}  // namespace o17
