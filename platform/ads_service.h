// SPDX-License-Identifier: MIT
// The ads service: a network of full-screen and rewarded video placements. Initialise it once
// with the game identifier; a placement becomes ready some time after that while the network is
// reachable; its content may or may not be a video that can be shown; showing it covers the
// screen with an advertisement panel for a few seconds, over the running game.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace o17 {

/// How a shown advertisement ended.
enum class AdResult { Finished, Skipped, Failed };

/// What a placement holds at the moment it was asked for.
struct AdContent {
    std::string placement;
    bool showable = false;  ///< a video that can be shown
};

/// The advertisement panel on screen (the window draws it; headless it is only state).
struct AdPanel {
    bool visible = false;
    std::string placement;
    float secondsLeft = 0.0f;  ///< real seconds until the video ends
    bool skippable = false;    ///< the skip button is offered now
};

namespace AdsService {

/// Starts the service for the game `gameId` (seven decimal digits). A malformed identifier is
/// reported and leaves the service uninitialised: nothing ever becomes ready. A second call is
/// ignored.
void initialize(const std::string& gameId, bool testMode);
bool isInitialized();
/// True when `placement` can be shown now.
bool isReady(const std::string& placement);
/// The content of `placement`, or nothing when it is not ready.
std::optional<AdContent> placementContent(const std::string& placement);
/// True when `content` is a video that can be shown.
bool isShowableAdContent(const std::optional<AdContent>& content);
/// Shows `content` over the game and counts it for its placement; `onEnd` (optional) hears how
/// it ended, at the end of the frame it ended in. Content that cannot be shown, or a panel
/// already on screen, ends at once as Failed and is not counted. `askedFor`: the player asked
/// for this video to earn its reward and watches it to the end; any other may be skipped after
/// two seconds.
void show(const AdContent& content, std::function<void(AdResult)> onEnd = {}, bool askedFor = false);
/// The panel on screen now.
AdPanel panel();
/// Presses the panel's skip button; false when no skippable panel is up.
bool skip();

/// Which network answers: the local simulated one (true: placements load a while after
/// initialise, for the scenarios and the phone experience) or none (false: a desktop, where no
/// placement is ever ready). The forced answers below hold either way.
void useSimulatedNetwork(bool on);
bool simulatedNetwork();

// ---- test control (scenarios and tests) ----

/// Forces the ready answer of `placement`, whatever the network and the time since initialise.
void setReady(const std::string& placement, bool ready);
/// Forces whether the content of `placement` is a showable video (default: it is).
void setShowable(const std::string& placement, bool showable);
/// How many times `placement` was shown since start (or the last `reset`).
int shownCount(const std::string& placement);
/// Back to a fresh, uninitialised service on the simulated network, with no forced answers and no
/// panel.
void reset();

}  // namespace AdsService
}  // namespace o17
