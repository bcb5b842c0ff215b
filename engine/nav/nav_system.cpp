// SPDX-License-Identifier: MIT
// Implements the navigation system: the scene's navigation mesh, its bakes and the agents on it.
#include "engine/nav/nav_system.h"

#include "engine/nav/nav_mesh_baker.h"
#include "engine/physics/physics_system.h"
#include "platform/camera.h"
#include "platform/frame_timing.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace o17 {

namespace {

const Vec3 kDestinationReach{10, 10, 10};
/// Far from the view an agent looks for neighbours only as far as it runs in half a second (near
/// it, a second). Detour keeps the nearest few of what it finds, and takes at most 32 agents from
/// the grid cells the range covers, in the grid's order: in dense ranks the wider range filled
/// those 32 with agents beyond the nearest, and cost more.
constexpr float kFarLookAheadSeconds = 0.5f;

/// Is the collider part of an agent (its hit boxes), which moves with it?
bool onAgent(const Collider& c) { return c.gameObject()->getComponentInParent<NavMeshAgent>() != nullptr; }

/// Does a collider belong in the mesh: solid, never moving, not part of an agent?
bool isNavGeometry(const Collider& c, unsigned walkableLayers) {
    if (!c.enabled() || c.isTrigger || dynamic_cast<const CharacterController*>(&c)) return false;
    const GameObject* go = c.gameObject();
    if (!(Physics::layerBit(go->layer) & walkableLayers)) return false;
    return !go->getComponentInParent<Rigidbody>() && !onAgent(c);
}

void addCollider(const Collider& c, NavGeometry& g) {
    const Mat4 toWorld = c.gameObject()->transform().localToWorld();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        g.addBox(toWorld, c.center, glm::abs(box->size) * 0.5f);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        g.addBox(toWorld, c.center, Vec3(std::fabs(sphere->radius)));
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        Vec3 half(std::fabs(capsule->radius));
        half[std::clamp(capsule->direction, 0, 2)] = std::max(half.x, std::fabs(capsule->height) * 0.5f);
        g.addBox(toWorld, c.center, half);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        auto tris = mesh->triangles();
        if (!tris) return;
        int base = static_cast<int>(g.vertices.size());
        for (const Vec3& v : tris->vertices) g.vertices.push_back(Vec3(toWorld * Vec4(v, 1)));
        for (int i : tris->indices) g.indices.push_back(base + i);
    }
}

/// Objects count when they and all their ancestors are switched on, even before their on-enable
/// has run (a level root being switched on while its agents are placed).
void gatherFrom(const GameObject& go, unsigned layers, NavGeometry& g) {
    if (!go.alive() || !go.activeSelf()) return;
    for (const Collider* c : go.getComponents<Collider>())
        if (isNavGeometry(*c, layers)) addCollider(*c, g);
    for (const GameObject* child : go.children()) gatherFrom(*child, layers, g);
}

}  // namespace

NavSystem& NavSystem::get() {
    static NavSystem system;
    return system;
}

NavSystem::NavSystem() : cache_(NavMeshCache::defaultDirectory()) {
    PhysicsSystem::get().setCarriedTest(onAgent);
}

// ---------------------------------------------------------------- the mesh

NavBakeSettings NavSystem::settingsOf(const NavMeshSettings* s) const {
    NavBakeSettings b;
    if (!s) return b;
    b.agentRadius = s->agentRadius;
    b.agentHeight = s->agentHeight;
    b.agentClimb = s->agentClimb;
    b.agentSlope = s->agentSlope;
    b.cellSize = s->cellSize;
    b.cellHeight = std::max(0.1f, s->cellSize * 2.0f / 3.0f);
    return b;
}

void NavSystem::setLevelArea(const void* owner, const Vec2& min, const Vec2& max) { levelAreas_[owner] = {min, max}; }

void NavSystem::dropLevelArea(const void* owner) { levelAreas_.erase(owner); }

