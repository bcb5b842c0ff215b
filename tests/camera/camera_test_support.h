// SPDX-License-Identifier: MIT
// The player rig of the first-person package tests with the player camera on its main camera: the
// sights controller, the head bob, the gun sway, the camera's animation controller and an optional
// third-person body, arranged as the game scene arranges them.
#pragma once

#include "camera/camera_control.h"
#include "platform/input_names.h"
#include "tests/fps/fps_test_support.h"

namespace o17::test {

struct CameraRig : PlayerRig {
    CameraControl* cam = nullptr;
    SightsController* sights = nullptr;
    CameraAnimOffsets* anims = nullptr;
    GunSway* sway = nullptr;
    PlayerCharacter* character = nullptr;
};

class CameraTest : public FpsTest {
protected:
    /// The rig at `at` facing +Z; the camera's third-person offset is straight behind at 1.2 m unless a
    /// test changes it. Two frames have run, so every on-start is done.
    CameraRig cameraRig(const Vec3& at = {0, 0, 0}) {
        CameraRig r;
        static_cast<PlayerRig&>(r) = player(at);
        r.sights = r.player->addComponent<SightsController>();
        r.anims = r.pivot->addComponent<CameraAnimOffsets>();
        r.anims->playerObj = r.player;
        r.sway = r.weaponObj->addComponent<GunSway>();
        r.sway->playerObj = r.player;
        r.character = r.player->addComponent<PlayerCharacter>();
        r.character->lookObj = r.pivot;
        r.camera->addComponent<Animator>()->controller = "camera";
        r.cam = r.camera->addComponent<CameraControl>();
        r.cam->playerObj = r.player;
        r.cam->weaponObj = r.weaponObj;
        r.cam->CharacterComponent = r.character;
        r.cam->offset = {0.0f, 1.2f};
        frames(2);
        return r;
    }

    /// Third person, backed out to its starting distance.
    static void enterThirdPerson(const CameraRig& r, float settle = 2.0f) {
        Input::tap(InputNames::kCameraToggle);
        seconds(settle);
        ASSERT_TRUE(r.cam->thirdPersonActive);
    }

    /// Holds the camera toggle for `held` seconds of frames, then releases it.
    static void holdToggle(float held) {
        Input::press(InputNames::kCameraToggle);
        seconds(held);
        Input::release(InputNames::kCameraToggle);
    }
};

}  // namespace o17::test
