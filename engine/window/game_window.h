// SPDX-License-Identifier: MIT
// The game's window: an SDL2 window with an OpenGL 3.3 core context, the 3D renderer and the UI
// drawer on it, the input devices fed from its events, and the window's own rules (resizing,
// fullscreen, vsync and frame cap from the players' options, pause while it is in the background,
// the F3 frame-time overlay, screenshots).
#pragma once

#include "engine/core/subsystem.h"
#include "engine/render/gl_model_pictures.h"
#include "engine/render/gl_renderer.h"
#include "engine/window/frame_stats.h"
#include "engine/window/quality_probe.h"
#include "engine/window/render_scale_governor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace o17 {

class UiDrawer;

struct WindowOptions;

class GameWindow : public Subsystem {
public:
    GameWindow();
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Opens the window (hidden: for tests and screenshots off screen); false with `error` when
    /// no display or no OpenGL 3.3 context can be had.
    bool open(int width, int height, bool fullscreen, bool hidden, std::string& error);
    void close();
    /// Gives the window a new size in screen pixels (the benchmarks' resolutions).
    void resize(int width, int height);
    bool isOpen() const { return window_ != nullptr; }
    /// SDL's id of the window (events carry it).
    uint32_t windowId() const;

    /// Handles every waiting event; false once the window was asked to close.
    bool pumpEvents();
    /// Draws the scene and the UI into the back buffer (no swap).
    void renderFrame();
    /// After `renderFrame`: writes the picture as a PNG; false (logged) when it cannot.
    bool writeScreenshot(const std::string& path);
    /// The picture of the last `renderFrame`, RGB rows from the top.
    std::vector<uint8_t> readPixels(int& width, int& height);
    /// Asks for a screenshot of the next frame presented.
    void requestScreenshot(const std::string& path) { screenshotPath_ = path; }

    /// The frame's drawing, called by the world after its GUI pass once the window is added to
    /// the frame as a subsystem.
    void present() override;
    /// A new scene's frames start slow (loading, first compilations): the governor waits them out.
    void sceneLoaded(const std::string& name) override;
    /// Takes a finished frame's time (ms): with the adaptive scale on, the 3D view is drawn smaller
    /// while frames run over budget and back up to full size when there is room again.
    void noteFrame(double totalMs);
    /// Turns the adaptive scale on or off; either way the governor starts afresh, with nothing
    /// learnt from the frames before.
    void setAdaptiveScale(bool on) {
        adaptiveScale_ = on;
        governor_ = RenderScaleGovernor();
    }
    /// Time the last frame waited for the buffer swap (vsync), in ms.
    double lastSwapMs() const { return lastSwapMs_; }
    /// Waits out the rest of the frame when the players' frame cap asks for it.
    void limitFrameRate(double frameStartSeconds);

    FrameStats& stats() { return stats_; }
    /// Waits for the GPU after the 3D view and after the UI, so that each part's time is its own
    /// (the F3 overlay, --stats and the bench); off, the GPU overlaps the next frame's work.
    void setPreciseTiming(bool on) { preciseTiming_ = on; }
    /// Time the last frame spent drawing the 3D view and the UI, in ms.
    double lastDrawMs() const { return lastDrawMs_; }
    double lastUiMs() const { return lastUiMs_; }
    const GlRenderer& renderer() const { return renderer_; }
    GlRenderer& renderer() { return renderer_; }
    /// The characters of `utf8` the UI's fonts have no glyph for, once each.
    std::u32string missingGlyphs(const std::string& utf8) const;
    bool paused() const { return backgroundPaused_; }

private:
    void handleWindowEvent(uint8_t event);
    void enterBackground();
    void leaveBackground();
    /// While an advertisement covers the window the world's game time is held and nothing the
    /// player presses reaches the game.
    void holdBehindAdvertisement();
    void applyOptions();
    /// Where and how the window shows: fullscreen on a display, at its desktop size (0 x 0) or a mode.
    struct DisplayChoice {
        bool fullscreen = false;
        int display = 0, width = 0, height = 0;
        bool operator!=(const DisplayChoice& o) const {
            return fullscreen != o.fullscreen || (fullscreen && (display != o.display || width != o.width || height != o.height));
        }
    };
    void applyDisplay(const DisplayChoice& d);
    void updateScreenSize();
    bool handleWindowKey(const std::string& key);
    /// F12: a picture of the next frame into the pictures folder, and a word on screen where it went.
    void takeScreenshot();
    /// After a frame's picture was written (or not): says so on screen for a few seconds.
    void noteScreenshot(bool written, const std::string& path, const std::string& error);
    /// The F3 overlay's text: the median frame and its split, then the renderer.
    std::vector<std::string> overlayLines() const;
    /// On the first start (no preset stored), times the first frames of a 3D view and stores the
    /// preset they call for.
    void chooseFirstQuality(double workMs);
    /// True while that probe runs (no preset stored, none set for the run, frames still to time).
    bool probingQuality() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlRenderer renderer_;
    GlModelPictures pictures_;  ///< the UI's pictures of models (the shop's weapons)
    std::unique_ptr<UiDrawer> drawer_;
    FrameStats stats_;
    bool overlay_ = false;
    bool preciseTiming_ = false;
    bool minimized_ = false, focused_ = true;
    bool backgroundPaused_ = false;
    float savedTimeScale_ = 1.0f;
    bool savedAudioPaused_ = false;
    DisplayChoice appliedDisplay_;
    bool appliedVsync_ = true;
    float appliedBrightness_ = 1.0f;
    bool quit_ = false;
    std::string screenshotPath_;
    bool screenshotToldOnScreen_ = false;  ///< the pending screenshot is the player's (F12)
    std::string notice_;                   ///< a line on screen ("Screenshot saved to ...")
    double noticeUntil_ = 0;               ///< real seconds
    double lastDrawMs_ = 0, lastUiMs_ = 0, lastSwapMs_ = 0;
    bool adaptiveScale_ = false;
    RenderScaleGovernor governor_;
    QualityProbe qualityProbe_;
    bool viewDrawn_ = false;  ///< the last frame drew a 3D view (not a menu's backdrop)
};

}  // namespace o17
