// SPDX-License-Identifier: MIT
// Preferences: the eight core values, loaded fresh on every Instance() and saved together.
#include "common/preferences.h"

#include "common/stored_keys.h"
#include "engine/store/store_backend.h"
#include "platform/store.h"
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>

#include <iterator>

namespace o17 {
namespace {

// Ties each stored key to its default, getter and setter, so that the tests can loop over all the
// preferences through member pointers. Each test opens a store in its own folder, fills it through
// Store, takes a Preferences object and compares three views: the object's getters, the Store
// calls and the rows committed to the file. The rule behind most checks is that an object holds
// the values it loaded, while a setter writes the whole set back.
struct Property {
    const char* key;
    // What the getter returns when the key is missing or holds another type.
    int absent;
    int (Preferences::*get)() const;
    void (Preferences::*set)(int);
};

// In the order Load reads and Save writes them.
const Property kProperties[] = {
    {keys::kLevel, 1, &Preferences::Level, &Preferences::setLevel},
    {keys::kLevelUnlock, 1, &Preferences::LevelUnlock, &Preferences::setLevelUnlock},
    {keys::kScore, 0, &Preferences::Score, &Preferences::setScore},
    {keys::kRateUs, 1, &Preferences::RateUs, &Preferences::setRateUs},
    {keys::kControl, 1, &Preferences::Control, &Preferences::setControl},
    {keys::kSwordSelected, 1, &Preferences::SwordSelected, &Preferences::setSwordSelected},
    {keys::kSword1Unlock, 0, &Preferences::Sword1Unlock, &Preferences::setSword1Unlock},
    {keys::kSword2Unlock, 0, &Preferences::Sword2Unlock, &Preferences::setSword2Unlock},
};

// The test framework makes a new fixture object for every test, and with it a new folder, so
// stored values do not pass from one test to the next.
class PreferencesTest : public ::testing::Test {
protected:
    // A failed assertion here is fatal, so the test body does not run without an open store.
    void SetUp() override { ASSERT_TRUE(openStore(folder.file())); }
    test::StoreFolder folder;
};

TEST_F(PreferencesTest, AFreshInstallLoadsTheDefaultsAndTheFirstMenuStartWritesAllEight) {
    auto prefs = Preferences::Instance();
    for (const Property& p : kProperties) EXPECT_EQ(((*prefs).*p.get)(), p.absent) << p.key;
    EXPECT_FALSE(Store::hasKey(keys::kLevel));  // loading writes nothing

    // The main menu's first start raises the rate-us counter.
    prefs = Preferences::Instance();
    prefs->setRateUs(prefs->RateUs() + 1);

    test::CommittedView disk(folder.file());  // flushed, no frame end needed
    EXPECT_EQ(disk.rows(), 8);
    for (const Property& p : kProperties) {
        // Only the counter differs from its default: it loads as 1 and is raised to 2. The other
        // seven rows exist because one setter call writes them all.
        int expected = std::string(p.key) == keys::kRateUs ? 2 : p.absent;
        EXPECT_EQ(disk.value(p.key), std::to_string(expected)) << p.key;
        // The fallback of -1 is no expected value, so a missing key cannot pass for a stored one.
        EXPECT_EQ(Store::getInt(p.key, -1), expected) << p.key;
    }
}

TEST_F(PreferencesTest, LoadReadsEachKeyAsAnInt) {
    // Gives the keys the distinct values 101 to 108, none of them a default, so two swapped keys
    // or a key that was not read would show.
    for (size_t i = 0; i < std::size(kProperties); ++i) Store::setInt(kProperties[i].key, 101 + static_cast<int>(i));
    Store::setFloat(keys::kSword2Unlock, 3.0f);  // another type reads as absent

    auto prefs = Preferences::Instance();
    for (size_t i = 0; i < std::size(kProperties); ++i) {
        const Property& p = kProperties[i];
        int expected = std::string(p.key) == keys::kSword2Unlock ? p.absent : 101 + static_cast<int>(i);
        EXPECT_EQ(((*prefs).*p.get)(), expected) << p.key;
    }
}

TEST_F(PreferencesTest, EverySetterWritesAllEightKeysAndFlushes) {
    for (const Property& changed : kProperties) {
        SCOPED_TRACE(changed.key);
        Store::deleteAll();
        Store::setInt(keys::kScore, 350);
        Store::setInt(keys::kControl, 0);
        Store::flush();

        // Counted after the flush above, so the preparing writes are left out and the setter's
        // eight writes must add exactly one commit.
        const int commits = storeCommitCount();
        auto prefs = Preferences::Instance();
        ((*prefs).*changed.set)(42);
        EXPECT_EQ(((*prefs).*changed.get)(), 42);
        EXPECT_EQ(storeCommitCount(), commits + 1);

        test::CommittedView disk(folder.file());
        EXPECT_EQ(disk.rows(), 8);
        for (const Property& p : kProperties) {
            // The two prepared values differ from their defaults, 350 against 0 and 0 against 1,
            // which shows that a setter keeps what was stored instead of writing defaults over it.
            int before = std::string(p.key) == keys::kScore ? 350 : std::string(p.key) == keys::kControl ? 0 : p.absent;
            // Comparing addresses works because both loops refer to elements of the same array.
            // When the score is the changed one, its row must hold 42, not 350.
            int expected = &p == &changed ? 42 : before;
            EXPECT_EQ(disk.value(p.key), std::to_string(expected)) << p.key;
        }
    }
}

TEST_F(PreferencesTest, AScoreAddedByAKillSurvivesALaterSetter) {
    Store::setInt(keys::kLevel, 4);
    Store::setInt(keys::kScore, 100);
    auto early = Preferences::Instance();

    // A kill pays coins straight into the store.
    Store::setInt(keys::kScore, Store::getInt(keys::kScore) + 150);

    // The next-level step takes Instance within its handler and raises the level.
    auto prefs = Preferences::Instance();
    // Writes all eight keys, the score included, so the object must be loaded after the coins were
    // paid: it holds 100 + 150 = 250. The earlier object still holds 100, and a setter called on
    // it would put that back.
    prefs->setLevel(prefs->Level() + 1);
    EXPECT_EQ(Store::getInt(keys::kLevel), 5);
    EXPECT_EQ(Store::getInt(keys::kScore), 250);
    EXPECT_EQ(early->Score(), 100);  // an earlier object keeps what it loaded
}

TEST_F(PreferencesTest, InstanceHandsOutANewLoadedObjectOnEveryRead) {
    auto first = Preferences::Instance();
    Store::setInt(keys::kLevel, 6);
    auto second = Preferences::Instance();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Level(), 1);
    EXPECT_EQ(second->Level(), 6);