void NavSystem::bakeAreaInto(NavBakeSettings& b) const {
    if (levelAreas_.empty()) return;
    // Walls and props stand a little beyond the ground's edge.
    constexpr float kMargin = 10.0f;
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& [owner, area] : levelAreas_) {
        lo = glm::min(lo, area.first);
        hi = glm::max(hi, area.second);
    }
    b.areaMin = glm::max(Vec3(lo.x - kMargin, b.areaMin.y, lo.y - kMargin), b.areaMin);
    b.areaMax = glm::min(Vec3(hi.x + kMargin, b.areaMax.y, hi.y + kMargin), b.areaMax);
}

NavGeometry NavSystem::gather(unsigned walkableLayers) const {
    NavGeometry g;
    for (const GameObject* root : sceneRoots()) gatherFrom(*root, walkableLayers, g);
    return g;
}

void NavSystem::rebuild() {
    const NavMeshSettings* s = findObjectOfType<NavMeshSettings>();
    if (!s) s = findObjectOfType<NavMeshSettings>(true);
    NavBakeSettings settings = settingsOf(s);
    bakeAreaInto(settings);
    avoidanceFullDistance_ = s ? s->avoidanceFullDistance : NavMeshSettings::kAvoidanceFullDistance;
    NavGeometry geometry = gather(s ? s->walkableLayers : Physics::kAllLayers);
    uint64_t hash = navInputHash(geometry, settings);
    seenStaticVersion_ = PhysicsSystem::get().staticGeometryVersion();
    if (built_ && hash == meshHash_) return;

    auto started = std::chrono::steady_clock::now();
    std::vector<unsigned char> data;
    NavBakeStats stats;
    stats.triangles = geometry.triangleCount();
    stats.fromCache = geometry.triangleCount() > 0 && cache_.load(hash, data);
    if (!stats.fromCache && geometry.triangleCount() > 0) {
        NavBakeResult r = bakeNavMesh(geometry, settings);
        if (!r.error.empty()) Debug::error(r.error + " (" + std::to_string(geometry.triangleCount()) + " triangles)");
        data = std::move(r.data);
        if (!data.empty()) cache_.save(hash, data);
    }
    // Agents leave the old crowd before it goes, and join the new one at their objects.
    for (NavMeshAgent* a : agents_) leaveCrowd(*a);
    crowd_.reset();
    mesh_ = std::make_unique<BakedNavMesh>();
    if (!data.empty() && !mesh_->load(data)) Debug::error("navigation mesh: the baked data was rejected");
    // The crowd's neighbour grid has cells of three such radii: 3 m cells for agents of the usual
    // size keep a neighbour search to the few cells round the agent (6 m cells made it walk a
    // crowd's whole block of ranks).
    if (!mesh_->empty()) crowd_ = std::make_unique<AgentCrowd>(*mesh_, std::max(1.0f, settings.agentRadius * 2));
    stats.polygons = mesh_->polygonCount();
    stats.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    stats_ = stats;
    meshHash_ = hash;
    built_ = true;
    cellSize_ = settings.cellSize;
    for (NavMeshAgent* a : agents_)
        if (placeInCrowd(*a) && a->wantsPath_) requestPath(*a);
}

bool NavSystem::ensureFresh() {
    if (!built_ || PhysicsSystem::get().staticGeometryVersion() != seenStaticVersion_) rebuild();
    return mesh() != nullptr;
}

void NavSystem::clear() {
    for (NavMeshAgent* a : agents_) leaveCrowd(*a);
    crowd_.reset();
    mesh_.reset();
    built_ = false;
    meshHash_ = 0;
    stats_ = {};
}

void NavSystem::sceneLoaded(const std::string&) {
    // Scenes without agents or bake settings (menus) bake only if something asks for the mesh.
    if (agents_.empty() && !findObjectOfType<NavMeshSettings>(true)) {
        clear();
        return;
    }
    rebuild();
}

// ---------------------------------------------------------------- agents

