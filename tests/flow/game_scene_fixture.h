// SPDX-License-Identifier: MIT
// A hand-built game scene for the flow units: an empty world, an empty store in memory and a few
// helpers to make objects with the game's behaviours on them.
#pragma once

#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "tests/world_test_support.h"

#include <string>

namespace o17::test {

class GameSceneTest : public WorldTest {
protected:
    template <class T>
    static T* make(const std::string& name) {
        return createObject(name)->addComponent<T>();
    }
};

}  // namespace o17::test
