// SPDX-License-Identifier: MIT
// Registers the ads room's types and gives the ad manager the revive's reward.
#include "ads/register_types.h"

#include "ads/admanager.h"
#include "ads/revive_player.h"
#include "ads/video_availability.h"
#include "platform/reflection.h"

namespace o17 {

void registerAdsTypes() {
    [[maybe_unused]] Registry& r = Registry::get();
    r.add<admanager>("admanager");
    r.add<RevivePlayer>("RevivePlayer");
    r.add<VideoAvailability>("VideoAvailability");
    admanager::setReviveReward(&RevivePlayer::rewardScenePlayer);
}

}  // namespace o17
