#include "game/input/TouchManager.h"

#include "game/layout/MainCanvas.h"
#include "runtime/core/Application.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/ui/EventSystem.h"

TouchManager* TouchManager::Create() {
    return rt::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
}

TouchManager* TouchManager::GetInstance() {
    if (!instance) instance = Create();
    return instance.get();
}

TouchManager::TouchTable& TouchManager::dictList() {
    const long long frame = rt::Time::frameCount();
    if (isDictCreated && _builtFrame == frame) return _dictList;
    isDictCreated = true;
    _builtFrame = frame;
    _dictList.Clear();
    if (inputAction && !inputAction->alive()) inputAction.reset();
    if (inputAction) {
        (*inputAction)(_dictList);
    } else if (rt::Application::isEditor() || !rt::Application::isMobilePlatform()) {
        ReadMouse();
    } else {
        ReadTouchScreen();
    }
    return _dictList;
}

void TouchManager::ReadTouchScreen() {
    for (const rt::Touch& touch : rt::Input::touches()) {
        if (touch.phase == rt::TouchPhase::Ended || touch.phase == rt::TouchPhase::Canceled) continue;
        _dictList.Add(touch.fingerId, touch);
    }
}

void TouchManager::ReadMouse() {
    if (!rt::Input::GetMouseButton(0)) return;
    const rt::Vector3 mouse = rt::Input::mousePosition();
    rt::Touch touch{};
    touch.fingerId = 0;
    touch.position = {mouse.x, mouse.y};
    touch.deltaPosition = {prevMousePosition.x - mouse.x, prevMousePosition.y - mouse.y};
    if (rt::Input::GetMouseButtonDown(0))
        touch.phase = rt::TouchPhase::Began;
    else if (rt::Input::GetMouseButtonUp(0))
        touch.phase = rt::TouchPhase::Ended;
    else
        touch.phase = rt::TouchPhase::Moved;
    _dictList.Add(0, touch);
}

bool TouchManager::HasTouch(int fingerId) { return dictList().ContainsKey(fingerId); }

rt::Touch TouchManager::GetTouch(int fingerId) {
    TouchTable& table = dictList();
    if (!table.ContainsKey(fingerId)) return rt::Touch{};
    return table.GetValueByKey(fingerId);
}

const std::vector<rt::Touch>& TouchManager::GetTouches() { return dictList().list(); }

rt::Touch TouchManager::RequireTouch(int fingerId, const char* operation) {
    if (!HasTouch(fingerId)) rt::Log::Error(operation);
    return GetTouch(fingerId);
}

rt::Vector2 TouchManager::GetTouchPosition(int fingerId) {
    return RequireTouch(fingerId, "GetTouchPosition").position;
}

float TouchManager::GetDeltaX(int fingerId) { return RequireTouch(fingerId, "GetDeltaX").deltaPosition.x; }

float TouchManager::GetDeltaY(int fingerId) { return RequireTouch(fingerId, "GetDeltaY").deltaPosition.y; }

bool TouchManager::IsTouchOn(const rt::Touch& touch, const rt::GameObject* object) {
    const rt::EventSystem* events = MainCanvas::GetEventSystem();
    if (!events || !object) return false;
    for (const rt::RaycastResult& hit : events->RaycastAll(touch.position))
        if (hit.gameObject == object) return true;
    return false;
}

bool TouchManager::IsTouchOn(int fingerId, const rt::GameObject* object) {
    return HasTouch(fingerId) && IsTouchOn(GetTouch(fingerId), object);
}

int TouchManager::GetTouchId(const rt::GameObject* object) {
    for (const rt::Touch& touch : GetTouches())
        if (IsTouchOn(touch, object)) return touch.fingerId;
    rt::Log::Error("GetTouchId");
    return -1;
}

bool TouchManager::IsTouchOnInterface(const rt::Touch& touch) {
    const rt::EventSystem* events = MainCanvas::GetEventSystem();
    return events && !events->RaycastAll(touch.position).empty();
}

void TouchManager::LateUpdate() {
    isDictCreated = false;
    _dictList.Clear();
    prevMousePosition = rt::Input::mousePosition();
}
