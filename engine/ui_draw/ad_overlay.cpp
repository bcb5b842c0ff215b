// SPDX-License-Identifier: MIT
// Implements the ads service's full-screen panel while a video is showing.
#include "engine/ui_draw/ad_overlay.h"

#include "engine/ui_draw/ui_gl_backend.h"
#include "engine/ui_draw/ui_text.h"
#include "platform/ads_service.h"
#include "platform/ui.h"

#include <cmath>
#include <string>

namespace o17 {

bool AdOverlay::visible() { return AdsService::panel().visible; }

// Drawing and hit testing both take the button from here, so what is seen is what can be pressed.
// The smaller of the two ratios keeps it in proportion: at 1920x1080 s is 1.5, giving a 300x105
// button at (1575, 45).
void AdOverlay::skipRect(float& x, float& y, float& w, float& h) {
    float s = std::min(Screen::width() / 1280.0f, Screen::height() / 720.0f);
    w = 200 * s;
    h = 70 * s;
    x = Screen::width() - w - 30 * s;
    y = 30 * s;
}

bool AdOverlay::pointerDown(Vec2 p) {
    AdPanel panel = AdsService::panel();
    if (!panel.visible) return false;
    float x, y, w, h;
    skipRect(x, y, w, h);
    // The edges count as hits; a press while skipping is not yet allowed is still taken below.
    if (panel.skippable && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h) AdsService::skip();
    return true;
}

void AdOverlay::draw(ImDrawList& list, ImFont& font, float k) {
    AdPanel panel = AdsService::panel();
    if (!panel.visible) return;
    float W = Screen::width() * k, H = Screen::height() * k;
    // W and H already carry k, so sizes built from s need no further scaling.
    float s = std::min(W / 1280.0f, H / 720.0f);
    UiGlBackend::addGradientRect(list, ImVec2(0, 0), ImVec2(W, H), IM_COL32(20, 30, 60, 255), IM_COL32(60, 20, 70, 255),
                                 IM_COL32(20, 60, 60, 255), IM_COL32(10, 10, 30, 255));
    TextBox title{ImVec2(0, H * 0.30f), ImVec2(W, H * 0.45f), 64 * s, 4, IM_COL32_WHITE};
    drawTextBox(list, font, "Advertisement", title);
    // Rounded up, so 0.2 seconds left still reads 1 s.
    std::string info = panel.placement + " - " + std::to_string(static_cast<int>(std::ceil(panel.secondsLeft))) + " s";
    TextBox sub{ImVec2(0, H * 0.47f), ImVec2(W, H * 0.57f), 32 * s, 4, IM_COL32(220, 220, 220, 255)};
    drawTextBox(list, font, info, sub);
    if (!panel.skippable) return;
    float x, y, w, h;
    skipRect(x, y, w, h);
    // Flips y for ImGui's top-left origin: with k = 1 and height 1080, 45 to 150 from the bottom
    // becomes 930 to 1035 from the top.
    ImVec2 min(x * k, (Screen::height() - y - h) * k), max((x + w) * k, (Screen::height() - y) * k);
    list.AddRectFilled(min, max, IM_COL32(240, 240, 240, 230), 10 * s);
    drawTextBox(list, font, "Skip", {min, max, 36 * s, 4, IM_COL32(20, 20, 20, 255)});
}

}  // namespace o17
