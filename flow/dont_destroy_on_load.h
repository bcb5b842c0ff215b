// SPDX-License-Identifier: MIT
// Keeps the first object that carries it for the whole run; copies in scenes loaded later remove
// themselves.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class DontDestroyOnLoad : public Behaviour {
public:
    /// A keeper has already been made persistent in this run of the game.
    static bool created;

    void onCreate() override;

    static void bind(TypeBuilder<DontDestroyOnLoad>& t);
};

}  // namespace o17
