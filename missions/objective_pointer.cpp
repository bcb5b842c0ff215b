// SPDX-License-Identifier: MIT
// ObjectivePointer: the current objective on the minimap, in view and from the screen's edge.
#include "missions/objective_pointer.h"

#include "platform/math.h"
#include "platform/scene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace o17 {

namespace {

constexpr float kCaptionWidth = 130.0f;
constexpr float kCaptionLine = 22.0f;
constexpr float kMapIconSize = 16.0f;
/// Half the square round the screen's centre kept for the crosshair, pixels.
constexpr float kCrosshairHalf = 40.0f;
/// How far in from the edge the arrow may move to stand clear: a share of the way to the centre.
constexpr float kFarthestIn = 0.8f;

/// The arrow of a direction on the screen (y down), in eighths of a turn from "right".
const std::string& arrowFor(const Vec2& direction) {
    static const std::array<std::string, 8> arrows{"→", "↘", "↓", "↙", "←", "↖", "↑", "↗"};
    const float turn = std::atan2(direction.y, direction.x) / (2.0f * math::kPi);
    const int eighth = static_cast<int>(std::lround(turn * 8.0f));
    return arrows[static_cast<size_t>((eighth % 8 + 8) % 8)];
}

GuiRect squareAt(const Vec2& centre, float side) {
    return {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
}

bool crossing(const GuiRect& a, const GuiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool sameRect(const GuiRect& a, const GuiRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool onTheScreen(const GuiRect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(Screen::width()) &&
           r.y + r.height <= static_cast<float>(Screen::height());
}

Vec2 screenCentre() { return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f}; }

std::string wholeMetres(float metres) { return std::to_string(static_cast<long>(std::lround(metres))) + " m"; }

}  // namespace

void ObjectivePointer::forget() {
    shown = inView = captionShown = onMap = false;
    side.clear();
    drawnLast_.swap(drawn_);
    drawn_.clear();
}

GameObject* ObjectivePointer::player() const {
    if (playerObj) return playerObj.get();
    GameObject* tagged = taggedPlayer_.get();
    if (!tagged || !tagged->activeInHierarchy()) taggedPlayer_ = tagged = findWithTag("Player");
    return tagged;
}

void ObjectivePointer::onGUI() {
    forget();
    const ObjectiveMarker* objective = ObjectiveMarker::currentObjective();
    const Camera* camera = Camera::main();
    const HudOverlay* hud = overlay.get();
    // The scope is the player's whole view: only its own marks stand over it.
    if (!objective || !camera || (hud && hud->scoped)) return;
    const Vec3 place = objective->place();
    if (const GameObject* p = player()) distance = glm::length(place - p->transform().position());
    showOnMap(place);
    const ViewPoint view = viewPointOf(*camera, place);
    shown = true;
    if (view.inView)
        markInView(view.at, *objective);
    else
        pointFromEdge(view.direction, *objective);
}

ObjectivePointer::ViewPoint ObjectivePointer::viewPointOf(const Camera& camera, const Vec3& place) {
    const Vec3 local = camera.transform().inverseTransformPoint(place);
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * math::kDeg2Rad);
    // Across and down the screen in half screens per metre ahead; the same bearing behind the camera.
    const Vec2 across(local.x / (tanHalf * w / h), -local.y / tanHalf);
    ViewPoint view;
    if (local.z > camera.nearClip) {
        const Vec2 onScreen = across / local.z;
        view.at = {w * 0.5f * (1.0f + onScreen.x), h * 0.5f * (1.0f + onScreen.y)};
        view.inView = std::abs(onScreen.x) <= 1.0f && std::abs(onScreen.y) <= 1.0f;
    }
    const Vec2 pixels(across.x * w * 0.5f, across.y * h * 0.5f);
    // Straight behind: point down, the way to turn round is either.
    if (glm::length(pixels) > 1e-4f) view.direction = glm::normalize(pixels);
    return view;
}

void ObjectivePointer::showOnMap(const Vec3& place) {
    const Minimap* map = minimap.get();
    Vec2 at;
    if (!map || !map->isActiveAndEnabled() || !map->rimPoint(place, at)) return;
    label(squareAt(at, kMapIconSize), mapIcon, 16, static_cast<int>(TextAlign::MiddleCenter));
    onMap = true;
}

void ObjectivePointer::markInView(const Vec2& at, const ObjectiveMarker& objective) {
    inView = true;
    pointerAt = at;
    // In view the objective is seen itself: its mark only where nothing of the HUD stands.
    if (!clear(squareAt(at, pointerSize))) return;
    label(squareAt(at, pointerSize), mapIcon, static_cast<int>(pointerSize * 0.6f), static_cast<int>(TextAlign::MiddleCenter));
    captionIn({at.x - kCaptionWidth * 0.5f, at.y + pointerSize * 0.5f, kCaptionWidth, 2.0f * kCaptionLine}, objective);
}

void ObjectivePointer::pointFromEdge(const Vec2& direction, const ObjectiveMarker& objective) {
    const Vec2 centre = screenCentre();
    const float inset = margin + pointerSize * 0.5f;
    const float toSide = std::abs(direction.x) > 1e-6f ? (centre.x - inset) / std::abs(direction.x) : 1e9f;
    const float toTopOrBottom = std::abs(direction.y) > 1e-6f ? (centre.y - inset) / std::abs(direction.y) : 1e9f;
    if (toSide < toTopOrBottom)
        side = direction.x < 0 ? "left" : "right";
    else
        side = direction.y < 0 ? "top" : "bottom";
    const Vec2 atEdge = centre + direction * std::max(0.0f, std::min(toSide, toTopOrBottom));
    const Placement place = placeAlong(direction, atEdge);
    pointerAt = place.at;
    if (!place.arrowClear) return;
    label(squareAt(pointerAt, pointerSize), arrowFor(direction), static_cast<int>(pointerSize * 0.9f),
          static_cast<int>(TextAlign::MiddleCenter));
    if (place.withCaption) captionIn(place.block, objective);
}

std::vector<GuiRect> ObjectivePointer::captionPlaces(const Vec2& at) const {
    const float half = pointerSize * 0.5f, high = 2.0f * kCaptionLine;
    const GuiRect inside{side == "left" ? at.x + half : at.x - half - kCaptionWidth, at.y - kCaptionLine, kCaptionWidth, high};
    const GuiRect below{at.x - kCaptionWidth * 0.5f, at.y + half, kCaptionWidth, high};
    const GuiRect above{at.x - kCaptionWidth * 0.5f, at.y - half - high, kCaptionWidth, high};
    // First on the arrow's inner side, towards the screen's centre.
    if (side == "left" || side == "right") return {inside, below, above};
    return side == "top" ? std::vector<GuiRect>{below} : std::vector<GuiRect>{above};
}

ObjectivePointer::Placement ObjectivePointer::placeAlong(const Vec2& direction, const Vec2& atEdge) const {
    const Vec2 centre = screenCentre();
    const float fromCentre = glm::length(atEdge - centre);
    const float step = std::max(1.0f, pointerSize * 0.25f);
    // The arrow as near the edge as it stands clear, with its caption where that fits too.
    Placement found{atEdge, false, false, {}};
    for (float in = 0.0f; in <= fromCentre * kFarthestIn; in += step) {
        const Vec2 at = atEdge - direction * in;
        if (!clear(squareAt(at, pointerSize))) continue;
        if (!found.arrowClear) found.at = at;
        found.arrowClear = true;
        for (const GuiRect& block : captionPlaces(at))
            if (onTheScreen(block) && clear(block)) return {at, true, true, block};
    }
    // Nowhere clear on the way in (a crowded small screen): no arrow this frame rather than one
    // over a control; the map still shows the way.
    return found;
}

void ObjectivePointer::captionIn(const GuiRect& block, const ObjectiveMarker& objective) {
    if (!onTheScreen(block) || !clear(block)) return;
    const int alignment = static_cast<int>(TextAlign::MiddleCenter);
    label({block.x, block.y, block.width, kCaptionLine}, objective.caption, 16, alignment);
    label({block.x, block.y + kCaptionLine, block.width, kCaptionLine}, wholeMetres(distance), 18, alignment);
    captionShown = true;
}

bool ObjectivePointer::clear(const GuiRect& rect) const {
    const Vec2 centre = screenCentre();
    if (crossing(rect, squareAt(centre, 2.0f * kCrosshairHalf))) return false;  // the player aims there
    if (const Minimap* map = minimap.get(); map && map->isActiveAndEnabled() && crossing(rect, map->area())) return false;
    // The other labels of the GUI pass, as the last pass drew them: this pointer's own are not in the way.
    for (const GuiLabel& other : Gui::labels()) {
        const bool own = std::any_of(drawnLast_.begin(), drawnLast_.end(), [&](const GuiRect& r) { return sameRect(r, other.rect); });
        if (!own && crossing(rect, other.rect)) return false;
    }
    return Screen::isClear(rect);
}

void ObjectivePointer::label(const GuiRect& rect, const std::string& text, int fontSize, int alignment) {
    GuiStyle style;
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.color = color;
    Gui::label(rect, text, style);
    drawn_.push_back(rect);
}

void ObjectivePointer::bind(TypeBuilder<ObjectivePointer>& t) {
    t.field("playerObj", &ObjectivePointer::playerObj)
        .field("minimap", &ObjectivePointer::minimap)
        .field("overlay", &ObjectivePointer::overlay)
        .field("mapIcon", &ObjectivePointer::mapIcon)
        .field("color", &ObjectivePointer::color)
        .field("margin", &ObjectivePointer::margin)
        .field("pointerSize", &ObjectivePointer::pointerSize)
        .state("shown", &ObjectivePointer::shown)
        .state("inView", &ObjectivePointer::inView)
        .state("side", &ObjectivePointer::side)
        .state("pointerAt", &ObjectivePointer::pointerAt)
        .state("distance", &ObjectivePointer::distance)
        .state("captionShown", &ObjectivePointer::captionShown)
        .state("onMap", &ObjectivePointer::onMap);
}

}  // namespace o17
