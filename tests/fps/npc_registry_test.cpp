// SPDX-License-Identifier: MIT
// The NPC registry: who the closest-target search picks (factions, ranges, the sneaking player, a
// player already heard, hunters) and what it writes into the searcher; the grid that serves the
// search against a scan of every NPC on random layouts; registration and the move of followers.
#include "packages/fps/npc_target_grid.h"
#include "tests/fps/npc_test_support.h"

#include <random>

namespace o17::test {
namespace {

// Checks whom an NPC picks as its target and that the fast way of finding him agrees with the slow
// one. The table test sets up one searcher at the origin per row, calls FindClosestTarget and
// compares the fields written into the searcher's brain. Further tests move, switch off and
// unregister NPCs between searches, because the search works from positions taken earlier. The
// last test leaves the game world out and compares NpcTargetGrid with its own full scan on random
// spots.
class NpcRegistryTest : public NpcTest {};

enum class Stance { Standing, Crouched, Prone };

struct Other {
    int faction;
    // May be negative: -12 stands on the other side at the same distance as 12, which is how the
    // tie row is made.
    float distance;  ///< along +X from the searcher
    bool enabled = true;
};

struct SearchCase {
    const char* name;
    int faction;
    float playerDistance;  ///< along +Z from the searcher
    std::vector<Other> others;
    // The number is the index in others, not counting the searcher, which is registered before
    // them.
    std::string expected;  ///< "player", "npc<i>" or "none"
    Stance stance = Stance::Standing;
    bool heardPlayer = false;
    bool hunter = false;
};

// Every search uses a range of 30, and a target exactly at 30 is already too far. Crouching cuts
// the player's range to 30 x 0.4 = 12, hence the rows at 11.9 and 12.1; lying prone cuts it to 12
// x 0.75 = 9, hence 8.9 and 9.1. Only the player's range shrinks: an NPC at 20 is still taken
// while he crouches at 12.1.
const SearchCase kCases[] = {
    {"faction 1 never takes the player", 1, 5, {{2, 10}}, "npc0"},
    {"faction 1 takes faction 3", 1, 5, {{1, 4}, {3, 8}}, "npc1"},
    {"faction 1 alone with the player takes nobody", 1, 5, {}, "none"},
    {"faction 2 takes the nearer player", 2, 5, {{1, 10}}, "player"},
    {"faction 2 takes the nearer NPC", 2, 10, {{1, 5}}, "npc0"},
    {"faction 2 leaves its own side alone", 2, 20, {{2, 5}}, "player"},
    {"faction 2 takes faction 3", 2, 40, {{3, 7}}, "npc0"},
    {"faction 3 leaves faction 3 alone", 3, 25, {{3, 5}, {1, 12}}, "npc1"},
    {"faction 3 takes faction 2", 3, 25, {{2, 9}}, "npc0"},
    {"beyond the range nobody", 2, 31, {{1, 31}}, "none"},
    {"exactly at the range nobody", 2, 30, {{1, 30}}, "none"},
    {"nearest of several wins", 2, 40, {{1, 20}, {3, 12}, {1, 15}}, "npc1"},
    {"equal distances: the one registered first", 2, 40, {{1, 12}, {3, -12}}, "npc0"},
    {"a switched-off NPC is no candidate", 2, 40, {{1, 5, false}, {1, 9}}, "npc1"},
    {"crouching within 0.4 of the range", 2, 11.9f, {}, "player", Stance::Crouched},
    {"crouching beyond 0.4 of the range", 2, 12.1f, {}, "none", Stance::Crouched},
    {"crouching beyond: the NPC behind instead", 2, 12.1f, {{1, 20}}, "npc0", Stance::Crouched},
    {"prone within 0.75 x 0.4 of the range", 2, 8.9f, {}, "player", Stance::Prone},
    {"prone beyond 0.75 x 0.4 of the range", 2, 9.1f, {}, "none", Stance::Prone},
    {"heard: sneaking does not help", 2, 25, {}, "player", Stance::Prone, true},
    {"heard: the range still holds", 2, 31, {}, "none", Stance::Standing, true},
    {"a hunter always gets the player", 2, 500, {{1, 2}}, "player", Stance::Standing, false, true},
    {"a prone player does not hide from a hunter", 2, 20, {{1, 2}}, "player", Stance::Prone, false, true},
    {"an unknown faction fights no NPC", 0, 40, {{1, 5}, {2, 6}}, "none"},
};

TEST_F(NpcRegistryTest, ClosestTargetSearchFollowsFactionsRangesSneakingAndHunters) {
    for (const SearchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        PlayerRig rig = player({0, 0, c.playerDistance});
        rig.walker->crouched = c.stance == Stance::Crouched;
        rig.walker->prone = c.stance == Stance::Prone;
        NpcRegistry* reg = registry(rig.player);
        TestNpc searcher = npc("Searcher", {0, 0, 0}, c.faction, reg);
        searcher.brain->heardPlayer = c.heardPlayer;
        searcher.brain->huntPlayer = c.hunter;
        std::vector<TestNpc> others;
        for (size_t i = 0; i < c.others.size(); ++i) {
            others.push_back(npc("npc" + std::to_string(i), {c.others[i].distance, 0, 0}, c.others[i].faction, reg));
            others.back().brain->setEnabled(c.others[i].enabled);
        }
        // Marks that no search here would write, so a field left alone can be told from one
        // written with a likely value.
        const Vec3 untouched{7, 7, 7};
        searcher.brain->lastVisibleTargetPosition = untouched;
        searcher.brain->targetEyeHeight = -1.0f;

        bool chose = reg->FindClosestTarget(searcher.object, *searcher.brain, {0, 0, 0}, 30.0f, c.faction);

        NpcBrain& ai = *searcher.brain;
        if (c.expected == "none") {
            EXPECT_FALSE(chose);
            EXPECT_FALSE(ai.target.assigned());
            // A search that finds nobody must leave the brain's fields as they were, not clear
            // them.
            EXPECT_EQ(ai.targetEyeHeight, -1.0f);
        } else if (c.expected == "player") {
            EXPECT_TRUE(chose);
            EXPECT_EQ(ai.target.get(), rig.player);
            EXPECT_FALSE(ai.TargetAIComponent);
            EXPECT_FLOAT_EQ(ai.targetEyeHeight, rig.body->height * 0.25f);
            // Choosing the player fills in the eye height but not the last visible position;
            // choosing an NPC, below, writes both.
            EXPECT_EQ(ai.lastVisibleTargetPosition, untouched);
        } else {
            // Drops the three letters of "npc" and reads the rest as the index: "npc1" gives
            // others[1].
            const TestNpc& want = others[std::stoi(c.expected.substr(3))];
            EXPECT_TRUE(chose);
            EXPECT_EQ(ai.target.get(), want.object) << (ai.target ? ai.target->name : "none");
            EXPECT_EQ(ai.TargetAIComponent.get(), want.brain);
            EXPECT_FLOAT_EQ(ai.targetEyeHeight, 1.5f);
            // The position stored is that of the eyes: where the NPC stands, raised by its eye
            // height of 1.5.
            EXPECT_EQ(ai.lastVisibleTargetPosition, want.object->transform().position() + Vec3(0, 1.5f, 0));
        }
    }
}

TEST_F(NpcRegistryTest, SearchSeesWhereNpcsStandEachFrameAndAfterARefresh) {
    // At 200 m the player is far outside the range of 30, so a searcher of faction 2 has only the
    // two NPCs to choose from.
    PlayerRig rig = player({0, 0, 200});
    NpcRegistry* reg = registry(rig.player);
    TestNpc searcher = npc("Searcher", {0, 0, 0}, 2, reg);
    TestNpc near = npc("Near", {5, 0, 0}, 1, reg);
    TestNpc far = npc("Far", {20, 0, 0}, 1, reg);
    ASSERT_TRUE(reg->FindClosestTarget(searcher.object, *searcher.brain, {0, 0, 0}, 30, 2));
    EXPECT_EQ(searcher.brain->target.get(), near.object);

    near.object->transform().setPosition({50, 0, 0});
    // Takes the positions again within the same frame; until then the search would still find Near
    // at 5 m, though it now stands at 50.
    reg->refreshIndex();
    ASSERT_TRUE(reg->FindClosestTarget(searcher.object, *searcher.brain, {0, 0, 0}, 30, 2));
    EXPECT_EQ(searcher.brain->target.get(), far.object);

    far.object->transform().setPosition({60, 0, 0});
    // No refresh by hand this time: the frame alone must bring in Far's move to 60 m, which leaves
    // nobody within 30.
    frames(1);
    searcher.brain->target = nullptr;
    EXPECT_FALSE(reg->FindClosestTarget(searcher.object, *searcher.brain, {0, 0, 0}, 30, 2));

    // Switched off after the positions were taken: never chosen.
    near.object->transform().setPosition({3, 0, 0});
    reg->refreshIndex();
    // Near is in the index at 3 m and still enabled when the positions are taken, so the search
    // has to look at the brain's current state and not only at the index.
    near.brain->setEnabled(false);
    ASSERT_FALSE(reg->FindClosestTarget(searcher.object, *searcher.brain, {0, 0, 0}, 30, 2));
}

TEST_F(NpcRegistryTest, RegistersOnceAndForgetsWhomItIsTold) {
    NpcRegistry* reg = registry();
    TestNpc a = npc("A", {0, 0, 0}, 1, reg);
    TestNpc b = npc("B", {3, 0, 0}, 2, reg);
    // The helper has registered A already; the second call must not list it twice, or one
    // Unregister would leave an entry behind.
    reg->Register(*a.brain);
    ASSERT_EQ(reg->Npcs.size(), 2u);
    EXPECT_EQ(a.brain->RegistryComponent.get(), reg);
    reg->Unregister(*a.brain);
    ASSERT_EQ(reg->Npcs.size(), 1u);
    EXPECT_EQ(reg->Npcs[0].get(), b.brain);
    // A was the only enemy in reach of B, at 3 m. It must be out of the search at once, with no
    // frame or refresh after Unregister.
    EXPECT_FALSE(reg->FindClosestTarget(b.object, *b.brain, {3, 0, 0}, 30, 2));
}

// Both conditions count: the idle friend does not follow, the hostile one follows but is of
// faction 2, and neither gets an order.
TEST_F(NpcRegistryTest, OnlyFollowingFriendsAreMovedAtARun) {
    NpcRegistry* reg = registry();
    TestNpc follower = npc("Follower", {0, 0, 0}, 1, reg);
    TestNpc idle = npc("Idle", {1, 0, 0}, 1, reg);
    TestNpc hostile = npc("Hostile", {2, 0, 0}, 2, reg);
    follower.brain->followPlayer = true;
    hostile.brain->followPlayer = true;
    reg->MoveFollowingNpcs({4, 0, 9});
    EXPECT_EQ(follower.brain->goToCalls, 1);
    EXPECT_EQ(follower.brain->goToPosition, Vec3(4, 0, 9));
    EXPECT_TRUE(follower.brain->goToRun);
    EXPECT_EQ(idle.brain->goToCalls, 0);
    EXPECT_EQ(hostile.brain->goToCalls, 0);
}

// ---- the grid against a scan of every NPC ----

struct Layout {
    const char* name;
    int count;
    Vec3 extent;  ///< NPCs stand in [-extent, extent]
};

// For each of 8 layouts, 20 rounds build a grid and ask it 60 questions, each answered by the scan
// too. The scan looks at every spot, so it serves as the truth for the grid.
TEST(NpcTargetGrid, GivesExactlyTheScanAnswerOnRandomLayouts) {
    const Layout layouts[] = {
        {"empty", 0, {50, 0, 50}},       {"one", 1, {50, 0, 50}},        {"a squad", 8, {20, 2, 20}},
        {"a level", 256, {200, 5, 200}}, {"a crowd", 1024, {30, 1, 30}}, {"a road", 300, {500, 0, 0.5f}},
        {"one spot", 40, {0, 0, 0}},     {"hills", 500, {150, 40, 150}},
    };
    // A fixed seed repeats the same layouts and queries on each run of a build, so a failing query
    // can be found again.
    std::mt19937 rng(17);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        for (int round = 0; round < 20; ++round) {
            // Sized in full before filling, because each spot carries its own address as its
            // identity and growing the vector would make those addresses stale.
            std::vector<fps::NpcSpot> spots(layout.count);
            for (int i = 0; i < layout.count; ++i) {
                Vec3 e = layout.extent;
                // Whole-metre positions now and then, so that equal distances (ties) happen.
                Vec3 p{uniform(-e.x, e.x), uniform(-e.y, e.y), uniform(-e.z, e.z)};
                if (i % 3 == 0) p = glm::round(p);
                spots[i] = {p, std::uniform_int_distribution<int>(0, 4)(rng), &spots[i]};
            }
            fps::NpcTargetGrid grid;
            // The grid gets a copy, so spots keeps its order for the queries below. The identities
            // in the copy still point into spots, which is where self is taken from.
            std::vector<fps::NpcSpot> handedOver = spots;
            grid.rebuild(handedOver);
            for (int q = 0; q < 60; ++q) {
                // Reaches well past the NPCs: with an extent of 20 the query may start up to 40
                // out, so searches from outside the occupied area are covered.
                Vec3 from{uniform(-1.5f * layout.extent.x - 10, 1.5f * layout.extent.x + 10), uniform(-5, 5),
                          uniform(-1.5f * layout.extent.z - 10, 1.5f * layout.extent.z + 10)};
                // Every fourth query starts exactly on a spot. It is the spot that self names
                // below, so the nearest NPC at distance zero is the searcher and must be passed
                // over.
                if (q % 4 == 0 && layout.count > 0) from = spots[q % layout.count].position;
                // Runs from nothing at all to 2048, which spans every layout from any start point.
                // The random entry is drawn on each query, even when another one is picked.
                const float ranges[] = {0.0f, 2.0f, 30.0f, 180.0f, 2048.0f, uniform(0, 400)};
                float range = ranges[q % 6];
                int faction = std::uniform_int_distribution<int>(0, 4)(rng);
                // An empty layout has no spot to name, and the remainder by a count of zero must
                // not be taken.
                const void* self = layout.count > 0 ? &spots[q % layout.count] : nullptr;
                fps::NpcFound byGrid = grid.nearestEnemy(from, range, faction, self);
                fps::NpcFound byScan = grid.nearestEnemyByScan(from, range, faction, self);
                // Comparing the index and not just the distance makes the grid settle ties the
                // same way as the scan.
                ASSERT_EQ(byGrid.index, byScan.index) << "query " << q << " range " << range;
                // A negative index means that nobody was found, and then there is no distance to
                // compare. Otherwise the distances must be equal to the last bit, with no
                // tolerance.
                if (byScan.index >= 0) {
                    ASSERT_EQ(byGrid.distance, byScan.distance);
                }
            }
        }
    }
}

}  // namespace
}  // namespace o17::test
