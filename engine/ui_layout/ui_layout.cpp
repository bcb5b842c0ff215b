// SPDX-License-Identifier: MIT
// Implements the UI layout: where every UI element of the scene stands on the screen this frame.
#include "engine/ui_layout/ui_layout.h"

#include "engine/core/layout_watch.h"
#include "engine/core/world.h"
#include "platform/ads_service.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace o17 {
namespace {

// Turns the scene's rect transforms into pixel rectangles and answers queries about them. `update`
// rebuilds the flat node list when the world's structure version changed, lays out all nodes or
// just the written subtrees, then relists the shown elements if something was laid out or the ad
// panel came or went. Nodes stand in preorder, so a parent's rect is ready before its children
// need it. `find`, `hitTest` and `pressCancelKey` read that list after `dropGone` has removed
// entries whose rect transform is gone.
constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 720.0f;
/// Below this a local position counts as unchanged (pixels).
constexpr float kMovedEpsilon = 1e-3f;

bool moved(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) > kMovedEpsilon || std::fabs(a.y - b.y) > kMovedEpsilon ||
           std::fabs(a.z - b.z) > kMovedEpsilon;
}

/// Buttons, touch controls and images that show something; an image of sprite "none" draws
/// nothing (a panel's invisible frame) and lets the pointer through to what lies behind.
bool takesPointer(const GameObject& go) {
    if (go.getComponent<Button>() || go.getComponent<TouchSized>()) return true;
    const Image* img = go.getComponent<Image>();
    return img && img->sprite != "none";
}

Vec2 pivotPoint(const UiRect& r, const RectTransform& rt) { return {r.x + r.w * rt.pivot.x, r.y + r.h * rt.pivot.y}; }

}  // namespace

UiRect UiRect::scaledAboutCenter(float k) const {
    // Half the new size is taken off the centre on each axis: x 0, w 10 and k 2 give centre 5, so
    // x becomes -5 and w 20.
    Vec2 c = center();
    return {c.x - w * k * 0.5f, c.y - h * k * 0.5f, w * k, h * k};
}

UiLayout& UiLayout::get() {
    static UiLayout layout;
    return layout;
}

float UiLayout::referenceScale(int w, int h) {
    // A 2560x1080 screen gives min(2.0, 1.5) = 1.5. Raising sizes to at least 1 keeps the factor
    // above zero, which `syncPosition` needs because it divides by the scale.
    return std::min(static_cast<float>(std::max(w, 1)) / kReferenceWidth,
                    static_cast<float>(std::max(h, 1)) / kReferenceHeight);
}

UiRect UiLayout::place(const RectTransform& rt, const UiRect& parent, float scale) {
    // Anchors are fractions of the parent, while `sizeDelta` and `anchoredPosition` are reference
    // units. With a parent 1280 wide at x 0, anchors 0 to 1, `sizeDelta.x` -40, pivot 0.5 and
    // scale 1, the width is 1240, the pivot lands at 640 and x is 20. A size that would be
    // negative becomes 0.
    float minX = parent.x + parent.w * rt.anchorMin.x, maxX = parent.x + parent.w * rt.anchorMax.x;
    float minY = parent.y + parent.h * rt.anchorMin.y, maxY = parent.y + parent.h * rt.anchorMax.y;
    float w = std::max(0.0f, (maxX - minX) + rt.sizeDelta.x * scale);
    float h = std::max(0.0f, (maxY - minY) + rt.sizeDelta.y * scale);
    float pivotX = minX + (maxX - minX) * rt.pivot.x + rt.anchoredPosition.x * scale;
    float pivotY = minY + (maxY - minY) * rt.pivot.y + rt.anchoredPosition.y * scale;
    return {pivotX - w * rt.pivot.x, pivotY - h * rt.pivot.y, w, h};
}

void UiLayout::clear() {
    elements_.clear();
    listedRects_.clear();
    index_.clear();
    synced_.clear();
    nodes_.clear();
    nodeOf_.clear();
    builtVersion_ = UINT64_MAX;
}

