// SPDX-License-Identifier: MIT
// Implements Model (platform/models.h): an object that builds one of the game's models below itself.
#include "platform/models.h"

#include "platform/log.h"

namespace o17 {

void Model::bind(TypeBuilder<Model>& t) { t.field("kind", &Model::kind).field("color", &Model::color); }

void Model::onCreate() {
    if (Models::buildParts(*gameObject(), kind, color)) return;
    std::string known;
    for (const std::string& k : Models::kinds()) known += (known.empty() ? "" : ", ") + k;
    Debug::error("Model on " + name() + ": unknown kind \"" + kind + "\" (known: " + known + ")");
}

}  // namespace o17
