// SPDX-License-Identifier: MIT
// What the renderer draws: meshes on scene objects, the sun and the sky. Meshes are made by
// the engine from their names ("box", "plane", "sphere", "capsule", "cylinder", "terrain",
// "crate", "wall", "cone", "roof", "rock"), or given by engine code (a terrain's own meshes); a
// headless run keeps these components without drawing them. The view is drawn from the main
// camera (platform/camera.h).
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
    /// What a round sounds and looks like striking it: "hard", "flesh", "metal", "wood" or "earth";
    /// "" takes it from the mesh (a crate is wood, a rock hard, the ground earth).
    std::string surface;
    /// The ground everything stands on (set by engine code, not scenes): drawn after the rest, so
    /// that the pixels of it hidden behind what stands on it are never shaded.
    bool ground = false;

    static void bind(TypeBuilder<MeshRenderer>& t);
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

/// The look of the sky and the air of a level: sky colours, ambient light and fog. The renderer uses
/// the first live one; a sun (`Light`) on the same object replaces the scene's sun.
class Sky : public Component {
public:
    Vec4 zenith{0.24f, 0.43f, 0.74f, 1};
    Vec4 horizon{0.74f, 0.79f, 0.84f, 1};  ///< also the fog colour
    Vec4 ground{0.38f, 0.36f, 0.31f, 1};
    Vec4 skyAmbient{0.34f, 0.39f, 0.47f, 1};
    Vec4 groundAmbient{0.2f, 0.18f, 0.15f, 1};
    float fogDensity = 0.0035f;  ///< per metre

    static void bind(TypeBuilder<Sky>& t);
};

}  // namespace o17
