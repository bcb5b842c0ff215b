// SPDX-License-Identifier: MIT
// Engine-internal: the window's icon and class, so a desktop matches the window to its entry.
#pragma once

struct SDL_Window;

namespace o17 {

/// The window class (X11's WM_CLASS, Wayland's app id) the desktop entry names as StartupWMClass;
/// set before the video subsystem starts.
void setWindowClass();
/// Gives the window the game's icon, rendered at build time from the same drawing as the
/// installed SVG. False (and the window keeps the desktop's default) when it cannot be decoded.
bool setWindowIcon(SDL_Window* window);

}  // namespace o17
