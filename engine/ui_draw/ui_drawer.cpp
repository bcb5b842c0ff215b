// SPDX-License-Identifier: MIT
// Implements the UI drawer: the scene's UI drawn with Dear ImGui.
#include "engine/ui_draw/ui_drawer.h"

#include "engine/config/string_tables.h"
#include "engine/gl/gl_api.h"
#include "engine/input_devices/input_devices.h"
#include "engine/settings/key_bindings.h"
#include "engine/settings/player_options.h"
#include "engine/ui_draw/ad_overlay.h"
#include "engine/ui_draw/button_prompts.h"
#include "engine/ui_draw/controls_help.h"
#include "engine/ui_draw/game_widget_style.h"
#include "engine/ui_draw/hud_drawer.h"
#include "engine/ui_draw/language_choice.h"
#include "engine/ui_draw/options_panel.h"
#include "engine/ui_draw/sprite_styles.h"
#include "engine/ui_draw/text_font.h"
#include "engine/ui_draw/ui_text.h"
#include "engine/ui_layout/ui_layout.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/input_names.h"
#include "platform/hud.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/touch_control.h"
#include "platform/ui.h"

#include <SDL2/SDL.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>

namespace o17 {
namespace {

/// Scene text is drawn from large atlases and scaled down, so big titles stay sharp.
constexpr float kTextAtlasSize = 48.0f;
constexpr float kTitleAtlasSize = 96.0f;
// For windows and widgets; init multiplies it by the display scale, while the two scene atlases
// keep a fixed size and are scaled when drawn.
constexpr float kWidgetFontSize = 17.0f;
// Falls back to ImGui's built-in font both when no file was found and when the file cannot be
// loaded, so the text can still be drawn.
ImFont* loadFont(ImGuiIO& io, float size) {
    std::string file = textFontFile();
    if (!file.empty()) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        // ImGui keeps the pointer to the ranges until the atlas is built, so they must outlive
        // this call; textGlyphRanges returns static data.
        if (ImFont* f = io.Fonts->AddFontFromFileTTF(file.c_str(), size, &cfg, textGlyphRanges())) return f;
    }
    ImFontConfig cfg;
    // Without a size the built-in font would load at its own 13 pixels.
    cfg.SizePixels = size;
    return io.Fonts->AddFontDefault(&cfg);
}

ImVec4 toImVec4(const Vec4& c) { return ImVec4(c.x, c.y, c.z, c.w); }

ImU32 color(const Vec4& c, float opacity = 1.0f) {
    // Clamped first, since IM_COL32 only shifts the values and one above 255 would spill into the
    // next channel. Adding a half rounds to nearest: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.x), byte(c.y), byte(c.z), byte(c.w * opacity));
}

/// Button tints: pressed darker, disabled greyed and half transparent.
Vec4 buttonTint(const Button* b, bool pressed) {
    // An image without a button passes null here and keeps its own colour.
    if (!b) return {1, 1, 1, 1};
    if (!b->interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (pressed) return {0.78f, 0.78f, 0.78f, 1.0f};
    return {1, 1, 1, 1};
}

}  // namespace

bool UiDrawer::init(SDL_Window* window, void* glContext, float dpiScale) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // never a layout file in the working directory
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    dpiScale_ = std::max(1.0f, dpiScale);
    LanguageChoice::applyStored();
    // Rounded to a whole pixel size: at a display scale of 1.5, 17 becomes 25.5 and loads as 26.
    // The context must exist by now, because the atlas belongs to its IO.
    widgetFont_ = loadFont(io, std::round(kWidgetFontSize * dpiScale_));
    textFont_ = loadFont(io, kTextAtlasSize);
    titleFont_ = loadFont(io, kTitleAtlasSize);
    io.FontDefault = widgetFont_;
    ImGui::StyleColorsDark();
    // Multiplies the sizes already in the style, so it must run just once on a fresh style; a
    // second call would scale them again.
    ImGui::GetStyle().ScaleAllSizes(dpiScale_);
    // Lines as geometry with soft edges, not read from the atlas: the shapes are drawn untextured.
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;
    std::string error;
    // The steps run from left to right and stop at the first failure, so the drawing back end
    // starts only once both ImGui back ends are up.
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init(gl::kGlslVersion) ||
        !backend_.init(error)) {
        if (!error.empty()) Debug::error("UI drawing: " + error);
        ImGui::DestroyContext();
        return false;
    }
    // Event handling, the two capture queries and shutdown do nothing until this is set, so a
    // failed init leaves them without effect.
    ready_ = true;
    return true;
}

