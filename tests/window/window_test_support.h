// SPDX-License-Identifier: MIT
// Shared pieces of the window tests: an empty world with a fresh in-memory store and untouched
// devices, helpers that build UI objects, and behaviours that record pointer events and clicks.
#pragma once

#include "engine/core/input_state.h"
#include "engine/core/world.h"
#include "engine/input_devices/input_devices.h"
#include "engine/settings/key_bindings.h"
#include "engine/settings/player_options.h"
#include "engine/store/store_backend.h"
#include "engine/ui_layout/ui_layout.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/touch_control.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace o17::test {

/// Records the pointer hooks it gets and, like the layout editor's drag widgets, moves its own
/// object to the pointer on every drag.
class PointerProbe : public Behaviour {
public:
    std::vector<std::string> events;
    Vec2 lastPosition{0, 0};
    int clicks = 0;

    void Clicked() { ++clicks; }
    void onPointerDown(const PointerEvent& e) override { record("down", e); }
    void onDrag(const PointerEvent& e) override {
        record("drag", e);
        transform().setPosition({e.position.x, e.position.y, 0});
    }
    void onPointerUp(const PointerEvent& e) override { record("up", e); }

    static void bind(TypeBuilder<PointerProbe>& t) {
        t.field("clicks", &PointerProbe::clicks).op("Clicked", &PointerProbe::Clicked);
    }

private:
    void record(const char* what, const PointerEvent& e) {
        events.push_back(what);
        lastPosition = e.position;
    }
};

inline void registerWindowTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry::get().add<PointerProbe>("TestPointerProbe");
}

class WindowUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerWindowTestTypes();
        World::get().reset();
        openMemoryStore();
        PlayerOptions::reload();
        KeyBindings::get().resetToDefaults();
        KeyBindings::get().resetPadToDefaults();
        InputDevices::get().releaseAll();
        Input::reset();
        UiLayout::get().clear();
        Screen::setSize(1280, 720);
        Debug::clear();
    }
    void TearDown() override {
        InputDevices::get().releaseAll();
        Input::reset();
        UiLayout::get().clear();
        World::get().reset();
        Screen::setSize(1280, 720);
    }

    /// A UI object with a rect transform, under `parent` (null: a root, laid out on the screen).
    static GameObject* ui(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                          Vec2 size) {
        GameObject* go = createObject(name);
        if (parent) go->transform().setParent(&parent->transform(), false);
        auto* rt = go->addComponent<RectTransform>();
        rt->setAnchorMin(anchorMin);
        rt->setAnchorMax(anchorMax);
        rt->setAnchoredPosition(position);
        rt->setSizeDelta(size);
        return go;
    }
    /// A full-screen canvas.
    static GameObject* canvas() { return ui("Canvas", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }
    /// A centred 200x100 button at `position` whose click counts on `counter`.
    static GameObject* button(const std::string& name, GameObject* parent, Vec2 position, PointerProbe* counter) {
        GameObject* go = ui(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 100});
        go->addComponent<Image>();
        auto* b = go->addComponent<Button>();
        b->onClick.calls.push_back({Handle<Object>(counter), "Clicked", {}});
        return go;
    }
    static void layout() { UiLayout::get().update(); }
    /// The devices hand over what they hold and one frame latches it, as in the window.
    static void frame() {
        InputDevices::get().update(1.0f / 60.0f);
        World::get().frame(1.0f / 60.0f);
    }
};

}  // namespace o17::test
