// SPDX-License-Identifier: MIT
// The one ad manager of the run: survives scene loads, initialises the ads service once and shows
// full-screen and rewarded videos when the rest of the game asks. Requests are fire-and-forget.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class admanager : public Behaviour {
public:
    std::string store_id;  ///< the ads service's game identifier; from the game's settings
    std::string video_Ad = "video";
    std::string rewarded_video_ad = "rewardedVideo";
    /// The ad manager of the run; null when none is running.
    static Handle<admanager> instance;

    admanager();

    /// Asks for a full-screen video; returns at once, shows it when the service has one ready.
    void VideoAddSkip();
    /// Asks for a rewarded video that gives nothing (the pause, end and menu buttons); records
    /// "adnotavb" = 1 when no showable content came.
    void RewardedVideoad();
    /// The revive offer's own request: as `RewardedVideoad`, and it raises the player's reward flag
    /// when showable content came. Only this request rewards the player.
    void ReviveVideoad();

    /// What the revive's video gives when showable content came: raises the reward flag of the
    /// running scene's player. Installed at start-up, so the ad manager need not know the player.
    using RewardRule = void (*)();
    static void setReviveReward(RewardRule rule);

    void onCreate() override;
    void onStart() override;

    static void bind(TypeBuilder<admanager>& t);

private:
    Routine myvideoadd();
    Routine myrewvideoadd();
    Routine myrevivevideoadd();
    void requestRewarded(Routine (admanager::*routine)(), const char* name);
    Routine showRewarded(bool raisesReward);
};

// The requests the rest of the game makes of the run's ad manager; without one they do nothing.
namespace ad_requests {
/// `VideoAddSkip` of the run's ad manager.
void fullScreenVideo();
/// `RewardedVideoad` of the run's ad manager.
void rewardedVideo();
/// `ReviveVideoad` of the run's ad manager.
void reviveVideo();
}  // namespace ad_requests

}  // namespace o17