CrowdAgentParams NavSystem::paramsFor(const NavMeshAgent& a) const {
    CrowdAgentParams p;
    p.radius = a.radius;
    p.height = a.height;
    p.acceleration = a.acceleration;
    p.maxSpeed = a.speed;
    if (a.stopped_) p.maxSpeed = 0;
    if (a.stoppingDistance > 0 && crowd_ && a.crowdId_ >= 0) {
        float left = crowd_->nearEndDistance(a.crowdId_);
        if (left >= 0 && left <= a.stoppingDistance) p.maxSpeed = 0;
    }
    p.avoidance = avoidanceFor(a);
    if (farFromView(a)) {
        p.lookAheadSeconds = kFarLookAheadSeconds;
        // Between its steering steps a far agent leaves its path as it is, too.
        p.shortensPath = p.avoidance != AvoidanceQuality::None;
    }
    return p;
}

bool NavSystem::farFromView(const NavMeshAgent& a) const {
    return hasViewPoint_ && math::distance(a.placedAt_, viewPoint_) > avoidanceFullDistance_;
}

/// The avoidance level of detail, judged by the distance from the main camera alone (never by
/// what is on screen), so runs with and without a window move their agents alike. An agent that
/// is not going anywhere (no destination, stopped or at speed 0) chooses no velocity and needs
/// none: it only keeps apart from the others. One on the move steers at full quality near the view;
/// farther out at low quality, every step in a fight and every other step out of one (between
/// them it heads where its path leads and keeps apart by separation: never without for longer, as
/// agents meeting head-on would stall). Without a view, full everywhere.
AvoidanceQuality NavSystem::avoidanceFor(const NavMeshAgent& a) const {
    if (!a.wantsPath_ || a.stopped_ || !(a.speed > 0.0f)) return AvoidanceQuality::None;
    if (!farFromView(a)) return AvoidanceQuality::Full;
    if (a.fullAvoidance) return AvoidanceQuality::Low;
    bool steersThisStep = (steps_ + static_cast<uint64_t>(a.crowdId_)) % 2 == 0;
    return steersThisStep ? AvoidanceQuality::Low : AvoidanceQuality::None;
}

Vec3 NavSystem::placementReach(const NavMeshAgent& a) const {
    float across = std::max(2 * a.radius, 2 * cellSize_);
    return {across, std::max(a.height, 1.0f), across};
}

bool NavSystem::placeInCrowd(NavMeshAgent& a) {
    if (!crowd_) return false;
    CrowdAgentParams p = paramsFor(a);
    a.crowdId_ = crowd_->add(a.transform().position(), placementReach(a), p);
    if (a.crowdId_ < 0) return false;
    sentParams_[&a] = p;
    a.placedAt_ = crowd_->position(a.crowdId_);
    a.transform().setPosition(a.placedAt_);
    return true;
}

void NavSystem::leaveCrowd(NavMeshAgent& a) {
    if (crowd_ && a.crowdId_ >= 0) crowd_->remove(a.crowdId_);
    a.crowdId_ = -1;
    sentParams_.erase(&a);
}

bool NavSystem::place(NavMeshAgent& a) {
    ensureFresh();
    if (a.crowdId_ >= 0 || placeInCrowd(a)) return true;
    // Geometry switched on in the same activation may not have announced itself yet: look again,
    // at most once a frame.
    if (regatheredFrame_ == Time::frameCount()) return false;
    regatheredFrame_ = Time::frameCount();
    rebuild();
    return a.crowdId_ >= 0 || placeInCrowd(a);
}

void NavSystem::addAgent(NavMeshAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) != agents_.end()) return;
    agents_.push_back(&a);
    a.wantsPath_ = false;
    place(a);
}