void UiLayout::update(float uiScale, float touchScale) {
    const float scale = referenceScale(Screen::width(), Screen::height()) * std::max(0.05f, uiScale);
    const float touch = std::max(0.05f, touchScale);
    // Compared before the members are overwritten just below; the other way round, a new scale or
    // screen size would go unnoticed.
    bool everything = scale != scale_ || touch != touchScale_ || Screen::width() != screenWidth_ ||
                      Screen::height() != screenHeight_;
    scale_ = scale;
    touchScale_ = touch;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    LayoutWatch::take(changed_);
    if (builtVersion_ != World::get().structureVersion()) {
        rebuild();
        everything = true;
    }
    bool any = everything;
    if (everything) layoutNodes(0, nodes_.size());
    else any = layoutChanged();
    // What the layout wrote itself (the positions it synced, the offsets that follow code) is what
    // it has just laid out.
    LayoutWatch::forget();
    // An ad hides the hideable elements without moving a rect, so its coming or going needs a new
    // list even when nothing was laid out.
    const bool adUp = AdsService::panel().visible;
    if (any || adUp != adUp_) listElements();
    adUp_ = adUp;
}

void UiLayout::layoutNodes(size_t begin, size_t end) {
    const UiRect screen{0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    for (size_t i = begin; i < end; ++i) {
        Node& n = nodes_[i];
        // For a partial range the first node's parent lies outside it, and its `placed` from an
        // earlier layout is still valid.
        layoutNode(n, n.parent < 0 ? screen : nodes_[static_cast<size_t>(n.parent)].placed);
    }
}

bool UiLayout::layoutChanged() {
    dirty_.clear();
    for (GameObject* go : changed_)
        if (auto it = nodeOf_.find(go); it != nodeOf_.end()) dirty_.push_back(it->second);
    // Nodes are in draw order, a subtree right after its root: each subtree once, parents first.
    std::sort(dirty_.begin(), dirty_.end());
    // `done` is the end of the last subtree laid out. With dirty nodes 3 (end 7), 5 and 9, node 3
    // covers 3 to 6, 5 is skipped and 9 is laid out; repeated indices are skipped the same way.
    size_t done = 0;
    for (size_t i : dirty_) {
        if (i < done) continue;
        done = nodes_[i].end;
        layoutNodes(i, done);
    }
    return !dirty_.empty();
}

bool UiLayout::pressCancelKey() const {
    if (AdsService::panel().visible) return false;
    dropGone();
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->object->alive() || !it->object->getComponent<CancelKey>()) continue;
        // A marked button that is not interactable is passed over, and the search goes on to the
        // elements behind it.
        Button* button = it->object->getComponent<Button>();
        if (button && button->interactable) return button->press();
    }
    return false;
}

void UiLayout::rebuild() {
    nodes_.clear();
    std::unordered_set<const GameObject*> holdingUi;
    // The set only tells which roots hold UI. The nodes are collected by walking `roots()`, since
    // the set has no order and draw order must follow the scene.
    for (Component* c : World::get().componentsOf(typeOf(typeid(RectTransform))))
        if (c->alive()) holdingUi.insert(c->transform().root()->gameObject());
    if (!holdingUi.empty())
        for (GameObject* root : World::get().roots())
            if (root->alive() && holdingUi.count(root)) collect(*root, -1, 0, false);
    nodeOf_.clear();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        nodeOf_[nodes_[i].object] = i;
        LayoutWatch::watch(*nodes_[i].object);
    }
    builtVersion_ = World::get().structureVersion();
}

bool UiLayout::collect(GameObject& go, int parent, int depth, bool hideable) {
    // Inactive objects are kept too, so a panel that opens later already stands in place and
    // whatever its behaviours do to its objects on opening is kept.
    if (!go.alive()) return false;
    // The node is kept by index, not by reference, because the recursive calls push to `nodes_`
    // and may reallocate it.
    const size_t at = nodes_.size();
    Node n;
    n.object = &go;
    n.rect = go.getComponent<RectTransform>();
    n.parent = parent;
    n.depth = depth;
    n.touch = n.rect && go.getComponent<TouchSized>();
    n.modal = n.rect && go.getComponent<ModalPanel>();
    n.hideable = hideable || go.getComponent<HiddenUnderModal>() != nullptr;
    nodes_.push_back(n);
    const int childDepth = n.rect ? depth + 1 : depth;
    bool holds = n.rect != nullptr;
    // The recursive call stands left of `||` so that it runs for every child; with `holds` first,
    // the siblings after the first hit would be skipped.
    for (size_t i = 0; i < go.children().size(); ++i)
        holds = collect(*go.children()[i], static_cast<int>(at), childDepth, nodes_[at].hideable) || holds;
    nodes_[at].end = nodes_.size();
    // Children without a rect transform have already removed themselves, so this takes away just
    // the node itself and the indices before it stay valid.
    if (!holds) nodes_.resize(at);
    return holds;
}

