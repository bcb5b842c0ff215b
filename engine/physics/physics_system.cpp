// SPDX-License-Identifier: MIT
// Implements the physics system: components mapped onto the PhysicsWorld, run in fixed steps.
#include "engine/physics/physics_system.h"

#include "engine/physics/builtin_meshes.h"
#include "platform/frame_timing.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/value.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace o17 {

namespace {

// Mirrors colliders and rigid bodies as bodies in the PhysicsWorld. addCollider and
// rigidbodyChanged register components, and refreshHierarchy settles which rigid body moves each
// collider and which collider stands for each rigid body. A fixed step copies changed transforms
// into the world, steps it, and writes simulated poses back to the objects; queries run the same
// sync when it is stale. Trigger entries are queued during the step and delivered by
// afterFixedStep. order_ points into tracked_, so that map must keep its entries in place as it
// grows.
constexpr float kPoseEpsilon = 1e-5f;

// The absolute dot product is used because q and -q are the same rotation; the limit allows about
// a twentieth of a degree. The slack keeps rounding from looking like a move.
bool samePose(const Vec3& a, const Quat& qa, const Vec3& b, const Quat& qb) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vec3(kPoseEpsilon))) && std::fabs(glm::dot(qa, qb)) > 1 - 1e-7f;
}

float largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Height follows the scale along the capsule's axis, the radius the larger of the other two.
// Radius 0.5, height 2, direction 1 and scale (2,3,1) give radius 1 and height 6.
ShapeDesc capsuleShape(float radius, float height, int direction, const Vec3& scale) {
    int axis = std::clamp(direction, 0, 2);
    float r = radius * largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    return ShapeDesc::capsule(r, height * std::fabs(scale[axis]), axis);
}

// Counts the root itself as being under it; a null object gives false.
bool isUnder(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

PhysicsSystem& PhysicsSystem::get() {
    static PhysicsSystem system;
    return system;
}

// ---------------------------------------------------------------- colliders

void PhysicsSystem::addCollider(Collider& c) {
    // Adding twice does nothing, so callers need not check first.
    if (tracked_.count(&c) || !c.gameObject()) return;
    Tracked t;
    t.collider = &c;
    if (Rigidbody* rb = c.attachedRigidbody(); rb && rigidbodies_.count(rb)) t.rigidbody = rb;
    t.layer = c.gameObject()->layer;
    t.form = formOf(c);
    t.trigger = c.isTrigger && t.form != Form::Character;
    // Needs the form set above, and must run before motionFor, which looks at the shape's kind.
    describe(t, t.position, t.rotation, t.shape);
    t.motion = motionFor(t);
    BodyDesc d;
    d.shape = t.shape;
    d.position = t.position;
    d.rotation = t.rotation;
    d.layer = t.layer;
    d.trigger = t.trigger;
    d.motion = t.motion;
    d.owner = &c;
    c.body_ = world_.add(d);
    if (t.form == Form::Character) world_.setTriggerActivator(c.body_, true);
    // From here on work with the stored entry: t is a local copy, and order_ keeps the address.
    Tracked& kept = tracked_[&c] = t;
    order_.push_back(&kept);
    // Code that adds a collider often places its object right after: the next query syncs.
    syncedFrame_ = -1;
    linkIgnores(kept);
    if (kept.rigidbody) refreshHierarchy(*kept.rigidbody->gameObject());
    kept.staticGeometry = kept.motion == Motion::Static && !isCarried(c);
    if (kept.staticGeometry) ++staticVersion_;
}

// Asks an optional callback; without one no collider counts as carried.
bool PhysicsSystem::isCarried(const Collider& c) const { return carried_ && carried_(c); }

void PhysicsSystem::removeCollider(Collider& c) {
    auto it = tracked_.find(&c);
    if (it == tracked_.end()) return;
    // Read now, because the entry is gone by the time the rigid body is refreshed below.
    Rigidbody* rb = it->second.rigidbody;
    if (it->second.staticGeometry) ++staticVersion_;
    world_.remove(c.body_);
    c.body_ = {};
    // Must come before the entry is erased, since it compares against the entry's address.
    order_.erase(std::remove(order_.begin(), order_.end(), &it->second), order_.end());
    tracked_.erase(it);
    // The rigid body may have lost its primary collider and then needs another one or a shapeless
    // body.
    if (rb && rb->alive() && rigidbodies_.count(rb)) refreshHierarchy(*rb->gameObject());
}

// The order of the tests matters: a character stays kinematic even under a rigid body, and a
// collider without a live rigid body is static. Of the colliders on one rigid body only the
// primary can be simulated.
Motion PhysicsSystem::motionFor(const Tracked& t) const {
    if (t.form == Form::Character) return Motion::Kinematic;
    if (!t.rigidbody) return Motion::Static;
    // A triangle mesh cannot be simulated; its rigid body moves it kinematically.
    if (!t.primary || t.rigidbody->isKinematic || t.shape.kind == ShapeDesc::Kind::Mesh) return Motion::Kinematic;
    return Motion::Dynamic;
}

// Found once when the collider is added; the functions that switch on the form rely on it for
// their static casts.
PhysicsSystem::Form PhysicsSystem::formOf(const Collider& c) {
    if (dynamic_cast<const BoxCollider*>(&c)) return Form::Box;
    if (dynamic_cast<const SphereCollider*>(&c)) return Form::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return Form::Capsule;
    if (dynamic_cast<const CharacterController*>(&c)) return Form::Character;
    if (dynamic_cast<const MeshCollider*>(&c)) return Form::Mesh;
    return Form::Other;
}

ShapeDesc PhysicsSystem::shapeOf(const Tracked& t) {
    const Vec3& scale = t.scale;
    switch (t.form) {
        case Form::Box:
            // The size is full width, the shape wants half: size (2,1,1) at scale (1,3,1) gives
            // (1, 1.5, 0.5).
            return ShapeDesc::box(glm::abs(static_cast<const BoxCollider*>(t.collider)->size * scale) * 0.5f);
        case Form::Sphere:
            // Takes the largest scale, so an unevenly scaled sphere stays a sphere.
            return ShapeDesc::sphere(static_cast<const SphereCollider*>(t.collider)->radius *
                                     std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}));
        case Form::Capsule: {
            const auto* capsule = static_cast<const CapsuleCollider*>(t.collider);
            return capsuleShape(capsule->radius, capsule->height, capsule->direction, scale);
        }
        case Form::Character: {
            const auto* cc = static_cast<const CharacterController*>(t.collider);
            return capsuleShape(cc->radius, cc->height, 1, scale);
        }
        case Form::Mesh:
            return ShapeDesc::triangles(static_cast<const MeshCollider*>(t.collider)->triangles(), scale);
        case Form::Other:
            break;
    }
    return ShapeDesc::box(Vec3(0.5f));
}

