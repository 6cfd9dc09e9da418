#include "game/flow/AndroidBrightness.h"

#include <memory>

#include "runtime/core/AndroidBridge.h"
#include "runtime/core/Application.h"

namespace {
// The posted call runs on the host's thread after SetMin has returned, so it catches its own
// failures: nothing around it could.
void RaiseWindow(const std::shared_ptr<rt::AndroidActivity>& activity, float minBrightness) {
    try {
        const std::shared_ptr<rt::AndroidWindow> window = activity->getWindow();
        if (!window) return;
        rt::AndroidWindowAttributes attributes = window->getAttributes();
        attributes.screenBrightness = minBrightness;
        window->setAttributes(attributes);
    } catch (...) {  // NOLINT(bugprone-empty-catch): a host's failure only leaves the brightness alone
    }
}
}  // namespace

void AndroidBrightness::SetMin(float minBrightness) {
    try {
        rt::AndroidBridge* bridge = rt::Application::androidBridge();
        if (!bridge) return;
        const std::shared_ptr<rt::AndroidActivity> activity = bridge->currentActivity();
        if (!activity) return;
        const std::shared_ptr<rt::AndroidContentResolver> resolver = activity->getContentResolver();
        if (!resolver) return;
        const int system = resolver->getSystemInt("screen_brightness");
        if (minBrightness <= static_cast<float>(system) / 256) return;
        activity->runOnUiThread([activity, minBrightness] { RaiseWindow(activity, minBrightness); });
    } catch (...) {  // NOLINT(bugprone-empty-catch): a host's failure only leaves the brightness alone
    }
}
