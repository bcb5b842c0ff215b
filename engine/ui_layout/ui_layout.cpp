#include "engine/ui_layout/ui_layout.h"

#include "engine/core/world.h"
#include "platform/ads_service.h"
#include "platform/touch_control.h"

#include <algorithm>
#include <cmath>

namespace o17 {
namespace {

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
    if (go.getComponent<Button>() || go.getComponent<TouchControl>()) return true;
    const Image* img = go.getComponent<Image>();
    return img && img->sprite != "none";
}

Vec2 pivotPoint(const UiRect& r, const RectTransform& rt) { return {r.x + r.w * rt.pivot.x, r.y + r.h * rt.pivot.y}; }

}  // namespace

UiRect UiRect::scaledAboutCenter(float k) const {
    Vec2 c = center();
    return {c.x - w * k * 0.5f, c.y - h * k * 0.5f, w * k, h * k};
}

UiLayout& UiLayout::get() {
    static UiLayout layout;
    return layout;
}

float UiLayout::referenceScale(int w, int h) {
    return std::min(static_cast<float>(std::max(w, 1)) / kReferenceWidth,
                    static_cast<float>(std::max(h, 1)) / kReferenceHeight);
}

UiRect UiLayout::place(const RectTransform& rt, const UiRect& parent, float scale) {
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
    index_.clear();
    synced_.clear();
}

void UiLayout::update(float uiScale, float touchScale) {
    scale_ = referenceScale(Screen::width(), Screen::height()) * std::max(0.05f, uiScale);
    touchScale_ = std::max(0.05f, touchScale);
    elements_.clear();
    index_.clear();
    modalUp_ = AdsService::panel().visible;
    UiRect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (GameObject* root : World::get().roots())
        if (root->alive()) layoutTree(*root, screen, 0, false);
    if (modalUp_) hideUnderModal();
}

void UiLayout::hideUnderModal() {
    std::erase_if(elements_, [](const UiElement& e) { return e.hiddenUnderModal; });
    index_.clear();
    for (size_t i = 0; i < elements_.size(); ++i) index_[elements_[i].object] = i;
}

bool UiLayout::pressCancelKey() const {
    if (AdsService::panel().visible) return false;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->object->alive() || !it->object->getComponent<CancelKey>()) continue;
        Button* button = it->object->getComponent<Button>();
        if (button && button->interactable) return button->press();
    }
    return false;
}

void UiLayout::layoutTree(GameObject& go, const UiRect& parent, int depth, bool hideable) {
    // Inactive elements are laid out too, so a panel that opens later already stands in place and
    // whatever its behaviours do to its objects on opening is kept.
    UiRect own = parent;
    hideable = hideable || go.getComponent<HiddenUnderModal>() != nullptr;
    RectTransform* rt = go.getComponent<RectTransform>();
    if (rt) {
        syncPosition(go, *rt, parent, own);
        if (go.activeInHierarchy()) {
            Vec3 s = go.transform().lossyScale();
            UiRect drawn = own;
            Vec2 pivot = pivotPoint(own, *rt);
            drawn.w = own.w * std::fabs(s.x);
            drawn.h = own.h * std::fabs(s.y);
            drawn.x = pivot.x - drawn.w * rt->pivot.x;
            drawn.y = pivot.y - drawn.h * rt->pivot.y;
            if (go.getComponent<TouchControl>()) drawn = drawn.scaledAboutCenter(touchScale_);
            if (go.getComponent<ModalPanel>()) modalUp_ = true;
            index_[&go] = elements_.size();
            elements_.push_back({&go, rt, drawn, depth, hideable});
        }
    }
    int childDepth = rt ? depth + 1 : depth;
    for (size_t i = 0; i < go.children().size(); ++i) {
        GameObject* child = go.children()[i];
        if (child->alive()) layoutTree(*child, own, childDepth, hideable);
    }
}

void UiLayout::syncPosition(GameObject& go, RectTransform& rt, const UiRect& parent, UiRect& placed) {
    placed = place(rt, parent, scale_);
    Transform& t = go.transform();
    Sync& sync = synced_[rt.slot()];
    bool known = sync.generation == rt.generation();
    if (known && moved(t.localPosition, sync.local)) {
        // Code moved the object: the element follows, and keeps following through its anchors.
        Vec3 world = t.position();
        Vec2 delta = Vec2(world.x, world.y) - pivotPoint(placed, rt);
        rt.anchoredPosition += delta / scale_;
        placed.x += delta.x;
        placed.y += delta.y;
    } else {
        Vec2 pivot = pivotPoint(placed, rt);
        t.setPosition({pivot.x, pivot.y, t.position().z});
    }
    sync.local = t.localPosition;
    sync.generation = rt.generation();
}

const UiElement* UiLayout::find(const GameObject* go) const {
    auto it = index_.find(go);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

const UiElement* UiLayout::hitTest(Vec2 p) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->object->alive() || !takesPointer(*it->object)) continue;
        if (it->screen.contains(p)) return &*it;
    }
    return nullptr;
}

}  // namespace o17