// Collects the characters that at least one of the three fonts lacks, each once and in order of
// first appearance. An empty result means that every font can draw the whole text.
std::u32string UiDrawer::missingGlyphs(const std::string& utf8) const {
    std::u32string missing;
    const char* s = utf8.c_str();
    const char* end = s + utf8.size();
    while (s < end) {
        unsigned int c = 0;
        // Moves on by at least one byte, so a sequence that decodes to no length cannot hold the
        // loop in place.
        s += std::max(1, ImTextCharFromUtf8(&c, s, end));
        // The lookup without fallback returns null for an absent glyph, where the ordinary one
        // would hand back the substitute character.
        for (const ImFont* font : {widgetFont_, textFont_, titleFont_})
            if (font && !font->FindGlyphNoFallback(static_cast<ImWchar>(c)) &&
                missing.find(static_cast<char32_t>(c)) == std::u32string::npos)
                missing.push_back(static_cast<char32_t>(c));
    }
    return missing;
}

void UiDrawer::shutdown() {
    // Covers both a failed init and a second call.
    if (!ready_) return;
    // Taken down in the reverse order of init, with the context last because the ImGui back ends
    // still use it while they shut down.
    backend_.release();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ready_ = false;
}

// A key pressed and released between two frames would look untouched to ImGui, which sees only the
// state at the start of a frame. The press is passed on at once and its release is held until
// beginFrame has started the next frame, so the key counts as down for one whole frame.
void UiDrawer::processEvent(const SDL_Event& e) {
    if (!ready_) return;
    trackPointer(e);
    bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    int code = key ? e.key.keysym.scancode : -1;
    // Repeats are not recorded: their press came earlier and has been seen, so the release may go
    // straight through.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) keysPressed_.push_back(code);
    if (e.type == SDL_KEYUP && std::find(keysPressed_.begin(), keysPressed_.end(), code) != keysPressed_.end()) {
        deferredUps_.push_back(e);
        return;
    }
    // Mouse moves and buttons pass here too, but applyPointer overwrites their effect before the
    // frame starts. Wheel and text input reach ImGui only this way.
    ImGui_ImplSDL2_ProcessEvent(&e);
}

namespace {
// Gives ImGui's button index, where right is 1 and middle 2. SDL numbers these two the other way
// round, so subtracting one would swap them. Other buttons give -1 and are dropped, which keeps
// the index within buttonDown_.
int imguiButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

// Only queues what the mouse did, in order of arrival; applyPointer later deals the steps out over
// the frames.
void UiDrawer::trackPointer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            pointerSteps_.push_back({ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int b = imguiButton(e.button.button); b >= 0)
                pointerSteps_.push_back({ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), b,
                                         e.type == SDL_MOUSEBUTTONDOWN});
            break;
        case SDL_WINDOWEVENT:
            // ImGui reads this position as having no mouse, so nothing stays highlighted once the
            // pointer has left the window.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointerSteps_.push_back({ImVec2(-FLT_MAX, -FLT_MAX)});
            break;
        default:
            break;
    }
}

// Lets at most one press or release through per frame, with the pointer already standing there.
// Suppose a move to A, a press and a release arrive together: the first frame shows the pointer at
// A, the second the press, the third the release. Without this a quick click would be lost, or
// would land on a panel that was not yet hovered.
void UiDrawer::applyPointer() {
    ImVec2 at = pointerShown_;
    bool changed = false;
    while (!pointerSteps_.empty()) {
        const PointerStep& step = pointerSteps_.front();
        if (step.button < 0) {
            if (changed) break;  // a move after a press or release waits for the next frame
            at = step.at;
        } else {
            if (changed) break;  // one change a frame, where the pointer stands
            // Compared with the place ImGui saw last frame, not with `at`: a move taken earlier in
            // this loop has not been shown yet.
            bool elsewhere = step.at.x != pointerShown_.x || step.at.y != pointerShown_.y;
            if (step.down && elsewhere) {
                at = step.at;  // stand there this frame, go down in the next
                break;
            }
            // A release needs no such wait: its position and the button going up are applied
            // together.
            at = step.at;
            buttonDown_[step.button] = step.down;
            changed = true;
        }
        // Reached only for a step that was used; each break above leaves its step at the front for
        // the next frame.
        pointerSteps_.pop_front();
    }
    pointerShown_ = at;
    ImGuiIO& io = ImGui::GetIO();
    // A captured mouse turns the view; the panels do not see it.
    io.MousePos = SDL_GetRelativeMouseMode() ? ImVec2(-FLT_MAX, -FLT_MAX) : at;
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = buttonDown_[b];
}

// ImGui works this out in NewFrame, so the answer dates from the latest beginFrame. The ready
// check comes first because there is no IO to ask without a context.
bool UiDrawer::wantsPointer() const { return ready_ && ImGui::GetIO().WantCaptureMouse; }
bool UiDrawer::wantsKeys() const { return ready_ && ImGui::GetIO().WantCaptureKeyboard; }

