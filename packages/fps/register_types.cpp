// SPDX-License-Identifier: MIT
// Implements the registration of the first-person kit's types.
#include "packages/fps/register_types.h"

#include "platform/fps_npc.h"
#include "platform/fps_package.h"
#include "platform/minimap.h"
#include "platform/reflection.h"

namespace o17 {

// Adds the kit's behaviour classes to the registry that Registry::get() returns, one call per
// class. Each class is paired with a string equal to its C++ name. The compiler does not tie the
// two together, so renaming a class means editing its string here as well if they are to stay
// equal. A new class needs its own line, since nothing here finds classes by itself.
void registerFpsTypes() {
    Registry& r = Registry::get();
    r.add<FpsPlayer>("FpsPlayer");
    r.add<PlayerInput>("PlayerInput");
    r.add<FpsWalker>("FpsWalker");
    r.add<LookController>("LookController");
    r.add<SightsController>("SightsController");
    r.add<GunSway>("GunSway");
    r.add<CameraAnimOffsets>("CameraAnimOffsets");
    r.add<WorldRecenter>("WorldRecenter");
    r.add<PlayerCharacter>("PlayerCharacter");
    r.add<HeldRifle>("HeldRifle");
    r.add<PlayerHud>("PlayerHud");
    r.add<WeaponComponent>("WeaponComponent");
    r.add<Weapons>("Weapons");
    r.add<WeaponBehaviour>("WeaponBehaviour");
    r.add<GrenadeProjectile>("GrenadeProjectile");
    r.add<WeaponPickup>("WeaponPickup");
    r.add<NpcBrain>("NpcBrain");
    r.add<NpcHealth>("NpcHealth");
    r.add<NpcHitLocation>("NpcHitLocation");
    r.add<NpcAttack>("NpcAttack");
    r.add<NpcRegistry>("NpcRegistry");
    r.add<NpcSpawner>("NpcSpawner");
    r.add<NpcMoveTrigger>("NpcMoveTrigger");
    r.add<WaypointGroup>("WaypointGroup");
    r.add<MinimapMarker>("MinimapMarker");
    r.add<Minimap>("Minimap");
}

}  // namespace o17
