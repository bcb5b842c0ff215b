/*
 * Holds one table of actions in memory and mirrors changes to it in the store, one entry per
 * action. The table starts from built-in defaults, and stored choices take effect only once
 * reload() has run. After that, rebind() writes each change to memory and store together, while
 * resetToDefaults() restores memory and deletes the entries. The action name links the two sides,
 * so renaming an action orphans the key a player saved for it.
 */
#include "engine/settings/key_bindings.h"

#include "platform/input_names.h"
#include "platform/log.h"
#include "platform/store.h"

namespace o17 {
namespace {

using Kind = KeyBinding::Kind;
namespace N = InputNames;

std::vector<KeyBinding> defaultBindings() {
    std::vector<KeyBinding> b = {
        {"MoveForward", "Move forward", N::kVertical, Kind::AxisPlus, "W", ""},
        {"MoveBack", "Move back", N::kVertical, Kind::AxisMinus, "S", ""},
        {"MoveLeft", "Move left", N::kHorizontal, Kind::AxisMinus, "A", ""},
        {"MoveRight", "Move right", N::kHorizontal, Kind::AxisPlus, "D", ""},
        {"Fire", "Fire", N::kFire, Kind::Button, "Mouse Left", ""},
        {"Aim", "Aim (zoom)", N::kAim, Kind::Button, "Mouse Right", ""},
        {"Reload", "Reload", N::kReload, Kind::Button, "R", ""},
        {"Jump", "Jump", N::kJump, Kind::Button, "Space", ""},
        {"Run", "Run", N::kRun, Kind::Button, "Left Shift", ""},
        {"Crouch", "Crouch", N::kCrouch, Kind::Button, "Left Ctrl", ""},
        {"Grenade", "Grenade", N::kGrenade, Kind::Button, "G", ""},
        {"LeanLeft", "Lean left", N::kLeanLeft, Kind::Button, "Q", ""},
        {"LeanRight", "Lean right", N::kLeanRight, Kind::Button, "E", ""},
        {"Use", "Use", N::kUse, Kind::Button, "F", ""},
        {"CameraToggle", "Camera view", N::kCameraToggle, Kind::Button, "C", ""},
        {"WeaponChange", "Change weapon", N::kWeaponChange, Kind::Button, "Tab", ""},
        {"PickUp", "Pick up weapon", N::kPickUp, Kind::Button, "T", ""},
        {"Drop", "Drop weapon", N::kDrop, Kind::Button, "X", ""},
        {"Melee", "Melee", N::kMelee, Kind::Button, "V", ""},
        {"DebugNpcs", "NPC debug view", N::kDebugNpcs, Kind::Button, "F4", ""},
    };
    // The rows leave the current key empty, so this copy is what makes a fresh table usable before
    // anything is read from the store.
    for (KeyBinding& k : b) k.key = k.defaultKey;
    return b;
}

std::string storedKey(const std::string& action) { return "opt.key." + action; }

}  // namespace

KeyBindings& KeyBindings::get() {
    static KeyBindings bindings;
    return bindings;
}

KeyBindings::KeyBindings() : bindings_(defaultBindings()) {}

bool KeyBindings::reserved(const std::string& keyName) {
    return keyName == "7" || keyName == "8" || keyName == "9" || keyName == "0" || keyName == "Escape";
}

// The pointer refers to the live table, which keeps its size after construction, so it stays valid
// and shows later rebinds. An unknown action gives null.
const KeyBinding* KeyBindings::find(const std::string& action) const {
    for (const KeyBinding& k : bindings_)
        if (k.action == action) return &k;
    return nullptr;
}

bool KeyBindings::rebind(const std::string& action, const std::string& keyName) {
    KeyBinding* target = nullptr;
    for (KeyBinding& k : bindings_)
        if (k.action == action) target = &k;
    // Both refusals come before the first write, so a failed call leaves table and store as they
    // were.
    if (!target) {
        Debug::error("key bindings: no action \"" + action + "\"");
        return false;
    }
    if (keyName.empty() || reserved(keyName)) {
        Debug::error("key bindings: the key \"" + keyName + "\" cannot be bound to " + action);
        return false;
    }
    for (KeyBinding& other : bindings_)
        if (&other != target && other.key == keyName) {
            // This must run before the target's key is overwritten, since it hands over the old
            // one. With defaults, rebinding Jump to "R" gives Reload "Space", and both entries are
            // stored.
            other.key = target->key;
            Store::setString(storedKey(other.action), other.key);
        }
    target->key = keyName;
    Store::setString(storedKey(action), keyName);
    return true;
}

void KeyBindings::resetToDefaults() {
    for (KeyBinding& k : bindings_) {
        k.key = k.defaultKey;
        Store::deleteKey(storedKey(k.action));
    }
}

void KeyBindings::reload() {
    for (KeyBinding& k : bindings_) {
        // The default is passed as the fallback for an action with no stored entry.
        std::string stored = Store::getString(storedKey(k.action), k.defaultKey);
        if (stored.empty() || reserved(stored)) {
            Debug::error("settings: " + storedKey(k.action) + " = \"" + stored + "\" cannot be used; using " +
                         k.defaultKey);
            // Only the value in memory is replaced; the rejected entry stays in the store, so the
            // next reload logs it again.
            stored = k.defaultKey;
        }
        k.key = stored;
    }
}

std::vector<std::string> KeyBindings::storedKeys() {
    std::vector<std::string> keys;
    // Names come from a fresh default table, so this static call neither needs nor creates the
    // shared instance.
    for (const KeyBinding& k : defaultBindings()) keys.push_back(storedKey(k.action));
    return keys;
}

}  // namespace o17
