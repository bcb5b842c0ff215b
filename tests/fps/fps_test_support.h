// SPDX-License-Identifier: MIT
// Shared pieces of the first-person package tests: an empty world with a floor, a player rig built
// the way the game scene builds it (body, input, walker, look controller, camera, weapons), boxes,
// and a target that writes down the damage it takes.
#pragma once

#include "engine/core/world.h"
#include "engine/store/store_backend.h"
#include "platform/camera.h"
#include "platform/fps_package.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/world_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace o17::test {

/// Takes weapon damage and keeps every hit.
class DamageProbe : public Behaviour, public DamageTaker {
public:
    std::vector<WeaponDamage> taken;
    float total = 0.0f;
    void takeWeaponDamage(const WeaponDamage& damage) override {
        taken.push_back(damage);
        total += damage.amount;
    }
};

struct PlayerRig {
    GameObject* player = nullptr;
    FpsPlayer* fps = nullptr;
    FpsWalker* walker = nullptr;
    PlayerInput* input = nullptr;
    CharacterController* body = nullptr;
    GameObject* pivot = nullptr;
    LookController* look = nullptr;
    GameObject* camera = nullptr;
    GameObject* lean = nullptr;
    GameObject* weaponObj = nullptr;
    Weapons* weapons = nullptr;
    std::vector<WeaponBehaviour*> guns;  ///< by slot
};

class FpsTest : public WorldTest {
protected:
    void SetUp() override {
        if (!Registry::get().find("FpsDamageProbe")) Registry::get().add<DamageProbe>("FpsDamageProbe");
        WorldTest::SetUp();
        box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    }

    static void seconds(float s) { gameSeconds(s); }

    static GameObject* box(const std::string& name, const Vec3& at, const Vec3& size) {
        GameObject* go = createObject(name);
        go->transform().setPosition(at);
        go->addComponent<BoxCollider>()->size = size;
        return go;
    }
    /// A box that takes damage.
    static DamageProbe* target(const std::string& name, const Vec3& at, const Vec3& size = {1, 2, 1}) {
        return box(name, at, size)->addComponent<DamageProbe>();
    }

    /// The player standing at `at` facing +Z, with `slots` weapons (slot 0 in hand, all owned), each
    /// hitscan with no spread, no recoil and no ready time unless a test changes them.
    static PlayerRig player(const Vec3& at = {0, 0, 0}, int slots = 1) {
        PlayerRig r;
        // Staged first, so that every reference is in place before the hooks run.
        World& w = World::get();
        r.player = w.create("Player", false);
        r.player->tag = "Player";
        r.player->transform().setPosition(at);
        r.body = r.player->addComponent<CharacterController>();
        r.body->radius = 0.4f;
        r.fps = r.player->addComponent<FpsPlayer>();
        r.input = r.player->addComponent<PlayerInput>();
        r.walker = r.player->addComponent<FpsWalker>();

        r.lean = child(r.player, "LeanPoint", {0, 1.6f, 0});
        r.lean->addComponent<SphereCollider>()->radius = 0.25f;
        r.walker->leanObj = r.lean;
        r.walker->leanCol = r.lean->getComponent<Collider>();

        r.pivot = child(r.player, "CameraPivot", {0, 1.6f, 0});
        r.look = r.pivot->addComponent<LookController>();
        r.look->playerObj = r.player;
        r.camera = child(r.pivot, "MainCamera", {0, 0, 0});
        r.camera->addComponent<Camera>()->isMain = true;
        r.fps->cameraObj = r.camera;

        r.weaponObj = child(r.player, "Weapons", {0.2f, 1.4f, 0.4f});
        r.weapons = r.weaponObj->addComponent<Weapons>();
        r.weapons->playerObj = r.player;
        r.fps->weaponObj = r.weaponObj;
        for (int slot = 0; slot < slots; ++slot) {
            GameObject* gun = child(r.weaponObj, "Gun" + std::to_string(slot), {0, 0, 0});
            gun->addComponent<WeaponComponent>()->owned = true;
            WeaponBehaviour* b = gun->addComponent<WeaponBehaviour>();
            b->hipSpread = b->zoomSpread = 0.0f;
            b->recoilUp = b->recoilSide = 0.0f;
            b->readyTime = 0.0f;
            b->fireSound.clear();
            r.weapons->weaponOrder.push_back(gun);
            r.guns.push_back(b);
        }
        w.enterScene(*r.player);
        Physics::syncTransforms();
        return r;
    }

    static GameObject* child(GameObject* parent, const std::string& name, const Vec3& local) {
        GameObject* go = World::get().create(name, false);
        World::get().setParent(*go, parent);
        go->transform().setLocalPosition(local);
        return go;
    }
};

}  // namespace o17::test
