// SPDX-License-Identifier: MIT
// Programmer errors stop a debug build where they happen; a release build logs each different one
// once and goes on with a safe value.
#include "platform/ui.h"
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
    EXPECT_EQ(countContaining("programmer error: type not registered"), 1);
#endif
}

TEST_F(CoreTest, ANullOrStaleHandleDereferencedStopsADebugBuildAtItsCallerAndIsLoggedOnceInRelease) {
    GameObject* label = createObject("Label");
    Handle<Text> stale = label->addComponent<Text>();
    destroy(label);
    World::get().frame(0.02f);
    const Handle<Text> none;
    struct Case {
        const char* what;
        const Handle<Text>& handle;
        const char* error;
    };
    const Case cases[] = {{"never set", none, "null handle to Text dereferenced"},
                          {"its object destroyed", stale, "stale handle to Text dereferenced"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sanitizer builds name the file and line of the dereference.
#if defined(__SANITIZE_ADDRESS__)
        const std::string stops = std::string("programmer_error_test.cpp:[0-9]+: programmer error: ") + c.error;
#else
        const std::string stops = std::string("programmer error: ") + c.error;
#endif
        EXPECT_DEBUG_DEATH(c.handle->text = "shown", stops);
#ifdef NDEBUG
        // A release build goes on with a detached stand-in and logs the place once.
        for (int i = 0; i < 3; ++i) {
            Text& t = *c.handle;
            t.text = "still there";
            EXPECT_EQ(t.gameObject()->name, "(missing)");
        }
        EXPECT_FALSE(c.handle) << "the handle still reads as gone";
        EXPECT_EQ(countContaining(c.error), 2) << "one line for the arrow, one for the star";
#endif
    }
}

}  // namespace
}  // namespace o17::test
