// Programmer errors stop a debug build where they happen; a release build logs each different one
// once and goes on with a safe value.
#include "tests/core/core_test_support.h"

namespace o17::test {
namespace {

/// Never registered.
class Stray : public Behaviour {};

TEST_F(CoreTest, ATypeNeverRegisteredStopsADebugBuildAndIsLoggedOnceInRelease) {
    GameObject* go = createObject("Holder");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(go->addComponent<Stray>(), nullptr), "programmer error: type not registered: ");
#ifdef NDEBUG
    EXPECT_EQ(go->addComponent<Stray>(), nullptr);  // the same error again: not logged again
    EXPECT_TRUE(go->components().empty());
    int reports = 0;
    for (const std::string& line : Debug::lines()) reports += line.find("programmer error: type not registered") != std::string::npos;
    EXPECT_EQ(reports, 1);
#endif
}

}  // namespace
}  // namespace o17::test
