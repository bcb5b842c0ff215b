// SPDX-License-Identifier: MIT
// What the device services ask of the system they run on: the desktop's network interfaces and
// browser, or the page's navigator and window.
#pragma once

#include <string>

namespace o17::Device {

/// Whether the system has a network connection (a link up, or the browser's onLine).
bool systemNetworkUp();
/// Opens a checked http(s) address in the browser, without waiting for it.
void openInSystemBrowser(const std::string& url);

}  // namespace o17::Device
