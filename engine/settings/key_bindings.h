// SPDX-License-Identifier: MIT
// The keyboard and mouse mapping, and the game controller's: which key or controller button drives
// which virtual button or movement axis. Players can rebind every action; the number keys 7, 8, 9
// and 0 stay with the time-scale keys and cannot be taken, nor can Escape or the controller's Start
// (pause and back). Bindings are stored under "opt.key.<action>" as key names ("W", "Space",
// "Mouse Left") and "opt.pad.<action>" as controller button names ("A", "RightTrigger").
#pragma once

#include <string>
#include <vector>

namespace o17 {

struct KeyBinding {
    enum class Kind { Button, AxisPlus, AxisMinus };
    std::string action;  ///< "Jump", "MoveForward" (the stored key's suffix)
    std::string label;   ///< "Jump", "Move forward" (the settings and help panels)
    std::string input;   ///< the virtual button or axis it drives
    Kind kind = Kind::Button;
    std::string defaultKey;
    std::string key;  ///< the key bound now
    std::string defaultPad;  ///< the controller button; "" for an action the sticks drive
    std::string pad;         ///< the controller button bound now
};

/// Which of an action's two bindings: the keyboard and mouse's or the controller's.
enum class BindingDevice { Keys, Pad };

class KeyBindings {
public:
    static KeyBindings& get();

    const std::vector<KeyBinding>& bindings() const { return bindings_; }
    const KeyBinding* find(const std::string& action) const;
    /// Binds `keyName` to `action`; an action that had that key gets this action's old key (a
    /// swap). Refused (false, logged) for an unknown action, an empty key or a reserved key.
    bool rebind(const std::string& action, const std::string& keyName);
    /// The same for a controller button ("A", "LeftShoulder", "RightTrigger"...); an action the
    /// sticks drive takes none.
    bool rebindPad(const std::string& action, const std::string& button);
    /// Every binding back to its default key (the stored bindings are deleted).
    void resetToDefaults();
    /// Every controller binding back to its default button.
    void resetPadToDefaults();
    /// Reads the stored bindings; a stored key that is reserved or empty reads as the default.
    void reload();

    /// Keys no action may take: "7", "8", "9", "0" (the time-scale keys), "Escape".
    static bool reserved(const std::string& keyName);
    /// Controller buttons no action may take: "Start" (pause and back).
    static bool reservedPad(const std::string& button);
    /// The short name players know a controller button by ("RT", "LB", "D-pad up").
    static std::string padButtonLabel(const std::string& button);
    /// The stored key names of every action ("opt.key.Jump", ...).
    static std::vector<std::string> storedKeys();

private:
    KeyBindings();
    bool rebindOn(BindingDevice device, const std::string& action, const std::string& name);
    void resetOn(BindingDevice device);
    std::vector<KeyBinding> bindings_;
};

}  // namespace o17
