// SPDX-License-Identifier: MIT
// The page's view of the running game, for the browser test and a developer's console:
// Module.ccall('o17_status', 'string') gives one line of JSON. It only reads.
#ifdef __EMSCRIPTEN__
#include "app/harness/player_reads.h"
#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/settings/player_options.h"
#include "engine/ui_layout/ui_layout.h"
#include "missions/objective_marker.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/touch_control.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* o17_status() {
    using namespace o17;
    static std::string text;
    nlohmann::json status = {{"frame", Time::frameCount()}, {"scene", World::get().currentScene()}, {"timeScale", Time::timeScale()}, {"quality", PlayerOptions::current().quality},
                             {"coins", Store::getInt(keys::kScore)}, {"diamonds", Store::getInt(keys::kDiamond)}};
    if (FpsPlayer* p = app::player()) {
        Vec3 at = p->transform().position();
        Vec3 ahead = p->transform().forward();
        status["position"] = {at.x, at.y, at.z};
        status["forward"] = {ahead.x, ahead.y, ahead.z};
        // Where the view looks from and along (the scope's aim), for the browser test's sniper shot.
        Vec3 eye = p->viewOrigin();
        Vec3 along = p->viewForward();
        status["view"] = {eye.x, eye.y, eye.z, along.x, along.y, along.z};
    }
    // The current objective's object (a sniper level's target stands there), as the HUD points to it.
    if (const ObjectiveMarker* goal = ObjectiveMarker::currentObjective()) {
        Vec3 at = goal->transform().position();
        status["objective"] = {at.x, at.y, at.z};
    }
    if (WeaponBehaviour* w = app::weaponInHand()) status["rounds"] = w->bulletsLeft + w->ammo;
    // The touch controls shown, each [left, top, width, height] in screen pixels (origin top left).
    nlohmann::json controls = nlohmann::json::object();
    for (const UiElement& e : UiLayout::get().elements())
        if (e.object->activeInHierarchy() && e.object->getComponent<TouchControl>())
            controls[e.object->name] = {e.screen.x, Screen::height() - e.screen.y - e.screen.h, e.screen.w, e.screen.h};
    status["controls"] = controls;
    status["screen"] = {Screen::width(), Screen::height()};
    text = status.dump();
    return text.c_str();
}
#endif
