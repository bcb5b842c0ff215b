// SPDX-License-Identifier: MIT
// The level selection screen: score and diamonds, the level buttons locked and opened from the
// stored progress, the chosen level, the way into the game (through the loading scene) and back
// to the menu, and the four weapon offers sold for score.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace o17 {

class LevelSelection : public Behaviour {
public:
    /// Not played on this screen.
    std::string BtnClickClip;
    /// Made at start; not played on this screen.
    Handle<AudioSource> srcBtnClick;
    /// Entry k is the button of level k+1; each has a child "lock" with an image.
    std::vector<Handle<Button>> levels;
    /// Lock picture of every locked level when `multipleLocks` is off.
    std::string lockSprite;
    /// Each locked level gets its own picture, and the sniper-track rules apply.
    bool multipleLocks = false;
    /// Lock picture per level, entry k for level k+1; a picture at entry 8 keeps level 9 open.
    std::vector<std::string> multipleLockSprite;
    Handle<Text> scores;
    int myscore = 0;
    Handle<Text> Diamondscores;
    int Diamondmyscore = 0;
    ObjectRef startmission;
    int mylevelselect = 0;
    ObjectRef panel1, panel2, panel3, panel4, panel5;
    ObjectRef Purchased1, Purchased2, Purchased3, Purchased4;
    ObjectRef purchase1, purchase2, purchase3, purchase4;
    ObjectRef gununlock1, gununlock2, gununlock3, gununlock4;
    /// The play button's caption: "PLAY LEVEL N" for the stored level.
    Handle<Text> playLabel;
    /// Tint of the chosen level's button (the others keep white).
    Vec4 chosenColor{2.2f, 2.0f, 0.9f, 1.0f};
    /// Says what a BUY lacked ("You need 300 more coins"); empty until then.
    Handle<Text> shopMessage;
    /// One mark per weapon page (offers 1 to 4, then the standard issue): shown on the page of the
    /// weapon that will be in hand at the next start.
    std::vector<ObjectRef> inHandMarks;

    void onStart() override;
    void onUpdate() override;

    void btnSelectLevel(int levelNum);
    void playbutton();
    void btn_back();
    /// Shows the activity indicator (large); the splash scene uses it too.
    static void startDialog();
    void gun1();
    void gun2();
    void gun3();
    void gun4();
    void gun5();
    void purchasebtn1();
    void purchasebtn2();
    void purchasebtn3();
    void purchasebtn4();

    static void bind(TypeBuilder<LevelSelection>& t);

private:
    Routine LoadLoading();
    Routine Backtomenu();
    /// `startDialog` for a button (bound under that name).
    void startDialogFromButton();

    void showProgress();
    void showChoice();
    void applyLevelLocks();
    void applySniperTrackKeys();
    void openLevel(int level);
    void lockLevel(int level);
    void openLevelsTenTo(int last);
    Button* levelButton(int level) const;

    void showWeaponPage(int page);
    void showOffersAsBought();
    void showOfferBought(int offer);
    void purchase(int offer);
    /// The mark of the weapon in hand at the next start: the one bought last, else the standard issue.
    void markWeaponInHand();
};

}  // namespace o17