void UiDrawer::beginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Comes after the SDL back end, which sets the mouse state itself, and before NewFrame, which
    // reads it.
    applyPointer();
    ImGui::NewFrame();
    // The releases that came in their press's frame count from the next one.
    keysPressed_.clear();
    std::vector<SDL_Event> ups = std::move(deferredUps_);
    deferredUps_.clear();
    // Sent straight to the ImGui back end: processEvent has already seen these releases once.
    for (const SDL_Event& up : ups) ImGui_ImplSDL2_ProcessEvent(&up);
    // ImGui starts both lists afresh each frame, so the texture has to be pushed again after every
    // NewFrame.
    ImGui::GetBackgroundDrawList()->PushTextureID(UiGlBackend::shapesTexture());
    ImGui::GetForegroundDrawList()->PushTextureID(UiGlBackend::shapesTexture());
}

// The size is in ImGui units. Exactly 48 still uses the text atlas; anything larger takes the
// title atlas, so glyphs are not stretched until they pass 96.
ImFont& UiDrawer::fontFor(float size) const { return size > kTextAtlasSize ? *titleFont_ : *textFont_; }

// With a framebuffer twice as dense as the window this gives 0.5. The scale can be zero before a
// first frame, and then counts as 1.
float UiDrawer::pixelsToImGui() const {
    ImVec2 fb = ImGui::GetIO().DisplayFramebufferScale;
    return fb.y > 0 ? 1.0f / fb.y : 1.0f;
}

// Screen positions count pixels from the bottom, ImGui's count from the top. On a screen 1080 high
// at twice the density, (100, 1000) becomes (50, 40). That is why callers build a box's upper
// corner from y plus height.
ImVec2 UiDrawer::toImGui(float x, float y) const {
    float k = pixelsToImGui();
    return {x * k, (static_cast<float>(Screen::height()) - y) * k};
}

namespace {
// The player's HUD opacity applies only during play; menus are drawn at full strength.
float uiOpacity() { return InputDevices::gameScreenShown() ? PlayerOptions::current().hudOpacity : 1.0f; }

/// The image of `e` when it is a plain picture (no button, filled) over the whole screen.
const Image* fullScreenImage(const UiElement& e) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Image* img = e.object->alive() ? e.object->getComponent<Image>() : nullptr;
    // A partly filled image leaves some of the screen open, and a button's tint changes with its
    // state, so neither can serve as a fixed backdrop.
    if (!img || img->fillAmount < 1.0f || e.object->getComponent<Button>()) return nullptr;
    if (e.screen.x > 0 || e.screen.y > 0 || e.screen.x + e.screen.w < w || e.screen.y + e.screen.h < h) return nullptr;
    return img;
}

/// The last element that hides the whole screen under it (-1 when none) and its colours.
long lastCoveringElement(ImVec4* top = nullptr, ImVec4* bottom = nullptr) {
    // Under a faded UI even an opaque image lets the 3D view show through, so nothing counts as
    // covering.
    if (uiOpacity() < 1.0f) return -1;
    const auto& elements = UiLayout::get().elements();
    // Searched from the end because later elements are drawn on top: the first hit hides the most.
    // The index is signed so that the loop can run past zero.
    for (long i = static_cast<long>(elements.size()) - 1; i >= 0; --i) {
        const Image* img = fullScreenImage(elements[static_cast<size_t>(i)]);
        if (!img) continue;
        // Kept local because opaqueGradient may fill them and still return false; the caller's
        // colours change only on a match.
        ImVec4 t, b;
        if (!opaqueGradient(img->sprite, toImVec4(img->color), t, b))
            continue;
        if (top) *top = t;
        if (bottom) *bottom = b;
        return i;
    }
    return -1;
}

/// A full-screen veil of one colour (a "dim" image) at element `index`.
struct Veil {
    size_t index;
    ImVec4 color;
};

/// The veils over the opaque backdrop at element `cover`: only the backdrop and the UI show
/// through them, so instead of blending a screen of pixels the colours under each veil are mixed
/// with it (blending is linear: the picture is the same).
std::vector<Veil> veilsOver(long cover) {
    std::vector<Veil> veils;
    // With no opaque backdrop the 3D view lies under a veil, and its pixels cannot be mixed here.
    // The veil is then drawn as an ordinary image.
    if (cover < 0) return veils;
    const auto& elements = UiLayout::get().elements();
    // Goes upwards, so the result is sorted by index, which drawScene's single pass relies on.
    for (auto i = static_cast<size_t>(cover) + 1; i < elements.size(); ++i) {
        const Image* img = fullScreenImage(elements[i]);
        ImVec4 c;
        // An element with text is left out, since drawScene skips a veil's element altogether and
        // its words would vanish.
        if (img && !elements[i].object->getComponent<Text>() &&
            uniformVeil(img->sprite, toImVec4(img->color), c))
            veils.push_back({i, c});
    }
    return veils;
}

