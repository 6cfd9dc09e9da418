#pragma once
#include <functional>
#include <memory>
#include <string>

namespace rt {

// The few calls into an Android host that the game makes. The desktop build has no implementation
// (Application::androidBridge() is null there); tests plug in a fake. Any call may throw, as the host's
// calls do.
struct AndroidWindowAttributes {
    float screenBrightness = -1;  // -1: the system's
};

class AndroidWindow {
public:
    virtual ~AndroidWindow() = default;
    virtual AndroidWindowAttributes getAttributes() = 0;
    virtual void setAttributes(const AndroidWindowAttributes& attributes) = 0;
};

class AndroidContentResolver {
public:
    virtual ~AndroidContentResolver() = default;
    // android.provider.Settings.System.getInt(resolver, name)
    virtual int getSystemInt(const std::string& name) = 0;
};

class AndroidActivity {
public:
    virtual ~AndroidActivity() = default;
    virtual std::shared_ptr<AndroidContentResolver> getContentResolver() = 0;
    virtual std::shared_ptr<AndroidWindow> getWindow() = 0;
    // Runs on the host's interface thread, later; the caller does not wait.
    virtual void runOnUiThread(std::function<void()> runnable) = 0;
};

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    virtual std::shared_ptr<AndroidActivity> currentActivity() = 0;
};

}  // namespace rt
