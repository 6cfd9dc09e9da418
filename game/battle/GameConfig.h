#pragma once
#include "game/layout/BackgroundCanvas.h"
#include "game/layout/MainCanvas.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/resources/ComponentClass.h"

// The tuning object of the start scene: how fast targets travel and spin. The slow forward speed is
// also the unit of level positions, which the level table turns into spawn times. Waking it fits the
// two canvases to the screen, the main canvas first, before anything reads their layers; the start scene
// places it after both canvases, so they are active and awake by then.
class GameConfig : public rt::Component {
public:
    // The configuration of the scene, set when it wakes, once both canvases are initialised. A forward
    // speed of 0 or less, or any speed that is not finite, is refused then (logged; the default is used).
    static rt::Ref<GameConfig> instance;

    static GameConfig* GetInstance() { return instance.get(); }
    static void SetInstance(GameConfig* config) { instance = config; }

    // The matching value of `instance`. A tool that reads levels without the scene has none: then the
    // defaults apply and the missing configuration is logged.
    static float targetMinForwardSpeed();
    static float targetMaxForwardSpeed();
    static float targetMinRotateSpeed();
    static float targetMaxRotateSpeed();

    void Awake() override;

private:
    static constexpr float kDefaultMinForwardSpeed = 1;
    static constexpr float kDefaultMaxForwardSpeed = 2;
    static constexpr float kDefaultMinRotateSpeed = 50;
    static constexpr float kDefaultMaxRotateSpeed = 75;

    static float Read(float GameConfig::*field, float fallback, const char* name);
    void InitCanvas(AdaptiveCanvas* canvas, const char* field) const;
    // A speed that is not finite (or, when `positive`, not above 0) is logged and replaced by its default.
    void RefuseUnless(float& speed, float fallback, const char* field, bool positive) const;

    // Set on the scene object.
    rt::Ref<MainCanvas> _mainCanvas;
    rt::Ref<BackgroundCanvas> _backgroundCanvas;

    // World units per second.
    float _targetMinForwardSpeed = kDefaultMinForwardSpeed;
    float _targetMaxForwardSpeed = kDefaultMaxForwardSpeed;
    // Degrees per second.
    float _targetMinRotateSpeed = kDefaultMinRotateSpeed;
    float _targetMaxRotateSpeed = kDefaultMaxRotateSpeed;

    static const rt::ComponentClass<GameConfig> kClass;
};
