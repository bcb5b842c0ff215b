// SPDX-License-Identifier: MIT
// Implements the list of the machine's displays and each one's fullscreen modes, for the settings window.
#include "engine/ui_draw/display_modes.h"

#include <SDL2/SDL.h>

namespace o17 {

std::vector<std::string> displayNames() {
    std::vector<std::string> names;
    int count = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumVideoDisplays() : 0;
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetDisplayName(i);
        names.push_back(std::to_string(i + 1) + ": " + (name ? name : "display"));
    }
    return names;
}

std::vector<DisplayMode> displayModes(int index) {
    std::vector<DisplayMode> modes;
    int count = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumDisplayModes(index) : 0;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(index, i, &m) != 0) continue;
        // SDL lists a size once per refresh rate and pixel format; the game needs each size once.
        if (!modes.empty() && modes.back().width == m.w && modes.back().height == m.h) continue;
        modes.push_back({m.w, m.h});
    }
    return modes;
}

}  // namespace o17
