// SPDX-License-Identifier: MIT
// Puts a level's NPCs into the scene when the level starts: `group` is a template with the soldiers,
// their waypoints and their orders, copied under this object at the template's own poses. The
// soldiers then exist only while their level is played, so a level that is switched off carries
// none (lookups and counts of the other levels do not meet them).
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class NpcGroup : public Behaviour {
public:
    ObjectRef group;  ///< a template
    ObjectRef made;   ///< the copy, once made

    void onStart() override;

    static void bind(TypeBuilder<NpcGroup>& t);
};

}  // namespace o17
