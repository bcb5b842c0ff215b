// SPDX-License-Identifier: MIT
// Implements PhysicsWorld: a Bullet world of bodies described with plain glm types.
#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_shapes.h"
#include "platform/check.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace o17 {

namespace {

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Component order differs between the two libraries: Bullet takes w last, the glm constructor
// below takes it first. Passed in the wrong order, the identity (1, 0, 0, 0) would turn into a
// half turn about x.
btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat gl(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Used as both group and mask of a shapeless body. Zero shares no bit with any mask, so the body
// fails the filter test of pairs, triggers and queries alike.
constexpr int kNoCollisionGroup = 0;

/// Filter group of a body: its layer's bit, so a query's layer mask is a broadphase filter.
int layerGroup(int layer) { return static_cast<int>(Physics::layerBit(layer)); }

bool isTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Written as a negated comparison so that NaN ends up as 0 along with zero and negative lengths;
// callers take 0 as "no query". An infinite distance is cut to kMaxQueryDistance, which keeps the
// end point of the ray finite.
float clampQueryLength(float maxDistance) {
    if (!(maxDistance > 0)) return 0;
    return std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
}

/// Is `point` inside the convex shape of `o` (used to drop hits of rays that start inside)?
bool startsInside(const btCollisionObject* o, const btVector3& point) {
    const btCollisionShape* s = o->getCollisionShape();
    // Concave shapes such as triangle meshes have no inside to test here, so a hit at the very
    // start of a ray on one of them is kept.
    if (!s->isConvex()) return false;
    // In the body's own space the box is axis-aligned and the capsule stands on its axis, so the
    // tests below need no rotation.
    btVector3 local = o->getWorldTransform().invXform(point);
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            // Strictly less: a point exactly on a face counts as outside, so a ray starting on the
            // surface can still hit it.
            return std::fabs(local.x()) < h.x() && std::fabs(local.y()) < h.y() && std::fabs(local.z()) < h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return local.length() < static_cast<const btSphereShape*>(s)->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            int up = c->getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // The nearest point on the capsule's inner segment. With half height 0.5 and radius
            // 0.3, a point at 0.7 on the axis is clamped to 0.5, lies 0.2 away from it and so is
            // inside.
            onAxis[up] = std::clamp(local[up], -c->getHalfHeight(), c->getHalfHeight());
            return (local - onAxis).length() < c->getRadius();
        }
        default:
            return false;
    }
}

/// The pairs the simulation needs: those where a simulated body takes part. A kinematic body (a
/// walker's capsule) on still level geometry would otherwise have its contacts worked out every
/// step for nothing: neither of the two is pushed. Queries and trigger tests do not read these pairs.
struct SimulatedPairsOnly : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Setting a filter callback replaces the pair cache's own group and mask test, so that
        // test has to be repeated here before the extra condition.
        const bool filtersMatch = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                                  (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        return filtersMatch && (simulated(a) || simulated(b));
    }
    static bool simulated(const btBroadphaseProxy* p) {
        return !static_cast<const btCollisionObject*>(p->m_clientObject)->isStaticOrKinematicObject();
    }
};

}  // namespace

// ---------------------------------------------------------------- bodies

struct PhysicsWorld::Impl {
    // One slot of the body table. The Bullet body is held by pointer, so it stays at its address
    // when the table grows, while references to the Entry itself do not survive growth.
    struct Entry {
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<BulletShape> shape;
        // Raised at each removal. An id carries the generation it was given, which tells a slot's
        // earlier bodies from the present one.
        uint32_t generation = 1;
        bool used = false;
        int layer = 0;
        bool trigger = false;
        bool shapeless = false;  ///< collides with nothing (no shape, or one that makes nothing)
        // Fixed when the body is added. It makes setShape leave the body alone, whereas a body
        // that is merely shapeless can get a working shape later.
        bool bodiless = false;   ///< asked for without a shape (a rigid body with no collider)
        // Makes a static body count as moving for triggers, so it can enter a trigger that is
        // itself still.
        bool activator = false;
        Motion motion = Motion::Static;
        float mass = 1;
        bool useGravity = true;
        float drag = 0, angularDrag = 0;
        void* owner = nullptr;
        // Slot indices of the bodies this one ignores. The list is kept on both sides of a pair,
        // so removing either body can find the other.
        std::vector<uint32_t> ignoredWith;
        /// For triggers: what overlapped them after the last step.
        std::vector<BodyId> inside;
        /// How many of the world's changes were moves of this body.
        uint64_t ownMoves = 0;
    };