// A cheap copy of the fields that shape a collider, compared at each sync to skip building a
// description. A field that affects the shape has to appear here too, or its change shows up only
// when the object moves. Meshes return zeros and are handled separately in syncCollider.
Vec4 PhysicsSystem::shapeFieldsOf(const Tracked& t) {
    switch (t.form) {
        case Form::Box:
            return Vec4(static_cast<const BoxCollider*>(t.collider)->size, 0);
        case Form::Sphere:
            return Vec4(static_cast<const SphereCollider*>(t.collider)->radius, 0, 0, 0);
        case Form::Capsule: {
            const auto* capsule = static_cast<const CapsuleCollider*>(t.collider);
            return Vec4(capsule->radius, capsule->height, static_cast<float>(capsule->direction), 0);
        }
        case Form::Character: {
            const auto* cc = static_cast<const CharacterController*>(t.collider);
            return Vec4(cc->radius, cc->height, 0, 0);
        }
        case Form::Mesh:
        case Form::Other:
            break;
    }
    return Vec4(0);
}

bool PhysicsSystem::readPose(Tracked& t) {
    const Transform& tr = t.collider->gameObject()->transform();
    const uint64_t version = tr.worldVersion();
    // The transform's version and the collider's centre together decide the pose, so if neither
    // changed the cached values still hold.
    if (version == t.poseVersion && t.collider->center == t.center) return false;
    t.poseVersion = version;
    t.center = t.collider->center;
    t.scale = tr.lossyScale();
    const Quat q = tr.rotation();
    // The centre is scaled, then turned, then moved: an unrotated object at (10,0,0) with scale 2
    // and centre (0,1,0) has its body at (10,2,0).
    t.worldPosition = tr.position() + q * (t.center * t.scale);
    // The character mover's capsule stays upright whatever its object's rotation.
    t.worldRotation = t.form == Form::Character ? Quat(1, 0, 0, 0) : q;
    return true;
}

