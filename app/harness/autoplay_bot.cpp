// SPDX-License-Identifier: MIT
// The autoplay bot: its per-level plans and the inputs it gives the player.
#include "app/harness/autoplay_bot.h"

#include "app/harness/briefing_start.h"
#include "app/harness/player_reads.h"
#include "combat/chasing_gunman.h"
#include "combat/damage_target.h"
#include "common/stored_keys.h"
#include "flow/game_manager.h"
#include "missions/tutorial.h"
#include "platform/bullet_camera.h"
#include "platform/camera.h"
#include "platform/fps_npc.h"
#include "platform/fps_player.h"
#include "platform/fps_weapons.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/random_draws.h"
#include "platform/scene_events.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace o17::app {

namespace N = InputNames;
using Target = AutoplayBot::Target;

namespace {

constexpr int kFirstSniperLevel = 9, kLastSniperLevel = 16, kSurvivalLevel = 17;
/// Where on a standing body the bot aims: the head through a sniper scope, the chest otherwise.
constexpr float kHeadHeight = 1.72f, kChestHeight = 1.3f;
/// The bot walks up to this distance of its target before it stops to shoot.
constexpr float kEngageDistance = 40.0f;
/// Aim errors (degrees) below which it fires: sniper scope, rifle; and the miss (metres) it allows at
/// the target, which makes the rifle's allowance smaller far away.
constexpr float kSniperAimError = 0.2f, kRifleAimError = 1.5f, kAllowedMiss = 0.3f;
/// Degrees the view may turn in one frame: while walking, while aiming.
constexpr float kTurnWalking = 6.0f, kTurnAiming = 2.0f;
/// Seconds between sniper shots (the bullet's flight and the view's return).
constexpr float kSniperShotGap = 2.5f;
constexpr float kRepathSeconds = 1.0f, kStuckSeconds = 1.0f;

bool isSniperLevel(int level) { return level >= kFirstSniperLevel && level <= kLastSniperLevel; }

/// The movement controls are switched off (a sniper level, or a mission fought from where it starts).
bool cannotWalk(int level) { return isSniperLevel(level) || Input::isBlocked(InputNames::kVertical); }

template <class Manager>
void damageTargets(std::vector<Target>& out, bool sniper) {
    for (Manager* m : findObjectsOfType<Manager>()) {
        GameObject* body = m->gameObject();
        Vec3 p = body->transform().position();
        out.push_back({m, body, p + Vec3(0, sniper ? kHeadHeight : kChestHeight, 0), static_cast<float>(m->hp)});
    }
}

template <class Gunman>
void gunmen(std::vector<Target>& out, bool) {
    for (Gunman* g : findObjectsOfType<Gunman>()) {
        if (g->EnemyHealth <= 0) continue;
        Vec3 p = g->transform().position();
        out.push_back({g, g->gameObject(), p + Vec3(0, kChestHeight, 0), g->EnemyHealth});
    }
}

/// A soldier a mission counts is a target whatever its faction; any other NPC by its faction, or by its
/// tag (an enemy body) when it has no brain.
bool isHostile(const NpcHealth& health) {
    const std::string& tag = health.gameObject()->tag;
    if (tag == "Soldier") return true;
    if (const auto* brain = health.gameObject()->getComponent<NpcBrain>())
        return npcFactionsAreEnemies(1, brain->factionNum);
    return tag == "Flesh";
}

void hostileNpcs(std::vector<Target>& out, bool) {
    for (NpcHealth* health : findObjectsOfType<NpcHealth>()) {
        if (health->dead || !isHostile(*health)) continue;
        Vec3 p = health->transform().position();
        out.push_back({health, health->gameObject(), p + Vec3(0, kChestHeight, 0), health->hitPoints});
    }
}

/// Every kind of opponent the bot knows how to find, in one table. (The scripted people of the
/// field hospital are not among them: they have no health to take.)
using TargetSource = void (*)(std::vector<Target>&, bool sniper);
constexpr TargetSource kTargetSources[] = {
    damageTargets<DamageManager>, damageTargets<DamageManager1>, gunmen<chasenew2>, gunmen<chasenew3>,
    gunmen<chasenew4>, hostileNpcs};

std::vector<Target> gatherTargets(int level) {
    std::vector<Target> out;
    for (TargetSource source : kTargetSources) source(out, isSniperLevel(level));
    return out;
}

/// Zones that still wait for the player and things that still wait to be used.
std::vector<AutoplayBot::Goal> openGoals() {
    std::vector<AutoplayBot::Goal> out;
    for (TriggerZone* z : findObjectsOfType<TriggerZone>()) {
        auto* zone = z->gameObject()->getComponent<Collider>();
        if (zone && zone->isTrigger && z->tagFilter == "Player" && (!z->once || z->entries == 0))
            out.push_back({zone->bounds().center, false, z->follow.get() != nullptr});
    }
    for (UseTarget* u : findObjectsOfType<UseTarget>())
        if (!u->once || u->uses == 0) out.push_back({u->transform().position(), true});
    return out;
}

/// The tutorial's steps in their order, and how a player takes each: a control to press, or the zone
/// (the one whose entry calls the step) to walk into; the first two are taken by walking and looking.
struct TutorialStep {
    const char* op;
    const char* button;  ///< tapped until the step is taken; null for a walking step
};
constexpr TutorialStep kTutorialSteps[] = {
    {"CharacterMove", nullptr}, {"CharacterRotate", nullptr}, {"PickUpCar", nullptr},
    {"GunAimSet", InputNames::kAim}, {"ShootFire", InputNames::kFire}, {"PlayerHealth", nullptr},
    {"MissionHelp", InputNames::kRun}, {"MissionKey", InputNames::kWeaponChange}, {"Radar", nullptr},
};
constexpr float kTutorialTapGap = 0.5f;

/// The centre of the zone whose entry calls `op`, if there is one.
bool zoneCalling(const std::string& op, Vec3& centre) {
    for (TriggerZone* z : findObjectsOfType<TriggerZone>()) {
        auto* zone = z->gameObject()->getComponent<Collider>();
        bool calls = std::any_of(z->onEnter.calls.begin(), z->onEnter.calls.end(),
                                 [&](const EventCall& c) { return c.op == op; });
        if (zone && calls) {
            centre = zone->bounds().center;
            return true;
        }
    }
    return false;
}

bool isUnder(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

float wrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    return (d < 0 ? d + 360.0f : d) - 180.0f;
}

float yawOf(const Vec3& v) { return glm::degrees(math::atan2(v.x, v.z)); }
float pitchOf(const Vec3& v) { return glm::degrees(math::asin(std::clamp(glm::normalize(v).y, -1.0f, 1.0f))); }

int shotsOfThePlayer() {
    int total = 0;
    for (WeaponBehaviour* w : findObjectsOfType<WeaponBehaviour>(true)) total += w->shotsFired;
    return total;
}

bool bulletInFlight() {
    BulletCamera* camera = BulletCamera::instance.get();
    return camera && camera->following;
}

}  // namespace

