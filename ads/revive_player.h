// SPDX-License-Identifier: MIT
// The player with the rewarded revive: when the health falls into the low band the game stops once and
// offers a rewarded video, and the reward refills the health to 60. The same additions drive the health
// bar and report the player's death to the game manager. They run before the player's own frame.
#pragma once

#include "platform/fps_player.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {

class RevivePlayer : public FpsPlayer {
public:
    using Base = FpsPlayer;

    ObjectRef WatchPanel;          ///< the offer to watch a video
    ObjectRef RewardPanel;         ///< the part of the offer with the watch button
    ObjectRef InternetErrorPanel;  ///< shown instead when the device is offline
    bool InternetError = false;
    bool CheckHealth = true;        ///< the offer may still be made in this game scene
    bool IsVideoCompleted = false;  ///< the reward flag, raised by the ad manager
    Handle<Image> HealthBar;
    float starthitpoints = 0.0f;  ///< the health at the start of the level
    ObjectRef adSkipeError;       ///< shown when the previous rewarded video had no content
    bool adskippp = false;        ///< that message was shown: the reward is withheld from then on

    /// Button of the offer: asks for a rewarded video (or shows the offline message).
    void WatchVideoo();
    /// Button of the offline message: back to the offer.
    void VideoOk();
    /// Closes the offer for good and lets the game go on.
    void Resume();

    void onStart() override;
    void onUpdate() override;

    static void bind(TypeBuilder<RevivePlayer>& t);
    /// Raises the reward flag of the running scene's revive player; no player, nothing to raise.
    /// The ad manager's revive reward.
    static void rewardScenePlayer();

private:
    void showHealth();
    void offerVideo();
    void grantReward();
    void reportDeath();
};

}  // namespace o17
