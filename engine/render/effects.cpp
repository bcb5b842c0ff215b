#include "engine/render/effects.h"

#include "platform/time.h"

#include <algorithm>

namespace o17 {
namespace {

constexpr float kFlashLife = 0.06f;
constexpr float kExplosionLife = 0.9f;
/// A runaway weapon cannot fill memory with flashes.
constexpr size_t kMaxEffects = 256;

std::vector<effects::Effect>& list() {
    static std::vector<effects::Effect> l;
    return l;
}

void add(const effects::Effect& e) {
    auto& l = list();
    if (l.size() >= kMaxEffects) l.erase(l.begin());
    l.push_back(e);
}

}  // namespace

namespace effects {
const std::vector<Effect>& alive(double now) {
    auto& l = list();
    // What was shown belongs to its scene: a load drops it.
    double loaded = Time::time() - Time::timeSinceLevelLoad();
    l.erase(std::remove_if(l.begin(), l.end(),
                           [now, loaded](const Effect& e) { return now > e.born + e.life || e.born < loaded; }),
            l.end());
    return l;
}
}  // namespace effects

namespace Effects {

void muzzleFlash(const Vec3& position, const Vec3& direction) {
    effects::Effect e;
    e.kind = effects::Effect::Kind::MuzzleFlash;
    e.position = position;
    e.direction = math::normalized(direction);
    e.radius = 0.2f;
    e.born = Time::time();
    e.life = kFlashLife;
    add(e);
}

void explosion(const Vec3& position, float radius) {
    effects::Effect e;
    e.kind = effects::Effect::Kind::Explosion;
    e.position = position;
    e.radius = std::max(0.1f, radius);
    e.born = Time::time();
    e.life = kExplosionLife;
    add(e);
}

int activeCount() { return static_cast<int>(effects::alive(Time::time()).size()); }

void clear() { list().clear(); }

}  // namespace Effects
}  // namespace o17
