#include "engine/ui_draw/options_panel.h"

#include "engine/config/string_tables.h"
#include "engine/input_devices/input_devices.h"
#include "engine/settings/key_bindings.h"
#include "engine/settings/player_options.h"

#include <imgui.h>

#include <string>

namespace o17 {
namespace {

const int kFrameCaps[] = {0, 30, 60, 120};
const char* const kFrameCapNames[] = {"None", "30", "60", "120"};

/// What a widget shows for its English label, in the player's language; the English stays its
/// identity ("###"), so a widget is the same one whatever the language.
std::string shown(const std::string& english) { return Strings::shown(english) + "###" + english; }

/// A list of choices in the player's language, for a combo box.
struct Choices {
    std::vector<std::string> names;
    std::vector<const char*> items;
    template <std::size_t N>
    explicit Choices(const char* const (&english)[N]) {
        for (const char* e : english) names.push_back(Strings::shown(e));
        for (const std::string& n : names) items.push_back(n.c_str());
    }
    int count() const { return static_cast<int>(items.size()); }
};

/// A slider that stores the options when it moves.
bool slider(const char* label, float* v, float min, float max, const char* format = "%.2f") {
    return ImGui::SliderFloat(shown(label).c_str(), v, min, max, format, ImGuiSliderFlags_AlwaysClamp);
}

bool checkbox(const char* label, bool* v) { return ImGui::Checkbox(shown(label).c_str(), v); }
bool button(const char* label) { return ImGui::Button(shown(label).c_str()); }

}  // namespace

void OptionsPanel::bind(TypeBuilder<OptionsPanel>& t) {
    t.field("expanded", &OptionsPanel::expanded)
        .op("Open", &OptionsPanel::Open)
        .op("Close", &OptionsPanel::Close)
        .op("ResetOptions", &OptionsPanel::ResetOptions)
        .op("ResetKeys", &OptionsPanel::ResetKeys);
}

void OptionsPanel::ResetOptions() { PlayerOptions::resetToDefaults(); }

void OptionsPanel::ResetKeys() { KeyBindings::get().resetToDefaults(); }

void OptionsPanel::Open() { expanded = justOpened_ = true; }

void OptionsPanel::Close() { expanded = false; }

bool OptionsPanel::tab(const char* label) {
    bool shown = ImGui::BeginTabItem(o17::shown(label).c_str());
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    tabPlaces_.emplace_back(label, Vec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f));
    if (shown) shownTab_ = label;
    return shown;
}

void OptionsPanel::draw() {
    tabPlaces_.clear();
    shownTab_.clear();
    if (!expanded) return;
    ImGuiIO& io = ImGui::GetIO();
    ImVec2 size(io.DisplaySize.x * 0.7f, io.DisplaySize.y * 0.8f);
    ImGui::SetNextWindowPos(ImVec2((io.DisplaySize.x - size.x) * 0.5f, (io.DisplaySize.y - size.y) * 0.5f));
    ImGui::SetNextWindowSize(size);
    ImGui::SetNextWindowBgAlpha(0.95f);
    if (justOpened_) ImGui::SetNextWindowFocus();  // a controller's navigation lands here
    justOpened_ = false;
    std::string id = Strings::shown("Settings") + "###Settings" + std::to_string(slot());
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin(id.c_str(), nullptr, flags)) {
        if (ImGui::BeginTabBar("options")) {
            if (tab("Look")) drawLook(), ImGui::EndTabItem();
            if (tab("View")) drawView(), ImGui::EndTabItem();
            if (tab("Sound")) drawSound(), ImGui::EndTabItem();
            if (tab("Screen")) drawScreen(), ImGui::EndTabItem();
            if (tab("Keys")) drawKeys(), ImGui::EndTabItem();
            ImGui::EndTabBar();
        }
        ImGui::Separator();
        if (button("Reset these options")) ResetOptions();
        ImGui::SameLine();
        if (button("Close")) Close();
    }
    ImGui::End();
}

void OptionsPanel::drawLook() {
    PlayerOptions& o = PlayerOptions::current();
    bool changed = false;
    changed |= slider("Touch look", &o.touchLook, 0.1f, 5.0f);
    changed |= slider("Touch look, scoped", &o.touchScopedLook, 0.1f, 5.0f);
    changed |= slider("Mouse look", &o.mouseLook, 0.1f, 5.0f);
    changed |= slider("Mouse look, scoped", &o.mouseScopedLook, 0.1f, 5.0f);
    changed |= slider("Controller look", &o.padLook, 0.1f, 5.0f);
    changed |= slider("Controller look, scoped", &o.padScopedLook, 0.1f, 5.0f);
    changed |= checkbox("Invert look", &o.invertLook);
    if (changed) o.save();
}

