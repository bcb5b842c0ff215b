// SPDX-License-Identifier: MIT
// The level selection screen: locks, the chosen level, weapon pages and the way on.
#include "flow/level_selection.h"

#include "ads/admanager.h"
#include "common/preferences.h"
#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "flow/weapon_shop.h"
#include "platform/device.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"


namespace o17 {

namespace {

// Lets the player pick an open level, buy weapons and go on to the loading scene or back to the
// menu. The start settles once which level buttons are open, in two passes: first the unlock count
// with its sniper exceptions, then the stored sniper keys, which can only open more. Each update
// reads the score, the diamonds, the chosen level and the shop's state again and repaints them, so
// selecting a level only has to store its number. Leaving goes through a routine that waits before
// it loads the scene.
constexpr float kToLoadingSeconds = 2.0f;
constexpr float kToMenuSeconds = 1.0f;
constexpr int kFirstSniperLevel = 9;
constexpr int kSecondSniperLevel = 10;
constexpr int kLastSniperLevel = 16;
/// The picture entry whose presence keeps the first sniper level open.
constexpr size_t kSniperPictureEntry = 8;

}  // namespace

void LevelSelection::onStart() {
    showProgress();
    // Replaces whatever source the scene had wired to this field.
    srcBtnClick = gameObject()->addComponent<AudioSource>();
    // The game scene can leave the time scale at 0, and both ways out of this screen wait before
    // they load.
    Time::setTimeScale(1.0f);
    // The locks come first: lockLevel would close again what the stored sniper keys open.
    applyLevelLocks();
    applySniperTrackKeys();
}

void LevelSelection::onUpdate() {
    showProgress();
    showChoice();
    showOffersAsBought();
    markWeaponInHand();
}

void LevelSelection::showProgress() {
    // purchase hands this copy to the shop and works out the missing coins from it.
    myscore = Store::getInt(keys::kScore, 0);
    Diamondmyscore = Store::getInt(keys::kDiamond, 0);
    if (Text* t = scores.get()) t->text = std::to_string(myscore);
    if (Text* t = Diamondscores.get()) t->text = std::to_string(Diamondmyscore);
}

/// The stored level is the one the play button starts: its button stands out and the play
/// button names it.
void LevelSelection::showChoice() {
    int chosen = Preferences::Instance()->Level();
    // The other buttons are painted back to plain, so an earlier choice loses its colour. A stored
    // level beyond the list marks no button, though the label still names it.
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level)
        if (Button* button = levelButton(level))
            if (Image* image = button->getComponent<Image>()) image->color = level == chosen ? chosenColor : Vec4(1);
    if (Text* t = playLabel.get()) t->text = "PLAY LEVEL " + std::to_string(chosen);
}

// ---------------------------------------------------------------- level locks

Button* LevelSelection::levelButton(int level) const {
    // Callers pass fixed numbers such as 16 even when the scene has fewer buttons; null tells them
    // to leave that level out.
    if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
    return levels[static_cast<size_t>(level - 1)].get();
}

void LevelSelection::openLevel(int level) {
    Button* button = levelButton(level);
    if (!button) return;
    button->interactable = true;
    // A button without a child named "lock" still becomes pressable. Nothing in this class shows a
    // hidden lock again.
    if (Transform* lock = button->transform().find("lock")) lock->gameObject()->setActive(false);
}

void LevelSelection::lockLevel(int level) {
    Button* button = levelButton(level);
    if (!button) return;
    // Done before the picture is looked up, so a button without a lock image is closed all the
    // same.
    button->interactable = false;
    Transform* lock = button->transform().find("lock");
    Image* image = lock ? lock->gameObject()->getComponent<Image>() : nullptr;
    if (!image) return;
    // Entry k is the picture of level k+1. When the list is too short the lock keeps the sprite it
    // has in the scene.
    size_t entry = static_cast<size_t>(level - 1);
    if (!multipleLocks)
        image->sprite = lockSprite;
    else if (entry < multipleLockSprite.size())
        image->sprite = multipleLockSprite[entry];
}

void LevelSelection::openLevelsTenTo(int last) {
    // Opens the track without gaps: 13 opens 10, 11, 12 and 13.
    for (int level = kSecondSniperLevel; level <= last; ++level) openLevel(level);
}

