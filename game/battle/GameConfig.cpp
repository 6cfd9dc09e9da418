#include "game/battle/GameConfig.h"

#include <sstream>
#include <string>

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

rt::Ref<GameConfig> GameConfig::instance;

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
    instance = this;
}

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

float GameConfig::Read(float GameConfig::*field, float fallback, const char* name) {
    if (GameConfig* config = instance.get()) return config->*field;
    std::ostringstream message;
    message << "GameConfig." << name << " read with no configuration in the scene; using " << fallback;
    rt::Log::Error(message.str());
    return fallback;
}
