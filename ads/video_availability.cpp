// SPDX-License-Identifier: MIT
// The revive offer's word on a missing video.
#include "ads/video_availability.h"

#include "platform/ads_service.h"
#include "platform/ui.h"

namespace o17 {

void VideoAvailability::onUpdate() {
    Text* label = gameObject()->getComponent<Text>();
    if (!label) return;
    const std::string& text = AdsService::isReady(placement) ? std::string() : missingText;
    if (label->text != text) label->text = text;
}

void VideoAvailability::bind(TypeBuilder<VideoAvailability>& t) {
    t.field("placement", &VideoAvailability::placement).field("missingText", &VideoAvailability::missingText);
}

}  // namespace o17
