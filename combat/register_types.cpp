#include "combat/register_types.h"

#include "combat/damage_manager.h"
#include "combat/damage_manager1.h"
#include "combat/enemy_left.h"
#include "combat/hit_body.h"
#include "combat/hit_head.h"
#include "combat/hit_normal.h"
#include "combat/new_enemy_lef.h"
#include "combat/score_manager.h"
#include "combat/score_script_new.h"
#include "combat/scorescript.h"
#include "combat/weapon_hit_rule.h"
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
    setWeaponHitRule(&applyWeaponHitRule);
}

}  // namespace o17
