// SPDX-License-Identifier: MIT
// Implements the game's models of platform/models.h: their parts, meshes, colours and colliders.
#include "platform/models.h"

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

#include <functional>
#include <map>

namespace o17::Models {

namespace {

// humanoid() takes a single skin colour and uses it for the head alone; the arms are drawn in the
// clothes colour.
const Vec4 kSkin{0.86f, 0.68f, 0.55f, 1.0f};
const Vec4 kDeadSkin{0.45f, 0.58f, 0.40f, 1.0f};
const Vec4 kGunMetal{0.12f, 0.12f, 0.13f, 1.0f};
const Vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};

// Scales red, green and blue but keeps w, so a shaded part is as opaque as the colour it came
// from. The factors used here are below 1 and darken.
Vec4 shade(const Vec4& c, float f) { return {c.x * f, c.y * f, c.z * f, c.w}; }

/// The part `name` under `parent`: an existing child of that name is used (a scene may declare
/// parts to tag them or give them receivers), else a new one is made at `at`.
GameObject* part(GameObject& parent, const std::string& name, const Vec3& at, const Quat& rot = Quat(1, 0, 0, 0)) {
    // Only direct children that are alive count, and the first match wins; a dead child of the
    // same name is passed over and a new part is made.
    for (GameObject* child : parent.children())
        if (child->alive() && child->name == name) {
            // A part we built before (a copy of a model) keeps its pose; a declared one is placed.
            if (!child->getComponent<MeshRenderer>()) {
                child->transform().setLocalPosition(at);
                child->transform().setLocalRotation(rot);
            }
            return child;
        }
    GameObject* go = createObject(name);
    go->transform().setParent(&parent.transform(), false);
    // The pose is set after the parent, because these are local values measured in the parent's
    // frame.
    go->transform().setLocalPosition(at);
    go->transform().setLocalRotation(rot);
    go->transform().setLocalScale(Vec3(1));
    return go;
}

void addMesh(GameObject& go, const char* mesh, const Vec3& size, const Vec3& center, const Vec4& color) {
    // A renderer that is already there stays untouched, so a scene's own mesh or colour wins and
    // building twice changes nothing. part() takes the renderer as the sign of a finished part, so
    // it has to run before this.
    if (go.getComponent<MeshRenderer>()) return;
    auto* r = go.addComponent<MeshRenderer>();
    if (!r) return;
    r->mesh = mesh;
    r->size = size;
    r->center = center;
    r->color = color;
}

/// Adds a collider of type C set up by `setUp`, unless the part has a collider already.
template <class C>
void addCollider(GameObject& go, const std::function<void(C&)>& setUp) {
    if (go.getComponent<Collider>()) return;
    // setUp runs before this returns, which is why the helpers below may capture their parameters
    // by reference.
    if (auto* c = go.addComponent<C>()) setUp(*c);
}

void sphereCollider(GameObject& go, float radius, const Vec3& center) {
    addCollider<SphereCollider>(go, [&](SphereCollider& c) {
        c.radius = radius;
        c.center = center;
    });
}

void capsuleCollider(GameObject& go, float radius, float height, const Vec3& center) {
    addCollider<CapsuleCollider>(go, [&](CapsuleCollider& c) {
        c.radius = radius;
        c.height = height;
        c.direction = 1;
        c.center = center;
    });
}

// The builders pass the size they give the mesh, with both centred on the part, so the collider
// matches the drawn box.
void boxCollider(GameObject& go, const Vec3& size, const Vec3& center = {0, 0, 0}) {
    addCollider<BoxCollider>(go, [&](BoxCollider& c) {
        c.size = size;
        c.center = center;
    });
}

Quat euler(float x, float y, float z) { return math::euler(x, y, z); }

/// The shared humanoid: hips at 0.95 m, the spine above them carrying head and arms, legs below.
/// Limbs hang from their joints, so a part's rotation swings it about the joint.
void humanoid(GameObject& root, const Vec4& clothes, const Vec4& skin) {
    // Heights add up from the root at y = 0. The leg joints are at 0.95 - 0.05 = 0.9, and a leg's
    // mesh is 0.92 long and centred 0.44 below its joint, so the feet end at 0.9 - 0.44 - 0.46 =
    // 0. Changing the hips' height or a leg's length alone lifts the figure or sinks it.
    GameObject* hips = part(root, "hips", {0, 0.95f, 0});
    addMesh(*hips, "box", {0.34f, 0.2f, 0.22f}, {0, 0, 0}, shade(clothes, 0.85f));
    GameObject* spine = part(*hips, "spine", {0, 0.08f, 0});
    addMesh(*spine, "box", {0.42f, 0.55f, 0.24f}, {0, 0.3f, 0}, clothes);
    // Spans -0.225 to 0.625 in the spine's frame, from just below the hips' centre to the head's
    // joint at 0.62. The head has its own sphere; hips, arms and legs get no collider here.
    capsuleCollider(*spine, 0.22f, 0.85f, {0, 0.2f, 0});
    GameObject* head = part(*spine, "head", {0, 0.62f, 0});
    addMesh(*head, "sphere", {0.23f, 0.26f, 0.24f}, {0, 0.13f, 0}, skin);
    sphereCollider(*head, 0.14f, {0, 0.13f, 0});
    // Left is -x and right is +x. An arm's mesh reaches from 0.04 above its joint to 0.58 below
    // it, and soldierGear() puts the weapon at that lower end.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* arm = part(*spine, side < 0 ? "arm_l" : "arm_r", {0.27f * side, 0.52f, 0});
        addMesh(*arm, "capsule", {0.12f, 0.62f, 0.12f}, {0, -0.27f, 0}, clothes);
        GameObject* leg = part(*hips, side < 0 ? "leg_l" : "leg_r", {0.1f * side, -0.05f, 0});
        addMesh(*leg, "capsule", {0.16f, 0.92f, 0.16f}, {0, -0.44f, 0}, shade(clothes, 0.75f));
    }
}

