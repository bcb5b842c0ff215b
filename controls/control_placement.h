// SPDX-License-Identifier: MIT
// What the two behaviours of every touch control's layout pair share: reading the stored place of
// the control and putting the control there, storing the place after a drag, and going back to the
// place the scene gave it when the layout is reset.
#pragma once

#include "controls/control_layout_keys.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <vector>

namespace o17 {

class ControlPlacement : public Behaviour {
public:
    /// The control that is positioned (unset: the behaviour's own object).
    ObjectRef control;
    /// Working copy of the position: x, y, z; refilled whenever the position is read or stored.
    std::vector<float> ButtonPosition{0.0f, 0.0f, 0.0f};

    virtual const ControlLayoutKeys& keys() const = 0;

    /// Puts the control back where the scene placed it (a layout reset).
    void restoreScenePlace();
    /// Deletes every stored layout key (nothing else) and puts every control back at once.
    static void resetLayout();

    void onStart() override;

protected:
    /// Reads the stored place; when the control is customised, moves the control there and, when
    /// `logFlag`, writes the flag to the debug log. A stored coordinate that is not a number leaves
    /// the control where it is; one off the screen is brought back onto it.
    void applyStored(bool logFlag);
    /// A drag of the behaviour's own object to the pointer: marks the control customised and stores
    /// its position.
    void storeDragged(Vec2 pointer);

private:
    bool readStored(Vec3& out) const;
    Vec3 scenePosition_{0, 0, 0};
    Vec2 sceneAnchored_{0, 0};
    bool scenePlaceKnown_ = false;
};

}  // namespace o17