    // Declaration order matters: the world takes pointers to the dispatcher, broadphase, solver
    // and configuration, so these are built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    SimulatedPairsOnly pairFilter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<Entry> entries{1};  // slot 0 is "no body"
    std::vector<uint32_t> freeSlots;
    std::unordered_set<uint32_t> triggers;
    std::vector<TriggerEnter> enters;
    Vec3 gravity{0, -9.81f, 0};
    // Counts what can alter a query's answer, such as bodies added, removed, moved or given
    // another shape, layer or trigger state. A caller can keep a query result while the number it
    // sees stands still.
    uint64_t changes = 0;  ///< see changesSeenBy

    Impl() {
        world.setGravity(bt(gravity));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        // Static bodies only change when we move them, and then we refresh their boxes ourselves.
        world.setForceUpdateAllAabbs(false);
        // Pairs are looked for once in the step, tree against tree, not each time a body is moved:
        // a frame moves the hit boxes of every soldier.
        broadphase.m_deferedcollide = true;
    }

    // Null for slot 0, an index past the table, an unused slot or an old generation. If {3, 1} is
    // removed and slot 3 is used again, its new body is {3, 2}, and looking up {3, 1} finds
    // nothing.
    Entry* find(BodyId id) {
        if (id.index == 0 || id.index >= entries.size()) return nullptr;
        Entry& e = entries[id.index];
        return e.used && e.generation == id.generation ? &e : nullptr;
    }
    const Entry* find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }
    /// The body a change is made to. The null id names no body (nothing happens); an id whose
    /// body is gone is a programmer error: the caller kept it past its removal.
    Entry* changing(BodyId id, const char* change) {
        if (id.index == 0) return nullptr;
        Entry* e = find(id);
        if (!e) programmerError(std::string("stale physics body id in ") + change);
        return e;
    }

    BodyId idOf(const btCollisionObject* o) const {
        // The user index is the way back from a Bullet object to its slot; add() sets it. An
        // object without a valid slot index must not be passed here or to entryOf.
        uint32_t index = static_cast<uint32_t>(o->getUserIndex());
        return {index, entries[index].generation};
    }
    const Entry& entryOf(const btCollisionObject* o) const { return entries[o->getUserIndex()]; }

    uint32_t allocSlot() {
        // The slot freed last is used first. When none is free the table grows, which can move
        // every Entry, so take references after this call and not before.
        if (!freeSlots.empty()) {
            uint32_t s = freeSlots.back();
            freeSlots.pop_back();
            return s;
        }
        entries.emplace_back();
        return static_cast<uint32_t>(entries.size() - 1);
    }

    int filterGroup(const Entry& e) const { return e.shapeless ? kNoCollisionGroup : layerGroup(e.layer); }
    // A mask of -1 has all bits set, so a body with a shape accepts every layer. Layers choose
    // what queries see; keeping two particular bodies apart is the job of ignore().
    int filterMask(const Entry& e) const { return e.shapeless ? kNoCollisionGroup : -1; }

    /// Re-adds the body so that flags, mass and filters take effect (a change queries can see).
    void reinsert(Entry& e) {
        btRigidBody* b = e.body.get();
        // The body leaves the world before its flags change, because Bullet sorts bodies and their
        // pairs by those flags on entry. Gravity comes last, since addRigidBody puts the world's
        // gravity on a simulated body and would undo a cleared useGravity.
        world.removeRigidBody(b);
        applyFlags(e);
        world.addRigidBody(b, filterGroup(e), filterMask(e));
        applyGravity(e);
        ++changes;
    }

    void applyFlags(Entry& e) {
        btRigidBody* b = e.body.get();
        // Clears just the three flags decided here and keeps the others, so the method can run
        // again on a body whose kind has changed.
        int flags = b->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (e.trigger || e.shapeless) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        btVector3 inertia(0, 0, 0);
        float mass = 0;
        if (e.motion == Motion::Dynamic) {
            // Bullet reads a mass of 0 as "cannot be moved", so a dynamic body gets at least a
            // tiny mass and stays simulated even when its field holds 0 or less.
            mass = std::max(e.mass, 1e-4f);
            if (e.shapeless) {
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            } else {
                e.shape->shape()->calculateLocalInertia(mass, inertia);
            }
            b->setActivationState(ACTIVE_TAG);
        } else {
            flags |= e.motion == Motion::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                   : btCollisionObject::CF_STATIC_OBJECT;
            b->setActivationState(e.motion == Motion::Kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            // A body that stops being simulated drops its speed here, so it does not carry the old
            // motion on if it is made dynamic again.
            b->setLinearVelocity({0, 0, 0});
            b->setAngularVelocity({0, 0, 0});
        }
        b->setCollisionFlags(flags);
        // Mass 0 gives static and kinematic bodies an inverse mass of zero, so contacts cannot
        // push them. The world-space inertia is then worked out again from the new values.
        b->setMassProps(mass, inertia);
        b->updateInertiaTensor();
    }

    void applyGravity(Entry& e) {
        // Gravity is held per body. One that should not fall gets an explicit zero vector, because
        // otherwise it would keep whatever the world gave it on entry.
        bool falls = e.motion == Motion::Dynamic && e.useGravity;
        e.body->setGravity(falls ? bt(gravity) : btVector3(0, 0, 0));
    }

    void refreshAabb(Entry& e) {
        // Forced box updates are switched off in the constructor, so a body moved by hand needs
        // this for queries to find it at its new place. A body has a broadphase handle while it is
        // in the world.
        if (e.body->getBroadphaseHandle()) world.updateSingleAabb(e.body.get());
    }

    // Undoes each ignore from the partner's side. It must run while this body still exists,
    // because partners know it by its pointer. The loop edits the partners' lists while walking
    // this one, which works because ignore() refuses to pair a body with itself.
    void forgetIgnores(uint32_t index) {
        Entry& e = entries[index];
        for (uint32_t other : e.ignoredWith) {
            Entry& o = entries[other];
            o.body->setIgnoreCollisionCheck(e.body.get(), false);
            o.ignoredWith.erase(std::remove(o.ignoredWith.begin(), o.ignoredWith.end(), index), o.ignoredWith.end());
        }
        e.ignoredWith.clear();
    }

    bool pairIgnored(const btCollisionObject* a, const btCollisionObject* b) const {
        // Either direction is enough to ignore the pair.
        return !a->checkCollideWith(b) || !b->checkCollideWith(a);
    }

    bool moves(const Entry& e) const { return e.motion != Motion::Static || e.activator; }

    void applyDrag(float dt) {
        for (size_t i = 1; i < entries.size(); ++i) {
            Entry& e = entries[i];
            if (!e.used || e.motion != Motion::Dynamic) continue;
            // Scales speed by the share left after this step: drag 2 with dt 0.02 leaves 0.96 of
            // it. The floor at 0 matters for strong drag: 100 with the same dt would give -1 and
            // throw the body backwards.
            if (e.drag > 0) e.body->setLinearVelocity(e.body->getLinearVelocity() * std::max(0.0f, 1 - e.drag * dt));
            if (e.angularDrag > 0)
                e.body->setAngularVelocity(e.body->getAngularVelocity() * std::max(0.0f, 1 - e.angularDrag * dt));
        }
    }

    /// Is a simulated body awake (so a step moves it)?
    bool anyAwake() const {
        for (size_t i = 1; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            // Kinematic bodies are left out because a step does not move them; their moves are
            // counted in setPose.
            if (e.used && e.motion == Motion::Dynamic && e.body->isActive()) return true;
        }
        return false;
    }

    /// Can `o` enter the trigger body `trigger`?
    bool canEnter(const btCollisionObject* trigger, bool triggerMoves, const btCollisionObject* o) const;
    void collectTriggerEnters();
};

