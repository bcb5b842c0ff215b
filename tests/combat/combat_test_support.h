// SPDX-License-Identifier: MIT
// Shared pieces of the combat tests: a world loaded from a small scene file of tests/combat/fixtures,
// a fresh in-memory store, frames, and the debug log.
#pragma once

#include "platform/scene.h"
#include "platform/time.h"
#include "tests/world_test_support.h"

#include <string>

namespace o17::test {

class CombatTest : public WorldTest {
protected:
    /// Loads `tests/combat/fixtures/<name>.yaml` as the current scene.
    static void loadFixture(const std::string& name) { loadScene(std::string(O17_TEST_DATA) + "/combat/fixtures", name); }
    static GameObject* object(const std::string& path) {
        GameObject* go = findObject(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
};

}  // namespace o17::test
