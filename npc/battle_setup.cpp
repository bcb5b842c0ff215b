// SPDX-License-Identifier: MIT
// The battle field's set-up.
#include "npc/battle_setup.h"

#include "npc/ai.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace o17 {
namespace {
/// The most soldiers a battle scene may ask for.
constexpr int kMaxSoldiers = 16384;
}  // namespace

void BattleSetup::onStart() {
    if (requestedSoldiers < 0) return;
    soldiers = requestedSoldiers;
    // In the next frame: after every on-start of the scene (the level set-up, the briefing).
    invoke("Begin", 0.0f);
}

void BattleSetup::Begin() {
    // Without a field nothing is marked as begun, so a later call can still start the battle.
    if (begun || !field) return;
    begun = true;
    if (GameObject* all = levels.get())
        for (GameObject* level : all->children()) level->setActive(false);
    // After the levels, so the field ends up on even if it is one of their children.
    field->setActive(true);
    if (briefing) sendMessage(briefing.get(), "btnCloseBriefing");
    if (GameObject* p = playerObj.get(); p && spawnPoint) {
        p->transform().setPosition(spawnPoint->transform().position());
        p->transform().setRotation(spawnPoint->transform().rotation());
    }
    Transform* armies = field->transform().find("Armies");
    if (!soldierTemplate || !armies) return;
    // With 5 soldiers, i = 4 becomes index 2 of side 0: three stand there, two on side 1.
    for (int i = 0; i < soldiers; ++i) placeSoldier(*armies, i / 2, i % 2);
}

void BattleSetup::Drill(std::string name) {
    Begin();
    const GameObject* drill = findTemplate("Drill" + name);
    Transform* drills = field ? field->transform().find("Drills") : nullptr;
    if (!drill || !drills) {
        Debug::error("battle: no drill \"" + name + "\"");
        return;
    }
    instantiate(*drill, drills);
}

/// Soldier `index` of `side` (0: faction 1, facing +z; 1: faction 2, facing -z): its place in the
/// ranks, then the order to run to the middle of the enemy's front rank.
void BattleSetup::placeSoldier(Transform& parent, int index, int side) {
    float facing = side == 0 ? 1.0f : -1.0f;
    int rank = index / perRank;
    int file = index % perRank;
    // Centres a full rank on `center`: with 32 per rank and 3 m spacing, file 0 stands at x -46.5
    // and file 31 at +46.5.
    float x = (static_cast<float>(file) - 0.5f * static_cast<float>(perRank - 1)) * spacing;
    // Further ranks stand further back: with a 24 m gap, side 0 gets z -12, then -15, and side 1
    // gets 12, then 15.
    float z = -facing * (0.5f * lineGap + static_cast<float>(rank) * spacing);
    GameObject* soldier = instantiate(*soldierTemplate, center + Vec3(x, 0.0f, z),
                                      math::euler(0.0f, side == 0 ? 0.0f : 180.0f, 0.0f), &parent);
    soldier->name = side == 0 ? "Faction1" : "Faction2";
    if (side == 0) soldier->tag = "Untagged";  // the player's side is nobody's enemy count
    if (AI* ai = soldier->getComponent<AI>()) {
        ai->factionNum = side + 1;
        ai->GoToPosition(center + Vec3(x, 0.0f, facing * 0.5f * lineGap), true);
    }
    ++placed;
}

void BattleSetup::bind(TypeBuilder<BattleSetup>& t) {
    t.field("soldierTemplate", &BattleSetup::soldierTemplate)
        .field("soldiers", &BattleSetup::soldiers)
        .check(countRule(0, kMaxSoldiers))
        .field("center", &BattleSetup::center)
        .field("lineGap", &BattleSetup::lineGap)
        .field("spacing", &BattleSetup::spacing)
        .field("perRank", &BattleSetup::perRank)
        .field("levels", &BattleSetup::levels)
        .field("field", &BattleSetup::field)
        .field("spawnPoint", &BattleSetup::spawnPoint)
        .field("playerObj", &BattleSetup::playerObj)
        .field("briefing", &BattleSetup::briefing)
        .state("begun", &BattleSetup::begun)
        .state("placed", &BattleSetup::placed)
        .op("Begin", &BattleSetup::Begin)
        .op("Drill", &BattleSetup::Drill);
}

}  // namespace o17
