// SPDX-License-Identifier: MIT
// The window build's presentation: SDL2 window, OpenGL renderer, ImGui UI, input devices.
#pragma once

#include <functional>
#include <string>

namespace o17 {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string screenshot;  ///< write a PNG of the window after `frames` frames, then quit
    long frames = -1;        ///< quit after this many frames (-1: run until the window closes)
    bool preciseTiming = false;  ///< wait for the GPU after each part of the drawing, so each part's time is its own
    std::function<bool()> keepRunning;  ///< asked after every frame when set; false closes the window
};

/// Runs the game loop in a window until it is closed. Returns the exit code; 1 when no window
/// could be opened (the reason is logged).
int runWindow(const WindowOptions& options);

}  // namespace o17
