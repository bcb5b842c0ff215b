// SPDX-License-Identifier: MIT
// The cameras: the views into the scene, and the main one the player sees through. The renderer
// draws from it; the audio hears from it when a scene has no listener, and the UI sizes the
// crosshair by its field of view.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

/// A view into the scene. The main camera is the one the player sees through.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.1f;      ///< metres
    float farClip = 1000.0f;    ///< metres
    bool isMain = false;

    /// The main camera: the enabled camera with `isMain` that was enabled last, else the enabled
    /// camera on an object tagged "MainCamera", else null.
    static Camera* main();

    static void bind(TypeBuilder<Camera>& t);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace o17