AutoplayBot::AutoplayBot(int level, uint64_t seed, bool plays)
    : level_(level), plays_(plays), rng_(static_cast<uint32_t>(seed)) {}

void AutoplayBot::frameEnd() {
    if (finished()) return;
    // The mesh is made fresh at the same moment whether the bot plays or watches, so a replay bakes as
    // its recording did.
    NavMesh::baked();
    std::vector<Target> targets = gatherTargets(level_);
    countHitsAndKills(targets);
    known_ = targets;
    int shots = shotsOfThePlayer();
    if (shotBaseline_ < 0) shotBaseline_ = shots;
    shots_ = shots - shotBaseline_;
    checkOutcome();
    if (!plays_) return;
    if (finished()) {
        releaseAll();
        input_->endFrame();
        return;
    }
    closeBriefing();
    act(targets);
    input_->endFrame();
}

void AutoplayBot::checkOutcome() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    GameObject* overPanel = gm->pnGameOver.get();
    bool lost = gm->isOver && (!gm->isCompleted || (overPanel && overPanel->activeInHierarchy()));
    bool survived = level_ == kSurvivalLevel && Time::timeSinceLevelLoad() >= kSurvivalSeconds;
    if (lost) result_ = Result::Lost;
    else if (gm->isCompleted || survived) result_ = Result::Won;
    if (finished()) endTime_ = Time::timeSinceLevelLoad();
}

void AutoplayBot::closeBriefing() {
    if (briefingClosed_) return;
    Button* start = briefingStartButton();
    // A device's tap reaches the button a frame or two later: the briefing is closed once it is gone.
    if (!start) {
        briefingClosed_ = startTapped_;
        return;
    }
    // The START button, as a player taps it.
    startTapped_ = true;
    briefingClosed_ = input_->press(*start);
}

void AutoplayBot::countHitsAndKills(const std::vector<Target>& now) {
    for (const Target& before : known_) {
        auto same = std::find_if(now.begin(), now.end(), [&](const Target& t) { return t.owner == before.owner; });
        if (same == now.end()) {
            // Gone: it died (a sniper target leaves a dead body in its place; an NPC is marked dead).
            ++kills_;
            ++hits_;
        } else if (same->health < before.health) {
            ++hits_;
        }
    }
}

