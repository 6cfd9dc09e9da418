#pragma once
#include <unordered_map>
#include <vector>

#include "game/core/SimpleEvent.h"
#include "game/input/CatchPlate.h"
#include "game/input/TouchManager.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

// Turns the touch table into catch plates, one drawn at a time: a finger that has moved one world
// unit's worth of pixels from its touch-down point lays a plate from that point towards itself, paying
// 20 energy per world unit of length beyond the longest length granted so far in the drawing. While
// the game is paused it reads no touches, and a touch held through a pause is dropped at resume.
//
// Waiting: getTouchAction = UpdateGetTouch, catchPlateAction = UpdateChooseTouch, no plate.
// Drawing: getTouchAction = none, catchPlateAction = UpdateUseTouch, catchPlate = the plate drawn.
class CatchPlateManager : public rt::Component {
public:
    using Step = void (CatchPlateManager::*)();

    static constexpr float kEnergyPerUnit = 20;

    // Registered fingers in touch-down order, and where each touched down (screen pixels).
    std::vector<int> fingerIds;
    std::unordered_map<int, rt::Vector2> touchPosDict;
    // The finger drawing the current plate.
    int useId = 0;
    // Screen pixels per world unit, horizontally: how far a finger must move to start a plate.
    float threshold = 0;
    // World units: the longest length of the current plate granted so far; 0 = not measured yet.
    float recordMagnitude = 0;
    Step getTouchAction = nullptr;
    Step catchPlateAction = nullptr;
    rt::Ref<CatchPlate> catchPlate;
    rt::Ref<TouchManager> touchManager;
    bool pause = false;

    static inline rt::Ref<CatchPlateManager> instance;
    // Raised in every frame in which a swipe asks for more energy than is left. The battle's energy
    // bar listens and pulses (EnergySlider.PlayScale).
    static inline SimpleEvent onEnergyShort;

    // A new root object "CatchPlateManager" with the component; sets instance.
    static CatchPlateManager* Create();
    static CatchPlateManager* GetInstance() { return instance.get(); }

    // Enter Waiting.
    void Init();
    // Closes the plate being drawn, if any, and destroys the manager's object. Released plates finish
    // on their own.
    void Close();
    // Releases the plate being drawn; nothing without one. Fingers still down are forgotten.
    void FinishUseTouch();
    void Pause() { pause = true; }
    void Resume() { pause = false; }

    void Awake() override;
    void Update() override;

    // The steps of the two states.
    void UpdateGetTouch();
    void UpdateChooseTouch();
    void UpdateUseTouch();

private:
    void EnterWaiting();
    // Forgets the plate and every registered finger, and waits for a new touch-down.
    void EndDrawing();
    // The length the plate may have after asking for `length`, charging the battle's energy.
    float GrantLength(float length);
    // A screen point on the camera's plane.
    rt::Vector3 ScreenToWorld(rt::Vector2 screenPoint) const;
    static float MeasureThreshold();

    // A frame of the paused game (time scale 0) passed since the last one read.
    bool _pausedThrough = false;
};
