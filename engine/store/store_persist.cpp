// SPDX-License-Identifier: MIT
// Implements what follows a committed frame of store writes: nothing on the desktop, the browser's copy.
#include "engine/store/store_persist.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace o17 {

bool onlySettings(const StoreChanges& changes) {
    if (changes.eraseAll) return false;
    for (const auto& [key, value] : changes.keys)
        if (key.rfind("opt.", 0) != 0) return false;
    return true;
}

void persistCommit(const StoreChanges& changes) {
#ifdef __EMSCRIPTEN__
    bool urgent = !onlySettings(changes);
    EM_ASM({ if (Module.storeCommitted) Module.storeCommitted($0 != 0); }, urgent);
#else
    (void)changes;
#endif
}

}  // namespace o17
