// SPDX-License-Identifier: MIT
// The weapon set-up from purchases on weapons made by hand: every row of the offers, the log line,
// and weapon orders too short for the bought slots.
#include "flow/weapon_purchase_setup.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/store/store_backend.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace o17 {
namespace {

// Writes purchases into the store, lets a set of weapons enter the scene and checks which slots
// are owned and which weapon comes first. The set-up runs while weapons() is at work, so the store
// has to be filled before that call, and ownership can be read straight after it without running a
// frame. The store is kept in memory and opened anew for each test, so purchases do not carry
// over.
class WeaponPurchaseSetup : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        openMemoryStore();
        Debug::clear();
    }
    void TearDown() override {
        // The world is emptied before the store closes, so no object outlives the store it may
        // read.
        World::get().reset();
        closeStore();
    }
    /// Weapons with `slots` weapon objects, slot 0 owned and in hand; the set-up runs on create.
    Weapons* weapons(int slots) {
        GameObject* carrier = World::get().create("Sniper1", false);
        Weapons* w = carrier->addComponent<Weapons>();
        for (int i = 0; i < slots; ++i) {
            GameObject* gun = World::get().create("Gun" + std::to_string(i), false);
            World::get().setParent(*gun, carrier);
            gun->addComponent<WeaponComponent>()->owned = i == 0;
            w->weaponOrder.push_back(gun);
        }
        // The carrier and its guns were created outside the scene, so weaponOrder is complete by
        // the time their hooks run here.
        World::get().enterScene(*carrier);
        return w;
    }
    static std::vector<int> owned(const Weapons& w) {
        std::vector<int> out;
        // Slots come out in ascending order, which the exact comparisons in the tests depend on.
        for (int i = 0; i < static_cast<int>(w.weaponOrder.size()); ++i)
            if (w.isOwned(i)) out.push_back(i);
        return out;
    }
    static bool logged(const std::string& line) {
        return std::find(Debug::lines().begin(), Debug::lines().end(), line) != Debug::lines().end();
    }
};

TEST_F(WeaponPurchaseSetup, TheLastPurchaseIsOwnedAndInHand) {
    struct Row {
        int offer, slot;
        const char* flag;
    };
    // Offer numbers are not slot numbers: offer 1 stands for slot 4, while offers 2, 3 and 4 stand
    // for slots 2, 3 and 5.
    const Row rows[] = {
        {1, 4, keys::kChangegun}, {2, 2, keys::kChangegun1}, {3, 3, keys::kChangegun2}, {4, 5, keys::kChangegun3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offer);
        World::get().reset();
        // A purchase left from the previous row could add a slot, and the check allows only slot 0
        // and this row's.
        Store::deleteAll();
        Debug::clear();
        // The last purchase is a pair, the offer and its slot. No bought flag is set here, so the
        // slot has to become owned through this pair alone.
        Store::setInt(keys::kMyupdateweapon, row.offer);
        Store::setInt(keys::kWeapons, row.slot);
        Weapons* w = weapons(8);
        EXPECT_EQ(w->firstWeaponNumber, row.slot);
        EXPECT_EQ(owned(*w), (std::vector<int>{0, row.slot}));
        EXPECT_TRUE(logged("value: " + std::to_string(row.slot)));
    }
}

TEST_F(WeaponPurchaseSetup, NothingBoughtKeepsTheScenesWeapons) {
    Weapons* w = weapons(8);
    EXPECT_EQ(w->firstWeaponNumber, 0);
    EXPECT_EQ(owned(*w), std::vector<int>{0});
    EXPECT_TRUE(logged("value: 0"));
}

TEST_F(WeaponPurchaseSetup, EveryBoughtOfferIsOwnedWhateverWasBoughtLast) {
    // The three flags stand for slots 4, 3 and 5. kChangegun1 stays unset, which is why slot 2 is
    // missing from the expected list.
    Store::setInt(keys::kChangegun, 1);
    Store::setInt(keys::kChangegun2, 1);
    Store::setInt(keys::kChangegun3, 1);
    Store::setInt(keys::kMyupdateweapon, 3);
    Store::setInt(keys::kWeapons, 3);
    Weapons* w = weapons(8);
    EXPECT_EQ(w->firstWeaponNumber, 3);
    EXPECT_EQ(owned(*w), (std::vector<int>{0, 3, 4, 5}));
}

TEST_F(WeaponPurchaseSetup, AWeaponOrderWithoutTheBoughtSlotsIsLeftAsItIs) {
    Store::setInt(keys::kChangegun3, 1);
    Store::setInt(keys::kMyupdateweapon, 4);
    Store::setInt(keys::kWeapons, 5);
    // Three weapons fill slots 0 to 2, so slot 5 does not exist and neither the flag nor the last
    // purchase has anything to mark.
    Weapons* w = weapons(3);
    EXPECT_EQ(owned(*w), std::vector<int>{0});
    World::get().frame(1.0f / 60.0f);
    // The first weapon number points past the order; the weapon in hand is the first owned one.
    EXPECT_EQ(w->currentWeapon, 0);
}

}  // namespace
}  // namespace o17
