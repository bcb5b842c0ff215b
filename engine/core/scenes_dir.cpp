// SPDX-License-Identifier: MIT
// Implements the lookup of the folder of scenes, templates and animator definitions.
#include "engine/core/scenes_dir.h"

namespace o17 {
namespace {

std::string& scenesDirRef() {
    static std::string dir = "scenes";
    return dir;
}

}  // namespace

void setScenesDir(const std::string& dir) { scenesDirRef() = dir; }
const std::string& scenesDir() { return scenesDirRef(); }

}  // namespace o17
