#include "npc/register_types.h"

#include "platform/reflection.h"

namespace o17 {

void registerNpcTypes() {
    [[maybe_unused]] Registry& r = Registry::get();
}

}  // namespace o17
