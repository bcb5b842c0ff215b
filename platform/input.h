// SPDX-License-Identifier: MIT
// The virtual input: named buttons and axes and keys, fed by scenarios, the window's devices and
// the touch controls. Names are the ones the game reads ("Fire1", "Mouse Scroll Wheel", "Alpha7").
#pragma once

#include <string>

namespace o17::Input {

/// Held this frame.
bool getButton(const std::string& name);
/// Went down in this frame.
bool getButtonDown(const std::string& name);
/// Went up in this frame.
bool getButtonUp(const std::string& name);
/// Axis value this frame (0 when never set).
float getAxis(const std::string& name);
/// Keys share the button table: `getKeyDown("Alpha7")`.
bool getKey(const std::string& key);
bool getKeyDown(const std::string& key);

// Feeding the input: takes effect from the next frame on.
void press(const std::string& name);
void release(const std::string& name);
/// Down for exactly the next frame.
void tap(const std::string& name);
void setAxis(const std::string& name, float value);
/// Drops every held button and axis (and every block).
void reset();

/// A switched-off control: while a name is blocked its button reads as released and its axis as 0,
/// whichever device feeds it. Blocks nest: each `block` needs its `unblock`.
void block(const std::string& name);
void unblock(const std::string& name);
bool isBlocked(const std::string& name);

}  // namespace o17::Input
