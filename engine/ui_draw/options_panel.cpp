// SPDX-License-Identifier: MIT
// Implements the players' settings panel drawn in the menu and the game screen.
#include "engine/ui_draw/options_panel.h"

#include "engine/config/string_tables.h"
#include "engine/input_devices/input_devices.h"
#include "engine/settings/key_bindings.h"
#include "engine/settings/player_options.h"
#include "engine/ui_draw/display_modes.h"
#include "platform/ads_service.h"

#include <imgui.h>

#include <string>

namespace o17 {
namespace {

// Draws the players' settings window afresh each frame and edits the stored options in place.
// draw() opens the window and its tab bar, and tab() opens the shown tab's scrolling page, which
// one draw method fills before endTab() closes it. The option pages write straight into
// PlayerOptions::current() and save when a widget reports a change. Rebinding spans several
// frames: a click in drawBindings() starts listening, and takeHeardBinding() picks up the result
// in a later frame.
const int kFrameCaps[] = {0, 30, 60, 120};
// Row by row the names of kFrameCaps, whose 0 is shown as "None"; both lists must keep the same
// order and length, since the combo's row indexes kFrameCaps.
const char* const kFrameCapNames[] = {"None", "30", "60", "120"};

/// What a widget shows for its English label, in the player's language; the English stays its
/// identity ("###"), so a widget is the same one whatever the language.
std::string shown(const std::string& english) { return Strings::shown(english) + "###" + english; }

/// A list of choices in the player's language, for a combo box.
struct Choices {
    std::vector<std::string> names;
    // These point into the strings of names, so they hold only while names stays unchanged and
    // this object lives.
    std::vector<const char*> items;
    template <std::size_t N>
    explicit Choices(const char* const (&english)[N]) {
        for (const char* e : english) names.push_back(Strings::shown(e));
        // A second pass, because growing names can move its strings and would leave pointers taken
        // earlier dangling.
        for (const std::string& n : names) items.push_back(n.c_str());
    }
    int count() const { return static_cast<int>(items.size()); }
};

/// A slider that stores the options when it moves.
bool slider(const char* label, float* v, float min, float max, const char* format = "%.2f") {
    // True in a frame where the value changed. AlwaysClamp keeps a number typed into the slider
    // within min and max too.
    return ImGui::SliderFloat(shown(label).c_str(), v, min, max, format, ImGuiSliderFlags_AlwaysClamp);
}

bool checkbox(const char* label, bool* v) { return ImGui::Checkbox(shown(label).c_str(), v); }
bool button(const char* label) { return ImGui::Button(shown(label).c_str()); }

}  // namespace

void OptionsPanel::bind(TypeBuilder<OptionsPanel>& t) {
    t.state("expanded", &OptionsPanel::expanded)
        .op("Open", &OptionsPanel::Open)
        .op("Close", &OptionsPanel::Close)
        .op("ResetOptions", &OptionsPanel::ResetOptions)
        .op("ResetKeys", &OptionsPanel::ResetKeys);
}

void OptionsPanel::ResetOptions() { PlayerOptions::resetToDefaults(); }

void OptionsPanel::ResetKeys() { KeyBindings::get().resetToDefaults(); }

// Also sets the one-shot flag that makes the next draw() focus the window, even when it was open
// already.
void OptionsPanel::Open() { expanded = justOpened_ = true; }

void OptionsPanel::Close() { expanded = false; }

// A true result leaves a tab item and a child region open, so the caller must call endTab(); after
// false it must not.
bool OptionsPanel::tab(const char* label) {
    bool shown = ImGui::BeginTabItem(o17::shown(label).c_str());
    // Reads the rectangle of the last item, so this has to come right after BeginTabItem. The
    // centre is recorded for unselected tabs as well.
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    tabPlaces_.emplace_back(label, Vec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f));
    if (!shown) return false;
    shownTab_ = label;
    // The tab's page scrolls by itself above the window's own buttons, which always show.
    float footer = ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y * 2.0f;
    // A negative height leaves that much room at the bottom. With GameWidgetStyle at unit 1, a row
    // is 22 + 2 * 8 + 10 = 48 and two more spacings make the footer 68.
    ImGui::BeginChild("page", ImVec2(0, -footer));
    return true;
}