ImVec4 throughVeil(const ImVec4& c, const ImVec4& veil) {
    // A black veil of 0.6 keeps 0.4 of the colour, so 0.5 becomes 0.2. The alpha is left alone: a
    // see-through shape still blends, over a backdrop that was mixed with the same veil.
    float keep = 1.0f - veil.w;
    return {c.x * keep + veil.x * veil.w, c.y * keep + veil.y * veil.w, c.z * keep + veil.z * veil.w, c.w};
}

/// Mixes the colours of the vertices from `first` on with the veil.
void putUnderVeil(ImDrawList& list, int first, const ImVec4& veil) {
    // ImGui stores a shape's colour in its vertices, so shapes already in the list can be darkened
    // in place without another draw.
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        ImU32& col = list.VtxBuffer[i].col;
        col = ImGui::ColorConvertFloat4ToU32(throughVeil(ImGui::ColorConvertU32ToFloat4(col), veil));
    }
}
}  // namespace

// Gives the renderer the colours to paint in place of the covering image, which drawScene then
// leaves out. Both find the image through lastCoveringElement, so they must see the same layout
// within a frame. On false the arguments are unchanged.
bool UiDrawer::backdrop(Vec4& top, Vec4& bottom) {
    ImVec4 t, b;
    long cover = lastCoveringElement(&t, &b);
    if (cover < 0) return false;
    // Applied from the lowest veil up, in the order they would have been blended.
    for (const Veil& v : veilsOver(cover)) {
        t = throughVeil(t, v.color);
        b = throughVeil(b, v.color);
    }
    top = {t.x, t.y, t.z, 1.0f};
    bottom = {b.x, b.y, b.z, 1.0f};
    return true;
}

// Gives the square around the scope's lens in screen pixels, with y counted from the bottom. The
// first enabled HUD that is scoped decides; on false the arguments are unchanged.
bool UiDrawer::scopeLens(int& x, int& y, int& side) {
    for (const UiElement& e : UiLayout::get().elements()) {
        const HudOverlay* hud = e.object->alive() ? e.object->getComponent<HudOverlay>() : nullptr;
        if (!hud || !hud->scoped || !hud->enabled()) continue;
        float r = e.screen.h * kScopeRadiusShare + 2.0f;  // the ring's edge stays inside
        x = static_cast<int>(std::floor(e.screen.x + e.screen.w * 0.5f - r));
        y = static_cast<int>(std::floor(e.screen.y + e.screen.h * 0.5f - r));
        side = static_cast<int>(std::ceil(2.0f * r));
        return true;
    }
    return false;
}

void UiDrawer::drawScene() {
    int lensX = 0, lensY = 0, lensSide = 0;
    const bool scoped = scopeLens(lensX, lensY, lensSide);
    // Told before any element is drawn, because drawTouchControl asks for it to keep prompts off
    // the scope's view.
    InputDevices::get().setScopeUp(scoped);
    // The lens shows the scope's own marks only: no label of the HUD stands over it.
    lens_ = scoped ? UiRect{static_cast<float>(lensX), static_cast<float>(lensY), static_cast<float>(lensSide),
                            static_cast<float>(lensSide)}
                   : UiRect{};
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    float opacity = uiOpacity();
    const auto& elements = UiLayout::get().elements();
    // What lies under an opaque full-screen image cannot be seen: start drawing there. The image
    // itself is the renderer's backdrop.
    long cover = lastCoveringElement();
    std::vector<Veil> veils = veilsOver(cover);
    auto veil = veils.begin();
    // Whatever the list already holds, such as debug lines drawn earlier, lies before this mark
    // and is not mixed with the veils.
    int firstVertex = list.VtxBuffer.Size;
    // Without a cover the index is -1 and drawing starts at the first element.
    for (size_t i = static_cast<size_t>(std::max(0L, cover)); i < elements.size(); ++i) {
        // Both sequences rise, so one iterator is enough. A second veil mixes again what the first
        // has already changed, just as stacked layers would.
        if (veil != veils.end() && veil->index == i) {
            putUnderVeil(list, firstVertex, veil++->color);
            continue;
        }
        // Only the covering element is drawn without its image; its text and other parts still
        // appear. An index of -1 matches no element.
        if (elements[i].object->alive() && !overLens(elements[i]))
            drawElement(list, elements[i], opacity, static_cast<long>(i) != cover);
    }
    // Minimaps and labels are drawn after all the elements, so they would stand on top of an open
    // dialog.
    if (!UiLayout::get().modalUp()) {
        drawMinimaps(list, opacity);
        drawGuiLabels(list);
    }
    drawFocus(list);
    drawSpinner();
    AdOverlay::draw(*ImGui::GetForegroundDrawList(), *titleFont_, pixelsToImGui());
}

