#include "engine/window/window.h"

#include "platform/log.h"

namespace o17 {

int runWindow(const WindowOptions&) {
    Debug::error("this build has no window yet; run with --headless");
    return 1;
}

}  // namespace o17
