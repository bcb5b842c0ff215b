// SPDX-License-Identifier: MIT
// Scene paths: "/Root/Child/Leaf" names an object by its root's name and the names below it, and
// "/Root/Child:Type" a component on it. The one resolver behind findObject, the scene loader's
// references and the scenario runner's targets.
#pragma once

#include "platform/object.h"

#include <functional>
#include <string>
#include <vector>

namespace o17 {

/// The object at `path` (a leading '/' is optional): the first root of that name among `roots`
/// whose subtree holds the rest, taking only roots and objects that `accept` takes. Null if none.
GameObject* findByPath(const std::string& path, const std::vector<GameObject*>& roots,
                       const std::function<bool(const GameObject&)>& accept);

/// "/A/B:Type" split into the object's path and the component's type name ("" when none).
struct ComponentPath {
    std::string objectPath;
    std::string typeName;
};
ComponentPath splitComponentPath(const std::string& path);

}  // namespace o17
