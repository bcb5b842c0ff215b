// SPDX-License-Identifier: MIT
// The health of the friend the chasing gunmen shoot at; when it is gone the level is lost.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {

class friendHealth : public Behaviour {
public:
    /// Lowered by the gunmen's guns through `instance`.
    float health = 100.0f;
    /// The friend of the current scene.
    static Handle<friendHealth> instance;
    Handle<Text> friendhealth;

    void onStart() override;
    void onUpdate() override;

    static void bind(TypeBuilder<friendHealth>& t);

private:
    void die();

    bool removalRequested_ = false;
};

}  // namespace o17
