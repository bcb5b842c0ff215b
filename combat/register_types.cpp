/*
 * Fills the reflection registry with the combat behaviours, then hooks the combat code into the
 * first-person package. The text names are separate from the C++ names, so renaming a class leaves
 * its entry under the old text until the string is changed too. A new behaviour of this folder
 * needs an include and an entry here.
 */
#include "combat/register_types.h"

#include "combat/animspeed.h"
#include "combat/chasenew2.h"
#include "combat/chasenew3.h"
#include "combat/chasenew4.h"
#include "combat/damage_manager.h"
#include "combat/damage_manager1.h"
#include "combat/enemy.h"
#include "combat/enemy1.h"
#include "combat/enemy_gun.h"
#include "combat/enemy_gun1.h"
#include "combat/enemy_gun2.h"
#include "combat/enemy_left.h"
#include "combat/enemy_spawner.h"
#include "combat/hit_body.h"
#include "combat/hit_head.h"
#include "combat/hit_normal.h"
#include "combat/new_enemy_lef.h"
#include "combat/ponit.h"
#include "combat/score_manager.h"
#include "combat/score_script_new.h"
#include "combat/scorescript.h"
#include "combat/waypointsnew.h"
#include "combat/weapon_hit_rule.h"
#include "combat/wheel_mover.h"
#include "combat/zombies_manager.h"
#include "platform/reflection.h"
#include "platform/weapon_hit_rule.h"

namespace o17 {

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
    r.add<Ponit>("Ponit");
    r.add<animspeed>("animspeed");
    // A plain function pointer with no object behind it: the rule looks up its targets through the
    // static `instance` of classes such as `DamageManager` when a shot lands, so no component has
    // to exist yet.
    setWeaponHitRule(&applyWeaponHitRule);
}

}  // namespace o17
