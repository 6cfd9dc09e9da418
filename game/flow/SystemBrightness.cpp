#include "game/flow/SystemBrightness.h"

#include "game/flow/AndroidBrightness.h"
#include "runtime/core/Application.h"

void SystemBrightness::SetMin(float brightness) {
    if (rt::Application::platform() == rt::RuntimePlatform::Android) AndroidBrightness::SetMin(brightness);
}