const Target* AutoplayBot::choose(const std::vector<Target>& targets) const {
    FpsPlayer* p = player();
    if (!p || targets.empty()) return nullptr;
    Vec3 at = p->transform().position();
    const Target* best = nullptr;
    float bestScore = INFINITY;
    for (const Target& t : targets) {
        // Those in sight first, then the nearest.
        float score = glm::distance(at, t.aimPoint) + (canSee(t) ? 0.0f : 1000.0f);
        if (score < bestScore) {
            bestScore = score;
            best = &t;
        }
    }
    return best;
}

bool AutoplayBot::canSee(const Target& t) const {
    Camera* camera = Camera::main();
    if (!camera) return false;
    RaycastHit hit;
    Vec3 from = camera->transform().position();
    if (!Physics::linecast(from, t.aimPoint, &hit, Physics::kDefaultRaycastLayers)) return true;
    return hit.collider && isUnder(hit.collider->gameObject(), t.body.get());
}

float AutoplayBot::lookAt(const Vec3& point, float maxDegreesPerFrame) {
    Camera* camera = Camera::main();
    FpsPlayer* p = player();
    auto* look = findObjectOfType<LookController>();
    if (!camera || !p || !look) return INFINITY;
    Vec3 to = point - camera->transform().position();
    if (glm::length(to) < 1e-3f) return 0.0f;
    Vec3 forward = camera->transform().forward();
    float yawError = wrapDegrees(yawOf(to) - yawOf(forward));
    float pitchError = pitchOf(to) - pitchOf(forward);
    float degreesPerUnit = look->sensitivity * (p->zoomed ? look->zoomSensitivity : 1.0f);
    if (degreesPerUnit <= 0) return INFINITY;
    input_->setAxis(N::kLookX, std::clamp(yawError, -maxDegreesPerFrame, maxDegreesPerFrame) / degreesPerUnit);
    input_->setAxis(N::kLookY, std::clamp(pitchError, -maxDegreesPerFrame, maxDegreesPerFrame) / degreesPerUnit);
    return std::sqrt(yawError * yawError + pitchError * pitchError);
}

void AutoplayBot::walkTowards(const Vec3& goal) {
    FpsPlayer* p = player();
    Camera* camera = Camera::main();
    if (!p || !camera) return;
    Vec3 at = p->transform().position();
    float now = Time::time();
    if (glm::distance(goal, pathGoal_) > 3.0f || now - pathTime_ > kRepathSeconds) {
        pathGoal_ = goal;
        pathTime_ = now;
        if (!NavMesh::findPath(at, goal, &path_)) path_ = {at, goal};
    }
    // Corners are let go once reached, the path's first (where the bot stood) at once: one behind
    // the bot would turn it round.
    auto reached = [&](const Vec3& corner) { return glm::length(Vec2(corner.x - at.x, corner.z - at.z)) <= 1.2f; };
    while (!path_.empty() && reached(path_.front())) path_.erase(path_.begin());
    Vec3 next = path_.empty() ? goal : path_.front();
    // Look level along the way, at the height of the eyes.
    next.y = camera->transform().position().y;
    float error = lookAt(next, kTurnWalking);
    input_->setAxis(N::kVertical, error < 40.0f ? 1.0f : 0.2f);
    // Stuck on something: jump and side-step a moment.
    if (glm::distance(at, lastPosition_) > 0.3f) {
        lastPosition_ = at;
        stuckSince_ = now;
        input_->setAxis(N::kHorizontal, 0.0f);
    } else if (now - stuckSince_ > kStuckSeconds) {
        input_->tap(N::kJump);
        input_->setAxis(N::kHorizontal, Random::below(rng_, 2) ? 1.0f : -1.0f);
        stuckSince_ = now;
    }
}

void AutoplayBot::reloadWhenEmpty() {
    WeaponBehaviour* w = weaponInHand();
    if (w && w->bulletsLeft == 0 && !w->reloading && w->ammo > 0) input_->tap(N::kReload);
}

void AutoplayBot::fireAt(const Target& t, float aimError) {
    WeaponBehaviour* w = weaponInHand();
    bool sniper = isSniperLevel(level_);
    Camera* camera = Camera::main();
    float distance = camera ? glm::distance(camera->transform().position(), t.aimPoint) : 1.0f;
    float allowed = std::min(sniper ? kSniperAimError : kRifleAimError,
                             glm::degrees(math::atan(kAllowedMiss / std::max(distance, 1.0f))));
    bool onTarget = aimError < allowed && canSee(t);
    float now = Time::time();
    bool wantFire = onTarget && (!player() || player()->zoomed || !w || !w->canZoom);
    if (sniper || (w && w->semiAuto)) {
        if (wantFire && now >= nextShotTime_) {
            input_->tap(N::kFire);
            nextShotTime_ = now + (sniper ? kSniperShotGap : std::max(0.15f, w ? w->fireRate : 0.15f));
        }
        return;
    }
    if (wantFire != firing_) input_->hold(N::kFire, wantFire);
    firing_ = wantFire;
}

