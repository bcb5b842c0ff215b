// SPDX-License-Identifier: MIT
// Sniper bullets and the camera that rides along with them.
//
// A `SniperBullet` flies at a real muzzle speed and drops under gravity. Each frame it tests the
// segment from its previous to its new position against the physics world; on the first collider it
// meets it calls `onHit` on every enabled `HitReceiver` of that collider's object, then removes itself.
// The `BulletCamera` shows the flight in slowed game time and hands the view back to the shooter
// after the hit.
#pragma once

#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class SniperBullet;

/// Base of the components that react to sniper-bullet hits on their object's colliders.
class HitReceiver : public Behaviour {
public:
    /// The object this receiver belongs to (a body part's character); unset: the topmost ancestor.
    ObjectRef RootObject;
    /// Clip played at the hit point by `addHitAudio` ("" plays nothing).
    std::string hitSound = "bullet_hit";
    /// Template placed at the hit point, facing out of the surface, by the standard hit handling.
    ObjectRef impactEffect;
    /// Game seconds the impact effect stays before it is removed.
    float impactLifetime = 2.0f;

    /// `RootObject` when set and alive, else the topmost ancestor of this object.
    GameObject* rootObject() const;
    /// Plays `hitSound` once at `point` (world space) on a short-lived sound object.
    void addHitAudio(const Vec3& point);
    /// The standard handling of a hit: the impact effect at the point and a push of a rigid body hit,
    /// along the bullet's flight, of its hit force (an impulse in N·s).
    void standardHit(const RaycastHit& hit, const SniperBullet& bullet);
    /// Called by the bullet for its hit on this object's collider. The default plays the hit sound
    /// and runs the standard handling; receivers that take damage override it.
    virtual void onHit(const RaycastHit& hit, SniperBullet& bullet);

    static void bind(TypeBuilder<HitReceiver>& t);
};

/// A sniper bullet in flight.
class SniperBullet : public Behaviour {
public:
    int damage = 35;               ///< hit points the bullet carries before any receiver's multiplier
    int hitForce = 120;            ///< impulse (N·s) given to a rigid body it hits
    float speed = 850.0f;          ///< muzzle speed in m/s
    float gravityScale = 1.0f;     ///< share of the world's gravity that makes the bullet drop
    float maxLifetime = 4.0f;      ///< game seconds of flight before an unhit bullet is removed
    int layerMask = -1;            ///< layers the bullet can hit (all bits set: every layer)
    bool followWithCamera = true;  ///< hand the flight to the bullet camera when there is one
    Vec3 shotOrigin{0, 0, 0};      ///< where the shot started (world space), recorded by `launch`

    /// Starts the flight from the current pose along the object's forward direction. A bullet that
    /// was not launched by its shooter launches itself when it starts.
    void launch();
    bool launched() const { return launched_; }
    /// The direction of flight (unit length); the object's forward direction before launch.
    Vec3 forward() const;
    /// Velocity in m/s.
    Vec3 velocity() const { return velocity_; }

    static void bind(TypeBuilder<SniperBullet>& t);

    void onStart() override;
    void onUpdate() override;

private:
    /// Moves one frame of `dt` game seconds; true when the bullet hit something or expired.
    bool fly(float dt);
    void deliverHit(const RaycastHit& hit);
    void finish();

    Vec3 velocity_{0, 0, 0};
    float age_ = 0.0f;
    bool launched_ = false;
    bool finished_ = false;
};

/// Fires sniper bullets: a copy of `bullet` at the muzzle, launched along the aim.
class BulletLauncher : public Behaviour {
public:
    ObjectRef bullet;  ///< the bullet template (an object with a `SniperBullet`)
    ObjectRef muzzle;  ///< where the shot starts; unset: this object
    int damage = 35;   ///< written into each bullet before it flies

    /// A shot along the muzzle's forward direction; the new bullet, or null when there is no template.
    SniperBullet* fire();
    /// A shot aimed at `target` (world space).
    SniperBullet* fireAt(const Vec3& target);
    /// Button and scenario forms of the two.
    void Fire();
    void FireAt(Vec3 target);

    static void bind(TypeBuilder<BulletLauncher>& t);

private:
    SniperBullet* fireAlong(const Vec3& direction);
};

/// The view that follows a sniper bullet in slowed game time and returns to the shooter afterwards.
class BulletCamera : public Behaviour {
public:
    ObjectRef view;                         ///< the camera object moved along with the bullet; on only while following
    ObjectRef shooterView;                  ///< the shooter's own camera; off while following
    float slowTimeScale = 0.2f;             ///< game time runs at this rate during the flight
    Vec3 followOffset{0.0f, 0.25f, -1.5f};  ///< from the bullet, in its frame (behind and above)
    float holdAfterHit = 1.0f;              ///< real seconds the view stays at the end of the flight
    bool following = false;                 ///< a flight is being shown now
    static Handle<BulletCamera> instance;

    /// Shows the flight of `bullet`: slows game time, switches the views, moves along with it.
    void follow(SniperBullet& bullet);
    /// The flight of `bullet` ended where it is now: if it is the one shown, the view holds a moment
    /// on that place, then returns to the shooter.
    void flightEnded(const SniperBullet& bullet);
    /// Ends the show at once: views back, game time back to the rate it had (unless changed since).
    void ReturnToShooter();

    static void bind(TypeBuilder<BulletCamera>& t);

    void onCreate() override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    Routine holdThenReturn();
    void placeBehind(const SniperBullet& bullet);

    Handle<SniperBullet> bullet_;
    float scaleBefore_ = 1.0f;
    RoutineId holdRoutine_ = 0;
};

}  // namespace o17
