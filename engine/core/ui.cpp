// SPDX-License-Identifier: MIT
// Implements the UI elements of platform/ui.h: rect transforms, texts, images, buttons and the GUI pass.
#include "platform/ui.h"

#include "engine/core/layout_watch.h"
#include "engine/core/ui_state.h"
#include "platform/log.h"

namespace o17 {

// Binds the fields of the UI elements for reflection, reports rect changes to the layout, and runs
// button presses and the GUI pass. Rect edits made through reflection or through write() both end
// in changed(), which notes the object with LayoutWatch. Labels are gathered between guiBeginPass
// and guiEndPass and become readable when the pass ends. The pass, the screen size and the clear
// test share one static GuiState.
void RectTransform::bind(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin_)
        .afterWrite(&RectTransform::changed)
        .field("anchorMax", &RectTransform::anchorMax_)
        .afterWrite(&RectTransform::changed)
        .field("pivot", &RectTransform::pivot_)
        .afterWrite(&RectTransform::changed)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .afterWrite(&RectTransform::changed)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .afterWrite(&RectTransform::changed);
}

void RectTransform::write(Vec2& field, const Vec2& value) {
    // Writing the same value again is not a change, so it causes no layout note.
    if (field == value) return;
    field = value;
    changed();
}

void RectTransform::changed() {
    // A rect without an object has nothing to note.
    if (GameObject* go = gameObject()) LayoutWatch::note(*go);
}

void Text::bind(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .check(aboveZero())
        .field("alignment", &Text::alignment)
        .field("color", &Text::color);
}

void Image::bind(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite).field("color", &Image::color).field("fillAmount", &Image::fillAmount);
}

void ModelPicture::bind(TypeBuilder<ModelPicture>& t) {
    t.field("model", &ModelPicture::model).field("yaw", &ModelPicture::yaw).field("pitch", &ModelPicture::pitch);
}

void Button::bind(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("onClick", &Button::onClick).op("press", &Button::pressOp);
}

namespace {
std::function<void(const Button&)>& pressObserver() {
    static std::function<void(const Button&)> observer;
    return observer;
}
}  // namespace

void setButtonPressObserver(std::function<void(const Button&)> observer) { pressObserver() = std::move(observer); }

// Refuses, with false, when the button is dead, not interactable or inactive in the hierarchy. The
// observer runs before onClick because the calls may alter or destroy what it wants to look at.
bool Button::press() {
    if (!alive() || !interactable || !gameObject()->activeInHierarchy()) return false;
    if (pressObserver()) pressObserver()(*this);
    onClick.invoke();
    return true;
}

// Gives the "press" operation a form without a result; a refused press passes silently.
void Button::pressOp() { press(); }

namespace {
struct GuiState {
    std::vector<GuiLabel> building, last;
    bool inPass = false;
    int width = 1280, height = 720;
    std::function<bool(const GuiRect&)> clearTest;
};
GuiState& gui() {
    static GuiState s;
    return s;
}
}  // namespace

void guiBeginPass() {
    gui().building.clear();
    gui().inPass = true;
}

void guiEndPass() {
    gui().inPass = false;
    // Swapping publishes the finished labels and keeps the old buffer for reuse. Until this point
    // labels() still shows the previous pass, so readers do not see a half-built list.
    gui().last.swap(gui().building);
}

namespace Gui {
void label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    if (!gui().inPass) {
        Debug::error("Gui::label outside the GUI pass: " + text);
        return;
    }
    gui().building.push_back({rect, text, style});
}
const std::vector<GuiLabel>& labels() { return gui().last; }
}  // namespace Gui

namespace Screen {
int width() { return gui().width; }
int height() { return gui().height; }
void setSize(int w, int h) {
    // Sizes below 1 become 1, so setSize(800, 0) gives 800 by 1 and dividing by either side stays
    // defined.
    gui().width = w > 0 ? w : 1;
    gui().height = h > 0 ? h : 1;
}
// Without a test installed, every rect counts as clear.
bool isClear(const GuiRect& rect) { return !gui().clearTest || gui().clearTest(rect); }
void setClearTest(std::function<bool(const GuiRect&)> test) { gui().clearTest = std::move(test); }
}  // namespace Screen

}  // namespace o17
