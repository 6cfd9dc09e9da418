#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector3.h"

namespace rt {
class GameObject;
class HorizontalLayoutGroup;
class Image;
}  // namespace rt

// A dotted preview line on the main canvas: a row of copies of one dot, as many as fit between two
// points. Nothing in the game shows one at present.
class VirtualLine : public rt::Component {
public:
    // Canvas units.
    float width = 20;
    float height = 5;
    float spacing = 8;
    // The dot that is copied, and the row that places the copies. Set on the template.
    rt::Image* item = nullptr;
    rt::HorizontalLayoutGroup* layout = nullptr;
    std::vector<rt::Ref<rt::GameObject>> items;

    // Puts the line at `end`, with one dot per (width + spacing) of the distance from `begin`.
    void Show(rt::Vector3 begin, rt::Vector3 end);
    // Destroys the copies.
    void RecycleItems();
};
