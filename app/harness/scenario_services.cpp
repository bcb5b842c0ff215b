// SPDX-License-Identifier: MIT
// The scenario commands of the device and the ads service.
#include "app/harness/scenario_services.h"

#include "app/harness/scenario.h"
#include "flow/dont_destroy_on_load.h"
#include "platform/ads_service.h"
#include "platform/device.h"

#include <string>

namespace o17::app {
namespace {

/// The placements the shipped scenes use; scripted runs start with both not ready.
constexpr const char* kPlacements[] = {"video", "rewardedVideo"};

// A word that is neither true nor false is reported through ctx.error and then counts as false,
// because the caller gets no other sign of failure. After "ads ready video yes" the error is
// recorded and the placement is still set to not ready.
bool parseFlag(ScenarioContext& ctx, const Token& t) {
    if (t.text == "true") return true;
    if (t.text != "false") ctx.error("expected true or false, got " + t.text);
    return false;
}

// std::stoi stops at the first character that is no digit, so `used` shows whether the whole token
// was a number: "12x" gives 12 with used 2 of 3 and is refused. Text without a number and values
// beyond int throw, and end in the same error and a 0.
int parseCount(ScenarioContext& ctx, const Token& t) {
    try {
        size_t used = 0;
        int n = std::stoi(t.text, &used);
        if (used == t.text.size()) return n;
    } catch (const std::exception&) {
    }
    ctx.error("expected a whole number, got " + t.text);
    return 0;
}

// The counts go through the shared number comparison as doubles; whole numbers differ by at least
// 1, so its tolerance of 1e-4 cannot make two different counts equal.
void compareCount(ScenarioContext& ctx, int got, const std::string& op, int want) {
    bool badOp = false;
    bool ok = ScenarioContext::compareNumbers(got, op, want, &badOp);
    if (badOp) ctx.error("bad comparison " + op);
    ctx.expect(ok, std::to_string(got));
}

// The shape of the command is checked before anything is set. The placement name is passed on as
// written and is not compared with kPlacements.
void adsCommand(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 3 || (args[0].text != "ready" && args[0].text != "showable"))
        return ctx.error("usage: ads ready|showable PLACEMENT true|false");
    bool on = parseFlag(ctx, args[2]);
    if (args[0].text == "ready")
        AdsService::setReady(args[1].text, on);
    else
        AdsService::setShowable(args[1].text, on);
}

void networkCommand(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 1 || (args[0].text != "reachable" && args[0].text != "unreachable"))
        return ctx.error("usage: network reachable|unreachable");
    Device::setNetworkOverride(args[0].text == "reachable");
}

void deviceCommand(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 2 || args[0].text != "quits") return ctx.error("usage: device quits true|false");
    Device::setCanQuit(parseFlag(ctx, args[1]));
}

// Only == is accepted; with two possible values, "not true" is written as "== false".
void expectQuitRequested(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 2 || args[0].text != "==") return ctx.error("usage: expect quit-requested == true|false");
    bool got = Device::quitRequested();
    ctx.expect(got == parseFlag(ctx, args[1]), got ? "true" : "false");
}

void expectOpenedURL(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 2) return ctx.error("usage: expect opened-url ==|!= \"URL\"");
    const std::string& got = Device::lastOpenedURL();
    bool badOp = false;
    bool ok = ScenarioContext::compareStrings(got, args[0].text, args[1].text, &badOp);
    // Returning here keeps a bad operator a usage error alone, with no expectation recorded for
    // it.
    if (badOp) return ctx.error("bad comparison " + args[0].text);
    ctx.expect(ok, "\"" + got + "\"");
}

void expectAdsShown(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 3) return ctx.error("usage: expect ads-shown PLACEMENT OP N");
    compareCount(ctx, AdsService::shownCount(args[0].text), args[1].text, parseCount(ctx, args[2]));
}

void expectIndicator(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 2 || (args[0].text != "==" && args[0].text != "!="))
        return ctx.error("usage: expect activity-indicator ==|!= true|false");
    bool want = parseFlag(ctx, args[1]);
    bool got = Device::activityIndicatorShown();
    // Both operators share one test. With got true, want false and "!=", the inner comparison is
    // false and so is the test for "==", and false == false passes.
    ctx.expect((got == want) == (args[0].text == "=="), got ? "true" : "false");
}

// Runs as the reset hook before each scenario file. The services hold static state, so without it
// one file's settings would reach the next. Each reset() comes before the setters of its service,
// so that the scripted values are the ones left standing.
void scriptedStart() {
    AdsService::reset();
    for (const char* placement : kPlacements) AdsService::setReady(placement, false);
    Device::reset();
    Device::setCanQuit(false);
    Device::setNetworkOverride(true);
    // A fresh run of the game has made no keeper persistent yet.
    DontDestroyOnLoad::created = false;
}

}  // namespace

// Must run before runScenarios(). The trailing true files a name under `expect`, so "ads-shown"
// answers to "expect ads-shown ...".
void registerServiceScenarioCommands() {
    addScenarioCommand("ads", adsCommand);
    addScenarioCommand("network", networkCommand);
    addScenarioCommand("device", deviceCommand);
    addScenarioCommand("quit-requested", expectQuitRequested, true);
    addScenarioCommand("opened-url", expectOpenedURL, true);
    addScenarioCommand("ads-shown", expectAdsShown, true);
    addScenarioCommand("activity-indicator", expectIndicator, true);
    addScenarioReset(scriptedStart);
}

}  // namespace o17::app
