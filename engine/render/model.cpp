/*
 * Builds the parts for a declared kind under the component's own object on creation, and logs an
 * error naming the known kinds otherwise.
 */
#include "platform/log.h"
#include "platform/models.h"

namespace o17 {

void Model::bind(TypeBuilder<Model>& t) { t.field("kind", &Model::kind).field("color", &Model::color); }

void Model::onCreate() {
    if (Models::buildParts(*gameObject(), kind, color)) return;
    std::string known;
    for (const std::string& k : Models::kinds()) known += (known.empty() ? "" : ", ") + k;
    Debug::error("Model on " + name() + ": unknown kind \"" + kind + "\" (known: " + known + ")");
}

}  // namespace o17
