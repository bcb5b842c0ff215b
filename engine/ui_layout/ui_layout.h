// Where every UI element of the scene stands on the screen this frame. Rect transforms are laid
// out in a 1280x720 reference space scaled to the screen; the scene object's world position is
// kept equal to the element's pivot in screen pixels (origin bottom left), both ways: code that
// moves a UI object moves the element, and layout moves the object when the screen changes.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace o17 {

/// A rectangle in screen pixels, origin bottom left (the pointer's space).
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    /// The same rect scaled by `k` about its centre.
    UiRect scaledAboutCenter(float k) const;
};

/// One laid-out element, in draw order (parents before children, siblings in scene order).
struct UiElement {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    UiRect screen;
    int depth = 0;  ///< nesting below the root canvas
    bool hiddenUnderModal = false;  ///< inside a `HiddenUnderModal` subtree
};

class UiLayout {
public:
    static UiLayout& get();

    /// Reference-to-screen factor for a screen of `w` x `h` pixels (the smaller of the two ratios,
    /// so a reference layout always fits).
    static float referenceScale(int w, int h);
    /// The rect of `rt` inside `parent` (pixels) at reference scale `scale`.
    static UiRect place(const RectTransform& rt, const UiRect& parent, float scale);

    /// Lays out every element of the scene and syncs the objects' positions. `uiScale` multiplies
    /// the reference scale (the players' HUD scale option); `touchScale` sizes the touch controls
    /// about their centres.
    void update(float uiScale = 1.0f, float touchScale = 1.0f);
    const std::vector<UiElement>& elements() const { return elements_; }
    /// The element of `go` in the last layout, or null.
    const UiElement* find(const GameObject* go) const;
    /// The topmost element under `p` that takes pointer events (a button, a touch control, or an
    /// image of any sprite but "none"), or null.
    const UiElement* hitTest(Vec2 p) const;
    float scale() const { return scale_; }
    /// A modal panel or an ad is up: what hides under it is left out of `elements`.
    bool modalUp() const { return modalUp_; }
    /// Presses the frontmost shown button marked `CancelKey` (none while an ad is up); false when
    /// there was none.
    bool pressCancelKey() const;
    /// Forgets every element (scene change, tests).
    void clear();

private:
    struct Sync {
        Vec3 local{0};
        uint32_t generation = 0;
    };
    void layoutTree(GameObject& go, const UiRect& parent, int depth, bool hideable);
    void hideUnderModal();
    void syncPosition(GameObject& go, RectTransform& rt, const UiRect& parent, UiRect& placed);

    std::vector<UiElement> elements_;
    std::unordered_map<uint32_t, Sync> synced_;  ///< by the rect transform's handle slot
    std::unordered_map<const GameObject*, size_t> index_;
    float scale_ = 1.0f;
    float touchScale_ = 1.0f;
    bool modalUp_ = false;
};

}  // namespace o17
