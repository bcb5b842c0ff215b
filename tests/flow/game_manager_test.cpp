// SPDX-License-Identifier: MIT
// The game manager on scenes that left out its panels, the level set-up or the ad manager.
#include "flow/game_manager.h"

#include "common/level_session.h"
#include "common/stored_keys.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "tests/flow/game_scene_fixture.h"

#include <string>
#include <vector>

namespace o17 {
namespace {

// Puts a game manager alone into an empty world, so none of the references a scene would fill are
// set. Each test makes the manager, runs one frame so that its start has run, and only then
// presses buttons, ends the level or reads fields. Results are also read from the log, the time
// scale, the audio pause and the store, which live outside the manager; tests that loop over cases
// therefore clear what an earlier pass left there.
class BareGameManager : public test::GameSceneTest {};

TEST_F(BareGameManager, EveryButtonAndOutcomeSkipsWhatTheSceneDidNotSet) {
    auto* gm = make<GameManager>("GameManager");
    frames(1);
    ASSERT_EQ(GameManager::instance.get(), gm);
    for (const char* op : {"btn_pause", "btn_resume", "btn_moreFun", "SettingOn", "SetingBack", "SoundOn", "SoundOff",
                           "CustomizationOn", "CustomizationSave"})
        EXPECT_TRUE(gm->call(op)) << op;
    gm->LevelComplete();
    // The freeze and the sound pause are read only 40 frames later, so a completion spread over
    // several frames has time to finish.
    frames(40);
    EXPECT_EQ(logCount("Level Complete"), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Audio::paused());
    // A loss is still taken after the win: isOver must turn true although time already stands at
    // 0.
    gm->GameOver();
    frames(2);
    EXPECT_TRUE(gm->isOver);
}

TEST_F(BareGameManager, WithoutALevelSetUpTheGameStillHasSeventeenLevels) {
    struct Case {
        int level, unlock, unlockAfter;
    };
    // Winning the highest unlocked level opens the next (16 gives 17), 17 is the ceiling, and
    // replaying level 4 with 7 unlocked neither raises nor lowers the stored value.
    for (Case c : {Case{16, 16, 17}, Case{17, 17, 17}, Case{4, 7, 7}}) {
        World::get().reset();
        // The win in the previous pass left the time scale at 0.
        Time::setTimeScale(1.0f);
        Store::setInt(keys::kLevel, c.level);
        Store::setInt(keys::kLevelUnlock, c.unlock);
        auto* gm = make<GameManager>("GameManager");
        frames(1);
        gm->LevelComplete();
        frames(40);
        EXPECT_EQ(Store::getInt(keys::kLevelUnlock), c.unlockAfter) << c.level;
    }
}

TEST_F(BareGameManager, TheStartPutsTimeAndSoundBackAfterTheLastEndPanel) {
    Time::setTimeScale(0.0f);
    Audio::setPaused(true);
    // Stored before the manager exists, since myscore must hold it after the first frame with no
    // further call.
    Store::setInt(keys::kScore, 310);
    auto* gm = make<GameManager>("GameManager");
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Audio::paused());
    EXPECT_EQ(gm->myscore, 310);
}

// The level session reaches the scene's game manager; the loss that ends the level keeps its reason,
// whatever comes after it.
TEST_F(BareGameManager, TheLevelSessionEndsTheLevelAndTheFirstLossKeepsItsReason) {
    struct Case {
        const char* name;
        std::vector<std::string> losses;  ///< "" stands for a plain GameOver
        bool completeFirst;
        const char* reason;
    };
    // In the fourth row a plain GameOver comes first, and the later kMedicDead must leave the
    // reason as it was; the last row shows that a win does not block a loss.
    const Case cases[] = {
        {"one loss", {level_session::kTimeRanOut}, false, "Time ran out"},
        {"the first of two", {level_session::kFell, level_session::kPlayerKilled}, false, "You fell"},
        {"a plain game over", {""}, false, ""},
        {"a plain game over, then a reason", {"", level_session::kMedicDead}, false, ""},
        {"a loss after the win", {level_session::kCaughtInTheBlast}, true, "Caught in the blast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        auto* gm = make<GameManager>("GameManager");
        frames(1);
        if (c.completeFirst) level_session::complete();
        EXPECT_EQ(gm->isCompleted, c.completeFirst);
        for (const std::string& loss : c.losses) {
            if (loss.empty())
                gm->GameOver();
            else
                level_session::lose(loss);
        }
        EXPECT_TRUE(gm->isOver);
        EXPECT_EQ(gm->failureReason(), c.reason);
        // Still one line where two losses were reported, so the second is dropped rather than
        // handled again.
        EXPECT_EQ(logCount("Game Over Fun"), 1);
        // Without this the next pass would count this pass's line too and find 2.
        Debug::clear();
    }
}

}  // namespace
}  // namespace o17
