// SPDX-License-Identifier: MIT
// Our own local ads network. It answers like a real one: placements load a while after the game
// has initialised while the device is online, content is a showable video or not, and a shown
// video covers the screen for a few seconds before it reports how it ended.
#include "platform/ads_service.h"

#include "engine/core/subsystem.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace o17::AdsService {
namespace {

/// Real seconds a placement takes to load after initialise.
constexpr float kLoadSeconds = 2.0f;
constexpr int kGameIdDigits = 7;

/// How a placement's video plays: full-screen videos may be skipped after a moment; rewarded
/// videos play longer, and one the player asked for cannot be skipped.
struct Format {
    float seconds;
    float skippableAfter;  ///< < 0: never
};
constexpr Format kFullScreen{5.0f, 2.0f};
constexpr Format kRewarded{10.0f, -1.0f};
/// Seconds after which a video the player did not ask for may be skipped.
constexpr float kUnaskedSkippableAfter = 2.0f;

/// The placements registered for this game with the network.
const std::map<std::string, Format>& placements() {
    static const std::map<std::string, Format> table{{"video", kFullScreen}, {"rewardedVideo", kRewarded}};
    return table;
}

struct OnScreen {
    std::string placement;
    Format format{};
    float startedAt = 0.0f;
    std::function<void(AdResult)> onEnd;
};

struct State {
    bool simulated = true;
    bool initialized = false;
    float initializedAt = 0.0f;
    std::map<std::string, bool> forcedReady;
    std::map<std::string, bool> forcedShowable;
    std::map<std::string, int> shown;
    std::optional<OnScreen> onScreen;
    std::vector<std::pair<std::function<void(AdResult)>, AdResult>> endings;
};

State& state() {
    static State s;
    return s;
}

float now() { return Time::unscaledTime(); }

bool validGameId(const std::string& id) {
    return id.size() == kGameIdDigits &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

const Format& formatOf(const std::string& placement) {
    auto it = placements().find(placement);
    return it == placements().end() ? kFullScreen : it->second;
}

void endOnScreen(AdResult result) {
    State& s = state();
    if (!s.onScreen) return;
    if (s.onScreen->onEnd) s.endings.emplace_back(std::move(s.onScreen->onEnd), result);
    s.onScreen.reset();
}

/// Ends the video whose time is up and hands out the endings, once per frame.
class AdsTicker : public Subsystem {
public:
    void frameEnd() override {
        State& s = state();
        if (s.onScreen && now() - s.onScreen->startedAt >= s.onScreen->format.seconds) endOnScreen(AdResult::Finished);
        auto endings = std::move(s.endings);
        s.endings.clear();
        for (auto& [onEnd, result] : endings) onEnd(result);
    }
};

void installTicker() {
    static AdsTicker ticker;
    addSubsystem(&ticker);
}

}  // namespace

void initialize(const std::string& gameId, bool testMode) {
    State& s = state();
    if (s.initialized) return;
    if (!validGameId(gameId)) {
        Debug::error("ads: game identifier \"" + gameId + "\" is not " + std::to_string(kGameIdDigits) +
                     " decimal digits; no advertisements will load");
        return;
    }
    (void)testMode;  // the local network serves the same videos either way
    s.initialized = true;
    s.initializedAt = now();
    installTicker();
}

bool isInitialized() { return state().initialized; }

bool isReady(const std::string& placement) {
    State& s = state();
    if (auto it = s.forcedReady.find(placement); it != s.forcedReady.end()) return it->second;
    return s.simulated && s.initialized && placements().count(placement) && Device::networkReachable() &&
           now() - s.initializedAt >= kLoadSeconds;
}

std::optional<AdContent> placementContent(const std::string& placement) {
    if (!isReady(placement)) return std::nullopt;
    State& s = state();
    auto it = s.forcedShowable.find(placement);
    return AdContent{placement, it == s.forcedShowable.end() || it->second};
}

bool isShowableAdContent(const std::optional<AdContent>& content) { return content && content->showable; }

void show(const AdContent& content, std::function<void(AdResult)> onEnd, bool askedFor) {
    State& s = state();
    installTicker();
    if (!content.showable) {
        if (onEnd) s.endings.emplace_back(std::move(onEnd), AdResult::Failed);
        return;
    }
    // A new video takes the screen from one still playing, as a real network's next ad would.
    endOnScreen(AdResult::Skipped);
    Format format = formatOf(content.placement);
    if (!askedFor && format.skippableAfter < 0.0f) format.skippableAfter = kUnaskedSkippableAfter;
    s.onScreen = OnScreen{content.placement, format, now(), std::move(onEnd)};
    ++s.shown[content.placement];
}

AdPanel panel() {
    const State& s = state();
    if (!s.onScreen) return {};
    float elapsed = now() - s.onScreen->startedAt;
    const Format& f = s.onScreen->format;
    return {true, s.onScreen->placement, std::max(0.0f, f.seconds - elapsed),
            f.skippableAfter >= 0.0f && elapsed >= f.skippableAfter};
}

bool skip() {
    if (!panel().skippable) return false;
    endOnScreen(AdResult::Skipped);
    return true;
}

void setReady(const std::string& placement, bool ready) { state().forcedReady[placement] = ready; }

void setShowable(const std::string& placement, bool showable) { state().forcedShowable[placement] = showable; }

int shownCount(const std::string& placement) {
    const State& s = state();
    auto it = s.shown.find(placement);
    return it == s.shown.end() ? 0 : it->second;
}

void useSimulatedNetwork(bool on) { state().simulated = on; }

bool simulatedNetwork() { return state().simulated; }

void reset() { state() = State{}; }

}  // namespace o17::AdsService
