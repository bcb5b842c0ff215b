// SPDX-License-Identifier: MIT
// An area spawner: while an object tagged `PlayerTag` is within its radius (or always), it makes a
// copy of a randomly chosen template every `TimeSpawn` seconds at a random point of its area, dropped
// onto the ground, keeping at most `MaxObject` of its copies alive. The spawner's local scale is the
// area: x is the wake-up radius and the width along world x, z the depth along world z.
#pragma once

#include "combat/missing_reference.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

class EnemySpawner : public Behaviour {
public:
    std::vector<ObjectRef> Objectman;  ///< the templates
    float TimeSpawn = 3.0f;            ///< game seconds between spawns
    int MaxObject = 10;                ///< most copies alive at once
    std::string PlayerTag = "Player";
    bool PlayerEnter = true;           ///< spawn only while a tagged object is near
    float timetemp = 0.0f;             ///< game time of the last spawn
    int indexSpawn = 0;                ///< template of the next spawn
    std::vector<ObjectRef> spawnList;  ///< every copy made, in order; destroyed ones stay listed
    bool OnActive = false;             ///< a tagged object was near this frame
    ObjectRef obb;                     ///< while set and alive, nothing is made
    int ObjectsNumber = 0;             ///< copies alive, counted this frame

    /// Counts the copies still alive into `ObjectsNumber`.
    void ObjectExistCheck();
    /// The ground straight below `position` (within 1000 m), else `position` itself.
    Vec3 DetectGround(Vec3 position);

    static void bind(TypeBuilder<EnemySpawner>& t);

    void onStart() override;
    void onUpdate() override;

private:
    bool playerNear() const;
    /// The template of the next spawn; null (logged once) for an empty or destroyed slot.
    GameObject* chosenTemplate();
    Vec3 randomPointOfArea() const;
    void spawn(const GameObject& original, const Vec3& ground);
    void chooseNextTemplate();

    /// The copies not yet seen destroyed, so counting costs what is alive, not what was ever made.
    std::vector<ObjectRef> living_;
    MissingReferenceLog missing_;
};

}  // namespace o17
