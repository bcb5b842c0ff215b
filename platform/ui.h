// SPDX-License-Identifier: MIT
// User interface as data: rect transforms, text labels, images, buttons and the immediate-mode
// labels of the GUI pass. Headless all of it exists and can be inspected and pressed; the window
// build draws it.
#pragma once

#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/reflection.h"

#include <functional>
#include <string>
#include <vector>

namespace o17 {

/// Where a UI element sits: anchored in its parent rect (or the screen), in pixels of a
/// 1280x720 reference screen that the window scales to its size.
class RectTransform : public Component {
    // Declared first so the read-only views below bind to them.
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};

public:
    /// Read like fields; written through the setters (and the reflection table), which tell the UI
    /// layout to lay the element out again.
    const Vec2& anchorMin = anchorMin_;
    const Vec2& anchorMax = anchorMax_;
    const Vec2& pivot = pivot_;
    const Vec2& anchoredPosition = anchoredPosition_;
    const Vec2& sizeDelta = sizeDelta_;
    void setAnchorMin(const Vec2& v) { write(anchorMin_, v); }
    void setAnchorMax(const Vec2& v) { write(anchorMax_, v); }
    void setPivot(const Vec2& v) { write(pivot_, v); }
    void setAnchoredPosition(const Vec2& v) { write(anchoredPosition_, v); }
    void setSizeDelta(const Vec2& v) { write(sizeDelta_, v); }

    static void bind(TypeBuilder<RectTransform>& t);

private:
    void write(Vec2& field, const Vec2& value);
    /// Tells the UI layout (after a write through the reflection table too).
    void changed();
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                       LowerCenter, LowerRight };

class Text : public Component {
public:
    std::string text;
    int fontSize = 24;
    int alignment = static_cast<int>(TextAlign::MiddleCenter);
    Vec4 color{1, 1, 1, 1};

    static void bind(TypeBuilder<Text>& t);
};

class Image : public Component {
public:
    std::string sprite;
    Vec4 color{1, 1, 1, 1};
    /// 0..1, how much of the image is drawn (the health bar).
    float fillAmount = 1.0f;

    static void bind(TypeBuilder<Image>& t);
};

/// A picture of a model in the element's rect (the weapon shop's weapons): the meshes under `model`
/// seen from its right side, turned by `yaw` about its up and tilted by `pitch`, filling the rect.
/// `model` is best an inactive object, so the 3D view leaves it out; the active flags under it
/// still count. The window draws it; headless it is data only.
class ModelPicture : public Component {
public:
    ObjectRef model;
    float yaw = 0.0f;    ///< degrees
    float pitch = 0.0f;  ///< degrees, positive looks down on the model

    static void bind(TypeBuilder<ModelPicture>& t);
};

class Button : public Component {
public:
    bool interactable = true;
    Event onClick;

    /// Clicks the button when it is interactable and its object active; returns whether it did.
    bool press();
    void pressOp();

    static void bind(TypeBuilder<Button>& t);
};

/// What the UI layout knows of an on-screen touch control (platform/touch_control.h): it takes the
/// pointer like a button, and the players' touch-control size scales it about its centre. Only the
/// touch controls derive from it; scenes never name it.
class TouchSized : public Component {};

/// The caption beside a label that shows a bare number ("KILLED 3"): the Text on its own object
/// shows `caption` while `label` shows something, and nothing while it is empty.
class Caption : public Behaviour {
public:
    Handle<Text> label;
    std::string caption;

    void onLateUpdate() override;

    static void bind(TypeBuilder<Caption>& t);
};

/// A panel that takes the whole of the player's attention (pause, settings, briefing, the end
/// panels, the revive offer): while one is up, and while an ad shows, whatever is marked
/// `HiddenUnderModal` (the game screen with its HUD and touch controls, the briefing button) and
/// the GUI pass's labels are neither drawn nor touched.
class ModalPanel : public Component {
public:
    static void bind(TypeBuilder<ModalPanel>&) {}
};

/// Hidden with its subtree while a modal panel is up.
class HiddenUnderModal : public Component {
public:
    static void bind(TypeBuilder<HiddenUnderModal>&) {}
};

/// The button that the Cancel input (Escape, a controller's Start, B in menus) presses while it is
/// the frontmost one shown and no ad is up: the pause button while playing, resume while paused,
/// the back button in menus. An end panel or the revive offer carries none, so Cancel does nothing
/// there.
class CancelKey : public Component {
public:
    static void bind(TypeBuilder<CancelKey>&) {}
};

/// Marks the button a keyboard or controller player finds chosen when a screen or panel comes up
/// with nothing chosen yet (an end panel's NEXT, the briefing's START, the main menu's PLAY): the
/// menu focus starts there instead of at the top left button (the main menu's QUIT).
class DefaultChoice : public Component {
public:
    static void bind(TypeBuilder<DefaultChoice>&) {}
};

/// A label style for the GUI pass.
struct GuiStyle {
    int fontSize = 14;
    int alignment = static_cast<int>(TextAlign::UpperLeft);
    Vec4 color{1, 1, 1, 1};
};

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;  ///< screen pixels, origin top left
};

struct GuiLabel {
    GuiRect rect;
    std::string text;
    GuiStyle style;
};

namespace Gui {
/// Draws a label in this frame's GUI pass (only valid inside onGUI).
void label(const GuiRect& rect, const std::string& text, const GuiStyle& style = {});
/// The labels drawn by the last GUI pass.
const std::vector<GuiLabel>& labels();
}  // namespace Gui

namespace Screen {
int width();
int height();
/// Set by the window (or tests); headless default 1280x720.
void setSize(int w, int h);
/// Whether `rect` (screen pixels, origin top left) crosses none of the labels and controls the
/// screen shows now, so a marker drawn in the GUI pass may stand there. The UI layout answers (see
/// `setClearTest`); with none installed every place is clear.
bool isClear(const GuiRect& rect);
/// Installed by the UI layout at start-up; empty: no layout, every place is clear.
void setClearTest(std::function<bool(const GuiRect&)> test);
}  // namespace Screen

}  // namespace o17
