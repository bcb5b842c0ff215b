// SPDX-License-Identifier: MIT
// Implements the string tables: the player-facing texts in each language, read from config/strings/.
#include "engine/config/string_tables.h"

#include "engine/config/data_folder.h"
#include "platform/log.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <set>
#include <unordered_map>

namespace o17::Strings {
namespace {

namespace fs = std::filesystem;

// Translates player-facing English into the language in use. Tables are read from YAML into one
// shared State, with English at the front. The English table is indexed by its text: plain entries
// go in a hash map and entries holding "{0}" become patterns. setLanguage() then lines up the
// chosen table's texts with the English entries, so shown() goes from English text to entry index
// to translated text. Loading happens on first use, and if it fails the tables stay empty and
// English passes through unchanged.
const std::vector<std::string> kShippedLanguages = {"en", "es"};
constexpr std::size_t kMadeTextsKept = 1024;

/// An English entry made around a value: the text before and after "{0}".
struct Pattern {
    std::string before, after;
    // Index into the English table's entries, and so into currentTexts as well.
    std::size_t entry;
};

struct State {
    bool loaded = false;
    std::vector<Table> tables;
    std::unordered_map<std::string, std::size_t> englishEntry;  // English text -> entry index
    std::vector<Pattern> patterns;
    std::size_t current = 0;
    std::string currentCode = "en";
    std::vector<std::string> currentTexts;  // by English entry: the text in the language in use
    std::unordered_map<std::string, std::string> made;  // texts made from a pattern, by English text
};

State& state() {
    static State s;
    return s;
}

bool readTable(const fs::path& file, const std::string& code, Table& out, std::string& error) {
    try {
        YAML::Node root = YAML::LoadFile(file.string());
        out.code = code;
        // A missing name reads as "" and is refused below, together with a table that has no
        // strings map.
        out.name = root["language"].as<std::string>("");
        YAML::Node strings = root["strings"];
        if (out.name.empty() || !strings.IsMap()) {
            error = file.string() + ": needs 'language' (the language's own name) and a 'strings' map";
            return false;
        }
        for (const auto& kv : strings) {
            if (!kv.second.IsScalar()) {
                // yaml-cpp counts lines from zero, so one is added for the reader.
                error = file.string() + ":" + std::to_string(kv.second.Mark().line + 1) + ": string '" +
                        kv.first.as<std::string>() + "': expected a text";
                return false;
            }
            out.entries.emplace_back(kv.first.as<std::string>(), kv.second.as<std::string>());
        }
        return true;
    } catch (const YAML::Exception& e) {
        error = file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        return false;
    }
}

void indexEnglish(State& s) {
    s.englishEntry.clear();
    s.patterns.clear();
    const Table& en = s.tables.front();
    for (std::size_t i = 0; i < en.entries.size(); ++i) {
        const std::string& text = en.entries[i].second;
        // Only the first "{0}" splits an entry: "PLAY LEVEL {0}" gives before "PLAY LEVEL " and an
        // empty after.
        if (std::size_t at = text.find("{0}"); at != std::string::npos)
            s.patterns.push_back({text.substr(0, at), text.substr(at + 3), i});
        else
            s.englishEntry.emplace(text, i);
    }
}

void ensureLoaded() {
    State& s = state();
    if (s.loaded) return;
    std::string error;
    if (!loadTables((fs::path(dataFolder()) / "config" / "strings").string(), kShippedLanguages, error)) {
        Debug::error("texts: " + error + "; the game's own English is shown");
        // Marked as loaded even on failure, so the files are not read and the error not logged
        // again at every call.
        s.loaded = true;
    }
}

/// Each English entry's text in `table`, by the English entry's index; English where the table has
/// no such key.
std::vector<std::string> textsOf(const Table& english, const Table& table) {
    std::unordered_map<std::string, const std::string*> byKey;
    // With a repeated key, emplace keeps the first entry.
    for (const auto& [key, text] : table.entries) byKey.emplace(key, &text);
    std::vector<std::string> out;
    for (const auto& [key, text] : english.entries) {
        auto it = byKey.find(key);
        out.push_back(it == byKey.end() ? text : *it->second);
    }
    return out;
}

/// The pattern `english` was made from, if any.
const Pattern* patternOf(const std::string& english) {
    // The text must be longer than both ends together, so the value has at least one character and
    // the ends cannot overlap. The first matching pattern in table order wins.
    for (const Pattern& p : state().patterns)
        if (english.size() > p.before.size() + p.after.size() && english.starts_with(p.before) &&
            english.ends_with(p.after))
            return &p;
    return nullptr;
}

}  // namespace

bool loadTables(const std::string& folder, const std::vector<std::string>& codes, std::string& error) {
    // Read into a local list first, so a failure in any file leaves the tables in use as they
    // were.
    std::vector<Table> read;
    for (const std::string& code : codes) {
        Table t;
        if (!readTable(fs::path(folder) / (code + ".yaml"), code, t, error)) return false;
        read.push_back(std::move(t));
    }
    State& s = state();
    s.tables = std::move(read);
    // Must be set before setLanguage() below, whose ensureLoaded() would otherwise start loading
    // again.
    s.loaded = true;
    s.made.clear();
    s.current = 0;
    if (!s.tables.empty()) indexEnglish(s);
    // Picks the language in use again by its code, since its position and texts may differ in the
    // new tables.
    setLanguage(s.currentCode);
    return true;
}

const std::vector<Table>& tables() {
    ensureLoaded();
    return state().tables;
}

void setLanguage(const std::string& code) {
    ensureLoaded();
    State& s = state();
    // These texts were made in the previous language.
    s.made.clear();
    // The table count stands for "not found".
    std::size_t found = s.tables.size();
    for (std::size_t i = 0; i < s.tables.size(); ++i)
        if (s.tables[i].code == code) found = i;
    if (found == s.tables.size() && code != "en") Debug::warning("texts: no language '" + code + "'; English is shown");
    s.current = found == s.tables.size() ? 0 : found;
    s.currentCode = s.tables.empty() ? "en" : s.tables[s.current].code;
    s.currentTexts = s.tables.empty() ? std::vector<std::string>{} : textsOf(s.tables.front(), s.tables[s.current]);
}

const std::string& language() { return state().currentCode; }

const std::string& shown(const std::string& english) {
    ensureLoaded();
    State& s = state();
    if (s.current == 0 || s.tables.empty()) return english;
    // Whole entries are tried before patterns, so a text with its own entry is never taken apart.
    if (auto it = s.englishEntry.find(english); it != s.englishEntry.end()) return s.currentTexts[it->second];
    if (auto it = s.made.find(english); it != s.made.end()) return it->second;
    const Pattern* p = patternOf(english);
    if (!p) return english;
    // For "PLAY LEVEL 7", before has 11 characters and after none, so the value is the 12 - 11 = 1
    // character "7".
    std::string value = english.substr(p->before.size(), english.size() - p->before.size() - p->after.size());
    std::string made = s.currentTexts[p->entry];
    if (std::size_t at = made.find("{0}"); at != std::string::npos) made.replace(at, 3, value);
    if (s.made.size() >= kMadeTextsKept) s.made.clear();  // a score that keeps changing stays bounded
    // The caller gets a reference into this cache, which holds until the cache is next cleared:
    // when it is full, on setLanguage() or on loadTables().
    return s.made.emplace(english, std::move(made)).first->second;
}

bool known(const std::string& english) {
    ensureLoaded();
    return state().englishEntry.count(english) > 0 || patternOf(english) != nullptr;
}

std::string allCharacters() {
    std::set<std::string> seen;
    std::string out;
    for (const Table& t : tables()) {
        out += t.name;
        for (const auto& entry : t.entries) out += entry.second;
    }
    // One of each character: split the UTF-8 text at lead bytes.
    std::string unique;
    for (std::size_t i = 0; i < out.size();) {
        // Bytes of the form 10xxxxxx continue a character, so "ñ" (C3 B1) is taken as one piece of
        // two bytes.
        std::size_t n = 1;
        while (i + n < out.size() && (static_cast<unsigned char>(out[i + n]) & 0xC0) == 0x80) ++n;
        if (seen.insert(out.substr(i, n)).second) unique += out.substr(i, n);
        i += n;
    }
    return unique;
}

}  // namespace o17::Strings
