// SPDX-License-Identifier: MIT
// The ad manager: one per run, the reward flag of the running scene's player (raised only by the
// revive offer's request), and what is recorded when a rewarded placement has nothing to show.
#include "ads/admanager.h"

#include "ads/revive_player.h"
#include "engine/core/world.h"
#include "engine/store/store_backend.h"
#include "platform/ads_service.h"
#include "platform/device.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>

namespace o17 {
namespace {

// Drives the ad manager against a scripted ad service, a store file of the fixture's own and a
// world stepped by hand. The request tests make a manager, run a frame, set what the service has
// ready, call a request and step a few more frames. They then read three traces: the player's
// flag, the shown count per placement and the "adnotavb" key. Service, device and world state is
// global, so the fixture resets it on both sides of a test.
constexpr float kFrame = 1.0f / 60.0f;

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(openStore(folder.file()));
        World::get().reset();
        AdsService::reset();
        Device::reset();
        Device::setNetworkOverride(true);
    }
    // The store closes last, so it is still open while the world's objects are torn down.
    void TearDown() override {
        World::get().reset();
        AdsService::reset();
        Device::reset();
        closeStore();
    }
    static admanager* makeAdManager(const std::string& name = "AdManager") {
        return createObject(name)->addComponent<admanager>();
    }
    // Steps game time in fixed 1/60 s frames, so frames(4) covers about 0.067 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(kFrame);
    }
    test::StoreFolder folder;
};

TEST_F(AdManagerTest, TheFirstAdManagerServesTheRunAndLaterCopiesRemoveThemselves) {
    admanager* first = makeAdManager();
    frames(1);
    EXPECT_EQ(admanager::instance.get(), first);
    EXPECT_TRUE(first->gameObject()->survivesLoads());
    EXPECT_TRUE(AdsService::isInitialized());

    admanager* copy = makeAdManager("AdManagerCopy");
    // No frame has run since the copy was made, so it removes itself while being added.
    // Destruction is deferred to the end of the frame, which keeps `copy` usable here.
    EXPECT_FALSE(copy->gameObject()->alive());
    EXPECT_EQ(admanager::instance.get(), first);

    // Once the first is gone, the next one takes over.
    destroy(first->gameObject());
    frames(1);
    EXPECT_EQ(admanager::instance.get(), nullptr);
    admanager* next = makeAdManager("AdManagerNext");
    EXPECT_EQ(admanager::instance.get(), next);
}

TEST_F(AdManagerTest, TheReviveRequestRaisesThePlayersFlagBeforeTheVideoIsShown) {
    admanager* ads = makeAdManager();
    auto* player = createObject("Player")->addComponent<RevivePlayer>();
    frames(1);
    AdsService::setReady("rewardedVideo", true);
    ads->ReviveVideoad();
    // Checked before any frame runs: the flag goes up inside the call, while the shown count is
    // still 0.
    EXPECT_TRUE(player->IsVideoCompleted);
    EXPECT_EQ(AdsService::shownCount("rewardedVideo"), 0);
    frames(4);
    EXPECT_EQ(AdsService::shownCount("rewardedVideo"), 1);
    EXPECT_FALSE(Store::hasKey("adnotavb"));
}

TEST_F(AdManagerTest, OtherRewardedRequestsShowTheirVideoAndGiveNothing) {
    admanager* ads = makeAdManager();
    auto* player = createObject("Player")->addComponent<RevivePlayer>();
    frames(1);
    AdsService::setReady("rewardedVideo", true);
    ads->RewardedVideoad();
    frames(4);
    EXPECT_FALSE(player->IsVideoCompleted);
    EXPECT_EQ(AdsService::shownCount("rewardedVideo"), 1);
}

TEST_F(AdManagerTest, RewardedContentThatCannotBeShownIsRecordedByEitherRequestAndRaisesNoFlag) {
    admanager* ads = makeAdManager();
    auto* player = createObject("Player")->addComponent<RevivePlayer>();
    frames(1);
    AdsService::setReady("rewardedVideo", true);
    // Ready but not showable: the request finds a video on offer, and the failure comes only at
    // showing it.
    AdsService::setShowable("rewardedVideo", false);
    for (void (admanager::*request)() : {&admanager::RewardedVideoad, &admanager::ReviveVideoad}) {
        // Clears the first request's record, so the second pass can't succeed on a leftover 1.
        Store::deleteKey("adnotavb");
        (ads->*request)();
        frames(4);
        EXPECT_FALSE(player->IsVideoCompleted);
        EXPECT_EQ(Store::getInt("adnotavb"), 1);
        EXPECT_EQ(AdsService::shownCount("rewardedVideo"), 0);
    }
}

TEST_F(AdManagerTest, NothingReadyMeansNothingShownRecordedOrRaised) {
    admanager* ads = makeAdManager();
    auto* player = createObject("Player")->addComponent<RevivePlayer>();
    frames(1);
    // Nothing was marked ready after the reset in SetUp, so both requests find no content.
    ads->ReviveVideoad();
    ads->VideoAddSkip();
    frames(4);
    EXPECT_FALSE(player->IsVideoCompleted);
    EXPECT_FALSE(Store::hasKey("adnotavb"));
    EXPECT_EQ(AdsService::shownCount("rewardedVideo") + AdsService::shownCount("video"), 0);
}

TEST_F(AdManagerTest, WithoutAPlayerTheRewardedVideoIsStillShown) {
    admanager* ads = makeAdManager();
    frames(1);
    AdsService::setReady("rewardedVideo", true);
    ads->ReviveVideoad();
    frames(4);
    EXPECT_EQ(AdsService::shownCount("rewardedVideo"), 1);
}

TEST_F(AdManagerTest, AnInactivePlayerIsNotTheRunningScenesPlayer) {
    admanager* ads = makeAdManager();
    GameObject* idle = createObject("OldPlayer");
    auto* inactive = idle->addComponent<RevivePlayer>();
    idle->setActive(false);
    // Made after the inactive one, so a lookup in scene order that counted inactive objects would
    // reach the wrong player first.
    auto* player = createObject("Player")->addComponent<RevivePlayer>();
    frames(1);
    AdsService::setReady("rewardedVideo", true);
    ads->ReviveVideoad();
    EXPECT_FALSE(inactive->IsVideoCompleted);
    EXPECT_TRUE(player->IsVideoCompleted);
}

}  // namespace
}  // namespace o17
