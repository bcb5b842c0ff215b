// SPDX-License-Identifier: MIT
// Procedural models: object trees of named parts with meshes and colliders. Humanoids (soldier,
// zombie) have the parts "hips", "spine", "head", "arm_l", "arm_r", "leg_l", "leg_r" (the soldier
// also "weapon" with its "barrel" and "muzzle", the barrel's end), which the animation clips pose; the head carries a SphereCollider and the spine
// a CapsuleCollider for the body. Every builder makes an active root object in the current scene.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

namespace Models {

inline const Vec4 kUniform{0.33f, 0.40f, 0.25f, 1.0f};   ///< olive drab
inline const Vec4 kRags{0.35f, 0.30f, 0.28f, 1.0f};      ///< a zombie's torn clothes
inline const Vec4 kPaint{0.55f, 0.12f, 0.10f, 1.0f};     ///< a car's body
inline const Vec4 kBomb{0.20f, 0.22f, 0.20f, 1.0f};      ///< the bomb's case
inline const Vec4 kWood{0.55f, 0.38f, 0.20f, 1.0f};      ///< crates
inline const Vec4 kConcrete{0.60f, 0.58f, 0.54f, 1.0f};  ///< walls

GameObject* buildSoldier(const std::string& name, const Vec4& uniform = kUniform, Transform* parent = nullptr);
GameObject* buildZombie(const std::string& name, const Vec4& clothes = kRags, Transform* parent = nullptr);
/// A car: "body", "cabin" and four wheels "wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr".
GameObject* buildCar(const std::string& name, const Vec4& paint = kPaint, Transform* parent = nullptr);
/// A time bomb: "case", three "charge_" sticks, "display" and "wire".
GameObject* buildTimeBomb(const std::string& name, const Vec4& casing = kBomb, Transform* parent = nullptr);
/// A 1 m wooden crate (part "crate"), for cover.
GameObject* buildCrate(const std::string& name, const Vec4& wood = kWood, Transform* parent = nullptr);
/// A cover wall 3 m long, 1.2 m high, 0.3 m thick (part "wall").
GameObject* buildWall(const std::string& name, const Vec4& concrete = kConcrete, Transform* parent = nullptr);

/// The kinds `Model` knows: "soldier", "zombie", "car", "timebomb", "crate", "wall".
const std::vector<std::string>& kinds();
/// Builds the parts of `kind` as children of `root`; false (nothing built) for an unknown kind.
/// A colour with alpha 0 means the kind's own colour.
bool buildParts(GameObject& root, const std::string& kind, const Vec4& color);

}  // namespace Models

/// Builds a model's parts as children of its object when it is created, so a scene can say
/// `Model: {kind: soldier}`. A copy of an object that already has its parts keeps them.
class Model : public Component {
public:
    std::string kind = "soldier";
    Vec4 color{0, 0, 0, 0};  ///< alpha 0: the kind's own colour

    static void bind(TypeBuilder<Model>& t);

    void onCreate() override;
};

}  // namespace o17