// The first chain picks one base: a touch control, an image or a bare button's plate. The checks
// after it are independent and add to that base, so one element can carry a picture, a prompt and
// text, each drawn over the one before.
void UiDrawer::drawElement(ImDrawList& list, const UiElement& e, float opacity, bool withImage) {
    if (e.object->getComponent<TouchControl>()) {
        drawTouchControl(list, e);
    } else if (!withImage) {
        // painted by the renderer
    } else if (e.object->getComponent<Image>()) {
        // Null when the image is no button, which buttonTint takes as no tint.
        Button* b = e.object->getComponent<Button>();
        drawImage(list, e, buttonTint(b, InputDevices::get().pointers().isPressing(e.object)), opacity);
    } else if (Button* b = e.object->getComponent<Button>()) {
        // A button without an image of its own still shows where it can be pressed.
        Vec4 tint = buttonTint(b, InputDevices::get().pointers().isPressing(e.object));
        list.AddRectFilled(toImGui(e.screen.x, e.screen.y + e.screen.h), toImGui(e.screen.x + e.screen.w, e.screen.y),
                           color(Vec4(0.15f, 0.17f, 0.2f, 0.85f) * tint, opacity), 6.0f * UiLayout::get().scale());
    }
    if (const auto* picture = e.object->getComponent<ModelPicture>()) drawPicture(list, e, *picture, opacity);
    if (const Button* b = e.object->getComponent<Button>(); b && b->interactable) drawButtonPrompt(list, e, opacity);
    if (e.object->getComponent<Text>()) drawText(list, e, opacity);
    ImVec2 min = toImGui(e.screen.x, e.screen.y + e.screen.h), max = toImGui(e.screen.x + e.screen.w, e.screen.y);
    if (auto* panel = e.object->getComponent<OptionsPanel>(); panel && panel->expanded) {
        GameWidgetStyle style(*textFont_, UiLayout::get().scale() * pixelsToImGui());
        panel->draw();
    }
    if (e.object->getComponent<ControlsHelp>()) drawControlsHelp(list, min, max, opacity);
    if (auto* hud = e.object->getComponent<HudOverlay>()) drawHud(list, *hud, min, max, opacity);
}

void UiDrawer::drawHud(ImDrawList& list, const HudOverlay& hud, ImVec2 min, ImVec2 max, float opacity) {
    // The crosshair's gap is where a shot that strays by the spread lands on the screen.
    const Camera* cam = Camera::main();
    // The option scales the camera's angle relative to 60 degrees, so a zoom keeps its ratio: a
    // camera at 30 with the option at 90 gives 45.
    float fov = (cam ? cam->fieldOfView : 60.0f) * PlayerOptions::current().fieldOfView / 60.0f;
    // Half the height over the tangent of half the angle is the view's distance in ImGui units:
    // 540 at 60 degrees gives about 935. The clamp keeps the tangent away from zero and from its
    // pole at a half angle of 90 degrees.
    float halfHeight = static_cast<float>(Screen::height()) * 0.5f * pixelsToImGui();
    HudBox box{min, max, UiLayout::get().scale() * pixelsToImGui(), opacity,
               halfHeight / std::tan(std::clamp(fov, 1.0f, 170.0f) * 0.5f * math::kDeg2Rad)};
    drawHudOverlay(list, hud, box);
}

void UiDrawer::drawImage(ImDrawList& list, const UiElement& e, const Vec4& tint, float opacity) {
    // The element must have an image; drawElement checks before it calls.
    const Image& img = *e.object->getComponent<Image>();
    Vec4 c = img.color * tint;
    SpriteBox box;
    box.min = toImGui(e.screen.x, e.screen.y + e.screen.h);
    box.max = toImGui(e.screen.x + e.screen.w, e.screen.y);
    box.fill = img.fillAmount;
    box.tint = ImVec4(c.x, c.y, c.z, c.w * opacity);
    box.unit = UiLayout::get().scale() * pixelsToImGui();
    drawSprite(list, img.sprite, box);
}

void UiDrawer::drawPicture(ImDrawList& list, const UiElement& e, const ModelPicture& picture, float opacity) {
    // The source of the pictures is optional: without one, model pictures are left out.
    if (!pictures_) return;
    // The size is asked for in screen pixels, not ImGui units, so the picture matches the pixels
    // it covers. A texture of 0 means there is nothing to draw.
    unsigned texture = pictures_(picture, static_cast<int>(std::lround(e.screen.w)), static_cast<int>(std::lround(e.screen.h)));
    if (texture == 0) return;
    // The texture's rows run bottom up, ImGui's top down.
    list.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), toImGui(e.screen.x, e.screen.y + e.screen.h),
                  toImGui(e.screen.x + e.screen.w, e.screen.y), ImVec2(0, 1), ImVec2(1, 0), color({1, 1, 1, 1}, opacity));
}

