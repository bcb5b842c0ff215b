// SPDX-License-Identifier: MIT
// Implements the virtual input of platform/input.h: buttons, axes, keys and the pointer as the game reads them.
#include "platform/input.h"

#include "engine/core/input_state.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace o17 {
namespace {
// Holds the virtual input the game reads and changes it only at the start of a frame. press(),
// release(), tap() and setAxis() queue commands; inputBeginFrame() applies them in order, telling
// the observer of each one first. What a getter returns therefore stays the same throughout a
// frame, apart from blocks and reset(), which act at once.
struct InputState {
    enum class Cmd { Press, Release, Tap, Axis };
    struct Pending {
        Cmd cmd;
        std::string name;
        float value;
    };
    std::unordered_set<std::string> held, down, up;
    std::unordered_map<std::string, float> axes;
    std::unordered_map<std::string, int> blocks;
    std::vector<Pending> pending;
    std::vector<std::string> releaseNext;  // taps: down for exactly one frame
};
InputState& state() {
    static InputState s;
    return s;
}
std::function<void(const InputCommand&)>& observer() {
    static std::function<void(const InputCommand&)> o;
    return o;
}
void tell(InputCommand::Kind kind, const std::string& name, float value) {
    if (observer()) observer()({kind, name, value});
}
void doPress(InputState& s, const std::string& n) {
    // Only a change from up to down counts, so pressing a held button again gives no second down.
    if (s.held.insert(n).second) s.down.insert(n);
}
void doRelease(InputState& s, const std::string& n) {
    // Releasing a button that is not held gives no up.
    if (s.held.erase(n)) s.up.insert(n);
}
bool blocked(const InputState& s, const std::string& n) {
    auto it = s.blocks.find(n);
    return it != s.blocks.end() && it->second > 0;
}
}  // namespace

void inputBeginFrame() {
    InputState& s = state();
    // The order matters: last frame's edges go first, then taps from last frame are released so
    // that their up shows in this frame, and only then do new commands run.
    s.down.clear();
    s.up.clear();
    for (const std::string& n : s.releaseNext) doRelease(s, n);
    s.releaseNext.clear();
    std::vector<InputState::Pending> cmds;
    // Swapped out before the loop, so a command queued by the observer waits for the next frame
    // and does not change the list being walked.
    cmds.swap(s.pending);
    for (auto& p : cmds) {
        switch (p.cmd) {
            case InputState::Cmd::Press:
                tell(InputCommand::Kind::Press, p.name, 0);
                doPress(s, p.name);
                break;
            case InputState::Cmd::Release:
                tell(InputCommand::Kind::Release, p.name, 0);
                doRelease(s, p.name);
                break;
            case InputState::Cmd::Tap:
                tell(InputCommand::Kind::Tap, p.name, 0);
                doPress(s, p.name);
                // Released at the start of the next frame, so a tap is held for this one.
                s.releaseNext.push_back(p.name);
                break;
            case InputState::Cmd::Axis:
                tell(InputCommand::Kind::Axis, p.name, p.value);
                s.axes[p.name] = p.value;
                break;
        }
    }
}

namespace Input {
// A block hides the button from readers only; its held state is still tracked underneath and shows
// again once unblocked.
bool getButton(const std::string& name) { return state().held.count(name) != 0 && !blocked(state(), name); }
bool getButtonDown(const std::string& name) { return state().down.count(name) != 0 && !blocked(state(), name); }
bool getButtonUp(const std::string& name) { return state().up.count(name) != 0 && !blocked(state(), name); }
float getAxis(const std::string& name) {
    auto it = state().axes.find(name);
    // An axis that was never set reads as 0, like a blocked one.
    return it == state().axes.end() || blocked(state(), name) ? 0.0f : it->second;
}
// Keys and buttons share one set of names.
bool getKey(const std::string& key) { return getButton(key); }
bool getKeyDown(const std::string& key) { return getButtonDown(key); }
void press(const std::string& name) { state().pending.push_back({InputState::Cmd::Press, name, 0}); }
void release(const std::string& name) { state().pending.push_back({InputState::Cmd::Release, name, 0}); }
void tap(const std::string& name) { state().pending.push_back({InputState::Cmd::Tap, name, 0}); }
void setAxis(const std::string& name, float value) { state().pending.push_back({InputState::Cmd::Axis, name, value}); }
// Drops queued commands and blocks as well; the observer is kept elsewhere and stays.
void reset() { state() = InputState{}; }
// Blocks are counted: after two calls for a name, it takes two unblock() calls to free it.
void block(const std::string& name) { ++state().blocks[name]; }
void unblock(const std::string& name) {
    auto it = state().blocks.find(name);
    // Unblocking a name that is not blocked does nothing, so the count cannot go below zero.
    if (it != state().blocks.end() && --it->second <= 0) state().blocks.erase(it);
}
bool isBlocked(const std::string& name) { return blocked(state(), name); }
}  // namespace Input

void setInputObserver(std::function<void(const InputCommand&)> observer) { o17::observer() = std::move(observer); }

}  // namespace o17
