// SPDX-License-Identifier: MIT
// What the renderer draws: meshes on scene objects, the cameras and the sun. Meshes are made by
// the engine from their names ("box", "plane", "sphere", "capsule", "cylinder", "terrain",
// "crate", "wall", "cone", "roof", "rock"), or given by engine code (a terrain's own meshes); a
// headless run keeps these components without drawing them.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

/// Draws a procedural mesh at its object.
class MeshRenderer : public Component {
public:
    std::string mesh = "box";            ///< name of the procedural mesh
    Vec3 size{1, 1, 1};                  ///< metres: the mesh is made to fill this box
    Vec3 center{0, 0, 0};                ///< offset of the mesh from the object's origin, local space
    Vec4 color{0.7f, 0.7f, 0.7f, 1.0f};  ///< base colour (alpha: opacity)
    bool castShadows = true;
    /// The ground everything stands on (set by engine code, not scenes): drawn after the rest, so
    /// that the pixels of it hidden behind what stands on it are never shaded.
    bool ground = false;

    static void bind(TypeBuilder<MeshRenderer>& t);
};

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

/// The sun: a directional light along its object's forward axis.
class Light : public Component {
public:
    Vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool isSun = true;
    /// A light that is not the sun is a small lamp (a muzzle's glow) that lights the meshes within
    /// `range` metres while its object is active.
    float range = 6.0f;

    static void bind(TypeBuilder<Light>& t);
};

}  // namespace o17
