#pragma once
#include <algorithm>
#include <tuple>
#include <vector>

#include "runtime/core/SnapshotBuffer.h"
#include "runtime/core/Subsystem.h"
#include "runtime/core/Vector2.h"
#include "runtime/render/CameraView.h"
#include "runtime/ui/CanvasElement.h"
#include "runtime/ui/PointerDispatcher.h"
#include "runtime/ui/RaycastResult.h"

namespace rt {

class Canvas;
class EventSystem;
class LayoutGroup;
class Selectable;

// The interface's part of the frame: root canvases follow the screen when the frame begins, pointer
// input becomes clicks before Update, and after the animators the layout groups rebuild and the widget
// transitions are applied, just before drawing. Canvases, layout groups, selectables and event systems
// register here while they are enabled.
class UiServer : public Subsystem {
public:
    // The current engine's server, made on first use.
    static UiServer& Get();
    // The current engine's server, or none (while shutting down, or before any interface exists).
    static UiServer* Find();

    void BeginFrame() override;
    void BeforeUpdate() override;
    void Layout() override;

    // Every raycast target under the screen point, topmost first (by sorting order, then nearer the
    // camera, then later in the hierarchy). Only graphics of canvases with an enabled GraphicRaycaster
    // count, and none below a canvas group that does not block ray casts.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    void RefreshCanvases();
    // Parents before children, so that sizes set from above are in place when a child lays out.
    void RebuildLayouts();
    // The view the interface is drawn through: the main camera's, or the default one.
    static CameraView CurrentView();

    template <class T>
    void Register(T* item) {
        auto& list = std::get<std::vector<T*>>(_registered);
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    void Unregister(T* item) {
        std::erase(std::get<std::vector<T*>>(_registered), item);
    }
    template <class T>
    const std::vector<T*>& Registered() const {
        return std::get<std::vector<T*>>(_registered);
    }

private:
    std::tuple<std::vector<Canvas*>, std::vector<LayoutGroup*>, std::vector<Selectable*>,
               std::vector<EventSystem*>>
        _registered;
    std::vector<CanvasElement> _elements;
    SnapshotBuffer<Canvas*> _canvasWalk;
    SnapshotBuffer<Selectable*> _selectableWalk;
    PointerDispatcher _pointers;
};

}  // namespace rt
