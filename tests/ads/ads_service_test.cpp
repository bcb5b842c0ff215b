// SPDX-License-Identifier: MIT
// The local ads network: readiness after initialise while online, showable content, the panel
// over the game and how a shown video ends.
#include "platform/ads_service.h"

#include "engine/core/world.h"
#include "platform/device.h"
#include "platform/log.h"

#include <gtest/gtest.h>

#include <vector>

namespace o17 {
namespace {

// Checks the ads service from its first initialise to the result a shown video hands back,
// stepping the world in frames of a sixtieth of a second. The world, the service and the device
// are shared state, so the fixture resets them around each test and starts with the network on. A
// test shows content with the recorder as its callback, runs frames and then compares the
// collected endings. Endings arrive with a frame, so a check made straight after a skip still
// finds none.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kGameId = "3417017";

class AdsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        AdsService::reset();
        Device::reset();
        // This must follow Device::reset, so that the reset cannot undo the override; tests about
        // being offline turn it off themselves.
        Device::setNetworkOverride(true);
        Debug::clear();
    }
    void TearDown() override {
        AdsService::reset();
        Device::reset();
        World::get().reset();
    }
    static void seconds(float s) {
        // Adding a half rounds to the nearest whole frame: 2.1 s is 126 frames even if the float
        // division lands a little under 126.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) World::get().frame(kFrame);
    }
    std::vector<AdResult> results;
    std::function<void(AdResult)> record() {
        // The callback keeps a pointer to the fixture, so it may be called only while the test
        // object lives.
        return [this](AdResult r) { results.push_back(r); };
    }
};

TEST_F(AdsServiceTest, PlacementsLoadAWhileAfterInitialiseOnlyWhenOnline) {
    EXPECT_FALSE(AdsService::isReady("video"));
    AdsService::initialize(kGameId, false);
    // Initialising is not enough by itself: the placements need frames to pass before they load.
    EXPECT_FALSE(AdsService::isReady("video"));
    seconds(2.1f);
    EXPECT_TRUE(AdsService::isReady("video"));
    EXPECT_TRUE(AdsService::isReady("rewardedVideo"));
    EXPECT_FALSE(AdsService::isReady("noSuchPlacement"));
    // Losing the network takes readiness away at once, with no frame in between, although the
    // placement had already loaded.
    Device::setNetworkOverride(false);
    EXPECT_FALSE(AdsService::isReady("video"));
    EXPECT_FALSE(AdsService::placementContent("video").has_value());
}

TEST_F(AdsServiceTest, AMalformedGameIdentifierIsReportedAndNothingLoads) {
    // A good identifier is seven digits. The list tries an empty one, six and eight digits, and
    // two of the right length that hold a letter or a space, which a check of length alone would
    // accept.
    for (const char* id : {"", "123456", "12345678", "12a4567", " 341701"}) {
        AdsService::reset();
        // Cleared for each identifier, so the count below covers this one alone.
        Debug::clear();
        AdsService::initialize(id, false);
        seconds(2.1f);
        EXPECT_FALSE(AdsService::isInitialized()) << id;
        EXPECT_FALSE(AdsService::isReady("video")) << id;
        // One line after 126 frames shows that the bad identifier is reported once and not on
        // every frame.
        EXPECT_EQ(Debug::lines().size(), 1u) << id;
    }
}

TEST_F(AdsServiceTest, ForcedAnswersWinOverTheNetwork) {
    // There has been no initialise yet: a forced answer needs neither loading nor the network.
    AdsService::setReady("video", true);
    EXPECT_TRUE(AdsService::isReady("video"));
    EXPECT_TRUE(AdsService::isShowableAdContent(AdsService::placementContent("video")));
    // Being ready and being showable are separate: the content still exists after this, but it may
    // not be shown.
    AdsService::setShowable("video", false);
    auto content = AdsService::placementContent("video");
    ASSERT_TRUE(content.has_value());
    EXPECT_FALSE(AdsService::isShowableAdContent(content));
    AdsService::initialize(kGameId, false);
    seconds(2.1f);
    // Forcing works in the other direction too, on a service that has had time to load its
    // placements.
    AdsService::setReady("rewardedVideo", false);
    EXPECT_FALSE(AdsService::isReady("rewardedVideo"));
    EXPECT_FALSE(AdsService::isShowableAdContent(std::nullopt));
}

