// SPDX-License-Identifier: MIT
// The autoplay bot: plays a level through the virtual buttons and axes a player uses (move, look,
// aim, fire, reload, jump) and the briefing's START button, finding its way on the navigation mesh
// and aiming through the sights. It only reads the game; everything it does goes through the input.
#pragma once

#include "app/harness/bot_input.h"
#include "engine/core/subsystem.h"
#include "platform/math.h"
#include "platform/object.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace o17::app {

class AutoplayBot : public Subsystem {
public:
    enum class Result { Unfinished, Won, Lost };

    /// A bot that does not play only watches: it keeps the counts and tells the outcome (a replay).
    AutoplayBot(int level, uint64_t seed, bool plays = true);

    /// After every frame: read what the frame did, then set the input for the next one.
    void frameEnd() override;

    bool finished() const { return result_ != Result::Unfinished; }
    /// Plays through `input` from now on (a device of a window test); null: the virtual input.
    void setInput(BotInput* input) { input_ = input ? input : &direct_; }
    /// "level N: won|lost|unfinished after T s, score S, kills K, shots F, hits H"
    std::string outcomeLine() const;
    /// 0 won, 1 lost, 3 unfinished.
    int exitCode() const;

    /// Game seconds a survival run must last to count as won (the game itself never ends level 17).
    static constexpr float kSurvivalSeconds = 180.0f;

    /// Something to shoot at: where to aim and how to tell it is down.
    struct Target {
        Handle<Object> owner;  ///< the component whose life is the target's
        ObjectRef body;        ///< the object whose colliders count as hits
        Vec3 aimPoint{0};
        float health = 0;      ///< goes down with each hit; the component going away is a kill
    };

    /// Somewhere to go: a zone the player must enter, or a thing to use.
    struct Goal {
        Vec3 position{0};
        bool use = false;     ///< reached by the use action rather than by walking in
        bool moving = false;  ///< rides on something that drives off (a vehicle): run it down
    };

private:
    void checkOutcome();
    void closeBriefing();
    void countHitsAndKills(const std::vector<Target>& now);
    void act(const std::vector<Target>& targets);
    /// Walks to the nearest goal (using it when there), else back to where the level started; false
    /// when there is nowhere to go.
    bool pursueGoals();
    /// Does what the tutorial's current step teaches; false when no tutorial is running.
    bool followTutorial();
    /// Turns the view towards `point` (scaled to the look speed); returns the remaining error in degrees.
    float lookAt(const Vec3& point, float maxDegreesPerFrame);
    void walkTowards(const Vec3& goal);
    /// Holds the sprint down or lets it go (a device sees one press and one release).
    void sprint(bool on);
    void fireAt(const Target& t, float aimError);
    void reloadWhenEmpty();
    bool canSee(const Target& t) const;
    const Target* choose(const std::vector<Target>& targets) const;
    void releaseAll();

    int level_;
    bool plays_;
    std::mt19937 rng_;
    Result result_ = Result::Unfinished;
    float endTime_ = 0;
    int shots_ = 0, hits_ = 0, kills_ = 0;
    int shotBaseline_ = -1;
    bool briefingClosed_ = false;
    bool startTapped_ = false;
    std::vector<Target> known_;
    // Walking: the path to the current goal and when it was worked out.
    std::vector<Vec3> path_;
    Vec3 pathGoal_{0};
    float pathTime_ = -100;
    Vec3 lastPosition_{0};
    float stuckSince_ = -1;
    float nextShotTime_ = 0;
    float nextTutorialTap_ = 0;
    bool hasStart_ = false;
    Vec3 start_{0};
    bool firing_ = false, aiming_ = false, sprinting_ = false;
    DirectBotInput direct_;
    BotInput* input_ = &direct_;
};

}  // namespace o17::app