// ---------------------------------------------------------------- triggers

namespace {
/// Collects the bodies that can enter one trigger. The filter runs on the broadphase's boxes, before
/// any narrow-phase test: a still trigger skips level geometry that overlaps it (a zone laid on the
/// terrain would otherwise test every terrain triangle under it each step).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl& impl;
    const btCollisionObject* self;
    bool selfMoves;
    std::vector<const btCollisionObject*> found;
    OverlapCollector(const PhysicsWorld::Impl& i, const PhysicsWorld::Impl::Entry& trigger)
        : impl(i), self(trigger.body.get()), selfMoves(i.moves(trigger)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The cheap group and mask test goes first. It also drops shapeless bodies, whose mask is
        // 0.
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return impl.canEnter(self, selfMoves, o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report points that are close but still apart; a positive distance means
        // no touch.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the other body is whichever one is not
        // the trigger.
        const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject()
                                                                          : a->getCollisionObject();
        // One body can yield many contact points, for instance one per triangle of a mesh, but it
        // is listed once.
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};
}  // namespace

// Whether the other body is a trigger too is not asked, so two overlapping triggers can enter each
// other, and each then reports the other separately.
bool PhysicsWorld::Impl::canEnter(const btCollisionObject* trigger, bool triggerMoves,
                                  const btCollisionObject* o) const {
    const Entry& other = entryOf(o);
    // Two things that never move do not enter each other (level geometry inside a zone).
    return !other.shapeless && !pairIgnored(trigger, o) && (triggerMoves || moves(other));
}

// Finds entries by comparing this step's overlaps with those of the step before. If {A, B} were
// inside and now {B, C} are, C alone is reported; A leaving is dropped without an event. Triggers
// are walked in hash order, so callers must not rely on the order of entries between triggers.
void PhysicsWorld::Impl::collectTriggerEnters() {
    enters.clear();
    for (uint32_t index : triggers) {
        Entry& t = entries[index];
        OverlapCollector overlaps(*this, t);
        world.contactTest(t.body.get(), overlaps);
        std::vector<BodyId> now;
        for (const btCollisionObject* o : overlaps.found) {
            BodyId id = idOf(o);
            now.push_back(id);
            // Ids are compared with their generation, so a new body in a reused slot counts as a
            // fresh entry even if the old one was inside a step ago.
            if (std::find(t.inside.begin(), t.inside.end(), id) == t.inside.end())
                enters.push_back({BodyId{index, t.generation}, id, t.owner, entryOf(o).owner});
        }
        t.inside = std::move(now);
    }
}

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// The entries are declared after the Bullet world and so would be destroyed first, leaving the
// world with pointers to dead bodies. Removing the bodies here takes them out of the world
// beforehand.
PhysicsWorld::~PhysicsWorld() { clear(); }

BodyId PhysicsWorld::add(const BodyDesc& d) {
    uint32_t index = impl_->allocSlot();
    // Taken after allocSlot, which may have moved the table.
    Impl::Entry& e = impl_->entries[index];
    e.used = true;
    e.layer = d.layer;
    e.trigger = d.trigger;
    e.shapeless = d.shapeless;
    e.bodiless = d.shapeless;
    e.motion = d.motion;
    e.mass = d.mass;
    e.useGravity = d.useGravity;
    e.owner = d.owner;
    e.shape = d.shapeless ? makeEmptyShape() : makeBulletShape(d.shape);
    // A description can ask for a shape that comes to nothing. The body then gets the empty shape
    // and collides with nothing, but it is not bodiless, so a later setShape can still give it a
    // real one.
    if (!e.shape->shape()) {
        e.shape = makeEmptyShape();
        e.shapeless = true;
    }
    btTransform pose(bt(d.rotation), bt(d.position));
    // Mass 0 is just a starting value; applyFlags sets the real mass and inertia. There is no
    // motion state, so poses are read from and written to the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape->shape());
    info.m_startWorldTransform = pose;
    info.m_friction = 0.6f;
    e.body = std::make_unique<btRigidBody>(info);
    e.body->setUserIndex(static_cast<int>(index));
    e.body->setUserPointer(d.owner);
    // Flags go before entry into the world and gravity after it, for the same reasons as in
    // reinsert.
    impl_->applyFlags(e);
    impl_->world.addRigidBody(e.body.get(), impl_->filterGroup(e), impl_->filterMask(e));
    impl_->applyGravity(e);
    if (e.trigger) impl_->triggers.insert(index);
    ++impl_->changes;
    return {index, e.generation};
}

void PhysicsWorld::remove(BodyId id) {
    Impl::Entry* e = impl_->changing(id, "remove");
    if (!e) return;
    // Order matters: the ignore links need the body's pointer, the world must let go of the body,
    // and after that the body and the shape it points to can be destroyed.
    impl_->forgetIgnores(id.index);
    impl_->world.removeRigidBody(e->body.get());
    impl_->triggers.erase(id.index);
    e->body.reset();
    e->shape.reset();
    e->inside.clear();
    e->ownMoves = 0;
    ++impl_->changes;
    e->used = false;
    e->activator = false;
    e->bodiless = false;
    // Makes every id handed out for this slot stale before the slot is offered again, including
    // ids still held in other triggers' inside lists.
    ++e->generation;
    impl_->freeSlots.push_back(id.index);
}

bool PhysicsWorld::contains(BodyId id) const { return impl_->find(id) != nullptr; }

// Slot 0 is not a body: with 5 entries and 1 free slot there are 3 bodies.
size_t PhysicsWorld::bodyCount() const { return impl_->entries.size() - 1 - impl_->freeSlots.size(); }

void PhysicsWorld::clear() {
    // Slots are freed but not dropped from the table, so their generations live on and ids from
    // before the clear stay stale.
    for (uint32_t i = 1; i < impl_->entries.size(); ++i)
        if (impl_->entries[i].used) remove({i, impl_->entries[i].generation});
    impl_->enters.clear();
}

void PhysicsWorld::setPose(BodyId id, const Vec3& position, const Quat& rotation) {
    Impl::Entry* e = impl_->changing(id, "setPose");
    if (!e) return;
    btTransform t(bt(rotation), bt(position));
    // Put back where it is, a body has not moved for the queries (a still object synced again).
    if (!(e->body->getWorldTransform() == t)) {
        // Both counters go up together, so changesSeenBy gives this body the same number as before
        // its own move, while others see a change.
        ++e->ownMoves;
        ++impl_->changes;
    }
    e->body->setWorldTransform(t);
    // Bullet works out a kinematic body's speed from the difference between this older transform
    // and the current one. Overwriting it would make a moved platform look as if it stood still;
    // for other bodies a placement is a jump without speed.
    if (e->motion != Motion::Kinematic) e->body->setInterpolationWorldTransform(t);
    // A sleeping body would otherwise hang where it was put, even in mid-air.
    if (e->motion == Motion::Dynamic) e->body->activate(true);
    impl_->refreshAabb(*e);
}

// Getters accept a null or stale id and answer with a neutral value, unlike the changing methods,
// which report a stale one.
Vec3 PhysicsWorld::position(BodyId id) const {
    const Impl::Entry* e = impl_->find(id);
    return e ? gl(e->body->getWorldTransform().getOrigin()) : Vec3(0);
}

Quat PhysicsWorld::rotation(BodyId id) const {
    const Impl::Entry* e = impl_->find(id);
    return e ? gl(e->body->getWorldTransform().getRotation()) : Quat(1, 0, 0, 0);
}

void PhysicsWorld::setShape(BodyId id, const ShapeDesc& shape) {
    Impl::Entry* e = impl_->changing(id, "setShape");
    if (!e || e->bodiless) return;
    std::unique_ptr<BulletShape> s = makeBulletShape(shape);
    // A shape that makes nothing (an empty mesh) leaves a body that collides with nothing.
    e->shapeless = !s->shape();
    if (e->shapeless) s = makeEmptyShape();
    impl_->world.removeRigidBody(e->body.get());
    // The body points to its shape without owning it, so it is switched to the new shape before
    // the assignment below frees the old one. That assignment in turn comes before applyFlags,
    // which works out inertia from the entry's shape.
    e->body->setCollisionShape(s->shape());
    e->shape = std::move(s);
    impl_->applyFlags(*e);
    impl_->world.addRigidBody(e->body.get(), impl_->filterGroup(*e), impl_->filterMask(*e));
    impl_->applyGravity(*e);
    ++impl_->changes;
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
    Impl::Entry* e = impl_->changing(id, "setLayer");
    if (!e || e->layer == layer) return;
    e->layer = layer;
    // The group is written in place, with no need to leave the world: queries read it at each
    // test, and since masks are all or nothing a layer change makes no difference to simulated
    // pairs. A shapeless body keeps group 0.
    if (btBroadphaseProxy* p = e->body->getBroadphaseHandle()) p->m_collisionFilterGroup = impl_->filterGroup(*e);
    ++impl_->changes;
}

void PhysicsWorld::setTrigger(BodyId id, bool trigger) {
    Impl::Entry* e = impl_->changing(id, "setTrigger");
    if (!e || e->trigger == trigger) return;
    e->trigger = trigger;
    if (trigger) {
        impl_->triggers.insert(id.index);
    } else {
        impl_->triggers.erase(id.index);
        // Forgets who was inside, so if the body becomes a trigger again, whatever overlaps it
        // then is reported as entering.
        e->inside.clear();
    }
    impl_->reinsert(*e);
}

void PhysicsWorld::setMotion(BodyId id, Motion motion, float mass, bool useGravity) {
    Impl::Entry* e = impl_->changing(id, "setMotion");
    if (!e) return;
    if (e->motion == motion && e->mass == mass && e->useGravity == useGravity) return;
    // With motion and mass unchanged, only gravity needs setting. That spares the body from
    // leaving the world, which would throw away its contacts, and does not count as a change for
    // queries.
    bool sameBody = e->motion == motion && e->mass == mass;
    e->motion = motion;
    e->mass = mass;
    e->useGravity = useGravity;
    if (sameBody) {
        impl_->applyGravity(*e);
        return;
    }
    impl_->reinsert(*e);
}

void PhysicsWorld::setTriggerActivator(BodyId id, bool activates) {
    // No change is counted, because queries do not look at this; it takes effect when the next
    // step collects its trigger entries.
    if (Impl::Entry* e = impl_->changing(id, "setTriggerActivator")) e->activator = activates;
}

Motion PhysicsWorld::motion(BodyId id) const {
    const Impl::Entry* e = impl_->find(id);
    return e ? e->motion : Motion::Static;
}

Vec3 PhysicsWorld::linearVelocity(BodyId id) const {
    const Impl::Entry* e = impl_->find(id);
    return e ? gl(e->body->getLinearVelocity()) : Vec3(0);
}

void PhysicsWorld::setLinearVelocity(BodyId id, const Vec3& v) {
    Impl::Entry* e = impl_->changing(id, "setLinearVelocity");
    // Static and kinematic bodies ignore speeds, forces and impulses without an error. For dynamic
    // ones the activate call matters, as a sleeping body would not act on the new value.
    if (!e || e->motion != Motion::Dynamic) return;
    e->body->setLinearVelocity(bt(v));
    e->body->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const Impl::Entry* e = impl_->find(id);
    return e ? gl(e->body->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::setAngularVelocity(BodyId id, const Vec3& w) {
    Impl::Entry* e = impl_->changing(id, "setAngularVelocity");
    if (!e || e->motion != Motion::Dynamic) return;
    e->body->setAngularVelocity(bt(w));
    e->body->activate(true);
}

void PhysicsWorld::applyForce(BodyId id, const Vec3& force) {
    Impl::Entry* e = impl_->changing(id, "applyForce");
    if (!e || e->motion != Motion::Dynamic) return;
    // A force is gathered and spent over the next step: 10 on a mass of 2 with dt 0.02 adds 0.1 to
    // the speed.
    e->body->applyCentralForce(bt(force));
    e->body->activate(true);
}

void PhysicsWorld::applyImpulse(BodyId id, const Vec3& impulse) {
    Impl::Entry* e = impl_->changing(id, "applyImpulse");
    if (!e || e->motion != Motion::Dynamic) return;
    // An impulse changes the speed at once, whatever the step length: 10 on a mass of 2 adds 5.
    e->body->applyCentralImpulse(bt(impulse));
    e->body->activate(true);
}

void PhysicsWorld::setDrag(BodyId id, float linear, float angular) {
    // Uses find, so a stale id is passed over quietly here. Negative drag becomes 0, as it would
    // speed the body up in applyDrag.
    if (Impl::Entry* e = impl_->find(id)) {
        e->drag = std::max(0.0f, linear);
        e->angularDrag = std::max(0.0f, angular);
    }
}

void PhysicsWorld::ignore(BodyId a, BodyId b, bool ignore) {
    Impl::Entry* ea = impl_->find(a);
    Impl::Entry* eb = impl_->find(b);
    if (!ea || !eb || ea == eb) return;
    // Compared before the links change, so repeating a setting does not make cached query results
    // look out of date.
    if (impl_->pairIgnored(ea->body.get(), eb->body.get()) != ignore) ++impl_->changes;
    ea->body->setIgnoreCollisionCheck(eb->body.get(), ignore);
    eb->body->setIgnoreCollisionCheck(ea->body.get(), ignore);
    auto link = [ignore](std::vector<uint32_t>& list, uint32_t other) {
        // Erased before it is added, so a partner stands in the list at most once however often
        // the pair is ignored.
        list.erase(std::remove(list.begin(), list.end(), other), list.end());
        if (ignore) list.push_back(other);
    };
    link(ea->ignoredWith, b.index);
    link(eb->ignoredWith, a.index);
    // Contacts made before the pair was ignored would keep pushing for a step: drop them.
    if (ignore) {
        impl_->world.getBroadphase()->getOverlappingPairCache()->removeOverlappingPair(
            ea->body->getBroadphaseHandle(), eb->body->getBroadphaseHandle(), &impl_->dispatcher);
    }
}

bool PhysicsWorld::ignored(BodyId a, BodyId b) const {
    const Impl::Entry* ea = impl_->find(a);
    const Impl::Entry* eb = impl_->find(b);
    return ea && eb && impl_->pairIgnored(ea->body.get(), eb->body.get());
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(bt(g));
    // Bullet's own setGravity also reaches bodies that should not fall and passes over sleeping
    // ones, so each body's gravity is set again from its own settings.
    for (size_t i = 1; i < impl_->entries.size(); ++i)
        if (impl_->entries[i].used) impl_->applyGravity(impl_->entries[i]);
}

void PhysicsWorld::step(float dt) {
    if (dt <= 0) return;
    impl_->applyDrag(dt);
    // A body that sleeps before the step can be woken in it, one awake before can fall asleep.
    bool moved = impl_->anyAwake();
    // One substep exactly as long as dt, so a call moves the world by one step and leaves no
    // remainder for Bullet to interpolate.
    impl_->world.stepSimulation(dt, 1, dt);
    if (moved || impl_->anyAwake()) ++impl_->changes;
    // Runs after the bodies have moved, so entries reflect the poses at the end of the step.
    impl_->collectTriggerEnters();
}

uint64_t PhysicsWorld::changesSeenBy(BodyId self) const {
    const Impl::Entry* e = impl_->find(self);
    // Leaves out the body's own moves so that moving does not spoil its own cached queries: 10
    // changes with 4 own moves give 6, and after one more own move 11 - 5 is still 6. An unknown
    // id gets the full count.
    return impl_->changes - (e ? e->ownMoves : 0);
}

const std::vector<TriggerEnter>& PhysicsWorld::triggerEnters() const { return impl_->enters; }

btCollisionWorld* PhysicsWorld::bulletWorld() { return &impl_->world; }

// ---------------------------------------------------------------- queries

namespace {

/// Layer mask and "no triggers" as one broadphase-level filter.
template <class Base>
struct SolidFilter : Base {
    using Base::Base;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Base::needsCollision(proxy)) return false;
        return !isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

struct ClosestRay : SolidFilter<btCollisionWorld::ClosestRayResultCallback> {
    using SolidFilter::SolidFilter;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Returning the fraction unchanged records nothing and does not shorten the ray, so a ray
        // starting inside a body passes on to what lies behind it.
        if (r.m_hitFraction <= 0 && startsInside(r.m_collisionObject, m_rayFromWorld)) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

/// Every body along the ray once, at its nearest hit, in the order the broadphase reports them.
struct AllRay : SolidFilter<btCollisionWorld::RayResultCallback> {
    btVector3 from, to;
    std::vector<WorldHit>* out;
    const PhysicsWorld::Impl* impl;
    float length;
    AllRay(const btVector3& f, const btVector3& t, float len, std::vector<WorldHit>* o, const PhysicsWorld::Impl* i)
        : from(f), to(t), out(o), impl(i), length(len) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= 0 && startsInside(r.m_collisionObject, from)) return m_closestHitFraction;
        const btCollisionObject* o = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        WorldHit h;
        h.point = gl(from.lerp(to, r.m_hitFraction));
        h.normal = gl(n.normalized());
        // The fraction runs from 0 to 1 along the ray: 0.25 of a length of 8 is a distance of 2.
        h.distance = r.m_hitFraction * length;
        h.body = impl->idOf(o);
        h.owner = o->getUserPointer();
        for (WorldHit& seen : *out)
            if (seen.body == h.body) {
                // A mesh can be hit in several triangles. The nearest hit replaces the stored one
                // in its old place, so the list keeps its order.
                if (h.distance < seen.distance) seen = h;
                return m_closestHitFraction;
            }
        out->push_back(h);
        m_collisionObject = o;
        // This fraction is never lowered here, so Bullet keeps looking along the full ray instead
        // of stopping at the nearest hit.
        return m_closestHitFraction;
    }
};

// Serves two callers: a sphere cast leaves self null and drops hits at the start; a moving capsule
// sets self, dir and skipReceding, so that it skips itself and the bodies it ignores.
struct ClosestSweep : SolidFilter<btCollisionWorld::ClosestConvexResultCallback> {
    using SolidFilter::SolidFilter;
    const btCollisionObject* self = nullptr;
    btVector3 dir{0, 0, 0};
    bool skipReceding = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!SolidFilter::needsCollision(proxy)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!self) return true;
        return o != self && self->checkCollideWith(o) && o->checkCollideWith(self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching at the start is not a hit for a sphere cast; for the mover only contacts it
        // pushes into count, so it can slide off what it rests against.
        if (!skipReceding && r.m_hitFraction <= 0) return m_closestHitFraction;
        // The normal points out of the surface hit, so pushing into it gives a negative dot
        // product. Moving along (1, 0, 0), a floor with normal (0, 1, 0) gives 0 and is skipped,
        // while a wall with (-1, 0, 0) gives -1 and stops the mover, even at fraction 0.
        if (skipReceding && n.dot(dir) >= -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

WorldHit toHit(const PhysicsWorld::Impl& impl, const btCollisionObject* o, const btVector3& point,
               const btVector3& normal, float distance) {
    WorldHit h;
    h.point = gl(point);
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    h.normal = gl(normal.length2() > 0 ? normal.normalized() : normal);
    h.distance = distance;
    h.body = impl.idOf(o);
    h.owner = o->getUserPointer();
    return h;
}

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& dir, float maxDistance, unsigned mask,
                           WorldHit* hit) const {
    float len = clampQueryLength(maxDistance);
    Vec3 unit = math::normalized(dir);
    if (len <= 0 || unit == Vec3(0)) return false;
    btVector3 from = bt(origin), to = bt(origin + unit * len);
    ClosestRay cb(from, to);
    // The query belongs to every group, so the test against a body's mask passes unless that mask
    // is 0; the layer mask alone then picks the bodies.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) *hit = toHit(*impl_, cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * len);
    return true;
}

void PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, unsigned mask,
                              std::vector<WorldHit>& hits) const {
    // Cleared before the arguments are checked, so a refused query also leaves an empty list. The
    // hits are not sorted by distance.
    hits.clear();
    float len = clampQueryLength(maxDistance);
    Vec3 unit = math::normalized(dir);
    if (len <= 0 || unit == Vec3(0)) return;
    btVector3 from = bt(origin), to = bt(origin + unit * len);
    AllRay cb(from, to, len, &hits, impl_.get());
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    impl_->world.rayTest(from, to, cb);
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance, unsigned mask,
                              WorldHit* hit) const {
    float len = clampQueryLength(maxDistance);
    Vec3 unit = math::normalized(dir);
    if (len <= 0 || unit == Vec3(0) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), bt(origin));
    btTransform to(btQuaternion::getIdentity(), bt(origin + unit * len));
    ClosestSweep cb(from.getOrigin(), to.getOrigin());
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return false;
    // The distance is how far the sphere's centre travelled, while the point lies on the surface
    // touched, so the two do not measure the same thing.
    if (hit) *hit = toHit(*impl_, cb.m_hitCollisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * len);
    return true;
}

bool PhysicsWorld::sweepCapsule(BodyId self, float radius, float height, const Vec3& from, const Vec3& to,
                                WorldHit* hit) const {
    Vec3 delta = to - from;
    float len = math::length(delta);
    // Too short a move has no usable direction, and dividing by its length below would blow up.
    if (len < 1e-6f) return false;
    // Bullet's capsule height runs between the centres of the end spheres, so both radii come off:
    // a height of 1.8 with radius 0.3 gives 1.2. A height below the diameter gives 0, which is a
    // sphere. The capsule stands along y whatever the body's rotation.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    btTransform a(btQuaternion::getIdentity(), bt(from));
    btTransform b(btQuaternion::getIdentity(), bt(to));
    ClosestSweep cb(a.getOrigin(), b.getOrigin());
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    const Impl::Entry* e = impl_->find(self);
    cb.self = e ? e->body.get() : nullptr;
    cb.dir = bt(delta / len);
    cb.skipReceding = true;
    impl_->world.convexSweepTest(&capsule, a, b, cb);
    if (!cb.hasHit()) return false;
    if (hit) *hit = toHit(*impl_, cb.m_hitCollisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * len);
    return true;
}

namespace {
/// The deepest contact of one body with solid, not ignored bodies, as a push out of it.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
    btScalar depth = 0;
    explicit DeepestContact(const btCollisionObject* s) : self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return ContactResultCallback::needsCollision(proxy) && !isTriggerObject(o) && o != self &&
               self->checkCollideWith(o) && o->checkCollideWith(self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btScalar d = cp.getDistance();
        // Distances are negative in penetration, and depth starts at 0, so separate points never
        // count. With depth 0.02 held, a distance of -0.01 is passed over and -0.05 takes its
        // place.
        if (d >= -depth) return 0;
        depth = -d;
        // The normal points from B towards A: it pushes A out of B.
        btVector3 n = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Moving by this vector resolves the deepest contact alone; other bodies may still overlap
        // afterwards.
        push = n * depth;
        return 0;
    }
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*> found;
    const btCollisionObject* probe;
    explicit SphereOverlap(const btCollisionObject* p) : probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) &&
               !isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* o = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        if (std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
        return 0;
    }
};
}  // namespace

