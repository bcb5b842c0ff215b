// SPDX-License-Identifier: MIT
// Where a level's objective stands: the radio tower, the enemy vehicle, the bomb site, the medic, the
// exit gate, a sniper's target. A level places one on the objective (or on an object that moves with
// it); the HUD's objective pointer shows the current one on the minimap and points to it from the
// screen's edge while it is off screen. A marker is current while it is active and enabled and its
// `shownWith` object (a tutorial step's message) is shown; of several, the one enabled last.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

class ObjectiveMarker : public Behaviour {
public:
    std::string caption = "OBJECTIVE";  ///< what the objective is, beside the pointer ("TOWER")
    float height = 1.5f;                ///< metres above the object's origin the pointer aims at
    ObjectRef shownWith;                ///< current only while this object is active; unset: always

    /// The place pointed at: the object's position raised by `height`.
    Vec3 place() const;
    /// Whether the marker stands for the objective now.
    bool current() const;
    /// The objective is done (the bomb is planted): the marker goes off.
    void Reached();

    /// The current objective, the marker enabled last that is current; null when none is.
    static const ObjectiveMarker* currentObjective();

    void onEnable() override;
    void onDisable() override;

    static void bind(TypeBuilder<ObjectiveMarker>& t);
};

}  // namespace o17
