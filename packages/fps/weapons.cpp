// SPDX-License-Identifier: MIT
// Implements Weapons (platform/fps_weapons.h): the player's weapon objects by slot and the one in hand.
#include "platform/fps_weapons.h"

#include "platform/fps_player.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <limits>

namespace o17 {

namespace {
// Keeps a player's weapons in numbered slots, with at most one selected, and handles switching,
// dropping, picking up and grenade throws. After a first frame that puts the weapons away and
// selects a starting one, each update replaces a selected weapon that is no longer owned and then
// reads the player's input. Changes of weapon go through SelectWeapon, which refuses unowned
// slots, so ownership has to be set before selecting. The grenade throw is a timed routine, and
// while its flag is up input triggers no other weapon action.
WeaponPurchaseSetup installedPurchaseSetup = nullptr;

/// Metres in front of the player where a dropped weapon lands.
constexpr float kDropDistance = 1.0f;
/// Metres in front of the view where a thrown grenade starts.
constexpr float kGrenadeStart = 0.6f;

/// A grenade made in code when the scene gives no template: a small ball that bounces and rolls.
GameObject* builtInGrenade() {
    // Sets no position; the throw routine places the ball after either way of making it.
    GameObject* go = createObject("Grenade");
    go->addComponent<SphereCollider>()->radius = 0.06f;
    go->addComponent<Rigidbody>()->mass = 0.4f;
    auto* look = go->addComponent<MeshRenderer>();
    look->mesh = "sphere";
    look->size = Vec3(0.12f);
    look->color = Vec4(0.2f, 0.25f, 0.15f, 1.0f);
    go->addComponent<GrenadeProjectile>();
    return go;
}
}  // namespace

// Affects only Weapons created afterwards, since the hook is read once in onCreate; null removes
// it.
void setWeaponPurchaseSetup(WeaponPurchaseSetup setup) { installedPurchaseSetup = setup; }

void Weapons::onCreate() {
    if (installedPurchaseSetup) installedPurchaseSetup(*this);
}

void Weapons::onUpdate() {
    if (!started_) {
        // Taken now rather than on start: every on-start of the scene (the level set-up's sniper
        // weapon number among them) has run before the first frame.
        started_ = true;
        // Empty slots are skipped but keep their number, so slot numbers remain indices into
        // weaponOrder.
        for (size_t slot = 0; slot < weaponOrder.size(); ++slot)
            if (GameObject* w = weaponOrder[slot].get()) w->setActive(false);
        // With no current slot, SelectWeapon cannot take its "already selected" shortcut and
        // really activates the starting weapon.
        currentWeapon = -1;
        SelectWeapon(firstOwnedFrom(firstWeaponNumber));
        return;
    }
    // The search starts at the lost slot itself, which fails the ownership test, so the next owned
    // one is taken. If none is owned the result is -1, SelectWeapon refuses it and the selection
    // stays as it was.
    if (currentWeapon >= 0 && !isOwned(currentWeapon)) SelectWeapon(firstOwnedFrom(currentWeapon));
    handleInput();
}

void Weapons::handleInput() {
    FpsPlayer* p = player();
    PlayerInput* in = p ? p->input() : nullptr;
    if (!in || p->dead) return;
    in->poll();
    // Comes after the poll, so input is still read during a throw but its presses start nothing
    // here.
    if (offhandThrowActive) return;
    if (in->weaponChangePress) NextWeapon();
    if (in->grenadePress) ThrowGrenade();
    if (in->dropPress) DropWeapon();
    if (in->pickUpPress) PickUpWeapon();
}

// Null for an out-of-range slot, -1 included, or an empty entry, so callers may pass unchecked
// numbers.
GameObject* Weapons::weaponObject(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
    return weaponOrder[static_cast<size_t>(slot)].get();
}

bool Weapons::isOwned(int slot) const {
    GameObject* w = weaponObject(slot);
    const WeaponComponent* c = w ? w->getComponent<WeaponComponent>() : nullptr;
    return c && c->owned;
}

void Weapons::setOwned(int slot, bool owned) {
    GameObject* w = weaponObject(slot);
    if (WeaponComponent* c = w ? w->getComponent<WeaponComponent>() : nullptr) c->owned = owned;
}

// Searches upward with wrap-around, visiting each slot once and the starting one first. With 4
// slots and a start of 3 the order is 3, 0, 1, 2; a start outside the range, such as 4 or -1,
// becomes 0.
int Weapons::firstOwnedFrom(int slot) const {
    int count = static_cast<int>(weaponOrder.size());
    if (count == 0) return -1;
    int start = (slot >= 0 && slot < count) ? slot : 0;
    for (int i = 0; i < count; ++i)
        if (isOwned((start + i) % count)) return (start + i) % count;
    return -1;
}

bool Weapons::SelectWeapon(int slot) {
    // Reselecting the current slot succeeds without resetting switchTime or the zoom.
    if (slot == currentWeapon && slot >= 0) return true;
    if (!isOwned(slot)) return false;
    if (GameObject* old = weaponObject(currentWeapon)) old->setActive(false);
    if (FpsPlayer* p = player()) p->zoomed = false;
    GameObject* chosen = weaponObject(slot);
    chosen->setActive(true);
    currentWeapon = slot;
    currentWeaponComponent = chosen->getComponent<WeaponBehaviour>();
    switchTime = Time::time();
    return true;
}

void Weapons::NextWeapon() {
    int next = firstOwnedFrom(currentWeapon + 1);
    if (next >= 0) SelectWeapon(next);
}

// The routine runs at once up to its first wait, so offhandThrowActive is already set on return
// and a second call is refused.
void Weapons::ThrowGrenade() {
    if (offhandThrowActive || grenadeCount <= 0) return;
    const FpsPlayer* p = player();
    if (p && p->dead) return;
    startRoutine(offhandThrow(), "offhandThrow");
}

Routine Weapons::offhandThrow() {
    offhandThrowActive = true;
    co_await wait(grenadeReleaseDelay);
    FpsPlayer* p = player();
    // Checked again because the player may have died or vanished during the delay. The grenade is
    // spent only here, so a throw cut short by death costs nothing.
    if (p && !p->dead && grenadeCount > 0) {
        --grenadeCount;
        Vec3 forward = p->viewForward();
        Vec3 start = p->viewOrigin() + forward * kGrenadeStart;
        GameObject* g =
            grenadeTemplate.get() ? instantiate(*grenadeTemplate.get(), start, math::identity()) : builtInGrenade();
        g->transform().setPosition(start);
        if (auto* projectile = g->getComponent<GrenadeProjectile>()) projectile->thrower = p->gameObject();
        // A fixed 2 m/s upward is added to the aim: a level throw along +z at speed 10 leaves at
        // (0, 2, 10).
        if (auto* body = g->getComponent<Rigidbody>())
            body->setVelocity(forward * grenadeThrowSpeed + math::kUp * 2.0f);
        // The grenade must not bounce off the thrower's own body on its way out.
        if (auto* col = g->getComponent<Collider>())
            for (Collider* own : p->gameObject()->getComponentsInChildren<Collider>())
                Physics::ignoreCollision(col, own);
        if (WeaponBehaviour* w = currentWeaponComponent.get()) w->releaseTimer = Time::time();
    }
    // Reached even when no grenade was released, so the flag is cleared on that path too.
    co_await wait(grenadeRecoverTime);
    offhandThrowActive = false;
}

void Weapons::DropWeapon() {
    WeaponBehaviour* w = currentWeaponComponent.get();
    int slot = currentWeapon;
    int other = firstOwnedFrom(slot + 1);
    // The wrapping search returns the held slot itself when it is the only one owned: with 3 slots
    // and only 1 owned, it tries 2, 0, 1. The last weapon therefore cannot be dropped.
    if (slot < 0 || other == slot || other < 0 || (w && !w->droppable)) return;
    FpsPlayer* p = player();
    setOwned(slot, false);
    SelectWeapon(other);
    // Uses the saved slot, because currentWeapon now names the replacement. Dropping only clears
    // ownership; the weapon object stays in its slot to lend its name and look.
    GameObject* pickup = createObject(weaponObject(slot)->name + " pickup");
    pickup->addComponent<WeaponPickup>()->weaponNumber = slot;
    // Lying on the ground: a copy of the weapon's look, else a plain box.
    auto* look = pickup->addComponent<MeshRenderer>();
    if (const auto* shape = weaponObject(slot)->getComponent<MeshRenderer>()) {
        look->mesh = shape->mesh;
        look->size = shape->size;
        look->color = shape->color;
    } else {
        look->size = Vec3(0.1f, 0.1f, 0.7f);
    }
    if (p) {
        Transform& at = p->transform();
        pickup->transform().setPosition(at.position() + at.forward() * kDropDistance + math::kUp * 0.1f);
        if (FpsWalker* walker = p->walker()) walker->noteDrop();
    }
}

void Weapons::PickUpWeapon() {
    const FpsPlayer* p = player();
    Vec3 from = p ? p->transform().position() : transform().position();
    WeaponPickup* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (WeaponPickup* item : findObjectsOfType<WeaponPickup>()) {
        float d = math::distance(item->transform().position(), from);
        // The range limit is inclusive, and of two equally near pickups the first found wins.
        // Pickups whose number has no weapon object here are passed over.
        if (d <= pickUpRange && d < best && weaponObject(item->weaponNumber)) {
            best = d;
            nearest = item;
        }
    }
    if (!nearest) return;
    int slot = nearest->weaponNumber;
    // Ownership first, as SelectWeapon refuses a slot that is not owned.
    setOwned(slot, true);
    SelectWeapon(slot);
    destroy(nearest->gameObject());
}

FpsPlayer* Weapons::player() const {
    if (GameObject* go = playerObj.get()) return go->getComponent<FpsPlayer>();
    // An assigned reference that no longer resolves gives null instead of falling back to a parent
    // or the tagged object.
    if (playerObj.assigned()) return nullptr;
    if (FpsPlayer* p = gameObject()->getComponentInParent<FpsPlayer>()) return p;
    GameObject* tagged = findWithTag("Player");
    return tagged ? tagged->getComponent<FpsPlayer>() : nullptr;
}

void Weapons::bind(TypeBuilder<Weapons>& t) {
    // The texts given to op are what calls by name, such as sendMessage or invoke, look up, so
    // renaming one breaks those callers.
    t.field("weaponOrder", &Weapons::weaponOrder)
        .field("firstWeaponNumber", &Weapons::firstWeaponNumber)
        .field("playerObj", &Weapons::playerObj)
        .state("currentWeapon", &Weapons::currentWeapon)
        .state("currentWeaponComponent", &Weapons::currentWeaponComponent)
        .state("switchTime", &Weapons::switchTime)
        .field("grenadeTemplate", &Weapons::grenadeTemplate)
        .field("grenadeCount", &Weapons::grenadeCount)
        .field("grenadeThrowSpeed", &Weapons::grenadeThrowSpeed)
        .field("grenadeReleaseDelay", &Weapons::grenadeReleaseDelay)
        .field("grenadeRecoverTime", &Weapons::grenadeRecoverTime)
        .state("offhandThrowActive", &Weapons::offhandThrowActive)
        .field("pickUpRange", &Weapons::pickUpRange)
        .op("SelectWeapon", &Weapons::SelectWeapon)
        .op("NextWeapon", &Weapons::NextWeapon)
        .op("ThrowGrenade", &Weapons::ThrowGrenade)
        .op("DropWeapon", &Weapons::DropWeapon)
        .op("PickUpWeapon", &Weapons::PickUpWeapon)
        .op("offhandThrow", &Weapons::offhandThrow);
}

}  // namespace o17
