// SPDX-License-Identifier: MIT
// Device services: reachability, the activity indicator that the next scene load takes down, and
// web addresses opened in the browser (the system's side of each is in system_services_*.cpp).
#include "platform/device.h"

#include "engine/core/subsystem.h"
#include "engine/device/system_services.h"
#include "platform/log.h"


#include <algorithm>
#include <cctype>
#include <optional>

namespace o17::Device {
namespace {

// Keeps one set of device flags for the whole process and answers the calls from it, asking the
// system only for the network state and to open a browser. An address goes through isOpenableURL,
// which tests length, characters, scheme and host in that order, before openURL records it and,
// with the desktop flag set, hands it on. The activity indicator is just a flag here: starting it
// also adds a subsystem that clears it once a scene has loaded.
constexpr size_t kMaxURLLength = 2048;

struct State {
    // Empty means the system is asked; a held false forces offline, which a plain bool could not
    // tell apart.
    std::optional<bool> networkOverride;
    bool indicatorShown = false;
    std::string lastURL;
    bool desktop = false;
    bool canQuit = false;
    bool quitRequested = false;
};

// Built on the first call, so code running during static initialisation can already use it.
State& state() {
    static State s;
    return s;
}

/// Takes the indicator down once the next scene's objects exist.
class IndicatorCloser : public Subsystem {
public:
    void sceneLoaded(const std::string&) override { stopActivityIndicator(); }
};

// Only s is folded to lower case, so prefix must be lower case already. The size test comes first
// because std::equal would otherwise read past the end of a short s.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == p;
           });
}

/// The host part: letters, digits, dots and hyphens, or a bracketed IPv6 address; then an
/// optional numeric port.
bool validAuthority(const std::string& authority) {
    std::string host = authority;
    std::string port;
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string::npos || close == 1) return false;
        bool hex = std::all_of(host.begin() + 1, host.begin() + static_cast<long>(close),
                               [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
        if (!hex) return false;
        // What follows the bracket is nothing or a colon and a port: "[::1]:80" leaves ":80" and
        // gives port "80", while "[::1]x" and "[::1]:" are refused.
        std::string rest = host.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        port = rest.empty() ? "" : rest.substr(1);
        if (!rest.empty() && port.empty()) return false;
    } else {
        // The split is at the first colon, so "a:1:2" gives port "1:2", which the digit test at
        // the end refuses.
        if (size_t colon = host.find(':'); colon != std::string::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
            if (port.empty()) return false;
        }
        if (host.empty() || host.front() == '.' || host.front() == '-') return false;
        bool ok = std::all_of(host.begin(), host.end(),
                              [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
        if (!ok) return false;
    }
    // An empty port passes both tests and means that none was given.
    return port.size() <= 5 && std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
}

/// The address as it may appear in a log line: controls and non-ASCII bytes as \xNN.
std::string forLog(const std::string& url) {
    std::string out;
    // The cut comes before escaping, and an escaped byte takes four characters, so the result has
    // at most 8192.
    for (unsigned char c : url.substr(0, kMaxURLLength)) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            const char* hex = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool networkReachable() {
    const State& s = state();
    return s.networkOverride ? *s.networkOverride : systemNetworkUp();
}

void setNetworkOverride(bool reachable) { state().networkOverride = reachable; }
void clearNetworkOverride() { state().networkOverride.reset(); }

void startActivityIndicator() {
    // Static, so the pointer given to addSubsystem outlives this call.
    static IndicatorCloser closer;
    addSubsystem(&closer);
    state().indicatorShown = true;
}

void stopActivityIndicator() { state().indicatorShown = false; }
bool activityIndicatorShown() { return state().indicatorShown; }

bool isOpenableURL(const std::string& url) {
    if (url.empty() || url.size() > kMaxURLLength) return false;
    bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    if (!printable) return false;
    size_t schemeEnd = 0;
    if (startsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else
        return false;
    size_t authorityEnd = url.find_first_of("/?#", schemeEnd);
    std::string authority = url.substr(schemeEnd, authorityEnd - schemeEnd);
    // User names and passwords have no place in the pages the game opens.
    if (authority.find('@') != std::string::npos) return false;
    return validAuthority(authority);
}

bool openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        Debug::error("refused to open \"" + forLog(url) + "\": only http and https addresses are opened");
        return false;
    }
    State& s = state();
    // Recorded with or without the desktop flag, so true means the address was accepted, not that
    // a browser opened.
    s.lastURL = url;
    if (s.desktop) openInSystemBrowser(url);
    return true;
}

const std::string& lastOpenedURL() { return state().lastURL; }

void setDesktop(bool desktop) { state().desktop = desktop; }

bool canQuit() { return state().canQuit; }

void setCanQuit(bool can) { state().canQuit = can; }

void requestQuit() { state().quitRequested = true; }

bool quitRequested() { return state().quitRequested; }

void reset() {
    // These two settings outlive a reset; the network override, indicator, last address and quit
    // request go back to their defaults.
    bool desktop = state().desktop, canQuit = state().canQuit;
    state() = State{};
    state().desktop = desktop;
    state().canQuit = canQuit;
}

}  // namespace o17::Device