/// Helmet, vest and rifle. The rifle hangs from the right hand pointing down along the arm, so it
/// points ahead when the aiming clips raise the arm.
void soldierGear(GameObject& root, const Vec4& uniform) {
    // humanoid() must have run on this root first: its parts are looked up by path, so renaming
    // hips, spine, head or arm_r there means changing these lines too.
    GameObject* spine = root.transform().find("hips/spine")->gameObject();
    GameObject* head = spine->transform().find("head")->gameObject();
    GameObject* arm = spine->transform().find("arm_r")->gameObject();
    addMesh(*part(*head, "helmet", {0, 0.2f, 0}), "sphere", {0.28f, 0.17f, 0.29f}, {0, 0, 0}, shade(uniform, 0.7f));
    addMesh(*part(*spine, "vest", {0, 0.33f, 0}), "box", {0.46f, 0.36f, 0.3f}, {0, 0, 0}, shade(uniform, 0.6f));
    // The turn about x points the weapon's own +z down the arm. Its children are therefore placed
    // along z, with the box reaching from -0.15 to 0.55.
    GameObject* weapon = part(*arm, "weapon", {0, -0.58f, 0.02f}, euler(90, 0, 0));
    addMesh(*weapon, "box", {0.06f, 0.12f, 0.7f}, {0, 0, 0.2f}, kGunMetal);
    // A cylinder's length runs along its y axis, so it is turned to lie along the weapon's z. It
    // covers 0.7 ± 0.175, that is 0.525 to 0.875: it starts just inside the box and ends where the
    // muzzle is placed.
    addMesh(*part(*weapon, "barrel", {0, 0.02f, 0.7f}, euler(90, 0, 0)), "cylinder", {0.03f, 0.35f, 0.03f}, {0, 0, 0},
            kGunMetal);
    // Has no mesh, so part() puts an existing one back at this pose on every build.
    part(*weapon, "muzzle", {0, 0.02f, 0.875f});  // the barrel's end, where the player's own body flashes
}

using Builder = std::function<void(GameObject&, const Vec4&)>;

void buildSoldierParts(GameObject& root, const Vec4& uniform) {
    humanoid(root, uniform, kSkin);
    soldierGear(root, uniform);
}

void buildZombieParts(GameObject& root, const Vec4& clothes) { humanoid(root, clothes, kDeadSkin); }

void buildCarParts(GameObject& root, const Vec4& paint) {
    GameObject* body = part(root, "body", {0, 0.65f, 0});
    addMesh(*body, "box", {1.8f, 0.6f, 4.2f}, {0, 0, 0}, paint);
    boxCollider(*body, {1.8f, 0.6f, 4.2f});
    // The cabin's underside is at 1.22 - 0.275 = 0.945, slightly below the body's top at 0.95, so
    // no gap shows between them.
    GameObject* cabin = part(root, "cabin", {0, 1.22f, -0.2f});
    addMesh(*cabin, "box", {1.6f, 0.55f, 2.2f}, {0, 0, 0}, shade(paint, 0.8f));
    boxCollider(*cabin, {1.6f, 0.55f, 2.2f});
    const std::pair<const char*, Vec3> wheels[] = {{"wheel_fl", {-0.85f, 0.35f, 1.35f}},
                                                   {"wheel_fr", {0.85f, 0.35f, 1.35f}},
                                                   {"wheel_rl", {-0.85f, 0.35f, -1.35f}},
                                                   {"wheel_rr", {0.85f, 0.35f, -1.35f}}};
    // The turn about z lays the cylinder's axis across the car. With a diameter of 0.7 and the
    // centre at 0.35, the wheels touch y = 0. They have no colliders; only body and cabin do.
    for (const auto& [name, at] : wheels)
        addMesh(*part(root, name, at, euler(0, 0, 90)), "cylinder", {0.7f, 0.28f, 0.7f}, {0, 0, 0}, kTyre);
}

