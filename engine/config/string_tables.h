// SPDX-License-Identifier: MIT
// Engine-internal: the player-facing texts in each language, one table per language under
// config/strings/ (`en.yaml`, `es.yaml`, ...). Scenes and code write the English text, which is the
// English table's entry, so scenes, labels and scenarios read as written; only what is drawn is
// translated, never log lines, stored keys or scene names. An entry with "{0}" stands for texts
// made around a value ("PLAY LEVEL {0}").
#pragma once

#include <string>
#include <vector>

namespace o17::Strings {

/// A language's table: its code ("es"), its own name ("Español") and its entries by key.
struct Table {
    std::string code;
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

/// Reads `<folder>/<code>.yaml` for every code of `codes`; false, with the file, line and key in
/// `error`, when one cannot be read. Replaces the tables in use.
bool loadTables(const std::string& folder, const std::vector<std::string>& codes, std::string& error);
/// The tables in use (read from the data folder's config/strings on first use), English first.
const std::vector<Table>& tables();
/// Shows texts in the language of `code`; an unknown code reads as English (and is logged once).
void setLanguage(const std::string& code);
const std::string& language();
/// What is drawn for `english`: its entry in the language in use, else `english` itself.
const std::string& shown(const std::string& english);
/// Whether `english` is an entry of the English table, or a text made around one of its "{0}" entries.
bool known(const std::string& english);
/// Every character any table uses, once, in UTF-8 (the font's glyph ranges are made from it).
std::string allCharacters();

}  // namespace o17::Strings
