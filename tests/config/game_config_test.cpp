// SPDX-License-Identifier: MIT
// The game's settings file: dotted keys, the shipped values, and clear reports for bad files.
#include "platform/config.h"

#include "platform/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace o17 {
namespace {

namespace fs = std::filesystem;

// Loads the shipped settings file or a small one written for the test, reads values by dotted key
// and checks both the value and the lines logged. The settings and the log are shared by the whole
// process, so the log is emptied before each test and the shipped file is loaded again after it.
class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::clear(); }
    void TearDown() override {
        Config::load((fs::path(O17_SOURCE_DIR) / "config" / "game.yaml").string());
        // With an error code the removal does not throw; a test that never called write() has no
        // folder to remove.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& text) {
        fs::create_directories(dir);
        std::string file = (dir / "game.yaml").string();
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the path is returned.
        std::ofstream(file) << text;
        return file;
    }
    // The process number keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("o17-config-" + std::to_string(::getpid()));
};

TEST_F(GameConfigTest, TheShippedSettingsHoldTheGameIdentifierAndFourOpenablePages) {
    ASSERT_TRUE(Config::load((fs::path(O17_SOURCE_DIR) / "config" / "game.yaml").string()));
    std::string id = Config::getString("ads.game_id");
    EXPECT_EQ(id.size(), 7u);
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    for (const char* key : {"urls.store_page", "urls.developer_catalogue", "urls.other_game", "urls.privacy_policy"}) {
        std::string url = Config::getString(key);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(url.rfind("https://", 0), 0u) << key << " = " << url;
    }
    EXPECT_TRUE(Debug::lines().empty());
}

TEST_F(GameConfigTest, MissingKeysAndNonScalarValuesReadAsTheDefaultAndAreReported) {
    ASSERT_TRUE(Config::load(write("ads:\n  game_id: \"1234567\"\nurls:\n  - a\n  - b\n")));
    EXPECT_EQ(Config::getString("ads.game_id"), "1234567");
    EXPECT_EQ(Config::getString("ads.missing", "fallback"), "fallback");
    EXPECT_EQ(Config::getString("ads.game_id.deeper", "x"), "x");
    EXPECT_EQ(Config::getString("urls", "y"), "y");
    EXPECT_EQ(Config::getString("ads", "z"), "z");
    ASSERT_EQ(Debug::lines().size(), 4u);
    EXPECT_NE(Debug::lines()[2].find("game.yaml:4"), std::string::npos) << Debug::lines()[2];
    // Looking keys up leaves the settings as they were.
    EXPECT_EQ(Config::getString("ads.game_id"), "1234567");
}

TEST_F(GameConfigTest, AFileThatCannotBeReadIsReportedWithItsLine) {
    EXPECT_FALSE(Config::load(write("ads: [unclosed\n")));
    // Counted before the next lookup, which may log a line of its own.
    ASSERT_EQ(Debug::lines().size(), 1u);
    EXPECT_NE(Debug::lines()[0].find("game.yaml:"), std::string::npos) << Debug::lines()[0];
    EXPECT_EQ(Config::getString("ads.game_id", "none"), "none");
    EXPECT_FALSE(Config::load((dir / "absent.yaml").string()));
}

}  // namespace
}  // namespace o17
