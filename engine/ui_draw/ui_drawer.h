// SPDX-License-Identifier: MIT
// Draws the scene's UI with Dear ImGui: panels, images (fill amount for bars), text labels,
// buttons, the on-screen touch controls, the GUI pass's labels, the activity spinner, the menu
// focus, the settings and help panels and the ads panel, all where the layout put them.
#pragma once

#include "engine/ui_draw/ui_gl_backend.h"
#include "engine/ui_layout/ui_layout.h"
#include "platform/math.h"

#include <SDL2/SDL_events.h>
#include <imgui.h>

#include <cfloat>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;

namespace o17 {

struct UiElement;
class HudOverlay;
class ModelPicture;
class TouchControl;

class UiDrawer {
public:
    /// Sets up ImGui on the window's GL context (no layout file is ever written); false on failure.
    bool init(SDL_Window* window, void* glContext, float dpiScale);
    void shutdown();
    void processEvent(const SDL_Event& e);
    /// An ImGui panel has the pointer / the keyboard (the game does not get them).
    bool wantsPointer() const;
    bool wantsKeys() const;

    void beginFrame();
    /// When an opaque image covers the whole screen this frame (the 3D view cannot be seen), its
    /// top and bottom colours: the renderer paints them in place of the 3D view and the UI draws
    /// only what lies over it.
    static bool backdrop(Vec4& top, Vec4& bottom);
    /// While the sniper scope is up, the square round its lens in screen pixels (origin bottom
    /// left): the only part of the 3D view that shows, the scope's black surround hides the rest.
    static bool scopeLens(int& x, int& y, int& side);
    /// The scene's UI as laid out this frame.
    void drawScene();
    /// The debug view's lines and labels of this frame, seen through `viewProjection`.
    void drawDebug(const Mat4& viewProjection);
    /// The frame-time overlay (F3): one line of text each, top left.
    void drawOverlay(const std::vector<std::string>& lines);
    /// A notice of the window's own (a screenshot taken), centred at the top of the screen.
    void drawNotice(const std::string& text);
    /// Puts everything drawn this frame on the screen.
    void render();
    /// Draws a model picture for a rect of the given screen pixels and gives its texture (0: none).
    using PictureSource = std::function<unsigned(const ModelPicture&, int width, int height)>;
    void setPictureSource(PictureSource source) { pictures_ = std::move(source); }

    /// The font that draws scene text of `size` ImGui units sharply.
    ImFont& fontFor(float size) const;
    /// Screen pixels to ImGui units.
    float pixelsToImGui() const;
    /// The characters of `utf8` some font of the UI has no glyph for (drawn as a box), once each.
    std::u32string missingGlyphs(const std::string& utf8) const;

private:
    void drawElement(ImDrawList& list, const UiElement& e, float opacity, bool withImage = true);
    void drawImage(ImDrawList& list, const UiElement& e, const Vec4& tint, float opacity);
    void drawPicture(ImDrawList& list, const UiElement& e, const ModelPicture& picture, float opacity);
    void drawText(ImDrawList& list, const UiElement& e, float opacity);
    void drawTouchControl(ImDrawList& list, const UiElement& e);
    /// The device's own button for a hidden touch control, over its place.
    void drawPrompt(ImDrawList& list, const UiElement& e, const TouchControl& tc, float opacity);
    /// A controller player's button on a screen button that has one (A focused, B or Start back).
    void drawButtonPrompt(ImDrawList& list, const UiElement& e, float opacity);
    /// `english` on one line, centred in the box, at most `size`, smaller when it would not fit.
    void drawFittedLine(ImDrawList& list, const std::string& english, ImVec2 min, ImVec2 max, float size,
                        ImU32 colour) const;
    void drawControlsHelp(ImDrawList& list, ImVec2 min, ImVec2 max, float opacity);
    void drawHud(ImDrawList& list, const HudOverlay& hud, ImVec2 min, ImVec2 max, float opacity);
    void drawGuiLabels(ImDrawList& list);
    /// While the scope is up: whether a rect (screen pixels, origin bottom left) crosses its lens,
    /// and whether an element is a label there (a control keeps its place).
    bool crossesLens(const UiRect& r) const;
    bool overLens(const UiElement& e) const;
    void drawMinimaps(ImDrawList& list, float opacity);
    void drawSpinner();
    void drawFocus(ImDrawList& list);
    ImVec2 toImGui(float x, float y) const;

    /// ImGui 1.86 reads the pointer's place and buttons from SDL's state at the frame's start and
    /// keys as they stand then; a click or a key tap pressed and let go within one frame would be
    /// lost, a click that lands in the frame the pointer arrived from another widget is refused by
    /// the tabs (they take a click only on what was hovered in the frame before), and synthetic
    /// events (tests) would not move its pointer. So the pointer's moves and button changes are
    /// queued from the events and handed over in order, at most one change of a button a frame, a
    /// press only once the pointer has stood a frame where it goes down; a key's release that came
    /// in the frame of its press is handed over in the next.
    struct PointerStep {
        ImVec2 at;
        int button = -1;  ///< -1: a move
        bool down = false;
    };
    void trackPointer(const SDL_Event& e);
    void applyPointer();

    UiGlBackend backend_;
    bool ready_ = false;
    std::deque<PointerStep> pointerSteps_;
    ImVec2 pointerShown_{-FLT_MAX, -FLT_MAX};  ///< where ImGui saw the pointer last frame
    bool buttonDown_[3] = {false, false, false};
    std::vector<int> keysPressed_;        ///< scancodes pressed since the frame began
    std::vector<SDL_Event> deferredUps_;  ///< their releases, for the next frame
    ImFont* textFont_ = nullptr;
    ImFont* titleFont_ = nullptr;
    ImFont* widgetFont_ = nullptr;
    float dpiScale_ = 1.0f;
    UiRect lens_;  ///< the scope's lens this frame (screen pixels, origin bottom left); empty when none
    PictureSource pictures_;
};

}  // namespace o17