void OptionsPanel::endTab() {
    // EndChild is due whatever BeginChild returned, and must come before the tab item that
    // encloses it is closed.
    ImGui::EndChild();
    ImGui::EndTabItem();
}

void OptionsPanel::draw() {
    // Cleared before the check for a closed window, so a closed panel reports no tab and no places
    // rather than those of an earlier frame.
    tabPlaces_.clear();
    shownTab_.clear();
    if (!expanded) return;
    ImGuiIO& io = ImGui::GetIO();
    // On a 1920 x 1080 display this gives 1344 x 864, placed at (288, 108).
    ImVec2 size(io.DisplaySize.x * 0.7f, io.DisplaySize.y * 0.8f);
    ImGui::SetNextWindowPos(ImVec2((io.DisplaySize.x - size.x) * 0.5f, (io.DisplaySize.y - size.y) * 0.5f));
    ImGui::SetNextWindowSize(size);
    ImGui::SetNextWindowBgAlpha(0.95f);
    if (justOpened_) ImGui::SetNextWindowFocus();  // a controller's navigation lands here
    justOpened_ = false;
    // ImGui takes the identity from "###" on, so the title can change language while the window
    // stays the same one; the slot number tells apart panels in different slots.
    std::string id = Strings::shown("Settings") + "###Settings" + std::to_string(slot());
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin(id.c_str(), nullptr, flags)) {
        if (ImGui::BeginTabBar("options")) {
            // The comma keeps both calls under the if, so endTab() runs just when tab() opened a
            // page.
            if (tab("Look")) drawLook(), endTab();
            if (tab("View")) drawView(), endTab();
            if (tab("Sound")) drawSound(), endTab();
            if (tab("Screen")) drawScreen(), endTab();
            if (tab("Keys")) drawKeys(), endTab();
            if (tab("Controller")) drawController(), endTab();
            ImGui::EndTabBar();
        }
        ImGui::Separator();
        if (button("Reset these options")) ResetOptions();
        ImGui::SameLine();
        if (button("Close")) Close();
    }
    // End must pair with Begin even when Begin returns false, unlike EndTabBar, which is due only
    // after a true BeginTabBar.
    ImGui::End();
}

void OptionsPanel::drawLook() {
    PlayerOptions& o = PlayerOptions::current();
    bool changed = false;
    // The |= evaluates its right side every time. A short-circuiting || would skip drawing the
    // remaining widgets in the frame where one changes.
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
    changed |= slider("Touch controls opacity", &o.touchOpacity, 0.0f, 1.0f);
    // The translation goes in as an argument, not as the format, so a percent sign in it is
    // printed as it stands.
    ImGui::TextDisabled("%s", Strings::shown("The touch controls show while you play by touch.").c_str());
    if (checkbox("Videos of the phone version (simulated ads)", &o.simulatedAds)) {
        // Switches the ads service at once, in addition to the stored option.
        AdsService::useSimulatedNetwork(o.simulatedAds);
        changed = true;
    }
    if (changed) o.save();
}

void OptionsPanel::drawSound() {
    PlayerOptions& o = PlayerOptions::current();
    bool changed = false;
    changed |= slider("Master volume", &o.masterVolume, 0.0f, 1.0f);
    changed |= slider("Music", &o.musicVolume, 0.0f, 1.0f);
    changed |= slider("Effects", &o.effectsVolume, 0.0f, 1.0f);
    changed |= slider("Voice", &o.voiceVolume, 0.0f, 1.0f);
    if (changed) o.save();
}