TEST_F(AdsServiceTest, AFullScreenVideoCoversTheScreenAndMayBeSkippedAfterAMoment) {
    AdsService::show({"video", true}, record());
    EXPECT_EQ(AdsService::shownCount("video"), 1);
    AdPanel p = AdsService::panel();
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.placement, "video");
    EXPECT_FALSE(p.skippable);
    // A skip that comes too early returns false and leaves the video on the screen.
    EXPECT_FALSE(AdsService::skip());
    seconds(2.1f);
    EXPECT_TRUE(AdsService::panel().skippable);
    EXPECT_TRUE(AdsService::skip());
    EXPECT_FALSE(AdsService::panel().visible);
    EXPECT_TRUE(results.empty()) << "endings are handed out at the end of the frame";
    World::get().frame(kFrame);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
}

TEST_F(AdsServiceTest, WithoutTheSimulatedNetworkNothingIsEverReadyButForcedAnswersHold) {
    AdsService::useSimulatedNetwork(false);
    AdsService::initialize(kGameId, false);
    seconds(2.1f);
    EXPECT_FALSE(AdsService::isReady("video"));
    EXPECT_FALSE(AdsService::isReady("rewardedVideo"));
    EXPECT_FALSE(AdsService::placementContent("rewardedVideo").has_value());
    AdsService::setReady("video", true);  // the scenario runner's control
    EXPECT_TRUE(AdsService::isReady("video"));
    // A reset also turns the simulated network back on, so this test leaves nothing behind for the
    // next.
    AdsService::reset();
    EXPECT_TRUE(AdsService::simulatedNetwork());
}

TEST_F(AdsServiceTest, ARewardedVideoThePlayerDidNotAskForMayBeSkippedAfterAMoment) {
    AdsService::show({"rewardedVideo", true}, record());
    EXPECT_FALSE(AdsService::skip());
    seconds(2.1f);
    EXPECT_TRUE(AdsService::skip());
    World::get().frame(kFrame);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
}

TEST_F(AdsServiceTest, ARewardedVideoThePlayerAskedForPlaysLongerToItsEndAndCannotBeSkipped) {
    // The last argument says the player asked for the video. Without it the same placement can be
    // skipped after 2.1 s, as in the test above.
    AdsService::show({"rewardedVideo", true}, record(), true);
    // An ordinary video is over by 5.1 s, so a panel still up at 6 s shows the longer running
    // time; the further 4.1 s bring the total to 10.1 s.
    seconds(6.0f);
    EXPECT_TRUE(AdsService::panel().visible);
    EXPECT_FALSE(AdsService::skip());
    seconds(4.1f);
    EXPECT_FALSE(AdsService::panel().visible);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
    EXPECT_EQ(AdsService::shownCount("rewardedVideo"), 1);
    EXPECT_EQ(AdsService::shownCount("video"), 0);
}

TEST_F(AdsServiceTest, ContentThatCannotBeShownFailsAndIsNotCounted) {
    // The false in the content marks it as not showable, so it ends as Failed without a panel or a
    // count.
    AdsService::show({"video", false}, record());
    World::get().frame(kFrame);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    EXPECT_EQ(AdsService::shownCount("video"), 0);
    EXPECT_FALSE(AdsService::panel().visible);
}

TEST_F(AdsServiceTest, ANewVideoTakesTheScreenFromOneStillPlaying) {
    AdsService::show({"rewardedVideo", true}, record());
    AdsService::show({"video", true}, record());
    World::get().frame(kFrame);
    // The first video ends as Skipped although it was too young for skip() to accept. The second
    // is still playing, so there is a single result, yet both count as shown.
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    EXPECT_EQ(AdsService::panel().placement, "video");
    EXPECT_EQ(AdsService::shownCount("rewardedVideo"), 1);
    EXPECT_EQ(AdsService::shownCount("video"), 1);
}

TEST_F(AdsServiceTest, VideoTimeIsRealTimeWhateverTheTimeScale) {
    // With a scale of 0 game time stands still, and a video timed by it would stay on the screen;
    // 5.1 s of real frames still finish it.
    World::get().time.scale = 0.0f;
    AdsService::show({"video", true}, record());
    seconds(5.1f);
    EXPECT_FALSE(AdsService::panel().visible);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
}

}  // namespace
}  // namespace o17