void OptionsPanel::drawView() {
    PlayerOptions& o = PlayerOptions::current();
    bool changed = false;
    changed |= slider("Field of view", &o.fieldOfView, 40.0f, 110.0f, "%.0f");
    changed |= slider("HUD scale", &o.hudScale, 0.5f, 2.0f);
    changed |= slider("HUD opacity", &o.hudOpacity, 0.1f, 1.0f);
    changed |= slider("Touch controls scale", &o.touchScale, 0.5f, 2.0f);
    changed |= slider("Touch controls opacity", &o.touchOpacity, 0.1f, 1.0f);
    if (changed) o.save();
}

void OptionsPanel::drawSound() {
    PlayerOptions& o = PlayerOptions::current();
    bool changed = false;
    changed |= slider("Music", &o.musicVolume, 0.0f, 1.0f);
    changed |= slider("Effects", &o.effectsVolume, 0.0f, 1.0f);
    changed |= slider("Voice", &o.voiceVolume, 0.0f, 1.0f);
    if (changed) o.save();
}

void OptionsPanel::drawScreen() {
    PlayerOptions& o = PlayerOptions::current();
    bool changed = false;
    changed |= checkbox("Fullscreen", &o.fullscreen);
    changed |= checkbox("Vertical sync", &o.vsync);
    int current = 0;
    for (int i = 0; i < 4; ++i)
        if (kFrameCaps[i] == o.frameCap) current = i;
    Choices caps(kFrameCapNames);
    if (ImGui::Combo(shown("Frame cap").c_str(), &current, caps.items.data(), caps.count())) {
        o.frameCap = kFrameCaps[current];
        changed = true;
    }
    changed |= drawGraphics(o);
    if (changed) o.save();
}

bool OptionsPanel::drawGraphics(PlayerOptions& o) {
    ImGui::Separator();
    ImGui::TextUnformatted(Strings::shown("Graphics").c_str());
    static const char* const kQualityNames[] = {"Low", "Medium", "High", "Custom"};
    int quality = std::clamp(o.quality, 0, 3);
    if (o.quality < 0) quality = static_cast<int>(GraphicsQuality::Medium);
    bool changed = false;
    Choices qualities(kQualityNames);
    if (ImGui::Combo(shown("Quality").c_str(), &quality, qualities.items.data(), qualities.count())) {
        // Custom starts from what was in force, so switching to it changes nothing at once.
        if (quality == static_cast<int>(GraphicsQuality::Custom)) o.custom = o.graphics();
        o.quality = quality;
        changed = true;
    }
    if (PlayerOptions::sessionQuality())
        ImGui::TextDisabled("%s", Strings::shown(std::string("This run uses --quality ") +
                                                 graphicsQualityName(*PlayerOptions::sessionQuality()) + ".")
                                      .c_str());
    if (o.quality != static_cast<int>(GraphicsQuality::Custom)) return changed;
    GraphicsSettings& g = o.custom;
    changed |= checkbox("Shadows", &g.shadows);
    changed |= checkbox("Effects", &g.effects);
    changed |= slider("Render scale", &g.renderScale, 0.5f, 1.0f);
    changed |= slider("Draw distance", &g.drawDistance, 100.0f, 2000.0f, "%.0f m");
    changed |= ImGui::SliderInt(shown("Detail").c_str(), &g.detail, 0, 2);
    return changed;
}

void OptionsPanel::drawKeys() {
    InputDevices& devices = InputDevices::get();
    if (!rebinding_.empty() && !devices.listening()) {
        std::string key = devices.takeHeardKey();
        if (!key.empty() && key != "Escape") KeyBindings::get().rebind(rebinding_, key);
        rebinding_.clear();
    }
    if (ImGui::BeginTable("keys", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) {
        for (const KeyBinding& b : KeyBindings::get().bindings()) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::TextUnformatted(Strings::shown(b.label).c_str());
            ImGui::TableSetColumnIndex(1);
            std::string text = rebinding_ == b.action ? Strings::shown("press a key...") : b.key;
            if (ImGui::Button((text + "##" + b.action).c_str()) && rebinding_.empty()) {
                rebinding_ = b.action;
                devices.listenForKey();
            }
        }
        ImGui::EndTable();
    }
    if (button("Reset keys to defaults")) ResetKeys();
    ImGui::TextDisabled("%s", Strings::shown("Keys 7, 8, 9 and 0 set the game speed and cannot be bound.").c_str());
}

}  // namespace o17
