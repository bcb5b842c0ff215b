// SPDX-License-Identifier: MIT
// Implements the registration of the drawing component, sky and model types.
#include "engine/render/register.h"

#include "platform/models.h"
#include "platform/reflection.h"
#include "platform/render.h"

namespace o17 {

void registerRenderTypes() {
    Registry& r = Registry::get();
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Light>("Light");
    r.add<Model>("Model");
    r.add<Sky>("Sky");
}

}  // namespace o17
