// SPDX-License-Identifier: MIT
// Implements MeshRenderer (platform/render.h): a procedural mesh drawn in a colour.
#include "platform/render.h"

#include "engine/render/meshes.h"

#include <algorithm>

namespace o17 {
namespace {

// A mesh the renderer can draw: a procedural one, or one made in code before the scene names it.
bool knownMesh(const Value& v, std::string& err) {
    if (v.kind() != Value::Kind::String) return true;
    const std::string& name = v.asString();
    const auto& names = render::meshNames();
    if (render::isDefined(name) || std::find(names.begin(), names.end(), name) != names.end()) return true;
    err = "unknown mesh '" + name + "'";
    return false;
}

bool knownSurface(const Value& v, std::string& err) {
    if (v.kind() != Value::Kind::String) return true;
    static const std::vector<std::string> surfaces = {"", "hard", "flesh", "metal", "wood", "earth"};
    if (std::find(surfaces.begin(), surfaces.end(), v.asString()) != surfaces.end()) return true;
    err = "unknown surface '" + v.asString() + "' (known: hard, flesh, metal, wood, earth)";
    return false;
}

}  // namespace

void MeshRenderer::bind(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .check(knownMesh)
        .field("size", &MeshRenderer::size)
        .check(sizeRule())
        .field("center", &MeshRenderer::center)
        .field("color", &MeshRenderer::color)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("surface", &MeshRenderer::surface)
        .check(knownSurface);
}

}  // namespace o17
