// SPDX-License-Identifier: MIT
// Implements the layout watch: which laid-out objects changed since the UI layout last looked.
#include "engine/core/layout_watch.h"

namespace o17 {

std::vector<ObjectRef>& LayoutWatch::noted() {
    static std::vector<ObjectRef> list;
    return list;
}

void LayoutWatch::watch(GameObject& go) { go.transform().layoutWatched_ = true; }

void LayoutWatch::add(GameObject& go) {
    go.transform().layoutNoted_ = true;
    noted().push_back(&go);
}

void LayoutWatch::take(std::vector<GameObject*>& out) {
    out.clear();
    for (const ObjectRef& ref : noted())
        if (GameObject* go = ref.get()) {
            go->transform().layoutNoted_ = false;
            out.push_back(go);
        }
    noted().clear();
}

void LayoutWatch::forget() {
    std::vector<GameObject*> dropped;
    // Emptying the list alone would leave the marks set, and these objects would not be noted
    // again.
    take(dropped);
}

}  // namespace o17
