// SPDX-License-Identifier: MIT
// Implements the check that no screen draws its words and controls over each other.
#include "engine/ui_layout/screen_overlaps.h"

#include "engine/ui_layout/ui_layout.h"
#include "platform/ui.h"

#include <algorithm>

namespace o17 {
namespace {

/// Crossings thinner than this (pixels) are edges that touch.
constexpr float kTouching = 0.5f;

struct Item {
    std::string name;
    UiRect rect;
    const GameObject* object = nullptr;  ///< null for a GUI label
    size_t order = 0;                    ///< drawing order
};

/// The characters that show, each once however many bytes of UTF-8 it takes ("→" is one).
size_t shownCharacters(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](unsigned char c) {
        const bool continuation = (c & 0xC0) == 0x80;
        return c > ' ' && !continuation;
    }));
}

bool isPanel(const GameObject& go) {
    const Image* img = go.getComponent<Image>();
    return img && img->sprite != "none" && !go.getComponent<Button>() && !go.getComponent<TouchSized>();
}

bool isControl(const GameObject& go) { return go.getComponent<Button>() || go.getComponent<TouchSized>(); }

/// A control, a model's picture, or a label that is not a control's own caption (the control stands for it).
bool isItem(const GameObject& go) {
    if (isControl(go) || go.getComponent<ModelPicture>()) return true;
    const Text* text = go.getComponent<Text>();
    if (!text || shownCharacters(text->text) == 0) return false;
    for (const GameObject* o = go.parent(); o; o = o->parent())
        if (isControl(*o)) return false;
    return true;
}

// Built from the object upwards, each parent put in front: `Label` in `Panel` in `Canvas` gives
// "/Canvas/Panel/Label".
std::string pathOf(const GameObject& go) {
    std::string path;
    for (const GameObject* o = &go; o; o = o->parent()) path = "/" + o->name + path;
    return path;
}

// An object is not its own ancestor, and a null on either side (a GUI label) gives false.
bool isAncestor(const GameObject* maybe, const GameObject* of) {
    if (!maybe || !of) return false;
    for (const GameObject* o = of->parent(); o; o = o->parent())
        if (o == maybe) return true;
    return false;
}

// Rects that lie apart give a negative width or height, which fails the test like a thin one.
// Spans 0 to 100 and 99.7 to 200 share 0.3 pixels and only touch.
bool crossing(const UiRect& a, const UiRect& b, UiRect& overlap) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    overlap = {x0, y0, x1 - x0, y1 - y0};
    return overlap.w > kTouching && overlap.h > kTouching;
}

bool covers(const UiRect& outer, const UiRect& inner) {
    return outer.x <= inner.x + kTouching && outer.y <= inner.y + kTouching &&
           outer.x + outer.w + kTouching >= inner.x + inner.w && outer.y + outer.h + kTouching >= inner.y + inner.h;
}

/// The later item `b` stands on a panel, drawn after `a` and not holding it, that covers where the
/// two cross: `a` is behind that panel.
bool behindPanelOf(const Item& a, const Item& b, const UiRect& overlap, const std::vector<UiElement>& elements) {
    // A panel drawn before `a` cannot hide it, so the walk starts one past it.
    for (size_t i = a.order + 1; i < elements.size(); ++i) {
        const GameObject* panel = elements[i].object;
        if (!isPanel(*panel) || isAncestor(panel, a.object)) continue;
        if ((panel == b.object || isAncestor(panel, b.object)) && covers(elements[i].screen, overlap)) return true;
    }
    return false;
}

/// A GUI pass's rect (origin top left) as a layout rect (origin bottom left).
UiRect fromGui(const GuiRect& r) {
    return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height};
}

std::vector<Item> visibleItems(const std::vector<UiElement>& elements, const std::vector<GuiRect>& maps) {
    std::vector<Item> items;
    for (size_t i = 0; i < elements.size(); ++i) {
        const GameObject& go = *elements[i].object;
        if (go.alive() && isItem(go)) items.push_back({pathOf(go), elements[i].screen, &go, i});
    }
    if (UiLayout::get().modalUp()) return items;  // the GUI pass's labels and maps hide under a modal panel
    for (const GuiLabel& l : Gui::labels())
        if (shownCharacters(l.text) > 1) items.push_back({"label \"" + l.text + "\"", fromGui(l.rect), nullptr, elements.size()});
    for (const GuiRect& m : maps) items.push_back({"the minimap", fromGui(m), nullptr, elements.size()});
    return items;
}

/// Sticks out of the screen by more than an edge's width.
bool leavesScreen(const UiRect& r) {
    auto width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    return r.x < -kTouching || r.y < -kTouching || r.x + r.w > width + kTouching || r.y + r.h > height + kTouching;
}

}  // namespace

bool clearOfLayout(const GuiRect& rect) {
    const UiRect wanted = fromGui(rect);
    UiRect overlap;
    // Asked many times a frame (a marker looks for a clear place): no paths are made.
    for (const UiElement& e : UiLayout::get().elements())
        if (e.object->alive() && crossing(e.screen, wanted, overlap) && isItem(*e.object)) return false;
    return true;
}

std::vector<std::string> screenOverlaps(const std::vector<GuiRect>& maps) {
    const std::vector<UiElement>& elements = UiLayout::get().elements();
    std::vector<Item> items = visibleItems(elements, maps);
    std::vector<std::string> found;
    for (const Item& item : items)
        if (leavesScreen(item.rect)) found.push_back(item.name + " leaves the screen");
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item &a = items[i], &b = items[j];
            UiRect overlap;
            if (!crossing(a.rect, b.rect, overlap)) continue;
            if (isAncestor(a.object, b.object) || isAncestor(b.object, a.object)) continue;
            if (b.object && behindPanelOf(a, b, overlap, elements)) continue;
            found.push_back(b.name + " over " + a.name);
        }
    return found;
}

}  // namespace o17
