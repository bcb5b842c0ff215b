#include "missions/register_types.h"

#include "platform/reflection.h"

namespace o17 {

void registerMissionsTypes() {
    [[maybe_unused]] Registry& r = Registry::get();
}

}  // namespace o17
