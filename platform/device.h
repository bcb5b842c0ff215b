// SPDX-License-Identifier: MIT
// Device services: network reachability, the activity indicator, opening web addresses.
#pragma once

#include <string>

namespace o17::Device {

/// Whether the network can be reached now (desktop: any non-loopback interface up; overridable).
bool networkReachable();
/// Forces reachability (scenarios, tests); `clearNetworkOverride` returns to the real answer.
void setNetworkOverride(bool reachable);
void clearNetworkOverride();

/// Shows the activity indicator until the next scene has loaded.
void startActivityIndicator();
void stopActivityIndicator();
bool activityIndicatorShown();

/// Opens an http or https address in the browser; other schemes are refused and logged.
/// Returns whether the address was accepted.
bool openURL(const std::string& url);
/// The last address accepted by `openURL` ("" when none).
const std::string& lastOpenedURL();
/// True when `url` is an address `openURL` accepts: http or https, a host, no spaces or controls.
bool isOpenableURL(const std::string& url);

/// Window builds open addresses in the desktop's browser (xdg-open); headless (the default) only
/// records them.
void setDesktop(bool desktop);
/// True where the game can be left for the desktop (the window build on a computer): a Quit
/// button has a meaning there. A phone's or a browser's game has none. Off by default.
bool canQuit();
void setCanQuit(bool can);
/// Asks the game to quit at the end of this frame, progress saved as at any frame's end. Headless
/// and in scenarios it is only recorded.
void requestQuit();
bool quitRequested();
/// Back to the start state: no override, no indicator, nothing opened (tests, scenarios).
void reset();

}  // namespace o17::Device
