#pragma once
#include <optional>
#include <vector>

#include "game/core/DictList.h"
#include "runtime/core/Component.h"
#include "runtime/core/Listener.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"
#include "runtime/input/Touch.h"

namespace rt {
class GameObject;
}  // namespace rt

// This frame's fingers in one table keyed by finger id, read at most once a frame from the touch screen
// (with --touch), else from the mouse's left button, or from whatever `inputAction` adds instead.
class TouchManager : public rt::Component {
public:
    using TouchTable = Vantora::DictList<int, rt::Touch>;
    using InputAction = rt::Listener<TouchTable&>;

    bool isDictCreated = false;
    // When set it replaces the device: it is handed the empty table and what it adds is this frame's set
    // of touches. One whose receiver was destroyed is dropped and the device is read again.
    std::optional<InputAction> inputAction;
    // The mouse position of the previous frame, for the emulated touch's delta.
    rt::Vector3 prevMousePosition;

    static inline rt::Ref<TouchManager> instance;

    // A new root object "TouchManager" with the component; does not set instance.
    static TouchManager* Create();
    static TouchManager* GetInstance();

    bool HasTouch(int fingerId);
    // An all-zero record when the finger is not down.
    rt::Touch GetTouch(int fingerId);
    // Valid until the end of the frame.
    const std::vector<rt::Touch>& GetTouches();
    rt::Vector2 GetTouchPosition(int fingerId);
    float GetDeltaX(int fingerId);
    float GetDeltaY(int fingerId);
    // Whether an interface ray cast at the touch hits the object.
    bool IsTouchOn(const rt::Touch& touch, const rt::GameObject* object);
    bool IsTouchOn(int fingerId, const rt::GameObject* object);
    // The first finger on the object, else -1 (logged).
    int GetTouchId(const rt::GameObject* object);
    // Whether the touch lies on any interface element that takes ray casts (a button, a panel, a mask).
    bool IsTouchOnInterface(const rt::Touch& touch);

    void LateUpdate() override;

private:
    // The table of this frame, built on first use.
    TouchTable& dictList();
    void ReadTouchScreen();
    void ReadMouse();
    // The record of a finger that must be down, else the all-zero one with `operation` logged.
    rt::Touch RequireTouch(int fingerId, const char* operation);

    TouchTable _dictList;
    // A manager made during a frame's updates misses that frame's late update, so the frame number
    // keeps its table from passing for the next frame's.
    long long _builtFrame = -1;
};