bool PhysicsWorld::penetration(BodyId self, Vec3* push) const {
    const Impl::Entry* e = impl_->find(self);
    if (!e) return false;
    DeepestContact cb(e->body.get());
    cb.m_collisionFilterGroup = -1;
    impl_->world.contactTest(e->body.get(), cb);
    if (cb.depth <= 0) return false;
    if (push) *push = gl(cb.push);
    return true;
}

void PhysicsWorld::overlapSphere(const Vec3& center, float radius, unsigned mask, std::vector<WorldHit>& out) const {
    out.clear();
    if (!(radius > 0)) return;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    // The probe is not a body of this world; index 0 points it at the "no body" slot, where an
    // unset index would not name a slot at all.
    probe.setUserIndex(0);
    SphereOverlap cb(&probe);
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    impl_->world.contactTest(&probe, cb);
    for (const btCollisionObject* o : cb.found) {
        WorldHit h;
        h.body = impl_->idOf(o);
        h.owner = o->getUserPointer();
        // The point is the body's origin and not where it touches the sphere, so the distance can
        // exceed the radius: a large box whose origin is 5 away can overlap a sphere of radius 1.
        // The normal is left at its default.
        h.point = gl(o->getWorldTransform().getOrigin());
        h.distance = math::distance(center, h.point);
        out.push_back(h);
    }
}

Bounds PhysicsWorld::bounds(BodyId id) const {
    const Impl::Entry* e = impl_->find(id);
    if (!e) return {};
    btVector3 lo, hi;
    const btTransform& t = e->body->getWorldTransform();
    if (e->shapeless) {
        // A shapeless body has bounds of zero size at its position.
        lo = hi = t.getOrigin();
    } else if (!e->shape->exactBounds(t, lo, hi)) {
        // Used when the shape offers no exact bounds; Bullet's own box may be somewhat larger than
        // the shape.
        e->body->getCollisionShape()->getAabb(t, lo, hi);
    }
    Bounds b;
    b.center = gl((lo + hi) * 0.5f);
    // Extents are half sizes: from 1 to 5 on an axis gives centre 3 and extent 2.
    b.extents = gl((hi - lo) * 0.5f);
    return b;
}

}  // namespace o17
