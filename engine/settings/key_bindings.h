// The keyboard and mouse mapping: which key drives which virtual button or movement axis. Players
// can rebind every action; the number keys 7, 8, 9 and 0 stay with the time-scale keys and cannot
// be taken. Bindings are stored under "opt.key.<action>" as key names ("W", "Space", "Mouse Left").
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
};

class KeyBindings {
public:
    static KeyBindings& get();

    const std::vector<KeyBinding>& bindings() const { return bindings_; }
    const KeyBinding* find(const std::string& action) const;
    /// Binds `keyName` to `action`; an action that had that key gets this action's old key (a
    /// swap). Refused (false, logged) for an unknown action, an empty key or a reserved key.
    bool rebind(const std::string& action, const std::string& keyName);
    /// Every binding back to its default key (the stored bindings are deleted).
    void resetToDefaults();
    /// Reads the stored bindings; a stored key that is reserved or empty reads as the default.
    void reload();

    /// Keys no action may take: "7", "8", "9", "0" (the time-scale keys), "Escape".
    static bool reserved(const std::string& keyName);
    /// The stored key names of every action ("opt.key.Jump", ...).
    static std::vector<std::string> storedKeys();

private:
    KeyBindings();
    std::vector<KeyBinding> bindings_;
};

}  // namespace o17