void UiDrawer::drawText(ImDrawList& list, const UiElement& e, float opacity) {
    const Text& t = *e.object->getComponent<Text>();
    TextBox box;
    box.min = toImGui(e.screen.x, e.screen.y + e.screen.h);
    box.max = toImGui(e.screen.x + e.screen.w, e.screen.y);
    // From reference pixels to screen pixels to ImGui units: size 24 at a UI scale of 1.5 and
    // twice the density gives 18.
    box.size = static_cast<float>(t.fontSize) * UiLayout::get().scale() * pixelsToImGui();
    box.alignment = std::clamp(t.alignment, 0, 8);
    box.color = color(t.color, opacity);
    drawTextBox(list, fontFor(box.size), t.text, box);
}

void UiDrawer::drawTouchControl(ImDrawList& list, const UiElement& e) {
    const TouchControl& tc = *e.object->getComponent<TouchControl>();
    // Hidden by drawing only: the control stays on, so the game's own switching of it holds.
    float shown = InputDevices::get().touchControlVisibility(tc);
    // Nothing but the scope's own marks over the scope's view.
    if (shown < 1.0f && !InputDevices::get().scopeUp()) drawPrompt(list, e, tc, 1.0f - shown);
    // A control that is not held is dimmer: with the option at 0.8 and full visibility it is drawn
    // at 0.6. The prompt does not depend on this option.
    float alpha = PlayerOptions::current().touchOpacity * shown * (tc.held ? 1.0f : 0.75f);
    if (alpha <= 0.0f) return;
    ImVec2 min = toImGui(e.screen.x, e.screen.y + e.screen.h), max = toImGui(e.screen.x + e.screen.w, e.screen.y);
    ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    ImU32 fill = color({0.1f, 0.12f, 0.14f, 0.55f}, alpha), ring = color({1, 1, 1, 0.9f}, alpha);
    {
        SolidFills solid(list);  // the ring covers the disc's edge
        list.AddCircleFilled(c, r, fill, 48);
    }
    list.AddCircle(c, r, ring, 48, std::max(1.5f, r * 0.06f));
    if (tc.joystick) {
        // The stick's y points up and ImGui's down, hence the minus. At full tilt the knob's
        // centre is 0.6 of the radius out and its own radius is 0.4, so it just touches the ring.
        ImVec2 knob(c.x + tc.stick.x * r * 0.6f, c.y - tc.stick.y * r * 0.6f);
        list.AddCircleFilled(knob, r * 0.4f, color({1, 1, 1, 0.8f}, alpha), 32);
    }
    if (!tc.label.empty())
        drawTextBox(list, fontFor(r * 0.45f), tc.label, {min, max, r * 0.45f, 4, color({1, 1, 1, 1}, alpha)});
}

namespace {
/// The size, at most `size`, at which `english` as the player reads it fits `width` on one line.
float fittedSize(const ImFont& font, const std::string& english, float size, float width) {
    // Measures the text the player will see, since a translation can be wider than the English.
    const std::string& text = Strings::shown(english);
    float wide = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x;
    // Width grows in proportion to size: text 300 wide at size 24 fits 200 at size 16. The size is
    // never raised, and empty text is kept from dividing by zero.
    return wide > width && wide > 0.0f ? size * width / wide : size;
}
}  // namespace

void UiDrawer::drawFittedLine(ImDrawList& list, const std::string& english, ImVec2 min, ImVec2 max, float size,
                              ImU32 colour) const {
    // Measured again in the font of the size found: fonts come in steps and wrap a line that
    // grew by a pixel.
    float fitted = fittedSize(fontFor(size), english, size, max.x - min.x);
    // The first fit may have crossed from the title atlas to the text atlas, whose glyph widths
    // differ slightly. The two per cent of slack absorbs the rest.
    fitted = fittedSize(fontFor(fitted), english, fitted, (max.x - min.x) * 0.98f);
    drawTextBox(list, fontFor(fitted), english, {min, max, fitted, 4, colour});
}

