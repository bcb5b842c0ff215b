// SPDX-License-Identifier: MIT
// The area spawner: copies of its template while the player is near.
#include "combat/enemy_spawner.h"

#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <algorithm>

namespace o17 {
namespace {

// Each frame passes a chain of gates: player near, template present, room under the cap, interval
// elapsed. Only then is a random point drawn, dropped to the ground and used for a copy. The
// template is drawn ahead, at start and after each elapsed interval, so `indexSpawn` names the
// next one. Living copies are kept apart from the full history, and their recount has to come
// before the cap check.
constexpr float kGroundRayLength = 1000.0f;

/// Half of a scale axis, truncated toward zero: the copies land within [-h, h) of the centre.
int halfExtent(float scale) { return static_cast<int>(scale * 0.5f); }

}  // namespace

void EnemySpawner::bind(TypeBuilder<EnemySpawner>& t) {
    t.field("Objectman", &EnemySpawner::Objectman)
        .field("TimeSpawn", &EnemySpawner::TimeSpawn)
        .field("MaxObject", &EnemySpawner::MaxObject)
        .field("PlayerTag", &EnemySpawner::PlayerTag)
        .field("PlayerEnter", &EnemySpawner::PlayerEnter)
        .state("timetemp", &EnemySpawner::timetemp)
        .state("indexSpawn", &EnemySpawner::indexSpawn)
        .state("spawnList", &EnemySpawner::spawnList)
        .state("OnActive", &EnemySpawner::OnActive)
        .field("obb", &EnemySpawner::obb)
        .state("ObjectsNumber", &EnemySpawner::ObjectsNumber)
        .op("ObjectExistCheck", &EnemySpawner::ObjectExistCheck)
        .op("DetectGround", &EnemySpawner::DetectGround);
}

void EnemySpawner::onStart() {
    chooseNextTemplate();
    // The timer starts now, so with `TimeSpawn` 3 and a start at 10 the first copy comes in a
    // frame later than 13.
    timetemp = Time::time();
}

void EnemySpawner::onUpdate() {
    OnActive = !PlayerEnter || playerNear();
    // The timer is left alone while inactive, so a player who returns after a long absence can
    // trigger a spawn at once.
    if (!OnActive) return;
    ObjectExistCheck();
    // An empty slot stops the spawn before a new template is drawn, so it blocks the spawner for good.
    GameObject* original = chosenTemplate();
    if (!original || ObjectsNumber >= MaxObject) return;
    if (!(Time::time() > timetemp + TimeSpawn)) return;
    // Restarting from the current time means missed intervals are not made up: if room appears
    // only at 21, one copy is made and the next waits until after 24.
    timetemp = Time::time();
    Vec3 ground = DetectGround(randomPointOfArea());
    // A live `obb` suppresses only the copy; the timer and the template draw go on as usual.
    if (!obb) spawn(*original, ground);
    chooseNextTemplate();
}

bool EnemySpawner::playerNear() const {
    Vec3 here = transform().position();
    // The whole scale is the radius here, but the spawn area uses half of it: a scale of 20 wakes
    // at under 20 and spawns up to 10 away along x.
    float radius = transform().localScale.x;
    for (GameObject* tagged : findAllWithTag(PlayerTag))
        if (math::distance(tagged->transform().position(), here) < radius) return true;
    return false;
}

void EnemySpawner::ObjectExistCheck() {
    std::erase_if(living_, [](const ObjectRef& copy) { return !copy; });
    ObjectsNumber = static_cast<int>(living_.size());
}

GameObject* EnemySpawner::chosenTemplate() {
    // The range test also covers an empty template list, for which no index is valid.
    bool inRange = indexSpawn >= 0 && indexSpawn < static_cast<int>(Objectman.size());
    GameObject* original = inRange ? Objectman[static_cast<size_t>(indexSpawn)].get() : nullptr;
    if (!original) missing_.report(*this, "template in slot " + std::to_string(indexSpawn) + " (Objectman)");
    return original;
}

Vec3 EnemySpawner::randomPointOfArea() const {
    // Offsets are whole numbers: a scale of 5 gives h = 2, so x is -2, -1, 0 or 1.
    int h = halfExtent(transform().localScale.x);
    int k = halfExtent(transform().localScale.z);
    int x = Random::range(-h, h);  // drawn first
    int z = Random::range(-k, k);
    return transform().position() + Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
}

Vec3 EnemySpawner::DetectGround(Vec3 position) {
    RaycastHit ground;
    if (Physics::raycast(position, -math::kUp, &ground, kGroundRayLength)) return ground.point;
    return position;
}

void EnemySpawner::spawn(const GameObject& original, const Vec3& ground) {
    GameObject* copy = instantiate(original, ground, math::identity());
    // Both lists take the copy, but only `living_` is pruned and counted. The count is refreshed
    // next frame, which is soon enough because a frame makes at most one copy.
    spawnList.push_back(copy);
    living_.push_back(copy);
}

void EnemySpawner::chooseNextTemplate() { indexSpawn = Random::range(0, static_cast<int>(Objectman.size())); }

}  // namespace o17