void AutoplayBot::act(const std::vector<Target>& targets) {
    if (!briefingClosed_ || bulletInFlight()) return;
    if (FpsPlayer* p = player(); p && !hasStart_) {
        hasStart_ = true;
        start_ = p->transform().position();
    }
    reloadWhenEmpty();
    const Target* target = choose(targets);
    FpsPlayer* p = player();
    bool close = target && p && glm::distance(p->transform().position(), target->aimPoint) < kEngageDistance;
    bool stuckInPlace = cannotWalk(level_);
    bool engage = target && ((stuckInPlace && (isSniperLevel(level_) || canSee(*target))) || (close && canSee(*target)));
    if (engage != aiming_) input_->hold(N::kAim, engage);
    aiming_ = engage;
    if (engage) {
        input_->setAxis(N::kVertical, 0.0f);
        input_->setAxis(N::kHorizontal, 0.0f);
        fireAt(*target, lookAt(target->aimPoint, kTurnAiming));
        return;
    }
    if (firing_) input_->hold(N::kFire, false);
    firing_ = false;
    if (followTutorial()) return;
    if (target && !stuckInPlace) {
        walkTowards(target->aimPoint);
    } else if (stuckInPlace || !pursueGoals()) {
        input_->setAxis(N::kVertical, 0.0f);
        input_->setAxis(N::kLookX, 0.0f);
        input_->setAxis(N::kLookY, 0.0f);
    }
}

bool AutoplayBot::followTutorial() {
    Tutorial* tutorial = findObjectOfType<Tutorial>();
    FpsPlayer* p = player();
    if (!tutorial || !p || tutorial->count < 0 || tutorial->count >= static_cast<int>(std::size(kTutorialSteps)))
        return false;
    const TutorialStep& step = kTutorialSteps[tutorial->count];
    float now = Time::time();
    if (step.button) {
        input_->setAxis(N::kVertical, 0.0f);
        if (now >= nextTutorialTap_) {
            input_->tap(step.button);
            nextTutorialTap_ = now + kTutorialTapGap;
        }
        return true;
    }
    Vec3 goal;
    if (!zoneCalling(step.op, goal)) {
        // Walking and looking about: a few metres ahead of where the level started.
        goal = start_ + Vec3(math::sin(now), 0, 6.0f);
    }
    walkTowards(goal);
    return true;
}

bool AutoplayBot::pursueGoals() {
    FpsPlayer* p = player();
    if (!p) return false;
    Vec3 at = p->transform().position();
    std::vector<Goal> goals = openGoals();
    auto nearest = std::min_element(goals.begin(), goals.end(), [&](const Goal& a, const Goal& b) {
        return glm::distance(at, a.position) < glm::distance(at, b.position);
    });
    if (nearest == goals.end()) {
        sprint(false);
        // Nothing left to reach: back to where the level started, clear of what was done there.
        if (!hasStart_ || glm::length(Vec2(start_.x - at.x, start_.z - at.z)) < 2.0f) return false;
        walkTowards(start_);
        return true;
    }
    sprint(nearest->moving);
    if (nearest->use && glm::distance(at, nearest->position) < p->useRange * 0.8f) {
        input_->setAxis(N::kVertical, 0.0f);
        if (lookAt(nearest->position, kTurnWalking) < 5.0f) input_->tap(N::kUse);
        return true;
    }
    walkTowards(nearest->position);
    return true;
}

void AutoplayBot::sprint(bool on) {
    if (on != sprinting_) input_->hold(N::kRun, on);
    sprinting_ = on;
}

void AutoplayBot::releaseAll() {
    for (const char* button : {N::kFire, N::kAim}) input_->hold(button, false);
    sprint(false);
    for (const char* axis : {N::kVertical, N::kHorizontal, N::kLookX, N::kLookY}) input_->setAxis(axis, 0.0f);
}

std::string AutoplayBot::outcomeLine() const {
    const char* word = result_ == Result::Won ? "won" : result_ == Result::Lost ? "lost" : "unfinished";
    float seconds = finished() ? endTime_ : Time::timeSinceLevelLoad();
    char line[200];
    std::snprintf(line, sizeof line, "level %d: %s after %.1f s, score %d, kills %d, shots %d, hits %d", level_, word,
                  seconds, Store::getInt(keys::kScore), kills_, shots_, hits_);
    return line;
}

int AutoplayBot::exitCode() const {
    switch (result_) {
        case Result::Won: return 0;
        case Result::Lost: return 1;
        case Result::Unfinished: break;
    }
    return 3;
}

}  // namespace o17::app
