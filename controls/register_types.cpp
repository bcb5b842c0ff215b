#include "controls/register_types.h"

#include "platform/reflection.h"

namespace o17 {

void registerControlsTypes() {
    [[maybe_unused]] Registry& r = Registry::get();
}

}  // namespace o17
