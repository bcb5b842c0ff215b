// SPDX-License-Identifier: MIT
// Implements the clip library: the procedural clips of our models' named parts, built on first use.
#include "engine/anim/clip_library.h"

#include <cmath>

namespace o17::anim {

namespace {

// Angles follow the engine's axes: a negative pitch (x) swings a hanging limb forward, a positive
// pitch tips the spine forward; a negative hips pitch lays the body on its back.

constexpr int kKeysPerCycle = 16;

/// A looping track: `base + amp * sin(phase + 2 pi t / length)` for the rotation, and the same
/// with `bobCycles` cycles per pass for the offset; the last key repeats the first.
PartTrack wave(const std::string& part, float length, Vec3 base, Vec3 amp, float phase = 0, Vec3 bob = {0, 0, 0},
               float bobCycles = 2) {
    PartTrack t{part, {}};
    for (int i = 0; i <= kKeysPerCycle; ++i) {
        float f = static_cast<float>(i) / kKeysPerCycle;
        float a = phase + 2.0f * math::kPi * f;
        float b = phase + 2.0f * math::kPi * f * bobCycles;
        t.keys.push_back({f * length, base + amp * math::sin(a), bob * math::sin(b)});
    }
    return t;
}

/// A still part held for the whole clip.
PartTrack hold(const std::string& part, float length, Vec3 euler, Vec3 offset = {0, 0, 0}) {
    return {part, {{0, euler, offset}, {length, euler, offset}}};
}

Clip loopClip(const std::string& name, float length, std::vector<PartTrack> tracks) {
    return {name, length, WrapMode::Loop, std::move(tracks)};
}

Clip heldClip(const std::string& name, float length, std::vector<PartTrack> tracks) {
    return {name, length, WrapMode::ClampForever, std::move(tracks)};
}

constexpr float kHalf = math::kPi;  // half a cycle, for limbs that swing against each other

Clip idle() {
    const float L = 2.4f;
    return loopClip("Idle", L,
                    {wave("spine", L, {2, 0, 0}, {1.5f, 0, 0}), wave("head", L, {0, 0, 0}, {1, 4, 0}, 1.0f),
                     wave("arm_l", L, {0, 0, -4}, {2, 0, 1}), wave("arm_r", L, {-10, 0, 4}, {2, 0, -1}, kHalf),
                     hold("leg_l", L, {0, 0, -2}), hold("leg_r", L, {0, 0, 2}),
                     wave("hips", L, {0, 0, 0}, {0, 0, 0}, 0, {0, 0.01f, 0}, 1)});
}

Clip walk() {
    const float L = 1.1f;
    return loopClip("walk", L,
                    {wave("leg_l", L, {0, 0, 0}, {28, 0, 0}), wave("leg_r", L, {0, 0, 0}, {28, 0, 0}, kHalf),
                     wave("arm_l", L, {0, 0, -4}, {-22, 0, 0}), wave("arm_r", L, {0, 0, 4}, {-22, 0, 0}, kHalf),
                     wave("spine", L, {4, 0, 0}, {0, 4, 0}), hold("head", L, {-3, 0, 0}),
                     wave("hips", L, {0, 0, 0}, {0, 3, 0}, 0, {0, 0.03f, 0})});
}

Clip run() {
    const float L = 0.7f;
    return loopClip("Run", L,
                    {wave("leg_l", L, {-10, 0, 0}, {42, 0, 0}), wave("leg_r", L, {-10, 0, 0}, {42, 0, 0}, kHalf),
                     wave("arm_l", L, {-15, 0, -6}, {-38, 0, 0}), wave("arm_r", L, {-15, 0, 6}, {-38, 0, 0}, kHalf),
                     wave("spine", L, {14, 0, 0}, {0, 6, 0}), hold("head", L, {-10, 0, 0}),
                     wave("hips", L, {0, 0, 0}, {0, 5, 0}, 0, {0, 0.06f, 0})});
}

Clip runAway() {
    const float L = 0.6f;
    // Fleeing: a deep lean, arms flung high, the head turned back over the shoulder.
    return loopClip(
        "run a", L,
        {wave("leg_l", L, {-12, 0, 0}, {48, 0, 0}), wave("leg_r", L, {-12, 0, 0}, {48, 0, 0}, kHalf),
         wave("arm_l", L, {-60, 0, -25}, {-50, 0, 10}), wave("arm_r", L, {-60, 0, 25}, {-50, 0, -10}, kHalf),
         wave("spine", L, {24, 0, 0}, {0, 8, 0}), wave("head", L, {-18, 35, 0}, {0, 10, 0}),
         wave("hips", L, {0, 0, 0}, {0, 6, 0}, 0, {0, 0.07f, 0})});
}

Clip fight() {
    const float L = 1.0f;
    // Two punches: right, then left, with the spine turning into each.
    auto punch = [&](const std::string& arm, float at, float side) {
        return PartTrack{arm,
                         {{0, {-60, 0, side * 10}, {}},
                          {at, {-60, 0, side * 10}, {}},
                          {at + 0.15f, {-95, 0, side * 2}, {}},
                          {at + 0.35f, {-60, 0, side * 10}, {}},
                          {L, {-60, 0, side * 10}, {}}}};
    };
    return loopClip("fight a", L,
                    {punch("arm_r", 0.05f, 1), punch("arm_l", 0.55f, -1),
                     PartTrack{"spine",
                               {{0, {8, 0, 0}, {}},
                                {0.2f, {10, -20, 0}, {}},
                                {0.5f, {8, 0, 0}, {}},
                                {0.7f, {10, 20, 0}, {}},
                                {L, {8, 0, 0}, {}}}},
                     hold("leg_l", L, {-15, 0, -6}), hold("leg_r", L, {15, 0, 6}),
                     wave("hips", L, {0, 0, 0}, {0, 0, 0}, 0, {0, 0.03f, 0}), hold("head", L, {5, 0, 0})});
}

Clip attack() {
    const float L = 0.8f;
    // Aiming the weapon with both arms; the shot's kick at the start of every pass.
    auto aim = [&](const std::string& arm, float pitch, float yaw) {
        return PartTrack{arm,
                         {{0, {pitch, yaw, 0}, {}},
                          {0.06f, {pitch - 10, yaw, 0}, {}},
                          {0.3f, {pitch, yaw, 0}, {}},
                          {L, {pitch, yaw, 0}, {}}}};
    };
    return loopClip(
        "attack", L,
        {aim("arm_r", -80, 0), aim("arm_l", -75, 25),
         PartTrack{"spine", {{0, {4, 0, 0}, {}}, {0.06f, {-2, 0, 0}, {}}, {0.3f, {4, 0, 0}, {}}, {L, {4, 0, 0}, {}}}},
         hold("head", L, {2, 0, 0}), hold("leg_l", L, {-12, 0, -4}), hold("leg_r", L, {10, 0, 4})});
}

/// The player's soldier in third person holds the rifle up at the shoulder, sights ahead, with the
/// same arms as the gunmen's aim.
constexpr float kAimRight = -82, kAimLeft = -76, kAimLeftYaw = 25;

Clip aim() {
    const float L = 1.0f;
    return loopClip("aim", L,
                    {hold("arm_r", L, {kAimRight, 0, 0}), hold("arm_l", L, {kAimLeft, kAimLeftYaw, 0}),
                     wave("spine", L, {4, 0, 0}, {0.6f, 0, 0}), hold("head", L, {2, 0, 0}),
                     hold("leg_l", L, {-8, 0, -3}), hold("leg_r", L, {8, 0, 3})});
}

/// Held fire: the arms jump with every round, quicker than the gunmen's single shots.
Clip aimFire() {
    const float L = 0.12f;
    auto kick = [&](const std::string& arm, float pitch, float yaw) {
        return PartTrack{arm, {{0, {pitch - 9, yaw, 0}, {}}, {0.05f, {pitch, yaw, 0}, {}}, {L, {pitch - 9, yaw, 0}, {}}}};
    };
    return loopClip("aim fire", L,
                    {kick("arm_r", kAimRight, 0), kick("arm_l", kAimLeft, kAimLeftYaw),
                     PartTrack{"spine", {{0, {1, 0, 0}, {}}, {0.05f, {4, 0, 0}, {}}, {L, {1, 0, 0}, {}}}},
                     hold("head", L, {2, 0, 0}), hold("leg_l", L, {-8, 0, -3}), hold("leg_r", L, {8, 0, 3})});
}

Clip knockDown() {
    const float L = 1.2f;
    // Thrown onto the back: the hips tip over backwards and drop to the ground, limbs fly loose.
    return heldClip(
        "knock down", L,
        {{"hips",
          {{0, {0, 0, 0}, {}},
           {0.25f, {-25, 0, 0}, {0, -0.1f, -0.15f}},
           {0.8f, {-88, 0, 0}, {0, -0.82f, -0.7f}},
           {L, {-90, 0, 0}, {0, -0.85f, -0.75f}}}},
         {"spine", {{0, {0, 0, 0}, {}}, {0.3f, {-20, 0, 0}, {}}, {L, {-5, 0, 0}, {}}}},
         {"head", {{0, {0, 0, 0}, {}}, {0.3f, {-30, 0, 0}, {}}, {0.9f, {-10, 0, 0}, {}}, {L, {-10, 20, 0}, {}}}},
         {"arm_l", {{0, {0, 0, 0}, {}}, {0.35f, {-120, 0, -40}, {}}, {L, {-150, 0, -70}, {}}}},
         {"arm_r", {{0, {0, 0, 0}, {}}, {0.35f, {-110, 0, 40}, {}}, {L, {-160, 0, 65}, {}}}},
         {"leg_l", {{0, {0, 0, 0}, {}}, {0.4f, {-50, 0, -5}, {}}, {L, {-8, 0, -12}, {}}}},
         {"leg_r", {{0, {0, 0, 0}, {}}, {0.4f, {-35, 0, 5}, {}}, {L, {-4, 0, 10}, {}}}}});
}

Clip knockDownFull() {
    const float L = 2.0f;
    // Struck, staggers back a step, buckles at the knees and goes down on the back.
    return heldClip(
        "knock down full", L,
        {{"hips",
          {{0, {0, 0, 0}, {}},
           {0.3f, {-8, 10, 0}, {0, -0.05f, -0.25f}},
           {0.7f, {-5, 15, 0}, {0, -0.3f, -0.4f}},
           {1.4f, {-85, 10, 0}, {0, -0.8f, -0.9f}},
           {L, {-90, 10, 0}, {0, -0.85f, -0.95f}}}},
         {"spine", {{0, {0, 0, 0}, {}}, {0.3f, {-25, 0, 10}, {}}, {0.7f, {15, 0, 0}, {}}, {L, {-5, 0, 0}, {}}}},
         {"head", {{0, {0, 0, 0}, {}}, {0.25f, {-40, 0, 0}, {}}, {0.8f, {20, 0, 0}, {}}, {L, {-8, -25, 0}, {}}}},
         {"arm_l", {{0, {0, 0, 0}, {}}, {0.3f, {-70, 0, -50}, {}}, {1.0f, {-40, 0, -20}, {}}, {L, {-150, 0, -80}, {}}}},
         {"arm_r", {{0, {0, 0, 0}, {}}, {0.3f, {-80, 0, 50}, {}}, {1.0f, {-30, 0, 20}, {}}, {L, {-140, 0, 75}, {}}}},
         {"leg_l", {{0, {0, 0, 0}, {}}, {0.3f, {20, 0, 0}, {}}, {0.7f, {-60, 0, -5}, {}}, {L, {-10, 0, -15}, {}}}},
         {"leg_r", {{0, {0, 0, 0}, {}}, {0.3f, {-20, 0, 0}, {}}, {0.7f, {-70, 0, 5}, {}}, {L, {-5, 0, 12}, {}}}}});
}

Clip death() {
    const float L = 1.5f;
    // Shot: sags at the knees and falls forward onto the face.
    return heldClip("death", L,
                    {{"hips",
                      {{0, {0, 0, 0}, {}},
                       {0.5f, {20, 0, 0}, {0, -0.45f, 0.1f}},
                       {1.2f, {85, 0, 0}, {0, -0.82f, 0.6f}},
                       {L, {90, 0, 0}, {0, -0.85f, 0.65f}}}},
                     {"spine", {{0, {0, 0, 0}, {}}, {0.5f, {25, 0, 0}, {}}, {L, {5, 0, 0}, {}}}},
                     {"head", {{0, {0, 0, 0}, {}}, {0.6f, {30, 0, 0}, {}}, {L, {-20, 60, 0}, {}}}},
                     {"arm_l", {{0, {0, 0, 0}, {}}, {0.6f, {-40, 0, -15}, {}}, {L, {-170, 0, -30}, {}}}},
                     {"arm_r", {{0, {0, 0, 0}, {}}, {0.6f, {-30, 0, 15}, {}}, {L, {-10, 0, 60}, {}}}},
                     {"leg_l", {{0, {0, 0, 0}, {}}, {0.5f, {-60, 0, 0}, {}}, {L, {0, 0, -8}, {}}}},
                     {"leg_r", {{0, {0, 0, 0}, {}}, {0.5f, {-50, 0, 0}, {}}, {L, {5, 0, 8}, {}}}}});
}

Clip zombieWalk() {
    const float L = 1.6f;
    // A dragging shuffle with the arms held out in front.
    return loopClip("zombie walk", L,
                    {wave("leg_l", L, {0, 0, -4}, {18, 0, 0}), wave("leg_r", L, {0, 0, 4}, {18, 0, 0}, kHalf),
                     wave("arm_l", L, {-85, 0, -5}, {6, 0, 4}), wave("arm_r", L, {-80, 0, 5}, {6, 0, -4}, kHalf),
                     wave("spine", L, {18, 0, 0}, {0, 6, 8}), wave("head", L, {12, 0, 15}, {0, 5, 5}, 1.0f),
                     wave("hips", L, {0, 0, 0}, {0, 4, 3}, 0, {0, 0.03f, 0})});
}

Clip zombieAttack() {
    const float L = 1.2f;
    // Claws swiping down, one arm after the other.
    auto swipe = [&](const std::string& arm, float at, float side) {
        return PartTrack{arm,
                         {{0, {-80, 0, side * 5}, {}},
                          {at, {-150, 0, side * 20}, {}},
                          {at + 0.25f, {-30, 0, side * -10}, {}},
                          {L, {-80, 0, side * 5}, {}}}};
    };
    return loopClip("zombie attack", L,
                    {swipe("arm_l", 0.2f, -1), swipe("arm_r", 0.7f, 1), wave("spine", L, {20, 0, 0}, {8, 12, 0}),
                     hold("leg_l", L, {-10, 0, -5}), hold("leg_r", L, {12, 0, 5}), hold("head", L, {10, 0, 10})});
}

Clip cameraIdle() {
    // The camera controller's rest state names no parts: it only measures its time.
    return {"camera idle", 1.0f, WrapMode::Once, {}};
}

std::vector<Clip> buildLibrary() {
    return {idle(),      walk(),          run(),   runAway(),    fight(),        attack(),
            knockDown(), knockDownFull(), death(), zombieWalk(), zombieAttack(), cameraIdle(),
            aim(),       aimFire()};
}

}  // namespace

const std::vector<Clip>& allClips() {
    static const std::vector<Clip> library = buildLibrary();
    return library;
}

const Clip* findClip(const std::string& name) {
    for (const Clip& c : allClips())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace o17::anim
