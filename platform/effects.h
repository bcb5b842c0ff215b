// SPDX-License-Identifier: MIT
// Short-lived visual effects: a gun's muzzle flash (which also lights what is near), the tracer of
// a round, the puff where a round strikes (dust on walls and ground, blood on flesh) and the blast
// of an explosion with its flash, flying debris and a short shake of the view. The window draws
// them for their life in game time (they freeze with it); headless they are counted only.
#pragma once

#include "platform/math.h"

namespace o17::Effects {

/// A flash at `position` (world) pointing along `direction`, for 0.06 s; `size` 1 is a rifle's
/// flash seen from a few metres (the player's own, right before the eye, is drawn smaller).
void muzzleFlash(const Vec3& position, const Vec3& direction, float size = 1.0f);
/// A streak of light flying from `from` to `to` (world), for 0.08 s.
void tracer(const Vec3& from, const Vec3& to);
/// What a round throws up where it strikes a surface with `normal` (world), for 0.4 s: dust off
/// stone and concrete, blood off flesh, sparks off metal, splinters off wood, dirt off the ground.
enum class Surface { Hard, Flesh, Metal, Wood, Earth };
void impact(const Vec3& position, const Vec3& normal, Surface surface = Surface::Hard);
/// A blast of `radius` metres at `position` (world), for 0.9 s, with its flash, debris and shake,
/// and its smoke, which rises and thins for 4 s.
void explosion(const Vec3& position, float radius = 4.0f);
/// A blast's dark mark on the ground at `point` with `normal` (world), fading over 15 s.
void scorch(const Vec3& point, const Vec3& normal, float radius);
/// A spent case thrown out of a gun's ejection port at `port` (world) to the gun's `right`; it
/// tumbles and falls for 0.7 s.
void shell(const Vec3& port, const Vec3& right);
/// How far the view shakes now for a viewer at `viewer` (world): metres, 0 when no blast is near.
float shakeAt(const Vec3& viewer);
/// Effects still alive now.
int activeCount();
/// Removes every effect (a scene load drops those of the old scene by itself).
void clear();

}  // namespace o17::Effects