void UiDrawer::drawPrompt(ImDrawList& list, const UiElement& e, const TouchControl& tc, float opacity) {
    // Where the faded control stands, the player's own button for it: "RT" over "FIRE".
    std::string key = prompts::forControl(tc.button, InputDevices::get().attention().last());
    // Without a known button, or a label to explain it, no plate is drawn.
    if (key.empty() || tc.label.empty()) return;
    ImVec2 min = toImGui(e.screen.x, e.screen.y + e.screen.h), max = toImGui(e.screen.x + e.screen.w, e.screen.y);
    float h = max.y - min.y, inset = (max.x - min.x) * 0.06f;
    ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    // In a control 100 high the plate runs from 18 to 82, with the key in 18 to 54 and the label
    // in 54 to 82.
    ImVec2 top(min.x, c.y - h * 0.32f), bottom(max.x, c.y + h * 0.32f);
    list.AddRectFilled(top, bottom, color({0.08f, 0.09f, 0.1f, 0.8f}, opacity), h * 0.12f);
    ImU32 gold = color({1, 0.9f, 0.5f, 1}, opacity);
    drawFittedLine(list, key, {top.x + inset, top.y}, {bottom.x - inset, c.y + h * 0.04f}, h * 0.3f, gold);
    drawFittedLine(list, tc.label, {top.x + inset, c.y + h * 0.04f}, {bottom.x - inset, bottom.y}, h * 0.2f,
                   color({1, 1, 1, 0.9f}, opacity));
}

void UiDrawer::drawButtonPrompt(ImDrawList& list, const UiElement& e, float opacity) {
    const InputDevices& devices = InputDevices::get();
    // The focused button may be given a different prompt, but only while the focus frame is shown.
    bool focused = devices.showFocus() && InputDevices::get().navigator().focused() == e.object;
    std::string key = prompts::forButton(*e.object, focused, InputDevices::gameScreenShown(), devices.attention().last());
    if (key.empty()) return;
    // A small tag on the button's top left corner, inside its width, so neither the button's own
    // label nor its neighbours are covered.
    ImVec2 min = toImGui(e.screen.x, e.screen.y + e.screen.h), max = toImGui(e.screen.x + e.screen.w, e.screen.y);
    // The height counts up to 60 reference pixels, so the tag on a tall button stops growing at
    // 25.2.
    float size = std::min(max.y - min.y, 60.0f * UiLayout::get().scale() * pixelsToImGui()) * 0.42f;
    // One character gives 1.5 times the size and two give 2.1, cut where the button's right edge
    // would be passed. It is only an estimate; drawFittedLine shrinks a longer key to fit.
    float width = std::min(size * (0.9f + 0.6f * static_cast<float>(key.size())), max.x - min.x - size * 0.3f);
    ImVec2 tagMin(min.x + size * 0.3f, min.y - size * 0.6f), tagMax(tagMin.x + width, min.y + size * 0.6f);
    ImU32 gold = color({1, 0.9f, 0.5f, 1}, opacity);
    list.AddRectFilled(tagMin, tagMax, color({0.08f, 0.09f, 0.1f, 0.92f}, opacity), size * 0.5f);
    list.AddRect(tagMin, tagMax, gold, size * 0.5f, 0, std::max(1.0f, size * 0.08f));
    drawFittedLine(list, key, {tagMin.x + size * 0.2f, tagMin.y}, {tagMax.x - size * 0.2f, tagMax.y}, size, gold);
}

void UiDrawer::drawControlsHelp(ImDrawList& list, ImVec2 min, ImVec2 max, float opacity) {
    std::vector<std::string> lines = ControlsHelp::lines();
    // Rounded up, so seven lines split into four and three.
    size_t perColumn = (lines.size() + 1) / 2;
    // With no lines at all the count is zero; it is raised to one for this division, and the loop
    // below, which also divides by it, does not run.
    float lineHeight = (max.y - min.y) / static_cast<float>(std::max<size_t>(perColumn, 1));
    float size = std::min(lineHeight * 0.8f, 22.0f * UiLayout::get().scale() * pixelsToImGui());
    float columnWidth = (max.x - min.x) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = min.x + columnWidth * static_cast<float>(i / perColumn);
        float y = min.y + lineHeight * static_cast<float>(i % perColumn);
        TextBox box{ImVec2(x, y), ImVec2(x + columnWidth, y + lineHeight), size, 3, color({1, 1, 1, 0.9f}, opacity)};
        drawTextBox(list, fontFor(size), lines[i], box);
    }
}

void UiDrawer::drawMinimaps(ImDrawList& list, float opacity) {
    // These rectangles already count from the top, so they are only scaled, not flipped through
    // toImGui.
    float k = pixelsToImGui();
    for (const GuiRect& r : MapFrames::thisFrame())
        drawMinimapFrame(list, {r.x * k, r.y * k}, {(r.x + r.width) * k, (r.y + r.height) * k}, opacity);
}

bool UiDrawer::crossesLens(const UiRect& r) const {
    // A width of zero means no scope is up. Rectangles that merely share an edge do not count as
    // crossing.
    return lens_.w > 0 && r.x < lens_.x + lens_.w && lens_.x < r.x + r.w && r.y < lens_.y + lens_.h && lens_.y < r.y + r.h;
}