void OptionsPanel::drawScreen() {
    PlayerOptions& o = PlayerOptions::current();
    bool changed = false;
    changed |= checkbox("Fullscreen", &o.fullscreen);
    if (o.fullscreen) changed |= drawDisplayMode(o);
    changed |= checkbox("Vertical sync", &o.vsync);
    int current = 0;
    // Finds the row of the stored cap: 60 gives row 2. A cap outside the list shows as "None" but
    // stays stored until the player picks a row.
    for (int i = 0; i < 4; ++i)
        if (kFrameCaps[i] == o.frameCap) current = i;
    Choices caps(kFrameCapNames);
    if (ImGui::Combo(shown("Frame cap").c_str(), &current, caps.items.data(), caps.count())) {
        o.frameCap = kFrameCaps[current];
        changed = true;
    }
    changed |= slider("Brightness", &o.brightness, 0.5f, 2.0f);
    changed |= drawGraphics(o);
    if (changed) o.save();
}

bool OptionsPanel::drawDisplayMode(PlayerOptions& o) {
    bool changed = false;
    std::vector<std::string> displays = displayNames();
    if (displays.size() > 1) {
        std::vector<const char*> items;
        for (const std::string& d : displays) items.push_back(d.c_str());
        int display = std::clamp(o.display, 0, static_cast<int>(items.size()) - 1);
        if (ImGui::Combo(shown("Display").c_str(), &display, items.data(), static_cast<int>(items.size()))) {
            o.display = display;
            // Zero by zero stands for "Desktop size", the first row of the resolution list below.
            o.fullscreenWidth = o.fullscreenHeight = 0;  // its own modes differ
            changed = true;
        }
    }
    std::vector<DisplayMode> modes = displayModes(o.display);
    std::vector<std::string> names{Strings::shown("Desktop size")};
    int current = 0;
    for (const DisplayMode& m : modes) {
        // Row 0 is the desktop size, so the mode at index i sits in row i + 1, which is the size
        // of names before the push. With modes 1920 x 1080 and 1280 x 720, the second is row 2,
        // and picking it reads modes[1]. A stored size that matches no mode leaves row 0 selected.
        if (m.width == o.fullscreenWidth && m.height == o.fullscreenHeight) current = static_cast<int>(names.size());
        names.push_back(std::to_string(m.width) + " x " + std::to_string(m.height));
    }
    std::vector<const char*> items;
    for (const std::string& n : names) items.push_back(n.c_str());
    if (ImGui::Combo(shown("Resolution").c_str(), &current, items.data(), static_cast<int>(items.size()))) {
        o.fullscreenWidth = current == 0 ? 0 : modes[static_cast<size_t>(current - 1)].width;
        o.fullscreenHeight = current == 0 ? 0 : modes[static_cast<size_t>(current - 1)].height;
        changed = true;
    }
    return changed;
}

bool OptionsPanel::drawGraphics(PlayerOptions& o) {
    ImGui::Separator();
    ImGui::TextUnformatted(Strings::shown("Graphics").c_str());
    static const char* const kQualityNames[] = {"Low", "Medium", "High", "Custom"};
    int quality = std::clamp(o.quality, 0, 3);
    // A negative quality shows as Medium; nothing is stored until the player picks a row.
    if (o.quality < 0) quality = static_cast<int>(GraphicsQuality::Medium);
    bool changed = false;
    Choices qualities(kQualityNames);
    if (ImGui::Combo(shown("Quality").c_str(), &quality, qualities.items.data(), qualities.count())) {
        // Custom starts from what was in force, so switching to it changes nothing at once.
        if (quality == static_cast<int>(GraphicsQuality::Custom)) o.custom = o.graphics();
        // Set after the copy above, so o.graphics() is read while the previous quality is still in
        // place.
        o.quality = quality;
        changed = true;
    }
    // The whole sentence, quality name included, is the text looked up for translation.
    if (PlayerOptions::sessionQuality())
        ImGui::TextDisabled("%s", Strings::shown(std::string("This run uses --quality ") +
                                                 graphicsQualityName(*PlayerOptions::sessionQuality()) + ".")
                                      .c_str());
    // Tests the stored value, so the separate settings appear in the same frame in which Custom is
    // picked.
    if (o.quality != static_cast<int>(GraphicsQuality::Custom)) return changed;
    GraphicsSettings& g = o.custom;
    changed |= checkbox("Shadows", &g.shadows);
    changed |= checkbox("Effects", &g.effects);
    changed |= slider("Render scale", &g.renderScale, 0.5f, 1.0f);
    changed |= slider("Draw distance", &g.drawDistance, 100.0f, 2000.0f, "%.0f m");
    changed |= ImGui::SliderInt(shown("Detail").c_str(), &g.detail, 0, 2);
    return changed;
}

