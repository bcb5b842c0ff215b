// SPDX-License-Identifier: MIT
// Implements the key bindings: which key drives which virtual button or movement axis.
#include "engine/settings/key_bindings.h"

#include "platform/input_names.h"
#include "platform/log.h"
#include "platform/store.h"

namespace o17 {
namespace {

using Kind = KeyBinding::Kind;
namespace N = InputNames;

// Keeps one table of actions, each bound to a key and some also to a controller button, and
// mirrors changes to the settings store. The same code serves both devices: a Slot picks the
// fields, the stored-key prefix and the reserved names, and rebindOn, resetOn and reload work
// through it. The shared instance starts with the defaults, so stored bindings take effect only
// once reload has run. Rebinding swaps names between actions and stores both sides of the swap.
std::vector<KeyBinding> defaultBindings() {
    // Each row gives action, label, input, kind, default key, current key, default button and
    // current button; the current columns are filled in below. The action is also the suffix of
    // the stored key, so renaming one loses what players saved under the old name.
    std::vector<KeyBinding> b = {
        {"MoveForward", "Move forward", N::kVertical, Kind::AxisPlus, "W", "", "", ""},
        {"MoveBack", "Move back", N::kVertical, Kind::AxisMinus, "S", "", "", ""},
        {"MoveLeft", "Move left", N::kHorizontal, Kind::AxisMinus, "A", "", "", ""},
        {"MoveRight", "Move right", N::kHorizontal, Kind::AxisPlus, "D", "", "", ""},
        {"Fire", "Fire", N::kFire, Kind::Button, "Mouse Left", "", "RightTrigger", ""},
        {"Aim", "Aim (zoom)", N::kAim, Kind::Button, "Mouse Right", "", "LeftTrigger", ""},
        {"Reload", "Reload", N::kReload, Kind::Button, "R", "", "X", ""},
        {"Jump", "Jump", N::kJump, Kind::Button, "Space", "", "A", ""},
        {"Run", "Run", N::kRun, Kind::Button, "Left Shift", "", "LeftStick", ""},
        {"Crouch", "Crouch", N::kCrouch, Kind::Button, "Left Ctrl", "", "B", ""},
        {"Grenade", "Grenade", N::kGrenade, Kind::Button, "G", "", "LeftShoulder", ""},
        {"LeanLeft", "Lean left", N::kLeanLeft, Kind::Button, "Q", "", "DpadLeft", ""},
        {"LeanRight", "Lean right", N::kLeanRight, Kind::Button, "E", "", "DpadRight", ""},
        {"Use", "Use", N::kUse, Kind::Button, "F", "", "RightShoulder", ""},
        {"CameraToggle", "Camera view", N::kCameraToggle, Kind::Button, "C", "", "Back", ""},
        {"WeaponChange", "Change weapon", N::kWeaponChange, Kind::Button, "Tab", "", "Y", ""},
        {"PickUp", "Pick up weapon", N::kPickUp, Kind::Button, "T", "", "DpadUp", ""},
        {"Drop", "Drop weapon", N::kDrop, Kind::Button, "X", "", "DpadDown", ""},
        {"Melee", "Melee", N::kMelee, Kind::Button, "V", "", "RightStick", ""},
        {"DebugNpcs", "NPC debug view", N::kDebugNpcs, Kind::Button, "F4", "", "", ""},
    };
    for (KeyBinding& k : b) {
        k.key = k.defaultKey;
        k.pad = k.defaultPad;
    }
    return b;
}

/// Where each device's binding of an action lives, how it is stored and what it may not take.
struct Slot {
    // Pointers to members let one loop serve both devices: `k.*slot.bound` is `key` or `pad`,
    // depending on the slot.
    std::string KeyBinding::*bound;
    std::string KeyBinding::*byDefault;
    const char* storePrefix;
    bool (*reserved)(const std::string&);
    const char* what;
};

const Slot& slotOf(BindingDevice device) {
    static const Slot keys{&KeyBinding::key, &KeyBinding::defaultKey, "opt.key.", &KeyBindings::reserved, "key"};
    static const Slot pad{&KeyBinding::pad, &KeyBinding::defaultPad, "opt.pad.", &KeyBindings::reservedPad,
                          "controller button"};
    return device == BindingDevice::Keys ? keys : pad;
}

constexpr BindingDevice kDevices[] = {BindingDevice::Keys, BindingDevice::Pad};

std::string storedKey(const Slot& slot, const std::string& action) { return slot.storePrefix + action; }

struct PadLabel {
    const char* button;
    const char* label;
};
// Only buttons whose label differs from their name are listed; "A" or "Back" passes through
// padButtonLabel unchanged.
const PadLabel kPadLabels[] = {
    {"RightTrigger", "RT"}, {"LeftTrigger", "LT"},       {"LeftShoulder", "LB"},    {"RightShoulder", "RB"},
    {"LeftStick", "L3"},    {"RightStick", "R3"},        {"DpadUp", "D-pad up"},    {"DpadDown", "D-pad down"},
    {"DpadLeft", "D-pad left"}, {"DpadRight", "D-pad right"},
};

}  // namespace

KeyBindings& KeyBindings::get() {
    static KeyBindings bindings;
    return bindings;
}

KeyBindings::KeyBindings() : bindings_(defaultBindings()) {}

bool KeyBindings::reserved(const std::string& keyName) {
    return keyName == "7" || keyName == "8" || keyName == "9" || keyName == "0" || keyName == "Escape";
}

const KeyBinding* KeyBindings::find(const std::string& action) const {
    for (const KeyBinding& k : bindings_)
        if (k.action == action) return &k;
    return nullptr;
}

bool KeyBindings::reservedPad(const std::string& button) { return button == "Start"; }

std::string KeyBindings::padButtonLabel(const std::string& button) {
    for (const PadLabel& l : kPadLabels)
        if (button == l.button) return l.label;
    return button;
}

bool KeyBindings::rebind(const std::string& action, const std::string& keyName) {
    return rebindOn(BindingDevice::Keys, action, keyName);
}

bool KeyBindings::rebindPad(const std::string& action, const std::string& button) {
    return rebindOn(BindingDevice::Pad, action, button);
}

// The checks come before the first write, so a refused call leaves both the table and the store
// untouched.
bool KeyBindings::rebindOn(BindingDevice device, const std::string& action, const std::string& name) {
    const Slot& slot = slotOf(device);
    KeyBinding* target = nullptr;
    for (KeyBinding& k : bindings_)
        if (k.action == action) target = &k;
    if (!target) {
        Debug::error("key bindings: no action \"" + action + "\"");
        return false;
    }
    // The last test refuses a button for an action without a default one: reload skips such
    // actions, so a stored button would be ignored there.
    if (name.empty() || slot.reserved(name) || (device == BindingDevice::Pad && target->defaultPad.empty())) {
        Debug::error(std::string("key bindings: the ") + slot.what + " \"" + name + "\" cannot be bound to " + action);
        return false;
    }
    // Runs before the target changes, because the other action takes the target's old name. With
    // the defaults, binding Jump to "R" first gives Reload "Space", then Jump "R". The target
    // itself is skipped, so binding an action to its own current name swaps nothing.
    for (KeyBinding& other : bindings_)
        if (&other != target && other.*slot.bound == name) {
            other.*slot.bound = target->*slot.bound;
            Store::setString(storedKey(slot, other.action), other.*slot.bound);
        }
    target->*slot.bound = name;
    Store::setString(storedKey(slot, action), name);
    return true;
}

void KeyBindings::resetToDefaults() { resetOn(BindingDevice::Keys); }

void KeyBindings::resetPadToDefaults() { resetOn(BindingDevice::Pad); }

// With the stored entry deleted, a later reload falls back to the default as well. The other
// device's bindings keep their values.
void KeyBindings::resetOn(BindingDevice device) {
    const Slot& slot = slotOf(device);
    for (KeyBinding& k : bindings_) {
        k.*slot.bound = k.*slot.byDefault;
        Store::deleteKey(storedKey(slot, k.action));
    }
}

void KeyBindings::reload() {
    for (BindingDevice device : kDevices) {
        const Slot& slot = slotOf(device);
        for (KeyBinding& k : bindings_) {
            const std::string& fallback = k.*slot.byDefault;
            if (device == BindingDevice::Pad && fallback.empty()) continue;  // the sticks drive it
            // The default is passed along for an absent entry, so an action that was never rebound
            // passes the test below without a message.
            std::string stored = Store::getString(storedKey(slot, k.action), fallback);
            if (stored.empty() || slot.reserved(stored)) {
                Debug::error("settings: " + storedKey(slot, k.action) + " = \"" + stored + "\" cannot be used; using " +
                             fallback);
                // Only the value in memory is replaced. The stored entry stays, so the message
                // comes back on each reload until the action is rebound or reset.
                stored = fallback;
            }
            k.*slot.bound = stored;
        }
    }
}

// Built from the defaults rather than the shared instance, so the list does not depend on what is
// bound now. A controller key is listed only for an action that can have a button.
std::vector<std::string> KeyBindings::storedKeys() {
    std::vector<std::string> keys;
    for (const KeyBinding& k : defaultBindings()) {
        keys.push_back(storedKey(slotOf(BindingDevice::Keys), k.action));
        if (!k.defaultPad.empty()) keys.push_back(storedKey(slotOf(BindingDevice::Pad), k.action));
    }
    return keys;
}

}  // namespace o17
