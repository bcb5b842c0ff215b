// SPDX-License-Identifier: MIT
// Implements the choice of the UI's font file and of the characters it needs.
#include "engine/ui_draw/text_font.h"

#include "engine/config/data_folder.h"
#include "engine/config/string_tables.h"
#include "platform/log.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <memory>

namespace o17 {
namespace {

constexpr const char* kShippedFont = "fonts/DejaVuSans.ttf";

#ifdef __EMSCRIPTEN__

/// A page has no system fonts: the font ships in its data package.
std::string systemFont() { return ""; }

#else

/// The characters of `utf8` as code points.
std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    const auto* s = reinterpret_cast<const FcChar8*>(utf8.c_str());
    int left = static_cast<int>(utf8.size());
    while (left > 0) {
        FcChar32 c = 0;
        int n = FcUtf8ToUcs4(s, &c, left);
        if (n <= 0) break;
        out.push_back(c);
        s += n;
        left -= n;
    }
    return out;
}

/// What fontconfig offers for DejaVu Sans (else its sans-serif choice), if it is a TrueType or
/// OpenType file that has every character the tables use.
std::string systemFont() {
    if (!FcInit()) return "";
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern(FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans")),
                                                             FcPatternDestroy);
    if (!pattern) return "";
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> match(FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    if (!match) return "";
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    FcCharSet* chars = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &chars) != FcResultMatch)
        return "";
    std::string kind = reinterpret_cast<const char*>(format);
    if (kind != "TrueType" && kind != "CFF") return "";
    for (char32_t c : codePoints(Strings::allCharacters()))
        if (!FcCharSetHasChar(chars, c)) return "";
    return reinterpret_cast<const char*>(file);
}

#endif

}  // namespace

std::string textFontFile() {
    static const std::string file = [] {
        std::string found = systemFont();
        if (!found.empty()) return found;
        std::string shipped = dataFile(kShippedFont);
        std::error_code ec;
        if (std::filesystem::is_regular_file(shipped, ec)) return shipped;
        Debug::error("no text font: fontconfig offers none with every character the texts use and " + shipped +
                     " is missing; the text is drawn in the built-in pixel font");
        return std::string();
    }();
    return file;
}

const ImWchar* textGlyphRanges() {
    static const ImVector<ImWchar> ranges = [] {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
        builder.AddText(Strings::allCharacters().c_str());
        ImVector<ImWchar> out;
        builder.BuildRanges(&out);
        return out;
    }();
    return ranges.Data;
}

}  // namespace o17