void OptionsPanel::takeHeardBinding() {
    InputDevices& devices = InputDevices::get();
    // Does nothing unless an action waits and the devices have stopped listening.
    if (rebinding_.empty() || devices.listening()) return;
    std::string heard = devices.takeHeardKey();
    // Escape or an empty result keeps the old binding. The wait ends either way, since rebinding_
    // is cleared below and the buttons accept a click again.
    if (!heard.empty() && heard != "Escape") {
        // Goes by the device remembered at the click, not by the page being drawn now.
        if (rebindingDevice_ == BindingDevice::Keys)
            KeyBindings::get().rebind(rebinding_, heard);
        else
            KeyBindings::get().rebindPad(rebinding_, heard);
    }
    rebinding_.clear();
}

void OptionsPanel::drawBindings(BindingDevice device) {
    // Done before the table, so a new binding already shows in this frame.
    takeHeardBinding();
    // The table scrolls inside what is left above the footer, so the reset button and the note
    // below it always show.
    float footer = ImGui::GetFrameHeightWithSpacing() * 2.0f + ImGui::GetStyle().ItemSpacing.y;
    ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY;
    if (ImGui::BeginTable(device == BindingDevice::Keys ? "keys" : "pad", 2, flags, ImVec2(0, -footer))) {
        for (const KeyBinding& b : KeyBindings::get().bindings()) {
            const std::string& bound = device == BindingDevice::Keys ? b.key : b.pad;
            // Actions without a default controller button get no row on the controller's page.
            if (device == BindingDevice::Pad && b.defaultPad.empty()) continue;
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::AlignTextToFramePadding();  // the label on the button's line
            ImGui::TextUnformatted(Strings::shown(b.label).c_str());
            ImGui::TableSetColumnIndex(1);
            bool waiting = rebinding_ == b.action && rebindingDevice_ == device;
            std::string text = waiting ? Strings::shown(device == BindingDevice::Keys ? "press a key..." : "press a button...")
                                       : (device == BindingDevice::Keys ? bound : KeyBindings::padButtonLabel(bound));
            // The action after "##" is not displayed but keeps buttons with equal text apart.
            // While one action waits, clicks on the others are ignored, so one binding is heard at
            // a time.
            if (ImGui::Button((text + "##" + b.action).c_str()) && rebinding_.empty()) {
                rebinding_ = b.action;
                rebindingDevice_ = device;
                InputDevices::get().listenFor(device);
            }
        }
        ImGui::EndTable();
    }
}

void OptionsPanel::drawKeys() {
    drawBindings(BindingDevice::Keys);
    if (button("Reset keys to defaults")) ResetKeys();
    ImGui::TextDisabled("%s", Strings::shown("Keys 7, 8, 9 and 0 set the game speed and cannot be bound.").c_str());
}

void OptionsPanel::drawController() {
    PlayerOptions& o = PlayerOptions::current();
    // Saved here by itself, apart from the bindings, which go through KeyBindings.
    if (slider("Stick dead zone", &o.padDeadZone, 0.05f, 0.6f)) o.save();
    drawBindings(BindingDevice::Pad);
    if (button("Reset controller to defaults")) KeyBindings::get().resetPadToDefaults();
    ImGui::TextDisabled("%s", Strings::shown("Start pauses and goes back; the sticks move and look.").c_str());
}

}  // namespace o17
