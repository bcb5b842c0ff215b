// SPDX-License-Identifier: MIT
// Tells the UI layout which of the objects it lays out changed since it last looked: their local
// pose, their rect transform or their active flag. The layout watches the objects of its trees; a
// watched object is noted once until the layout takes the list, so the list never holds more than
// the watched objects and a frame where nothing changed costs the layout nothing.
#pragma once

#include "platform/object.h"

#include <vector>

namespace o17 {

class LayoutWatch {
public:
    /// From now on changes of `go` are noted.
    static void watch(GameObject& go);
    /// Called by the writers: notes `go` when it is watched.
    static void note(GameObject& go) {
        Transform& t = go.transform();
        if (t.layoutWatched_ && !t.layoutNoted_) add(go);
    }
    /// The living objects noted since the last take, in the order they were noted; the list
    /// starts again empty.
    static void take(std::vector<GameObject*>& out);
    /// Drops what was noted since the last take.
    static void forget();

private:
    static void add(GameObject& go);
    static std::vector<ObjectRef>& noted();
};

}  // namespace o17