void NavSystem::removeAgent(NavMeshAgent& a) {
    leaveCrowd(a);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

bool NavSystem::isOnNavMesh(const NavMeshAgent& a) {
    ensureFresh();
    return a.crowdId_ >= 0;
}

void NavSystem::requestPath(NavMeshAgent& a) {
    Vec3 snapped;
    if (crowd_->setTarget(a.crowdId_, a.destination_, kDestinationReach, &snapped)) a.destination_ = snapped;
}

bool NavSystem::setDestination(NavMeshAgent& a, const Vec3& target) {
    ensureFresh();
    if (a.crowdId_ < 0) return false;
    // The same point asked for again keeps the path under way: behaviours ask several times a
    // second, and each new request would queue another path search for the whole crowd.
    CrowdPath path = crowd_->path(a.crowdId_);
    if (a.wantsPath_ && a.requested_ == target && (path == CrowdPath::Valid || path == CrowdPath::Pending)) return true;
    Vec3 snapped;
    if (!crowd_->setTarget(a.crowdId_, target, kDestinationReach, &snapped)) return false;
    a.destination_ = snapped;
    a.requested_ = target;
    a.wantsPath_ = true;
    return true;
}

bool NavSystem::warp(NavMeshAgent& a, const Vec3& position) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) return false;
    ensureFresh();
    Vec3 was = a.transform().position();
    leaveCrowd(a);
    a.wantsPath_ = false;
    a.transform().setPosition(position);
    if (placeInCrowd(a)) return true;
    a.transform().setPosition(was);
    placeInCrowd(a);
    return false;
}

void NavSystem::resetPath(NavMeshAgent& a) {
    a.wantsPath_ = false;
    if (crowd_ && a.crowdId_ >= 0) crowd_->clearTarget(a.crowdId_);
}

bool NavSystem::hasPath(const NavMeshAgent& a) const {
    return a.wantsPath_ && crowd_ && crowd_->path(a.crowdId_) == CrowdPath::Valid;
}

bool NavSystem::pathPending(const NavMeshAgent& a) const {
    return a.wantsPath_ && crowd_ && crowd_->path(a.crowdId_) == CrowdPath::Pending;
}

std::vector<Vec3> NavSystem::pathCorners(const NavMeshAgent& a) const {
    return hasPath(a) ? crowd_->corners(a.crowdId_) : std::vector<Vec3>{};
}

float NavSystem::remainingDistance(const NavMeshAgent& a) const {
    return hasPath(a) ? crowd_->remainingDistance(a.crowdId_) : 0.0f;
}

Vec3 NavSystem::velocity(const NavMeshAgent& a) const {
    return crowd_ && a.crowdId_ >= 0 ? crowd_->velocity(a.crowdId_) : Vec3(0);
}

// ---------------------------------------------------------------- stepping

void NavSystem::followTransform(NavMeshAgent& a) {
    // Game code moved the object: the agent goes where the object is, keeping its destination.
    if (glm::distance(a.transform().position(), a.placedAt_) <= 0.01f) return;
    leaveCrowd(a);
    if (placeInCrowd(a) && a.wantsPath_) requestPath(a);
}

void NavSystem::moveObject(NavMeshAgent& a, float dt) {
    Transform& tr = a.transform();
    a.placedAt_ = crowd_->position(a.crowdId_);
    tr.setPosition(a.placedAt_);
    Vec3 v = crowd_->velocity(a.crowdId_);
    v.y = 0;
    if (a.updateRotation && glm::length(v) > 0.05f)
        tr.setRotation(math::rotateTowards(tr.rotation(), math::lookRotation(v), a.angularSpeed * dt));
}

void NavSystem::fixedStep(float dt) {
    TimedSection timed(FrameFigure::Navigation);
    if (agents_.empty() || !ensureFresh()) return;
    ++steps_;
    const Camera* view = Camera::main();
    hasViewPoint_ = view != nullptr;
    if (view) viewPoint_ = view->transform().position();
    for (NavMeshAgent* a : agents_) {
        if (a->crowdId_ < 0) continue;
        followTransform(*a);
        if (a->crowdId_ < 0) continue;
        CrowdAgentParams p = paramsFor(*a);
        if (p != sentParams_[a]) {
            crowd_->setParams(a->crowdId_, p);
            sentParams_[a] = p;
        }
    }
    crowd_->update(dt);
    for (NavMeshAgent* a : agents_)
        if (a->crowdId_ >= 0) moveObject(*a, dt);
}

}  // namespace o17
