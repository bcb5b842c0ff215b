// SPDX-License-Identifier: MIT
// Implements the window icon (from the built-in PNG) and the window class the desktop entry names.
#include "engine/window/window_icon.h"

#include "platform/log.h"

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace o17 {

// The 64 px PNG rendering of dist/outpost17.svg (cmake/desktop.cmake).
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPng_size;

namespace {
constexpr const char* kWindowClass = "outpost17";
}

// SDL reads these from the environment, not as hints; a class the player set stays.
void setWindowClass() {
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
}

bool setWindowIcon(SDL_Window* window) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(kWindowIconPng, static_cast<int>(kWindowIconPng_size), &w, &h, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        Debug::warning("the window icon cannot be decoded: " + std::string(stbi_failure_reason()));
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace o17
