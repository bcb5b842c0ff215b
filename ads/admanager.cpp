// SPDX-License-Identifier: MIT
// The ad manager: the ads service's start, the video requests and the revive's reward.
#include "ads/admanager.h"

#include "common/stored_keys.h"
#include "platform/ads_service.h"
#include "platform/config.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace o17 {

// Requests for videos come through ad_requests to the run's one manager, which drops them unless
// the placement is ready and otherwise starts a routine. The routine fetches the content, checks
// that it can be shown, waits briefly and shows it. Both rewarded requests end in showRewarded,
// where a flag decides whether the installed reward rule runs.
Handle<admanager> admanager::instance;

namespace {

constexpr float kShowDelay = 0.05f;

// Null until setReviveReward is called; the revive then gives nothing.
admanager::RewardRule installedReward = nullptr;

}  // namespace

void admanager::setReviveReward(RewardRule rule) { installedReward = rule; }

admanager::admanager() : store_id(Config::getString("ads.game_id")) {}

void admanager::onCreate() {
    // A second manager destroys its own object and leaves the first, which outlives scene loads,
    // in place.
    if (instance) {
        destroy(gameObject());
        return;
    }
    instance = this;
    gameObject()->markSurviveLoads();
}

void admanager::onStart() { AdsService::initialize(store_id, false); }

void admanager::VideoAddSkip() {
    if (!AdsService::isReady(video_Ad)) return;
    startRoutine(myvideoadd(), "myvideoadd");
}

void admanager::RewardedVideoad() { requestRewarded(&admanager::myrewvideoadd, "myrewvideoadd"); }

void admanager::ReviveVideoad() { requestRewarded(&admanager::myrevivevideoadd, "myrevivevideoadd"); }

void admanager::requestRewarded(Routine (admanager::*routine)(), const char* name) {
    // A placement that is not ready ends the request here and leaves kAdnotavb as it was.
    if (!AdsService::isReady(rewarded_video_ad)) return;
    startRoutine((this->*routine)(), name);
}

Routine admanager::myvideoadd() {
    std::optional<AdContent> content = AdsService::placementContent(video_Ad);
    // Must stay ahead of the dereference below, as the content may be empty.
    if (!AdsService::isShowableAdContent(content)) co_return;
    co_await waitRealtime(kShowDelay);
    AdsService::show(*content);
}

Routine admanager::myrewvideoadd() { return showRewarded(false); }

Routine admanager::myrevivevideoadd() { return showRewarded(true); }

Routine admanager::showRewarded(bool raisesReward) {
    std::optional<AdContent> content = AdsService::placementContent(rewarded_video_ad);
    if (!AdsService::isShowableAdContent(content)) {
        // The next RevivePlayer::WatchVideoo reads this, shows adSkipeError, withholds the reward
        // and sets the key back to 0.
        Store::setInt(keys::kAdnotavb, 1);
        co_return;
    }
    if (raisesReward && installedReward) installedReward();
    // Counted in real time, so it passes even while RevivePlayer::offerVideo holds the time scale
    // at 0.
    co_await waitRealtime(kShowDelay);
    // Only the revive's video is one the player asked for (and must watch for the reward).
    AdsService::show(*content, {}, raisesReward);
}

void admanager::bind(TypeBuilder<admanager>& t) {
    t.field("store_id", &admanager::store_id)
        .field("video_Ad", &admanager::video_Ad)
        .field("rewarded_video_ad", &admanager::rewarded_video_ad)
        .field("instance", &admanager::instance)
        .op("VideoAddSkip", &admanager::VideoAddSkip)
        .op("RewardedVideoad", &admanager::RewardedVideoad)
        .op("ReviveVideoad", &admanager::ReviveVideoad)
        .op("myvideoadd", &admanager::myvideoadd)
        .op("myrewvideoadd", &admanager::myrewvideoadd)
        .op("myrevivevideoadd", &admanager::myrevivevideoadd);
}

namespace ad_requests {

void fullScreenVideo() {
    // The handle is null until a manager's onCreate has run, and the request is then dropped.
    if (admanager* ads = admanager::instance.get()) ads->VideoAddSkip();
}

void rewardedVideo() {
    if (admanager* ads = admanager::instance.get()) ads->RewardedVideoad();
}

void reviveVideo() {
    if (admanager* ads = admanager::instance.get()) ads->ReviveVideoad();
}

}  // namespace ad_requests

}  // namespace o17
