// SPDX-License-Identifier: MIT
// The player with the rewarded revive: health bar, video offer, reward and death.
#include "ads/revive_player.h"

#include "ads/admanager.h"
#include "common/level_session.h"
#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"

namespace o17 {

namespace {

// The health band in which the video is offered, the health the reward gives, and the health at
// which the game is lost.
constexpr float kOfferLow = 20.0f;
constexpr float kOfferHigh = 30.0f;
constexpr float kRewardHealth = 60.0f;
constexpr float kLostAt = 1.0f;

}  // namespace

void RevivePlayer::onStart() { starthitpoints = hitPoints; }

// The order matters: the reward comes before the death check, so a player at 0 health whose flag
// is up is at 60 when reportDeath looks.
void RevivePlayer::onUpdate() {
    showHealth();
    offerVideo();
    grantReward();
    reportDeath();
    FpsPlayer::onUpdate();
}

void RevivePlayer::showHealth() {
    Image* bar = HealthBar.get();
    if (!bar) return;
    // A player who started with no health has nothing to show.
    bar->fillAmount = starthitpoints > 0.0f ? math::clamp01(hitPoints / starthitpoints) : 0.0f;
}

void RevivePlayer::offerVideo() {
    // Both ends of the band count: 20 and 30 open the offer, 19.9 and 30.1 do not. This repeats
    // every frame in the band until Resume clears CheckHealth.
    if (!CheckHealth || hitPoints < kOfferLow || hitPoints > kOfferHigh) return;
    Time::setTimeScale(0.0f);
    switchObject(WatchPanel, true);
}

void RevivePlayer::grantReward() {
    // Once the no-content warning was shown, the reward is withheld and both flags stay as they are.
    if (!IsVideoCompleted || adskippp) return;
    // Lowered first, so one raise of the flag refills the health once.
    IsVideoCompleted = false;
    hitPoints = kRewardHealth;
    Resume();
}

void RevivePlayer::reportDeath() {
    if (hitPoints > kLostAt) return;
    level_session::lose(level_session::kPlayerKilled);
}

void RevivePlayer::WatchVideoo() {
    if (!Device::networkReachable()) {
        switchObject(RewardPanel, false);
        switchObject(InternetErrorPanel, true);
        return;
    }
    Debug::log("Video Start");
    if (Store::getInt(keys::kAdnotavb) == 1) {
        switchObject(adSkipeError, true);
        adskippp = true;
        Store::setInt(keys::kAdnotavb, 0);
    }
    ad_requests::reviveVideo();
}

void RevivePlayer::rewardScenePlayer() {
    if (RevivePlayer* player = findObjectOfType<RevivePlayer>()) player->IsVideoCompleted = true;
}

void RevivePlayer::VideoOk() {
    switchObject(InternetErrorPanel, false);
    switchObject(RewardPanel, true);
}

void RevivePlayer::Resume() {
    CheckHealth = false;
    switchObject(WatchPanel, false);
    switchObject(InternetErrorPanel, false);
    switchObject(RewardPanel, false);
    switchObject(adSkipeError, false);
    Time::setTimeScale(1.0f);
}

void RevivePlayer::bind(TypeBuilder<RevivePlayer>& t) {
    t.field("WatchPanel", &RevivePlayer::WatchPanel)
        .field("RewardPanel", &RevivePlayer::RewardPanel)
        .field("InternetErrorPanel", &RevivePlayer::InternetErrorPanel)
        .state("InternetError", &RevivePlayer::InternetError)
        .state("CheckHealth", &RevivePlayer::CheckHealth)
        .state("IsVideoCompleted", &RevivePlayer::IsVideoCompleted)
        .field("HealthBar", &RevivePlayer::HealthBar)
        .state("starthitpoints", &RevivePlayer::starthitpoints)
        .field("adSkipeError", &RevivePlayer::adSkipeError)
        .state("adskippp", &RevivePlayer::adskippp)
        .op("WatchVideoo", &RevivePlayer::WatchVideoo)
        .op("VideoOk", &RevivePlayer::VideoOk)
        .op("Resume", &RevivePlayer::Resume);
}

}  // namespace o17
