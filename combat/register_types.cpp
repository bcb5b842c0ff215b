// SPDX-License-Identifier: MIT
// Registers the combat room's types and installs its rules into the first-person package.
#include "combat/register_types.h"

#include "combat/animation_speed_hold.h"
#include "combat/board_popup_caption.h"
#include "combat/body_part_hit.h"
#include "combat/chasing_gunman.h"
#include "combat/damage_target.h"
#include "combat/enemy_character.h"
#include "combat/enemy_counter.h"
#include "combat/enemy_spawner.h"
#include "combat/gunman_gun.h"
#include "combat/hit_normal.h"
#include "combat/npc_head_shot_reward.h"
#include "combat/npc_kill_bookkeeping.h"
#include "combat/npc_score_keeper.h"
#include "combat/point_marker.h"
#include "combat/score_keeper.h"
#include "combat/return_fire.h"
#include "combat/score_manager.h"
#include "combat/target_escape.h"
#include "combat/vehicle_catch.h"
#include "combat/waypoint_route.h"
#include "combat/weapon_hit_rule.h"
#include "combat/wheel_mover.h"
#include "combat/zombies_manager.h"
#include "platform/fps_npc.h"
#include "platform/reflection.h"
#include "platform/weapon_hit_rule.h"

namespace o17 {

// Adds the combat behaviours to the shared `Registry`, then hooks combat's own rules into the
// first-person package. Each type goes in under a string spelled exactly like its class, so
// renaming a class means deciding what happens to its registered name as well. The last step,
// `installCombatRules`, hands over plain function pointers, through which the package can call
// back into combat.
void registerCombatTypes() {
    Registry& r = Registry::get();
    r.add<DamageManager>("DamageManager");
    r.add<DamageManager1>("DamageManager1");
    r.add<Hit_Body>("Hit_Body");
    r.add<Hit_Head>("Hit_Head");
    r.add<Hit_Normal>("Hit_Normal");
    r.add<EnemyLeft>("EnemyLeft");
    r.add<NewEnemyLef>("NewEnemyLef");
    r.add<scorescript>("scorescript");
    r.add<ScoreScriptNew>("ScoreScriptNew");
    r.add<ScoreManager>("ScoreManager");
    r.add<BoardPopupCaption>("BoardPopupCaption");
    r.add<Enemy>("Enemy");
    r.add<Enemy1>("Enemy1");
    r.add<enemyGun>("enemyGun");
    r.add<enemyGun1>("enemyGun1");
    r.add<enemyGun2>("enemyGun2");
    r.add<waypointsnew>("waypointsnew");
    r.add<chasenew2>("chasenew2");
    r.add<chasenew3>("chasenew3");
    r.add<chasenew4>("chasenew4");
    r.add<EnemySpawner>("EnemySpawner");
    r.add<ZombiesManager>("ZombiesManager");
    r.add<WheelMover>("WheelMover");
    r.add<VehicleCatch>("VehicleCatch");
    r.add<ReturnFire>("ReturnFire");
    r.add<TargetEscape>("TargetEscape");
    r.add<Ponit>("Ponit");
    r.add<animspeed>("animspeed");
    installCombatRules();
}

// The setters take addresses of functions, not objects, so nothing from a scene has to exist when
// this runs.
void installCombatRules() {
    // `applyWeaponHitRule` looks its targets up through their static `instance` handles at the
    // moment of a hit, which lets one installation serve whichever scene is current.
    setWeaponHitRule(&applyWeaponHitRule);
    // The start step and the per-frame step of the bookkeeping are handed over together in one
    // call.
    setNpcKillBookkeeping(&npc_kill_bookkeeping::onStart, &npc_kill_bookkeeping::everyFrame);
    setNpcHeadShotRule(&rewardNpcHeadShot);
}

}  // namespace o17