void LevelSelection::applyLevelLocks() {
    auto prefs = Preferences::Instance();
    int unlocked = prefs->LevelUnlock();
    int stored = prefs->Level();
    // The size is tested first, so a short list is never read past its end. Entry 8 is the picture
    // of level 9.
    bool sniperPicture =
        multipleLockSprite.size() > kSniperPictureEntry && !multipleLockSprite[kSniperPictureEntry].empty();
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
        if (level <= unlocked) {
            openLevel(level);
            continue;
        }
        lockLevel(level);
        // With a single lock picture the unlock count alone decides in this pass.
        if (!multipleLocks) continue;
        // The exceptions are applied again after every lock, because a later round can close what
        // an earlier one opened. With 3 levels unlocked and 12 stored, round 4 opens 10 to 12,
        // round 10 locks 10 and opens it again, and so on up to 12.
        if (sniperPicture) openLevel(kFirstSniperLevel);
        // Stored level 10 opens 9 as well as 10; stored level 12 opens 10 to 12 and leaves 9 to
        // the other rules.
        if (stored == kSecondSniperLevel) openLevel(kFirstSniperLevel);
        if (stored >= kSecondSniperLevel && stored <= kLastSniperLevel) openLevelsTenTo(stored);
    }
}

void LevelSelection::applySniperTrackKeys() {
    // This key also opens level 9, which the loop below does not touch.
    if (Store::getInt(keys::kLevel10, 0) == 1) {
        openLevel(kSecondSniperLevel);
        openLevel(kFirstSniperLevel);
    }
    // One key is enough for the levels before it: the key of 13 opens 10 to 13 even when those of
    // 11 and 12 are not set. GameManager::btn_Next writes these keys.
    for (int level = kSecondSniperLevel + 1; level <= kLastSniperLevel; ++level)
        if (Store::getInt(keys::sniperTrackKey(level), 0) == 1) openLevelsTenTo(level);
}

// ---------------------------------------------------------------- buttons

void LevelSelection::btnSelectLevel(int levelNum) {
    mylevelselect = levelNum;
    // This is the choice that counts: LevelManager builds the level from it, and showChoice marks
    // its button at the next update.
    Preferences::Instance()->setLevel(levelNum);
}

void LevelSelection::startDialog() { Device::startActivityIndicator(); }
// Bound under the name "startDialog", so a button in the scene starts the same indicator as the
// code does.
void LevelSelection::startDialogFromButton() { startDialog(); }

void LevelSelection::playbutton() {
    ad_requests::fullScreenVideo();
    // Started before the routine, so that the indicator covers the two seconds until the scene
    // loads.
    startDialog();
    startRoutine(LoadLoading(), "LoadLoading");
}

void LevelSelection::btn_back() {
    ad_requests::rewardedVideo();
    startDialog();
    startRoutine(Backtomenu(), "Backtomenu");
}

Routine LevelSelection::LoadLoading() {
    co_await wait(kToLoadingSeconds);
    SceneManager::load("LoadingScene");
}

Routine LevelSelection::Backtomenu() {
    co_await wait(kToMenuSeconds);
    SceneManager::load("MainMenu");
}

void LevelSelection::showWeaponPage(int page) {
    const ObjectRef* pages[] = {&panel1, &panel2, &panel3, &panel4, &panel5};
    // Pages count from 1. All five are switched on each call, so opening page 3 also closes
    // whichever page was open.
    for (int i = 0; i < 5; ++i) switchObject(*pages[i], i + 1 == page);
    // A message about missing coins belongs to an earlier try and must not follow the player to
    // another page.
    showText(shopMessage, "");
}

void LevelSelection::gun1() { showWeaponPage(1); }
void LevelSelection::gun2() { showWeaponPage(2); }
void LevelSelection::gun3() { showWeaponPage(3); }
void LevelSelection::gun4() { showWeaponPage(4); }
void LevelSelection::gun5() { showWeaponPage(5); }

// ---------------------------------------------------------------- weapon offers

void LevelSelection::showOfferBought(int offer) {
    const ObjectRef* bought[] = {&Purchased1, &Purchased2, &Purchased3, &Purchased4};
    const ObjectRef* buttons[] = {&purchase1, &purchase2, &purchase3, &purchase4};
    const ObjectRef* locked[] = {&gununlock1, &gununlock2, &gununlock3, &gununlock4};
    // `offer` has to be 1 to 4, since it indexes all three arrays; offer 3 uses entry 2.
    size_t i = static_cast<size_t>(offer - 1);
    switchObject(*buttons[i], false);
    switchObject(*bought[i], true);
    switchObject(*locked[i], false);
}

/// The offer bought last shows as bought, and so does every offer whose weapon is already owned:
/// an owned weapon is never offered for sale again.
void LevelSelection::showOffersAsBought() {
    // Runs in every update and works one way only: nothing here puts an offer back on sale.
    int last = weapon_shop::lastBought();
    for (const weapon_shop::Offer& offer : weapon_shop::kOffers)
        if (offer.number == last || weapon_shop::owned(offer)) showOfferBought(offer.number);
}

