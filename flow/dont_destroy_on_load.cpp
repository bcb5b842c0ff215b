// SPDX-License-Identifier: MIT
// The keeper that lives through scene loads.
#include "flow/dont_destroy_on_load.h"

#include "platform/log.h"
#include "platform/scene.h"

namespace o17 {

bool DontDestroyOnLoad::created = false;

void DontDestroyOnLoad::onCreate() {
    Debug::log("Dont destroy : " + gameObject()->name);
    if (created) {
        destroy(gameObject());
        return;
    }
    gameObject()->markSurviveLoads();
    created = true;
}

void DontDestroyOnLoad::bind(TypeBuilder<DontDestroyOnLoad>& t) { t.field("created", &DontDestroyOnLoad::created); }

}  // namespace o17
