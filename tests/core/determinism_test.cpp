// SPDX-License-Identifier: MIT
// Determinism: the same run with the same seed ends in the same state, object for object.
#include "platform/random.h"
#include "tests/core/core_test_support.h"

#include <sstream>

namespace o17::test {
namespace {

/// Wanders at random, and spawns copies of a drone that wander and go after a random time.
class Wanderer : public Behaviour {
public:
    ObjectRef drone;
    int spawned = 0;
    float heading = 0;

    void onStart() override {
        if (drone) startRoutine(spawn(), "spawn");
    }
    void onUpdate() override {
        heading += Random::range(-10.0f, 10.0f);
        transform().setEulerAngles({0, heading, 0});
        transform().translate(Vec3(0, 0, Random::value() * Time::deltaTime()));
    }
    Routine spawn() {
        for (;;) {
            co_await wait(Random::range(0.1f, 0.5f));
            GameObject* copy = instantiate(*drone.get(), transform().position(), transform().rotation());
            copy->name = "Drone" + std::to_string(spawned++);
            destroy(copy, static_cast<float>(Random::range(1, 4)));
        }
    }
    static void bind(TypeBuilder<Wanderer>& t) {
        t.field("drone", &Wanderer::drone).field("spawned", &Wanderer::spawned).field("heading", &Wanderer::heading);
    }
};

/// Every object's name, pose and reflected field values, in scene order.
std::string sceneState() {
    std::ostringstream out;
    std::function<void(const GameObject&)> visit = [&](const GameObject& g) {
        const Vec3 p = g.transform().position();
        out << scenePath(&g) << " " << g.activeSelf() << " (" << p.x << "," << p.y << "," << p.z << ")\n";
        for (const auto& c : g.components())
            for (const FieldInfo* f : c->type().allFields())
                if (!f->isStatic) out << "  " << f->name << "=" << f->get(*c).toString() << "\n";
        for (const GameObject* ch : g.children()) visit(*ch);
    };
    for (const GameObject* r : World::get().roots()) visit(*r);
    return out.str();
}

class DeterminismTest : public CoreTest {
protected:
    static std::string run(uint64_t seed) {
        World::get().reset();
        Random::seed(seed);
        GameObject* drone = World::get().create("Drone", false);
        drone->addComponent<Wanderer>();
        for (int i = 0; i < 3; ++i) createObject("Walker" + std::to_string(i))->addComponent<Wanderer>()->drone = drone;
        frames(300);
        return sceneState();
    }
};

TEST_F(DeterminismTest, TheSameSeedGivesTheSameStateTwiceAnotherSeedAnother) {
    Registry::get().add<Wanderer>("TestWanderer");
    const std::string first = run(7);
    const std::string second = run(7);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, run(8));
    EXPECT_NE(first.find("Drone"), std::string::npos);  // the runs spawned and kept some copies
}

}  // namespace
}  // namespace o17::test