void LevelSelection::purchase(int offer) {
    const weapon_shop::Offer& o = weapon_shop::offer(offer);
    // The shop decides whether the sale goes through. A refusal for a weapon already owned leaves
    // the message as it was; any other refusal shows the shortfall.
    if (weapon_shop::buy(o, myscore)) {
        showOfferBought(offer);
        showText(shopMessage, "");
    } else if (!weapon_shop::owned(o)) {
        // With a price of 500 and a score of 320 the player reads that 180 more coins are needed.
        showText(shopMessage, "You need " + std::to_string(o.price - myscore) + " more coins");
    }
}

void LevelSelection::markWeaponInHand() {
    int last = weapon_shop::lastBought();
    // Offer 2 gives index 1. When nothing valid was bought last, the index is one past the last
    // offer, which matches no mark as long as there are no more marks than offers.
    size_t inHand = last >= 1 && last <= static_cast<int>(weapon_shop::kOffers.size())
                        ? static_cast<size_t>(last - 1)
                        : weapon_shop::kOffers.size();
    for (size_t i = 0; i < inHandMarks.size(); ++i) {
        GameObject* mark = inHandMarks[i].get();
        // Called in every update, so a mark already in the right state is left alone.
        if (mark && mark->activeSelf() != (i == inHand)) mark->setActive(i == inHand);
    }
}

void LevelSelection::purchasebtn1() { purchase(1); }
void LevelSelection::purchasebtn2() { purchase(2); }
void LevelSelection::purchasebtn3() { purchase(3); }
void LevelSelection::purchasebtn4() { purchase(4); }

void LevelSelection::bind(TypeBuilder<LevelSelection>& t) {
    t.field("BtnClickClip", &LevelSelection::BtnClickClip)
        .field("srcBtnClick", &LevelSelection::srcBtnClick)
        .field("levels", &LevelSelection::levels)
        .field("lockSprite", &LevelSelection::lockSprite)
        .field("multipleLocks", &LevelSelection::multipleLocks)
        .field("multipleLockSprite", &LevelSelection::multipleLockSprite)
        .field("scores", &LevelSelection::scores)
        .state("myscore", &LevelSelection::myscore)
        .field("Diamondscores", &LevelSelection::Diamondscores)
        .state("Diamondmyscore", &LevelSelection::Diamondmyscore)
        .field("startmission", &LevelSelection::startmission)
        .state("mylevelselect", &LevelSelection::mylevelselect)
        .field("panel1", &LevelSelection::panel1)
        .field("panel2", &LevelSelection::panel2)
        .field("panel3", &LevelSelection::panel3)
        .field("panel4", &LevelSelection::panel4)
        .field("panel5", &LevelSelection::panel5)
        .field("Purchased1", &LevelSelection::Purchased1)
        .field("Purchased2", &LevelSelection::Purchased2)
        .field("Purchased3", &LevelSelection::Purchased3)
        .field("Purchased4", &LevelSelection::Purchased4)
        .field("purchase1", &LevelSelection::purchase1)
        .field("purchase2", &LevelSelection::purchase2)
        .field("purchase3", &LevelSelection::purchase3)
        .field("purchase4", &LevelSelection::purchase4)
        .field("gununlock1", &LevelSelection::gununlock1)
        .field("gununlock2", &LevelSelection::gununlock2)
        .field("gununlock3", &LevelSelection::gununlock3)
        .field("gununlock4", &LevelSelection::gununlock4)
        .field("playLabel", &LevelSelection::playLabel)
        .field("chosenColor", &LevelSelection::chosenColor)
        .field("shopMessage", &LevelSelection::shopMessage)
        .field("inHandMarks", &LevelSelection::inHandMarks)
        .op("btnSelectLevel", &LevelSelection::btnSelectLevel)
        .op("playbutton", &LevelSelection::playbutton)
        .op("btn_back", &LevelSelection::btn_back)
        .op("startDialog", &LevelSelection::startDialogFromButton)
        .op("LoadLoading", &LevelSelection::LoadLoading)
        .op("Backtomenu", &LevelSelection::Backtomenu)
        .op("gun1", &LevelSelection::gun1)
        .op("gun2", &LevelSelection::gun2)
        .op("gun3", &LevelSelection::gun3)
        .op("gun4", &LevelSelection::gun4)
        .op("gun5", &LevelSelection::gun5)
        .op("purchasebtn1", &LevelSelection::purchasebtn1)
        .op("purchasebtn2", &LevelSelection::purchasebtn2)
        .op("purchasebtn3", &LevelSelection::purchasebtn3)
        .op("purchasebtn4", &LevelSelection::purchasebtn4);
}

}  // namespace o17
