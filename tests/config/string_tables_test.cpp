// SPDX-License-Identifier: MIT
// The string tables: every language has every key, every text a player meets in the shipped
// scenes is in the English table, and what is drawn is the chosen language's entry, also for texts
// made around a value. A broken table is named with its file and line.
#include "engine/config/string_tables.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/settings/key_bindings.h"
#include "engine/store/store_backend.h"
#include "flow/mission_ui.h"
#include "missions/objective_marker.h"
#include "platform/config.h"
#include "platform/touch_control.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace o17::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> keysOf(const Strings::Table& t) {
    std::set<std::string> keys;
    for (const auto& entry : t.entries) keys.insert(entry.first);
    return keys;
}

template <class T>
std::vector<T*> everyComponent() {
    std::vector<T*> out;
    for (Component* c : World::get().componentsOf(typeOf(typeid(T))))
        if (c->alive()) out.push_back(static_cast<T*>(c));
    return out;
}

/// The texts of the loaded scene a player can meet: labels, captions, touch-control labels, the
/// objectives' captions and the briefings, in inactive panels and templates too. Numbers and empty
/// texts need no entry.
std::vector<std::string> playerTexts() {
    std::vector<std::string> out;
    for (Text* t : everyComponent<Text>()) out.push_back(t->text);
    for (Caption* c : everyComponent<Caption>()) out.push_back(c->caption);
    for (TouchControl* t : everyComponent<TouchControl>()) out.push_back(t->label);
    for (MissionUI* m : everyComponent<MissionUI>()) out.insert(out.end(), m->missions.begin(), m->missions.end());
    for (ObjectiveMarker* o : everyComponent<ObjectiveMarker>()) out.push_back(o->caption);
    std::erase_if(out, [](const std::string& s) { return std::none_of(s.begin(), s.end(), ::isalpha); });
    return out;
}

TEST(StringTables, EveryLanguageHasEveryKeyOfTheEnglishTableAndNoneMore) {
    const std::vector<Strings::Table>& tables = Strings::tables();
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0].code, "en");
    for (const Strings::Table& t : tables) {
        SCOPED_TRACE("config/strings/" + t.code + ".yaml");
        EXPECT_EQ(keysOf(t), keysOf(tables[0]));
        for (const auto& [key, text] : t.entries) {
            EXPECT_FALSE(text.empty()) << key;
            auto english = std::find_if(tables[0].entries.begin(), tables[0].entries.end(),
                                        [&](const auto& e) { return e.first == key; });
            if (english != tables[0].entries.end()) {
                EXPECT_EQ(text.find("{0}") != std::string::npos, english->second.find("{0}") != std::string::npos) << key;
            }
        }
    }
}

TEST(StringTables, EveryTextOfTheShippedScenesIsInTheEnglishTable) {
    openMemoryStore();
    setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
    std::string error;
    std::vector<std::string> scenes = buildSceneList(error);
    ASSERT_FALSE(scenes.empty()) << error;
    for (const std::string& scene : scenes) {
        World::get().reset();
        ASSERT_TRUE(World::get().loadSceneNow(scene, error)) << error;
        for (const std::string& text : playerTexts())
            EXPECT_TRUE(Strings::known(text)) << scene << ": \"" << text
                                              << "\" has no entry in config/strings/en.yaml (and its translations)";
    }
    World::get().reset();
}

TEST(StringTables, EveryKeyBindingsNameIsInTheEnglishTable) {
    for (const KeyBinding& b : KeyBindings::get().bindings())
        EXPECT_TRUE(Strings::known(b.label)) << "the key binding \"" << b.label << "\" has no entry in config/strings/en.yaml";
}

TEST(StringTables, WhatIsDrawnIsTheChosenLanguagesEntryAndEnglishIsTheDefault) {
    struct Case {
        const char* english;
        const char* spanish;
    };
    const Case cases[] = {
        {"PLAY", "JUGAR"},
        {"PLAY LEVEL 12", "JUGAR NIVEL 12"},  // made in code around a value
        {"SCORE 4500", "PUNTOS 4500"},
        {"Version 0.1.0", "Versión 0.1.0"},
        {"HEAD SHOT!", "¡TIRO A LA CABEZA!"},
        {"RADIO TOWER", "TORRE DE RADIO"},    // an objective's caption beside its pointer
        {"120", "120"},                       // numbers are shown as they are
        {"Something new", "Something new"},   // no entry: the game's own text
    };
    EXPECT_EQ(Strings::language(), "en");
    for (const Case& c : cases) EXPECT_EQ(Strings::shown(c.english), c.english);
    Strings::setLanguage("es");
    for (const Case& c : cases) EXPECT_EQ(Strings::shown(c.english), c.spanish) << c.english;
    Strings::setLanguage("xx");
    EXPECT_EQ(Strings::language(), "en");
    EXPECT_EQ(Strings::shown("PLAY"), "PLAY");
}

TEST(StringTables, ABrokenTableIsNamedWithItsFileAndLineAndTheTablesInUseStay) {
    fs::path dir = fs::temp_directory_path() / ("o17-strings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "en.yaml") << "language: English\nstrings:\n  menu.play: \"PLAY\"\n";
    std::ofstream(dir / "es.yaml") << "language: Español\nstrings:\n  menu.play: [JUGAR]\n";
    std::string error;
    EXPECT_FALSE(Strings::loadTables(dir.string(), {"en", "es"}, error));
    EXPECT_NE(error.find("es.yaml:3: string 'menu.play': expected a text"), std::string::npos) << error;
    EXPECT_EQ(Strings::tables().size(), 2u);
    EXPECT_GT(Strings::tables()[0].entries.size(), 1u);
    fs::remove_all(dir);
}

TEST(StringTables, TheGlyphsNeededCoverEveryTable) {
    std::string all = Strings::allCharacters();
    for (const char* needed : {"á", "é", "í", "ó", "ú", "ñ", "Ñ", "¿", "¡", "A", "z", "0"})
        EXPECT_NE(all.find(needed), std::string::npos) << needed;
}

}  // namespace
}  // namespace o17::test
