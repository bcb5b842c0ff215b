// SPDX-License-Identifier: MIT
// Scene files: YAML under the scenes folder (docs/scene-format.md).
#pragma once

#include "engine/core/scenes_dir.h"
#include "engine/core/world.h"

#include <string>
#include <vector>

namespace o17 {

/// Builds the objects of one file (relative to the scenes folder) as staged objects; on an error
/// nothing is left behind and `error` reads "file:line: what".
bool buildSceneFromFile(const std::string& relativeFile, BuiltScene& out, std::string& error);
bool sceneExists(const std::string& name);
/// Makes the world load scenes by name from `<scenes>/<name>.yaml`.
void installSceneLoader();
/// Where parsed scene files are kept between runs ("" keeps none; default: the user's cache folder).
void setSceneCacheDirectory(const std::string& directory);
/// The scenes of the build in order (`build.yaml`); the first is the launch scene.
std::vector<std::string> buildSceneList(std::string& error);

}  // namespace o17
