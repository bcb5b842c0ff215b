// SPDX-License-Identifier: MIT
// Implements scene paths: the one resolver of "/Root/Child" and "/Root/Child:Type" names.
#include "engine/core/scene_paths.h"

namespace o17 {

// Splits off the root's name, then asks each accepted root of that name for the rest through
// Transform::find. A root lacking the rest does not end the search, so "/A/B" may be found under a
// second root named "A".
GameObject* findByPath(const std::string& path, const std::vector<GameObject*>& roots,
                       const std::function<bool(const GameObject&)>& accept) {
    const size_t start = !path.empty() && path[0] == '/' ? 1 : 0;
    const size_t slash = path.find('/', start);
    const std::string rootName = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (GameObject* r : roots) {
        if (r->name != rootName || !accept(*r)) continue;
        if (rest.empty()) return r;
        Transform* t = r->transform().find(rest);
        if (t && accept(*t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

ComponentPath splitComponentPath(const std::string& path) {
    const size_t colon = path.rfind(':');
    const size_t slash = path.rfind('/');
    // A colon before the last slash belongs to an object's name: "/A:x/B" stays whole, while
    // "/A/B:Camera" gives "/A/B" and "Camera".
    if (colon == std::string::npos || (slash != std::string::npos && colon < slash)) return {path, ""};
    return {path.substr(0, colon), path.substr(colon + 1)};
}

}  // namespace o17