bool UiDrawer::overLens(const UiElement& e) const {
    const GameObject& go = *e.object;
    // Only pure text gives way to the lens; a button or touch control that carries text must stay
    // visible to be used.
    const bool label = go.getComponent<Text>() && !go.getComponent<Button>() && !go.getComponent<TouchControl>();
    return label && crossesLens(e.screen);
}

void UiDrawer::drawGuiLabels(ImDrawList& list) {
    float k = pixelsToImGui();
    const auto height = static_cast<float>(Screen::height());
    for (const GuiLabel& l : Gui::labels()) {
        // Label rectangles count from the top and the lens from the bottom, so y is turned over
        // first: on a screen 1080 high, y 20 with height 30 becomes 1030.
        if (crossesLens({l.rect.x, height - l.rect.y - l.rect.height, l.rect.width, l.rect.height})) continue;
        TextBox box;
        box.min = ImVec2(l.rect.x * k, l.rect.y * k);
        box.max = ImVec2((l.rect.x + l.rect.width) * k, (l.rect.y + l.rect.height) * k);
        box.size = static_cast<float>(l.style.fontSize) * k;
        box.alignment = std::clamp(l.style.alignment, 0, 8);
        box.color = color(l.style.color);
        drawTextBox(list, fontFor(box.size), l.text, box);
    }
}

void UiDrawer::drawFocus(ImDrawList& list) {
    if (!InputDevices::get().showFocus()) return;
    GameObject* go = InputDevices::get().navigator().focused();
    // The focused object may have no place in the current layout; then no frame is drawn.
    const UiElement* e = go ? UiLayout::get().find(go) : nullptr;
    if (!e) return;
    float pad = 4.0f * UiLayout::get().scale();
    // The padding is applied before the flip, so it is added to y at the top edge and taken away
    // at the bottom.
    ImVec2 min = toImGui(e->screen.x - pad, e->screen.y + e->screen.h + pad);
    ImVec2 max = toImGui(e->screen.x + e->screen.w + pad, e->screen.y - pad);
    list.AddRect(min, max, IM_COL32(255, 210, 40, 255), 6.0f, 0, 3.0f * dpiScale_);
}

void UiDrawer::drawSpinner() {
    if (!Device::activityIndicatorShown()) return;
    ImDrawList& top = *ImGui::GetForegroundDrawList();
    float k = pixelsToImGui();
    ImVec2 c(Screen::width() * 0.5f * k, Screen::height() * 0.8f * k);  // below the titles
    float r = 36.0f * UiLayout::get().scale() * k;
    // Unscaled time keeps it turning while the game's clock is stopped. Six radians a second is
    // nearly one turn.
    float start = Time::unscaledTime() * 6.0f;
    // An arc of 4.4 radians, about 252 degrees, leaves a gap that makes the turning visible.
    top.PathArcTo(c, r, start, start + 4.4f, 32);
    top.PathStroke(IM_COL32(255, 255, 255, 230), 0, r * 0.18f);
}

void UiDrawer::drawOverlay(const std::vector<std::string>& lines) {
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    // Takes neither clicks nor focus, so the game beneath plays on as if the window were not
    // there.
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing;
    if (ImGui::Begin("##frame-time", nullptr, flags))
        for (const std::string& line : lines) ImGui::TextUnformatted(line.c_str());
    // ImGui wants End for every Begin, even one that returned false, so it stays outside the
    // condition.
    ImGui::End();
}

void UiDrawer::drawNotice(const std::string& text) {
    ImDrawList& top = *ImGui::GetForegroundDrawList();
    float k = pixelsToImGui();
    float size = 22.0f * UiLayout::get().scale() * k;
    ImFont& font = fontFor(size);
    // Measured without wrapping, as the plate is built around the text. At size 22 a single line
    // is centred at y 44 and its plate runs from 22 to 66.
    ImVec2 extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    float pad = size * 0.5f;
    ImVec2 centre(static_cast<float>(Screen::width()) * 0.5f * k, size * 2.0f);
    ImVec2 min(centre.x - extent.x * 0.5f - pad, centre.y - extent.y * 0.5f - pad);
    ImVec2 max(centre.x + extent.x * 0.5f + pad, centre.y + extent.y * 0.5f + pad);
    top.AddRectFilled(min, max, IM_COL32(0, 0, 0, 190), pad);
    drawTextLine(top, font, size, ImVec2(min.x + pad, min.y + pad), IM_COL32(255, 255, 255, 255), text.c_str());
}

void UiDrawer::render() {
    // Closes the frame and finishes the draw lists, so everything to be shown must be drawn before
    // this call and after beginFrame.
    ImGui::Render();
    backend_.render(*ImGui::GetDrawData());
}

}  // namespace o17
