#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Vector2.h"
#include "runtime/ui/RaycastResult.h"

namespace rt {

// The scene's handle on the interface event dispatcher (the UiServer, which turns pointer input into
// clicks every frame): where game code asks which interface objects lie under a screen point.
class EventSystem : public Component {
public:
    // The first enabled event system, or none.
    static EventSystem* current();

    // Topmost first; see UiServer::RaycastAll.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;
};

}  // namespace rt
