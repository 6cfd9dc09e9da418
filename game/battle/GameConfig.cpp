/*
 * Holds the scene's target speeds and serves them through static getters that also work without a
 * configuration. Awake fits the canvases, replaces unusable speeds and only then publishes the
 * object in `instance`, which Read looks up on each getter call.
 */
#include "game/battle/GameConfig.h"

#include <cmath>
#include <sstream>
#include <string>

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

rt::Ref<GameConfig> GameConfig::instance;

// The strings are the keys the fields are registered under. They are separate from the member
// names, so renaming a member does not change its key.
const rt::ComponentClass<GameConfig> GameConfig::kClass("GameConfig", [](auto& c) {
    c.Field("_mainCanvas", &GameConfig::_mainCanvas);
    c.Field("_backgroundCanvas", &GameConfig::_backgroundCanvas);
    c.Field("_targetMinForwardSpeed", &GameConfig::_targetMinForwardSpeed);
    c.Field("_targetMaxForwardSpeed", &GameConfig::_targetMaxForwardSpeed);
    c.Field("_targetMinRotateSpeed", &GameConfig::_targetMinRotateSpeed);
    c.Field("_targetMaxRotateSpeed", &GameConfig::_targetMaxRotateSpeed);
});

void GameConfig::Awake() {
    InitCanvas(_mainCanvas.get(), "_mainCanvas");
    InitCanvas(_backgroundCanvas.get(), "_backgroundCanvas");
    // Level positions are divided by the slow speed, so a forward speed must be above 0.
    RefuseUnless(_targetMinForwardSpeed, kDefaultMinForwardSpeed, "_targetMinForwardSpeed", true);
    RefuseUnless(_targetMaxForwardSpeed, kDefaultMaxForwardSpeed, "_targetMaxForwardSpeed", true);
    RefuseUnless(_targetMinRotateSpeed, kDefaultMinRotateSpeed, "_targetMinRotateSpeed", false);
    RefuseUnless(_targetMaxRotateSpeed, kDefaultMaxRotateSpeed, "_targetMaxRotateSpeed", false);
    // Set last, so whoever finds the configuration here after waking sees speeds that have already
    // been checked.
    instance = this;
}

void GameConfig::RefuseUnless(float& speed, float fallback, const char* field, bool positive) const {
    // The finite test is needed beside the sign test, because infinity is above 0 and would pass
    // that alone. With `positive` unset, 0 and negative speeds are kept.
    if (std::isfinite(speed) && (!positive || speed > 0)) return;
    std::ostringstream message;
    message << "GameConfig on \"" << gameObject()->path() << "\": " << field << " " << speed << " is not "
            << (positive ? "a number above 0" : "a finite number") << "; using " << fallback;
    rt::Log::Error(message.str());
    // `speed` refers to the member itself, so this replaces it in place. It follows the log so
    // that the message shows the refused value.
    speed = fallback;
}

// A missing canvas is logged and does not stop Awake, so the speeds are still checked and the
// instance is still set.
void GameConfig::InitCanvas(AdaptiveCanvas* canvas, const char* field) const {
    if (canvas) {
        canvas->Init();
        return;
    }
    rt::Log::Error("GameConfig on \"" + gameObject()->path() + "\" has no " + field +
                   "; that canvas does not follow the screen");
}

float GameConfig::targetMinForwardSpeed() {
    return Read(&GameConfig::_targetMinForwardSpeed, kDefaultMinForwardSpeed, "targetMinForwardSpeed");
}

float GameConfig::targetMaxForwardSpeed() {
    return Read(&GameConfig::_targetMaxForwardSpeed, kDefaultMaxForwardSpeed, "targetMaxForwardSpeed");
}

float GameConfig::targetMinRotateSpeed() {
    return Read(&GameConfig::_targetMinRotateSpeed, kDefaultMinRotateSpeed, "targetMinRotateSpeed");
}

float GameConfig::targetMaxRotateSpeed() {
    return Read(&GameConfig::_targetMaxRotateSpeed, kDefaultMaxRotateSpeed, "targetMaxRotateSpeed");
}

// The member pointer lets the four getters share one lookup and one fallback. Without a
// configuration, every call logs again and returns the default passed in.
float GameConfig::Read(float GameConfig::*field, float fallback, const char* name) {
    if (GameConfig* config = instance.get()) return config->*field;
    std::ostringstream message;
    message << "GameConfig." << name << " read with no configuration in the scene; using " << fallback;
    rt::Log::Error(message.str());
    return fallback;
}
