// SPDX-License-Identifier: MIT
// Scene events: small components a level wires to operations anywhere in the scene (switching
// objects on or off, calling a mission's objective, stepping the tutorial).
//
//   TriggerZone   a trigger collider on the same object; fires when a collider whose object (or an
//                 ancestor of it) carries `tagFilter` enters, on the first entry only or on every one;
//                 it may ride on a moving object of another file (`follow`).
//   UseTarget     fires when the player's use action hits the object (or a child collider of it).
//   ControlEvents fires when a virtual button goes down or up and while a pair of axes is moved, so a
//                 touch control, its keys, the mouse and the controller all reach the same calls.
//   ActiveStateText shows on its object's text label whether another object is switched on (the
//                 settings panel's "Music: ON"), while its own object is shown.
#pragma once

#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class TriggerZone : public Behaviour {
public:
    /// Only colliders on an object with this tag (or under one) count; "" lets every collider in.
    std::string tagFilter = "Player";
    /// Fire on the first entry only; false fires on every entry.
    bool once = true;
    Event onEnter;
    /// Entries that fired so far.
    int entries = 0;
    /// When set, the zone rides on this object (a vehicle): after every frame it takes its pose.
    ObjectRef follow;

    void onTriggerEnter(Collider& other) override;
    void onLateUpdate() override;

    static void bind(TypeBuilder<TriggerZone>& t);
};

class UseTarget : public Behaviour {
public:
    /// Fire on the first use only; false fires on every use.
    bool once = false;
    Event onUse;
    int uses = 0;

    /// The player's use action (the package's "OnPlayerUse" message).
    void OnPlayerUse();

    static void bind(TypeBuilder<UseTarget>& t);
};

class ControlEvents : public Behaviour {
public:
    /// A virtual button ("Fire1", "Jump", ...; see platform/input_names.h); "" for none.
    std::string button;
    /// Two axes read as one drag ("Horizontal"/"Vertical" for the stick, "Mouse X"/"Mouse Y" for
    /// the look); "" for none.
    std::string axisX;
    std::string axisY;
    /// A drag fires in each frame in which either axis is at least this far from 0.
    float dragThreshold = 0.05f;
    Event onPress;
    Event onRelease;
    Event onDrag;

    void onUpdate() override;

    static void bind(TypeBuilder<ControlEvents>& t);

private:
    bool dragged() const;
};

class ActiveStateText : public Behaviour {
public:
    /// The object whose state is told; unset: the label shows `inactiveText`.
    ObjectRef watched;
    std::string activeText = "ON";
    std::string inactiveText = "OFF";

    void onUpdate() override;

    static void bind(TypeBuilder<ActiveStateText>& t);
};

}  // namespace o17