    // One expression reading Instance twice: the first object stays valid.
    Preferences::Instance()->setLevel(Preferences::Instance()->Level() + 1);
    EXPECT_EQ(Preferences::Instance()->Level(), 7);
}

TEST_F(PreferencesTest, ResetErasesEveryKeyOfTheStore) {
    Store::setInt(keys::kLevel, 9);
    Store::setInt(keys::kScore, 999);
    Store::setInt(keys::kDiamond, 3);
    Store::setInt(keys::kLevel10, 1);
    Store::setInt(keys::kLevel16, 1);
    Store::setInt(keys::k1pur, 2);
    Store::setInt(keys::kNotAccepted, 1);
    Store::setFloat(keys::layoutKey("Fire", 'X'), 120.5f);
    Store::setString(keys::customizedKey(11), keys::kCustomizedSet);
    // Puts the rows on disk before the reset, so the empty file at the end proves that they were
    // erased there and not merely never written.
    commitStoreFrame();

    auto prefs = Preferences::Instance();
    prefs->Reset();

    // The object that was reset goes back to the defaults as well, with no new Instance() needed.
    for (const Property& p : kProperties) EXPECT_EQ(((*prefs).*p.get)(), p.absent) << p.key;
    // The last two names are spelled out, which also pins the form of the built keys: "Fire" with
    // 'X' gives FireX, and 11 gives Customized11.
    for (const char* key : {keys::kLevel, keys::kDiamond, keys::kLevel10, keys::kLevel16, keys::k1pur,
                            keys::kNotAccepted, "FireX", "Customized11"})
        EXPECT_FALSE(Store::hasKey(key)) << key;
    test::CommittedView disk(folder.file());
    EXPECT_EQ(disk.rows(), 0);  // flushed at once
}

}  // namespace
}  // namespace o17
