// Which drawn items read the shadow map: what stands on the ground always (it may shade itself),
// the ground and what casts nothing only where such a shadow can reach, nothing outside the map.
#include "engine/render/shadow_receivers.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace o17::render {
namespace {

/// The sun straight overhead, its map 70 m across centred on the origin and 300 m deep.
SunView sunOverhead() {
    Mat4 view = glm::lookAtLH(Vec3(0, 150, 0), Vec3(0, 0, 0), Vec3(0, 0, 1));
    return {glm::orthoLH_NO(-35.0f, 35.0f, -35.0f, 35.0f, 1.0f, 300.0f) * view, {35.0f, 35.0f, 149.5f}};
}

struct Case {
    std::string what;
    ShadowSubject subject;
    bool receives;
};

TEST(ShadowReceivers, OnlyWhatAShadowOfSomethingStandingCanReachReadsTheMap) {
    const ShadowSubject soldier{{0, 1, 0}, 1.0f, true, false};
    const std::vector<Case> cases = {
        {"the soldier itself", soldier, true},
        {"the ground piece he stands on", {{0, 0, 0}, 17.0f, true, true}, true},
        {"a ground piece far from anything", {{25, 0, 25}, 5.0f, true, true}, false},
        {"a plane that casts nothing, beside him", {{1.5f, 0, 0}, 1.0f, false, false}, true},
        {"a plane that casts nothing, away from him", {{-20, 0, 0}, 1.0f, false, false}, false},
        {"a canopy above him, nearer the sun", {{0, 10, 0}, 1.0f, false, false}, false},
        {"a crate outside the map", {{80, 1, 0}, 1.0f, true, false}, false},
    };
    std::vector<ShadowSubject> subjects;
    for (const Case& c : cases) subjects.push_back(c.subject);
    std::vector<bool> receives = shadowReceivers(subjects, sunOverhead(), false);
    ASSERT_EQ(receives.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(receives[i], cases[i].receives) << cases[i].what;
}

TEST(ShadowReceivers, ExactlyEverythingInsideTheMapReadsIt) {
    std::vector<ShadowSubject> subjects = {
        {{25, 0, 25}, 5.0f, true, true},    // ground far from anything: its own hills may shade it
        {{-20, 0, 0}, 1.0f, false, false},  // casts nothing, nothing near
        {{80, 1, 0}, 1.0f, true, false},    // outside the map
    };
    EXPECT_EQ(shadowReceivers(subjects, sunOverhead(), true), (std::vector<bool>{true, true, false}));
}

TEST(ShadowReceivers, GroundDoesNotMakeGroundReceive) {
    // Two neighbouring pieces of the ground overlap as the sun sees them; with nothing standing on
    // them neither reads the map.
    std::vector<ShadowSubject> subjects = {{{0, 0, 0}, 17.0f, true, true}, {{20, 0, 0}, 17.0f, true, true}};
    EXPECT_EQ(shadowReceivers(subjects, sunOverhead(), false), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace o17::render
