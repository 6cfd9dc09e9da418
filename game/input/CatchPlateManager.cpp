#include "game/input/CatchPlateManager.h"

#include "game/battle/BattleSession.h"
#include "game/flow/GameTime.h"
#include "game/layout/MainCamera.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/render/Camera.h"

namespace {
// Pixels per world unit at the reference screen (1080 pixels across ten units), for want of a camera.
constexpr float kReferenceThreshold = 108;

rt::Camera* SceneCamera() {
    if (rt::Camera* camera = MainCamera::GetCamera()) return camera;
    return rt::Camera::main();
}
}  // namespace

CatchPlateManager* CatchPlateManager::Create() {
    auto* manager = rt::GameObject::Create("CatchPlateManager")->AddComponent<CatchPlateManager>();
    instance = manager;
    return manager;
}

void CatchPlateManager::Awake() {
    threshold = MeasureThreshold();
    touchManager = TouchManager::GetInstance();
}

float CatchPlateManager::MeasureThreshold() {
    rt::Camera* camera = SceneCamera();
    if (!camera) {
        rt::Log::Error("CatchPlateManager: no camera to measure the swipe threshold; using " +
                       std::to_string(kReferenceThreshold) + " pixels");
        return kReferenceThreshold;
    }
    return camera->WorldToScreenPoint({1, 1, 1}).x - camera->WorldToScreenPoint({0, 0, 0}).x;
}

void CatchPlateManager::Init() { EnterWaiting(); }

void CatchPlateManager::EnterWaiting() {
    getTouchAction = &CatchPlateManager::UpdateGetTouch;
    catchPlateAction = &CatchPlateManager::UpdateChooseTouch;
}

void CatchPlateManager::Close() {
    if (CatchPlate* plate = catchPlate.get()) {
        plate->onCatch.RemoveListener(this, &CatchPlateManager::FinishUseTouch);
        plate->Close();
    }
    catchPlate = nullptr;
    rt::Destroy(gameObject());
}

void CatchPlateManager::Update() {
    if (pause) return;
    // The game stands still: the plate stays as it is, and the finger that held it through the pause
    // must lift and touch down again, so the plate is let go as on a lift.
    if (GameTime::timeScale() == 0) {
        _pausedThrough = true;
        return;
    }
    if (_pausedThrough) {
        _pausedThrough = false;
        FinishUseTouch();
        EndDrawing();
    }
    if (getTouchAction) (this->*getTouchAction)();
    if (catchPlateAction) (this->*catchPlateAction)();
}

void CatchPlateManager::UpdateGetTouch() {
    TouchManager* touches = touchManager.get();
    if (!touches) return;
    for (size_t i = 0; i < fingerIds.size();) {
        if (touches->HasTouch(fingerIds[i])) {
            ++i;
            continue;
        }
        touchPosDict.erase(fingerIds[i]);
        fingerIds.erase(fingerIds.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const rt::Touch& touch : touches->GetTouches()) {
        if (touch.phase != rt::TouchPhase::Began || touchPosDict.contains(touch.fingerId)) continue;
        // A press on a button or a panel is the interface's, not a swipe.
        if (touches->IsTouchOnInterface(touch)) continue;
        fingerIds.push_back(touch.fingerId);
        touchPosDict[touch.fingerId] = touch.position;
    }
}

void CatchPlateManager::UpdateChooseTouch() {
    TouchManager* touches = touchManager.get();
    if (!touches) return;
    for (int finger : fingerIds) {
        const rt::Vector2 moved = touches->GetTouch(finger).position - touchPosDict[finger];
        if (moved.magnitude() < threshold) continue;
        recordMagnitude = 0;
        useId = finger;
        getTouchAction = nullptr;
        catchPlateAction = &CatchPlateManager::UpdateUseTouch;
        CatchPlate* plate = CatchPlate::Create();
        catchPlate = plate;
        if (!plate) return;
        plate->FadeIn();
        plate->onCatch.AddListener(SimpleEvent::Listener(this, &CatchPlateManager::FinishUseTouch));
        return;
    }
}

void CatchPlateManager::UpdateUseTouch() {
    TouchManager* touches = touchManager.get();
    CatchPlate* plate = catchPlate.get();
    if (!plate) return EndDrawing();
    if (!touches || !touches->HasTouch(useId)) return FinishUseTouch();
    const rt::Vector3 start = ScreenToWorld(touchPosDict[useId]);
    const rt::Vector3 current = ScreenToWorld(touches->GetTouch(useId).position);
    const rt::Vector2 direction{current.x - start.x, current.y - start.y};
    plate->SetPosition({start.x, start.y});
    plate->SetDirection(direction);
    plate->SetWidth(GrantLength(direction.magnitude()));
}

float CatchPlateManager::GrantLength(float length) {
    if (recordMagnitude == 0) {
        // The first measured length is free.
        recordMagnitude = length;
        return length;
    }
    if (length <= recordMagnitude) return length;
    const float energy = BattleSession::curEnergy();
    if (energy == 0) {
        onEnergyShort.Invoke();
        return recordMagnitude;
    }
    float extra = length - recordMagnitude;
    const float cost = extra * kEnergyPerUnit;
    if (energy < cost) {
        onEnergyShort.Invoke();
        extra = energy / kEnergyPerUnit;
    }
    BattleSession::setCurEnergy(energy - cost);
    recordMagnitude += extra;
    return recordMagnitude;
}

void CatchPlateManager::FinishUseTouch() {
    CatchPlate* plate = catchPlate.get();
    if (!plate) return;
    plate->Init();
    plate->onCatch.RemoveListener(this, &CatchPlateManager::FinishUseTouch);
    EndDrawing();
}

void CatchPlateManager::EndDrawing() {
    catchPlate = nullptr;
    fingerIds.clear();
    touchPosDict.clear();
    EnterWaiting();
}

rt::Vector3 CatchPlateManager::ScreenToWorld(rt::Vector2 screenPoint) const {
    rt::Camera* camera = SceneCamera();
    if (!camera) return rt::Vector3::zero();
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
}
