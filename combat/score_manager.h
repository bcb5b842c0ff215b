// SPDX-License-Identifier: MIT
// The distance score board: points for each sniper kill that grow with the shot's distance, drawn as
// on-screen labels, with a three-second pop-up of the last shot.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <string>

namespace o17 {

class ScoreManager : public Behaviour {
public:
    std::string skin;  ///< the label skin to draw with ("" keeps the default one)
    int Score = 0;
    float BestDistance = 0.0f;
    float lastestDistance = 0.0f;
    float timeTemp = 0.0f;  ///< game time of the last kill
    bool showdistance = false;
    int scorePlus = 0;  ///< points of the last kill

    /// Adds `score` base points for a kill at `distance` metres, multiplied by the distance factors.
    void AddScore(int score, float distance);
    /// The two factors of a kill at `distance` metres: one for every full 10 m (plus one), and a
    /// bonus of 2, 5 or 10 beyond 500, 1000 or 1500 m.
    static int distanceFactor(float distance);
    static int rangeBonus(float distance);

    static void bind(TypeBuilder<ScoreManager>& t);

    void onStart() override;
    void onUpdate() override;
    void onGUI() override;

private:
    GuiStyle labelStyle_;  ///< style changes of the GUI pass stay in force, as on a skin's label style
};

}  // namespace o17
