// SPDX-License-Identifier: MIT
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

    /// Lays out the elements of the scene and syncs the objects' positions. `uiScale` multiplies
    /// the reference scale (the players' HUD scale option); `touchScale` sizes the touch controls
    /// about their centres. Only what changed since the last call is laid out again: the subtrees
    /// of the objects whose transforms, rects or active flags were written (everything after a
    /// change of the hierarchy, the screen or the scales); a static UI costs nothing.
    void update(float uiScale = 1.0f, float touchScale = 1.0f);
    /// The shown elements as last laid out, less any whose object or rect has gone since (their
    /// memory may be freed before the next layout).
    const std::vector<UiElement>& elements() const {
        dropGone();
        return elements_;
    }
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
    /// An object of a tree that holds UI, in draw order: one with a rect transform, or one between
    /// them that hands its parent's rect on to its children.
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  ///< null: passes the parent's rect on
        int parent = -1;                ///< index of the parent node; -1: the screen
        size_t end = 0;                 ///< one past the last node of its subtree
        int depth = 0;
        bool touch = false;
        bool modal = false;     ///< a `ModalPanel`: while shown, what hides under it is left out
        bool hideable = false;  ///< inside a `HiddenUnderModal` subtree
        UiRect placed;  ///< the rect its children are placed in
        UiRect drawn;   ///< where it shows (scaled), while active
    };
    /// The trees that hold a rect transform, from the hierarchy, in scene order.
    void rebuild();
    /// Adds `go` and the objects below it; false (and nothing added) when no rect transform is there.
    bool collect(GameObject& go, int parent, int depth, bool hideable);
    /// Lays out the nodes [begin, end), a subtree or all of them.
    void layoutNodes(size_t begin, size_t end);
    /// Lays out the subtrees of the objects written since the last update; false when none was.
    bool layoutChanged();
    void layoutNode(Node& n, const UiRect& parent);
    void syncPosition(GameObject& go, RectTransform& rt, const UiRect& parent, UiRect& placed);
    /// The active elements of the nodes, in draw order, less those hidden under a modal panel.
    void listElements();
    /// Drops the listed elements whose rect transform is gone, when the world changed its
    /// objects or components since they were listed.
    void dropGone() const;

    std::vector<Node> nodes_;
    std::unordered_map<const GameObject*, size_t> nodeOf_;
    std::vector<GameObject*> changed_;  ///< the objects written since the last update
    std::vector<size_t> dirty_;         ///< their nodes, this update
    uint64_t builtVersion_ = UINT64_MAX;
    int screenWidth_ = -1, screenHeight_ = -1;
    // The lists the queries read, kept clean of what went since the layout (hence mutable).
    mutable std::vector<UiElement> elements_;
    mutable std::vector<Handle<RectTransform>> listedRects_;  ///< by element
    mutable uint64_t listedVersion_ = 0;                      ///< the world's structure version they stand for
    std::unordered_map<uint32_t, Sync> synced_;  ///< by the rect transform's handle slot
    mutable std::unordered_map<const GameObject*, size_t> index_;
    float scale_ = 1.0f;
    float touchScale_ = 1.0f;
    bool modalUp_ = false;
    bool adUp_ = false;  ///< the ads panel was up at the last update
};

}  // namespace o17
