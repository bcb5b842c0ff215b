#include "packages/fps/register_types.h"

#include "platform/reflection.h"

namespace o17 {

void registerFpsTypes() {
    [[maybe_unused]] Registry& r = Registry::get();
}

}  // namespace o17