// Reads the pose first because shapeOf uses the scale it caches. The stored shape fields become
// the baseline for the next sync.
void PhysicsSystem::describe(Tracked& t, Vec3& position, Quat& rotation, ShapeDesc& shape) const {
    readPose(t);
    position = t.worldPosition;
    rotation = t.worldRotation;
    t.shapeFields = shapeFieldsOf(t);
    shape = shapeOf(t);
}

void PhysicsSystem::linkIgnores(Tracked& t) {
    // A character mover never collides with colliders of its own hierarchy (its hit boxes).
    GameObject* go = t.collider->gameObject();
    if (t.form == Form::Character) {
        // Looks down for colliders already tracked; the loop further below looks up for
        // controllers. Together they link the pair whichever was added first.
        for (const Tracked* other : order_)
            if (other != &t && isUnder(other->collider->gameObject(), go))
                world_.ignore(t.collider->body(), other->collider->body(), true);
        return;
    }
    for (GameObject* o = go; o; o = o->parent())
        if (auto* cc = o->getComponent<CharacterController>(); cc && cc != t.collider && tracked_.count(cc))
            world_.ignore(cc->body(), t.collider->body(), true);
}

// ---------------------------------------------------------------- rigid bodies

Collider* PhysicsSystem::primaryColliderOf(const Rigidbody& rb) const {
    // Looks only on the rigid body's own object. If its colliders all sit on children there is no
    // primary, and a shapeless body is simulated instead.
    for (Collider* c : rb.gameObject()->getComponents<Collider>())
        if (auto it = tracked_.find(c); it != tracked_.end() && it->second.form != Form::Character) return c;
    return nullptr;
}

// The body that stands for the rigid body: its primary collider's, else the shapeless one. An
// unregistered rigid body gives an empty id.
BodyId PhysicsSystem::bodyOf(const Rigidbody& rb) const {
    auto it = rigidbodies_.find(&rb);
    if (it == rigidbodies_.end()) return {};
    if (Collider* c = primaryColliderOf(rb)) return c->body();
    return it->second.shapeless;
}

void PhysicsSystem::rigidbodyChanged(Rigidbody& rb, bool live) {
    if (live) {
        if (rigidbodies_.count(&rb)) return;
        RigidState s;
        s.position = rb.transform().position();
        s.rotation = rb.transform().rotation();
        rigidbodies_[&rb] = s;
        rigidOrder_.push_back(&rb);
    } else {
        auto it = rigidbodies_.find(&rb);
        if (it == rigidbodies_.end()) return;
        world_.remove(it->second.shapeless);
        // Erased before the refresh below, so that the colliders it carried no longer find it and
        // become static.
        rigidbodies_.erase(it);
        rigidOrder_.erase(std::remove(rigidOrder_.begin(), rigidOrder_.end(), &rb), rigidOrder_.end());
    }
    refreshHierarchy(*rb.gameObject());
}