void buildTimeBombParts(GameObject& root, const Vec4& casing) {
    GameObject* box = part(root, "case", {0, 0.1f, 0});
    addMesh(*box, "box", {0.42f, 0.2f, 0.28f}, {0, 0, 0}, casing);
    boxCollider(*box, {0.42f, 0.2f, 0.28f});
    for (int i = 0; i < 3; ++i) {
        // The sticks are named charge_1 to charge_3 and stand at x = -0.12, 0 and 0.12, turned to
        // lie along z on top of the case.
        GameObject* stick =
            part(root, "charge_" + std::to_string(i + 1), {-0.12f + 0.12f * i, 0.26f, 0}, euler(90, 0, 0));
        addMesh(*stick, "cylinder", {0.1f, 0.3f, 0.1f}, {0, 0, 0}, {0.7f, 0.15f, 0.1f, 1});
    }
    // The case's face is at z = -0.14 and the display covers -0.16 to -0.14, so it sits on the
    // outside of that face.
    addMesh(*part(root, "display", {0, 0.12f, -0.15f}), "box", {0.16f, 0.07f, 0.02f}, {0, 0, 0},
            {0.9f, 0.1f, 0.05f, 1});
    addMesh(*part(root, "wire", {0, 0.33f, 0.08f}), "box", {0.36f, 0.015f, 0.015f}, {0, 0, 0}, {0.9f, 0.8f, 0.1f, 1});
}

void buildCrateParts(GameObject& root, const Vec4& wood) {
    // Centred at half its height, so the crate stands on the root's y = 0; the wall does the same
    // with 0.6 of 1.2.
    GameObject* crate = part(root, "crate", {0, 0.5f, 0});
    addMesh(*crate, "crate", {1, 1, 1}, {0, 0, 0}, wood);
    boxCollider(*crate, {1, 1, 1});
}

void buildWallParts(GameObject& root, const Vec4& concrete) {
    GameObject* wall = part(root, "wall", {0, 0.6f, 0});
    addMesh(*wall, "wall", {3, 1.2f, 0.3f}, {0, 0, 0}, concrete);
    boxCollider(*wall, {3, 1.2f, 0.3f});
}

struct Kind {
    Builder build;
    // Used when the caller's colour has a w of 0 or less.
    Vec4 color;
};

const std::map<std::string, Kind>& kindTable() {
    static const std::map<std::string, Kind> table = {
        {"soldier", {buildSoldierParts, kUniform}}, {"zombie", {buildZombieParts, kRags}},
        {"car", {buildCarParts, kPaint}},           {"timebomb", {buildTimeBombParts, kBomb}},
        {"crate", {buildCrateParts, kWood}},        {"wall", {buildWallParts, kConcrete}},
    };
    return table;
}

// Makes a new object on each call and sets its parent before the parts are built. The result of
// buildParts() is not looked at, so the kind passed in must be a key of kindTable(), as it is in
// the six callers below.
GameObject* buildRoot(const std::string& kind, const std::string& name, const Vec4& color, Transform* parent) {
    GameObject* root = createObject(name);
    if (parent) root->transform().setParent(parent, false);
    buildParts(*root, kind, color);
    return root;
}

}  // namespace

const std::vector<std::string>& kinds() {
    // Must name the same kinds as kindTable(). One added only there can be built but is not
    // listed; one added only here is listed but refused by buildParts().
    static const std::vector<std::string> names = {"soldier", "zombie", "car", "timebomb", "crate", "wall"};
    return names;
}

bool buildParts(GameObject& root, const std::string& kind, const Vec4& color) {
    // An unknown kind returns false before the root is touched.
    auto it = kindTable().find(kind);
    if (it == kindTable().end()) return false;
    // The w component decides: {0, 0, 0, 0} gives the kind's own colour, while {0, 0, 0, 1} is
    // taken as black.
    it->second.build(root, color.w > 0 ? color : it->second.color);
    return true;
}

GameObject* buildSoldier(const std::string& name, const Vec4& uniform, Transform* parent) {
    return buildRoot("soldier", name, uniform, parent);
}
GameObject* buildZombie(const std::string& name, const Vec4& clothes, Transform* parent) {
    return buildRoot("zombie", name, clothes, parent);
}
GameObject* buildCar(const std::string& name, const Vec4& paint, Transform* parent) {
    return buildRoot("car", name, paint, parent);
}
GameObject* buildTimeBomb(const std::string& name, const Vec4& casing, Transform* parent) {
    return buildRoot("timebomb", name, casing, parent);
}
GameObject* buildCrate(const std::string& name, const Vec4& wood, Transform* parent) {
    return buildRoot("crate", name, wood, parent);
}
GameObject* buildWall(const std::string& name, const Vec4& concrete, Transform* parent) {
    return buildRoot("wall", name, concrete, parent);
}

}  // namespace o17::Models
