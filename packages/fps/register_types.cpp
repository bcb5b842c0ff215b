#include "packages/fps/register_types.h"

#include "platform/reflection.h"
#include "platform/weapons.h"

namespace o17 {

void registerFpsTypes() {
    [[maybe_unused]] Registry& r = Registry::get();
    r.add<WeaponComponent>("WeaponComponent");
    r.add<Weapons>("Weapons");
}

}  // namespace o17