// Works in two passes over the object and its children, inactive ones included: first each tracked
// collider gets its rigid body, primary flag and motion, then each registered rigid body gets the
// right body to stand for it. Call it whenever a collider or rigid body comes or goes.
void PhysicsSystem::refreshHierarchy(GameObject& root) {
    // Which rigid body moves each collider, and which collider carries each rigid body.
    for (Collider* c : root.getComponentsInChildren<Collider>(true)) {
        auto it = tracked_.find(c);
        if (it == tracked_.end()) continue;
        Tracked& t = it->second;
        Rigidbody* rb = c->attachedRigidbody();
        // The nearest rigid body counts only while registered; if it is not, no other one further
        // up is tried.
        t.rigidbody = rb && rigidbodies_.count(rb) ? rb : nullptr;
        t.primary = t.rigidbody && primaryColliderOf(*t.rigidbody) == c;
        Motion m = motionFor(t);
        if (t.primary && !t.rigidbody->isKinematic && t.shape.kind == ShapeDesc::Kind::Mesh)
            Debug::error("MeshCollider on " + scenePath(c->gameObject()) +
                         ": a triangle mesh cannot be simulated; its rigid body moves it as kinematic");
        if (m != t.motion && t.staticGeometry) ++staticVersion_;
        t.motion = m;
        t.staticGeometry = m == Motion::Static && !isCarried(*c);
        world_.setMotion(c->body(), m, t.rigidbody ? t.rigidbody->mass : 1.0f,
                         t.rigidbody ? t.rigidbody->useGravity : false);
    }
    for (Rigidbody* rb : root.getComponentsInChildren<Rigidbody>(true)) {
        auto it = rigidbodies_.find(rb);
        if (it == rigidbodies_.end()) continue;
        RigidState& s = it->second;
        Collider* primary = primaryColliderOf(*rb);
        if (primary && s.shapeless) {
            // A collider now takes over from the shapeless body, so the linear speed is saved
            // before that body is removed and applied to the new one below.
            rb->pendingVelocity_ = world_.linearVelocity(s.shapeless);
            world_.remove(s.shapeless);
            s.shapeless = {};
        } else if (!primary && !s.shapeless) {
            BodyDesc d;
            d.shapeless = true;
            d.position = rb->transform().position();
            d.rotation = rb->transform().rotation();
            d.motion = rb->isKinematic ? Motion::Kinematic : Motion::Dynamic;
            d.mass = rb->mass;
            d.useGravity = rb->useGravity;
            s.shapeless = world_.add(d);
        }
        // Looked up after the exchange above, so the velocities reach the body now in use.
        BodyId body = bodyOf(*rb);
        world_.setLinearVelocity(body, rb->pendingVelocity_);
        world_.setAngularVelocity(body, rb->pendingAngular_);
        // The other colliders of the body ride along with it and must not push it.
        for (Collider* c : rb->gameObject()->getComponentsInChildren<Collider>(true))
            if (c != primary && tracked_.count(c) && c->attachedRigidbody() == rb) world_.ignore(body, c->body(), true);
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsSystem::syncIfStale() {
    // At most one sync a frame, unless addCollider or fixedStep has reset the mark to -1. An
    // object moved after that sync is seen at the next one.
    if (syncedFrame_ == Time::frameCount()) return;
    // Asked for by a query: its time is physics' too.
    TimedSection timed(FrameFigure::Physics);
    sync();
}

void PhysicsSystem::sync() {
    syncedFrame_ = Time::frameCount();
    // Colliders go first: a rigid body's motion depends on the shape kind that syncCollider may
    // just have changed.
    for (size_t i = 0; i < order_.size(); ++i) syncCollider(*order_[i]);
    for (Rigidbody* rb : rigidOrder_) syncRigidbody(*rb, rigidbodies_[rb]);
}

void PhysicsSystem::syncCollider(Tracked& t) {
    Collider& c = *t.collider;
    const bool moved = readPose(t);
    const Vec4 fields = shapeFieldsOf(t);
    // Meshes are described at each sync, as their fields never differ. That stays cheap, because
    // the comparison below finds the same mesh pointer and scale and leaves the body's shape
    // alone.
    if (moved || fields != t.shapeFields || t.form == Form::Mesh) {
        t.shapeFields = fields;
        ShapeDesc shape = shapeOf(t);
        if (!(shape == t.shape)) {
            t.shape = shape;
            world_.setShape(c.body(), shape);
        }
    }
    int layer = c.gameObject()->layer;
    if (layer != t.layer) world_.setLayer(c.body(), t.layer = layer);
    bool trigger = c.isTrigger && t.form != Form::Character;
    if (trigger != t.trigger) world_.setTrigger(c.body(), t.trigger = trigger);
    // A simulated body is moved by its object only when game code moved the object (a teleport).
    if (moved && !samePose(t.worldPosition, t.worldRotation, t.position, t.rotation)) {
        // Compared with the pose last sent to or read from the world, so a transform written by
        // writeBack does not come back as a teleport.
        world_.setPose(c.body(), t.worldPosition, t.worldRotation);
        t.position = t.worldPosition;
        t.rotation = t.worldRotation;
    }
}

// Passes changed settings to the world at once instead of at the next sync; does nothing for an
// unregistered rigid body.
void PhysicsSystem::applySettings(Rigidbody& rb) {
    auto it = rigidbodies_.find(&rb);
    if (it != rigidbodies_.end()) syncRigidbody(rb, it->second);
}

void PhysicsSystem::syncRigidbody(Rigidbody& rb, RigidState& s) {
    BodyId body = bodyOf(rb);
    Collider* primary = primaryColliderOf(rb);
    if (primary) {
        // The pose needs no work here, since syncCollider has handled it for the primary collider.
        // The branch below does that for shapeless bodies.
        Tracked& t = tracked_[primary];
        Motion m = motionFor(t);
        if (m != t.motion) t.motion = m;
        world_.setMotion(body, m, rb.mass, rb.useGravity);
    } else {
        world_.setMotion(body, rb.isKinematic ? Motion::Kinematic : Motion::Dynamic, rb.mass, rb.useGravity);
        Vec3 pos = rb.transform().position();
        Quat rot = rb.transform().rotation();
        if (!samePose(pos, rot, s.position, s.rotation)) {
            world_.setPose(body, pos, rot);
            s.position = pos;
            s.rotation = rot;
        }
    }
    world_.setDrag(body, rb.drag, rb.angularDrag);
}

void PhysicsSystem::writeBack() {
    for (Rigidbody* rb : rigidOrder_) {
        BodyId body = bodyOf(*rb);
        // Kinematic bodies follow their objects, so there is nothing to copy back.
        if (world_.motion(body) != Motion::Dynamic) continue;
        Vec3 pos = world_.position(body);
        Quat rot = world_.rotation(body);
        Transform& tr = rb->transform();
        if (Collider* primary = primaryColliderOf(*rb)) {
            Tracked& t = tracked_[primary];
            tr.setRotation(rot);
            // Undoes readPose, which adds the centre: a body at (0,5,0) with centre (0,1,0), scale
            // 2 and no rotation puts the object at (0,3,0).
            tr.setPosition(pos - rot * (primary->center * tr.lossyScale()));
            // Remembers the body's own pose, so the next sync finds the object where the world
            // left it.
            t.position = pos;
            t.rotation = rot;
        } else {
            tr.setRotation(rot);
            tr.setPosition(pos);
            RigidState& s = rigidbodies_[rb];
            s.position = pos;
            s.rotation = rot;
        }
    }
}

void PhysicsSystem::fixedStep(float dt) {
    TimedSection timed(FrameFigure::Physics);
    // Runs whether or not a query has synced this frame, so the step starts from the objects'
    // current places.
    sync();
    world_.step(dt);
    writeBack();
    // Objects moved after this step (agents, hooks) are picked up by the next query.
    syncedFrame_ = -1;
    for (const TriggerEnter& e : world_.triggerEnters())
        pending_.push_back({static_cast<Collider*>(e.triggerOwner), static_cast<Collider*>(e.otherOwner)});
}

void PhysicsSystem::afterFixedStep() {
    std::vector<PendingEnter> batch;
    // Hooks run during delivery may change the queue, so the loop works on its own batch; entries
    // added meanwhile wait for the next call.
    batch.swap(pending_);
    for (const PendingEnter& e : batch) {
        Collider* trigger = e.trigger.get();
        Collider* other = e.other.get();
        // Either side may have been switched off by the step's hooks or by an earlier delivery.
        if (!trigger || !other || !trigger->body() || !other->body()) continue;
        deliver(*trigger->gameObject(), *other);
        // Checks both bodies again, because the first delivery may have switched either off. The
        // entering side hears of the trigger only if it is not a trigger itself.
        if (other->body() && trigger->body() && !other->isTrigger) deliver(*other->gameObject(), *trigger);
    }
}

void PhysicsSystem::deliver(GameObject& receiver, Collider& other) {
    deliverTriggerEnter(receiver, other);
    // A rigid body hears about the entries of the colliders it carries.
    if (receiver.getComponent<Rigidbody>()) return;
    for (GameObject* o = receiver.parent(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody>()) {
            // Only the nearest rigid body above is considered; if it is not registered, the search
            // still ends there.
            if (rigidbodies_.count(rb)) deliverTriggerEnter(*o, other);
            break;
        }
}

// ---------------------------------------------------------------- meshes

std::shared_ptr<const TriangleMesh> PhysicsSystem::findMesh(const std::string& name) const {
    // The lookup is asked first, so its mesh wins over a built-in one of the same name. The result
    // is null when neither knows the name.
    if (meshLookup_)
        if (auto m = meshLookup_(name)) return m;
    return builtinMesh(name);
}

}  // namespace o17
