// SPDX-License-Identifier: MIT
// Device services: which web addresses are opened, the network override and the activity
// indicator that the next scene load takes down.
#include "platform/device.h"

#include "engine/core/world.h"
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace o17 {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        Device::reset();
        Debug::clear();
    }
    void TearDown() override {
        Device::reset();
        World::get().reset();
    }
};

struct URLCase {
    const char* url;
    bool accepted;
};

const URLCase kURLs[] = {
    {"https://outpost17.example.com/privacy-policy.html", true},
    {"http://example.com", true},
    {"HTTPS://EXAMPLE.COM/Path?q=1&r=2#top", true},
    {"https://play.google.com/store/apps/details?id=com.outpost17.shooter", true},
    {"https://example.com:8443/x", true},
    {"https://[2001:db8::1]/", true},
    {"https://[2001:db8::1]:443/", true},
    {"", false},
    {"example.com", false},
    {"ftp://example.com/file", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"market://details?id=com.outpost17.shooter", false},
    {"https://", false},
    {"https:///path", false},
    {"https://exa mple.com", false},
    {"https://example.com/a b", false},
    {"https://example.com/\nnext", false},
    {"https://user:secret@example.com/", false},
    {"https://example.com;rm -rf ~", false},
    {"https://-example.com", false},
    {"https://example.com:", false},
    {"https://example.com:80x", false},
    {"https://[2001:db8::1/", false},
    {"https://ex\xc3\xa4mple.com", false},
    {"--help", false},
};

TEST_F(DeviceTest, OnlyWellFormedHttpAndHttpsAddressesAreOpened) {
    for (const URLCase& c : kURLs) {
        Device::reset();
        Debug::clear();
        EXPECT_EQ(Device::isOpenableURL(c.url), c.accepted) << c.url;
        EXPECT_EQ(Device::openURL(c.url), c.accepted) << c.url;
        // A refused address is reported and leaves the last opened address as it was.
        EXPECT_EQ(Device::lastOpenedURL(), c.accepted ? std::string(c.url) : "") << c.url;
        EXPECT_EQ(Debug::lines().empty(), c.accepted) << c.url;
    }
}

TEST_F(DeviceTest, AnOverlongAddressIsRefused) {
    std::string url = "https://example.com/" + std::string(3000, 'a');
    EXPECT_FALSE(Device::openURL(url));
    EXPECT_EQ(Device::lastOpenedURL(), "");
}

TEST_F(DeviceTest, ARefusedAddressIsLoggedOnOneLineWithoutItsControlCharacters) {
    Device::openURL("javascript:x\nforged line\x1b[2J");
    ASSERT_EQ(Debug::lines().size(), 1u);
    const std::string& line = Debug::lines().front();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_NE(line.find("\\x0A"), std::string::npos) << line;
}

TEST_F(DeviceTest, AnAcceptedAddressReplacesTheLastOne) {
    Device::openURL("https://a.example.com/");
    Device::openURL("mailto:someone@example.com");
    EXPECT_EQ(Device::lastOpenedURL(), "https://a.example.com/");
    Device::openURL("https://b.example.com/");
    EXPECT_EQ(Device::lastOpenedURL(), "https://b.example.com/");
}

TEST_F(DeviceTest, TheNetworkOverrideDecidesUntilCleared) {
    Device::setNetworkOverride(false);
    EXPECT_FALSE(Device::networkReachable());
    Device::setNetworkOverride(true);
    EXPECT_TRUE(Device::networkReachable());
    Device::clearNetworkOverride();
    // Back to the interfaces' answer, whatever this machine has: asking twice agrees.
    EXPECT_EQ(Device::networkReachable(), Device::networkReachable());
}

TEST_F(DeviceTest, TheActivityIndicatorStaysUntilTheNextSceneHasLoaded) {
    World::get().setSceneSource([](const std::string& name, BuiltScene& out, std::string&) {
        out.roots.push_back(World::get().create(name + "Root", false));
        return true;
    });
    std::string error;
    ASSERT_TRUE(World::get().loadSceneNow("First", error)) << error;
    Device::startActivityIndicator();
    World::get().frame(1.0f / 60.0f);
    World::get().frame(1.0f / 60.0f);
    EXPECT_TRUE(Device::activityIndicatorShown());
    World::get().requestLoad("Second");
    World::get().frame(1.0f / 60.0f);
    EXPECT_FALSE(Device::activityIndicatorShown());
}

}  // namespace
}  // namespace o17
