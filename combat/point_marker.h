// SPDX-License-Identifier: MIT
// `Ponit` (scene type): a marker on a point of a level; its flag `Assigned` is cleared when the level starts.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class Ponit : public Behaviour {
public:
    bool Assigned = false;

    static void bind(TypeBuilder<Ponit>& t);

    void onStart() override;
};

}  // namespace o17