void UiLayout::layoutNode(Node& n, const UiRect& parent) {
    if (!n.rect) {
        n.placed = parent;
        return;
    }
    GameObject& go = *n.object;
    // Runs before the active check, so inactive elements are placed too; only their `drawn` rect
    // is left as it was.
    syncPosition(go, *n.rect, parent, n.placed);
    if (!go.activeInHierarchy()) return;
    Vec3 s = go.transform().lossyScale();
    Vec2 pivot = pivotPoint(n.placed, *n.rect);
    // The object's scale grows the rect about its pivot, and the absolute value keeps a mirrored
    // object's size positive. Only `drawn` changes: children are placed in the unscaled `placed`.
    n.drawn.w = n.placed.w * std::fabs(s.x);
    n.drawn.h = n.placed.h * std::fabs(s.y);
    n.drawn.x = pivot.x - n.drawn.w * n.rect->pivot.x;
    n.drawn.y = pivot.y - n.drawn.h * n.rect->pivot.y;
    if (n.touch) n.drawn = n.drawn.scaledAboutCenter(touchScale_);
}

void UiLayout::listElements() {
    elements_.clear();
    listedRects_.clear();
    index_.clear();
    modalUp_ = AdsService::panel().visible;
    // A pass of its own, because a hideable element may come before the modal panel in draw order.
    for (const Node& n : nodes_)
        if (n.rect && n.modal && n.object->activeInHierarchy()) modalUp_ = true;
    for (const Node& n : nodes_) {
        if (!n.rect || !n.object->activeInHierarchy() || (modalUp_ && n.hideable)) continue;
        index_[n.object] = elements_.size();
        elements_.push_back({n.object, n.rect, n.drawn, n.depth, n.hideable});
        listedRects_.push_back(n.rect);
    }
    listedVersion_ = World::get().structureVersion();
}

void UiLayout::dropGone() const {
    if (listedVersion_ == World::get().structureVersion()) return;
    listedVersion_ = World::get().structureVersion();
    // Compacts both lists in place, keeping draw order. The index is rebuilt because the elements
    // after a dropped one move down; this also makes element pointers handed out earlier
    // unreliable.
    size_t kept = 0;
    index_.clear();
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (!listedRects_[i]) continue;
        elements_[kept] = elements_[i];
        listedRects_[kept] = listedRects_[i];
        index_[elements_[kept].object] = kept;
        ++kept;
    }
    elements_.resize(kept);
    listedRects_.resize(kept);
}

void UiLayout::syncPosition(GameObject& go, RectTransform& rt, const UiRect& parent, UiRect& placed) {
    placed = place(rt, parent, scale_);
    Transform& t = go.transform();
    Sync& sync = synced_[rt.slot()];
    // Slots can be reused, so a different generation means the stored position belongs to another
    // rect transform and must not be read as a move.
    bool known = sync.generation == rt.generation();
    // Local positions are compared, so an object carried along by its parent does not count as
    // moved itself.
    if (known && moved(t.localPosition, sync.local)) {
        // Code moved the object: the element follows, and keeps following through its anchors.
        Vec3 world = t.position();
        Vec2 delta = Vec2(world.x, world.y) - pivotPoint(placed, rt);
        // The pixel offset goes back to reference units: at scale 1.5, a move of 30 pixels adds 20
        // to the anchored position.
        rt.setAnchoredPosition(rt.anchoredPosition + delta / scale_);
        placed.x += delta.x;
        placed.y += delta.y;
    } else {
        Vec2 pivot = pivotPoint(placed, rt);
        t.setPosition({pivot.x, pivot.y, t.position().z});
    }
    // Stored after either branch, so the next call sees only what was written since, not the
    // layout's own write.
    sync.local = t.localPosition;
    sync.generation = rt.generation();
}

const UiElement* UiLayout::find(const GameObject* go) const {
    dropGone();
    auto it = index_.find(go);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

const UiElement* UiLayout::hitTest(Vec2 p) const {
    dropGone();
    // Goes from the last drawn element to the first, so the frontmost wins. It tests the drawn
    // rect, which includes the object's scale and the touch scale.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->object->alive() || !takesPointer(*it->object)) continue;
        if (it->screen.contains(p)) return &*it;
    }
    return nullptr;
}

}  // namespace o17
