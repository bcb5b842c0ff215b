// SPDX-License-Identifier: MIT
// The layout pairs of the eleven touch controls, one body for all of them: `<Name>_Drag` sits on the
// draggable copy of a control in a customisation panel, follows the finger and stores the place;
// `<Name>_Drop` sits on the control of the game screen and puts it at the stored place. Both apply
// the stored place on start and in every frame, so a cleared store stops the placing at once.
#pragma once

#include "controls/control_placement.h"

#include <string>

namespace o17 {

/// Which of the pair: the draggable copy that stores, or the game-screen control that only reads.
enum class LayoutRole { Drag, Drop };

template <size_t I, LayoutRole R>
class ControlLayoutPair : public ControlPlacement {
public:
    using Base = ControlPlacement;
    static_assert(I < kControlLayouts.size());

    const ControlLayoutKeys& keys() const override { return kControlLayouts[I]; }
    static std::string typeName() {
        return std::string(kControlLayouts[I].control) + (R == LayoutRole::Drag ? "_Drag" : "_Drop");
    }

    void onStart() override {
        ControlPlacement::onStart();
        applyKey();
    }
    void onUpdate() override { applyKey(); }
    void onDrag(const PointerEvent& e) override {
        if constexpr (R == LayoutRole::Drag) storeDragged(e.position);
    }
    /// `SetKey` of the copy, `GetKey` of the game-screen control (which also logs the flag).
    void applyKey() { applyStored(R == LayoutRole::Drop); }

    static void bind(TypeBuilder<ControlLayoutPair>& t) {
        t.field(kControlLayouts[I].control, &ControlPlacement::control)
            .state("ButtonPosition", &ControlPlacement::ButtonPosition)
            .op(R == LayoutRole::Drag ? "SetKey" : "GetKey", &ControlLayoutPair::applyKey);
    }
};

template <size_t I>
using ControlDrag = ControlLayoutPair<I, LayoutRole::Drag>;
template <size_t I>
using ControlDrop = ControlLayoutPair<I, LayoutRole::Drop>;

using Fire_Drag = ControlDrag<0>;
using Fire_Drop = ControlDrop<0>;
using Zoom_Drag = ControlDrag<1>;
using Zoom_Drop = ControlDrop<1>;
using GunChange_Drag = ControlDrag<2>;
using GunChange_Drop = ControlDrop<2>;
using GunPickup_Drag = ControlDrag<3>;
using GunPickup_Drop = ControlDrop<3>;
using GunDrop_Drag = ControlDrag<4>;
using GunDrop_Drop = ControlDrop<4>;
using Jump_Drag = ControlDrag<5>;
using Jump_Drop = ControlDrop<5>;
using Movement_Drag = ControlDrag<6>;
using Movement_Drop = ControlDrop<6>;
using Reload_Drag = ControlDrag<7>;
using Reload_Drop = ControlDrop<7>;
using Run_Drag = ControlDrag<8>;
using Run_Drop = ControlDrop<8>;
using Crouch_Drag = ControlDrag<9>;
using Crouch_Drop = ControlDrop<9>;
using Gernade_Drag = ControlDrag<10>;
using Gernade_Drop = ControlDrop<10>;

}  // namespace o17
