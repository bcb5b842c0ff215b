// SPDX-License-Identifier: MIT
// The controllers every model of ours can use without a file. A file scenes/animators/<name>.yaml
// of the same name takes their place.
#include "engine/anim/controller_def.h"

#include <cstring>
#include <string>

namespace o17::anim {

namespace {

// Soldiers and zombies are driven two ways: the NPC AI sets the int "AnimState" (0 idle, 1 walk,
// 2 run, 3 attack) and the trigger "Attack"; the chasing gunmen set the bools "walk", "run",
// "isattacking" and the trigger "Dead". Each state is reached from any other by either road; the
// conditions exclude each other, so no two transitions fight over one frame. Only the states' clips
// and the fade back to idle differ between the two.
const char* kHumanoidParameters = R"(
parameters:
  AnimState: int
  Attack: trigger
  walk: bool
  run: bool
  isattacking: bool
  Dead: trigger
)";

const char* kHumanoidTransitions = R"(
default: Idle
transitions:
  - {from: Any, to: Death, when: [Dead], duration: 0.2}
  - {from: Any, to: Attack, when: [Attack], self: true, duration: 0.1}
  - {from: Any, to: Attack, when: ["AnimState == 3"]}
  - {from: Any, to: Attack, when: [isattacking]}
  - {from: Any, to: Run, when: ["AnimState == 2"]}
  - {from: Any, to: Run, when: [run, "!isattacking", "AnimState == 0"]}
  - {from: Any, to: Walk, when: ["AnimState == 1"]}
  - {from: Any, to: Walk, when: [walk, "!run", "!isattacking", "AnimState == 0"]}
  - {from: Any, to: Idle, when: ["AnimState == 0", "!walk", "!run", "!isattacking"], duration: )";

std::string humanoid(const char* states, const char* idleFade) {
    return std::string(kHumanoidParameters) + states + kHumanoidTransitions + idleFade + "}\n";
}

const std::string kSoldier = humanoid(R"(states:
  - {name: Idle, clip: Idle}
  - {name: Walk, clip: walk}
  - {name: Run, clip: Run}
  - {name: Attack, clip: attack}
  - {name: Death, clip: death, final: true}
)", "0.2");

// Zombies shuffle when walking and lurch faster when running.
const std::string kZombie = humanoid(R"(states:
  - {name: Idle, clip: Idle, speed: 0.6}
  - {name: Walk, clip: zombie walk}
  - {name: Run, clip: zombie walk, speed: 1.7}
  - {name: Attack, clip: zombie attack}
  - {name: Death, clip: death, final: true}
)", "0.3");

// The main camera's controller: one state whose time runs to its end once.
const char* kCamera = R"(
states:
  - {name: Idle, clip: camera idle}
)";

}  // namespace

const char* builtinControllerText(const std::string& name) {
    if (name == "soldier") return kSoldier.c_str();
    if (name == "zombie") return kZombie.c_str();
    if (name == "camera") return kCamera;
    return nullptr;
}

}  // namespace o17::anim
