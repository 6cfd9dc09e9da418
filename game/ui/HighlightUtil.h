#pragma once
#include <vector>

#include "runtime/core/Ref.h"

namespace rt {
class Canvas;
class Component;
class Graphic;
class GraphicRaycaster;
}  // namespace rt

// Lifts chosen controls above a dimming layer: each gets a canvas of its own drawn just above the
// canvas it lies in, a ray caster so it still takes clicks, and the highlight material. HideAll undoes
// every lift at once.
class HighlightUtil {
public:
    // What the lifts added and changed since the last HideAll.
    static inline std::vector<rt::Ref<rt::Canvas>> canvases;
    static inline std::vector<rt::Ref<rt::GraphicRaycaster>> raycasters;
    static inline std::vector<rt::Ref<rt::Graphic>> graphics;

    // Lifts the control that the component belongs to, with the graphics of its active children.
    static void Show(const rt::Component* component);
    static void HideAll();
};
