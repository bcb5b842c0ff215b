#include "camera/register_types.h"

#include "platform/reflection.h"

namespace o17 {

void registerCameraTypes() {
    [[maybe_unused]] Registry& r = Registry::get();
}

}  // namespace o17
