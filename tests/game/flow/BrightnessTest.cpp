#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/flow/AndroidBrightness.h"
#include "game/flow/SystemBrightness.h"
#include "runtime/core/AndroidBridge.h"
#include "runtime/core/Application.h"

namespace {

// What a failing host call throws; the kind does not matter to the game.
struct HostError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Fault { None, Activity, Setting, Window, SetAttributes };

// An Android host in memory. Posted calls wait in `posted` until the test runs them, as the interface
// thread would, after SetMin has returned.
class FakeHost : public rt::AndroidBridge,
                 public rt::AndroidActivity,
                 public rt::AndroidContentResolver,
                 public rt::AndroidWindow,
                 public std::enable_shared_from_this<FakeHost> {
public:
    int systemBrightness = 128;
    Fault fault = Fault::None;
    rt::AndroidWindowAttributes attributes;
    std::vector<std::function<void()>> posted;
    std::vector<std::string> settingsRead;
    int attributeWrites = 0;

    std::shared_ptr<rt::AndroidActivity> currentActivity() override {
        if (fault == Fault::Activity) throw HostError("no activity");
        return shared_from_this();
    }
    std::shared_ptr<rt::AndroidContentResolver> getContentResolver() override { return shared_from_this(); }
    std::shared_ptr<rt::AndroidWindow> getWindow() override {
        if (fault == Fault::Window) throw HostError("no window");
        return shared_from_this();
    }
    void runOnUiThread(std::function<void()> runnable) override { posted.push_back(std::move(runnable)); }
    int getSystemInt(const std::string& name) override {
        settingsRead.push_back(name);
        if (fault == Fault::Setting) throw HostError("Settings.SettingNotFoundException");
        return systemBrightness;
    }
    rt::AndroidWindowAttributes getAttributes() override { return attributes; }
    void setAttributes(const rt::AndroidWindowAttributes& value) override {
        if (fault == Fault::SetAttributes) throw HostError("SecurityException");
        attributes = value;
        ++attributeWrites;
    }

    // The interface thread's turn.
    void RunPosted() {
        for (const auto& runnable : posted) runnable();
        posted.clear();
    }
};

class BrightnessTest : public ::testing::Test {
protected:
    void SetUp() override { rt::Application::SetAndroidBridge(host.get()); }
    void TearDown() override { rt::Application::SetAndroidBridge(nullptr); }

    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
};

TEST_F(BrightnessTest, TheWindowIsRaisedOnlyWhenTheSystemSettingIsBelowTheMinimum) {
    struct Case {
        int system;
        bool raised;
    };
    // 38 / 256 is just under 0.15, 39 / 256 just over it; 256, not 255, is the scale.
    for (const Case& c : {Case{0, true}, Case{38, true}, Case{39, false}, Case{255, false}}) {
        SCOPED_TRACE(c.system);
        host->systemBrightness = c.system;
        host->attributes = {};
        host->attributeWrites = 0;
        AndroidBrightness::SetMin(0.15f);
        EXPECT_EQ(host->settingsRead.back(), "screen_brightness");
        EXPECT_EQ(host->attributeWrites, 0) << "the window changes on the interface thread, later";
        host->RunPosted();
        EXPECT_EQ(host->attributeWrites, c.raised ? 1 : 0);
        EXPECT_FLOAT_EQ(host->attributes.screenBrightness, c.raised ? 0.15f : -1);
    }
}

TEST_F(BrightnessTest, AFailingHostIsSwallowedWhereverItFails) {
    for (Fault fault : {Fault::Activity, Fault::Setting, Fault::Window, Fault::SetAttributes}) {
        SCOPED_TRACE(static_cast<int>(fault));
        host->systemBrightness = 10;
        host->fault = fault;
        EXPECT_NO_THROW(AndroidBrightness::SetMin(0.15f));
        const bool failsOnTheInterfaceThread = fault == Fault::Window || fault == Fault::SetAttributes;
        EXPECT_EQ(host->posted.size(), failsOnTheInterfaceThread ? 1u : 0u);
        EXPECT_NO_THROW(host->RunPosted()) << "the posted call catches inside itself";
        EXPECT_FLOAT_EQ(host->attributes.screenBrightness, -1);
    }
}

TEST_F(BrightnessTest, TheDesktopLeavesTheBrightnessAloneEvenWithAHost) {
    host->systemBrightness = 0;
    SystemBrightness::SetMin(0.15f);
    host->RunPosted();
    EXPECT_TRUE(host->settingsRead.empty());
    EXPECT_FLOAT_EQ(host->attributes.screenBrightness, -1);

    rt::Application::SetAndroidBridge(nullptr);
    EXPECT_NO_THROW(AndroidBrightness::SetMin(0.15f)) << "no host at all";
}

}  // namespace
