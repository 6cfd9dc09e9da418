#include "game/input/VirtualLine.h"

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/HorizontalLayoutGroup.h"
#include "runtime/ui/Image.h"

namespace {
const rt::ComponentClass<VirtualLine> kVirtualLine("VirtualLine", [](auto& c) {
    c.Field("width", &VirtualLine::width);
    c.Field("height", &VirtualLine::height);
    c.Field("spacing", &VirtualLine::spacing);
    c.Field("item", &VirtualLine::item);
    c.Field("layout", &VirtualLine::layout);
});
}  // namespace

void VirtualLine::Show(rt::Vector3 begin, rt::Vector3 end) {
    if (!item || !layout) return;
    transform()->setPosition(end);
    rt::GameObject* dot = item->gameObject();
    dot->SetActive(false);
    dot->rectTransform()->setSizeDelta({width, height});
    layout->spacing = spacing;
    const float margin = std::trunc(spacing);
    layout->padding = {margin, margin, 0, 0};
    const float quotient = (end - begin).magnitude() / (width + spacing);
    if (quotient < 1) return;
    const int count = static_cast<int>(std::ceil(quotient));
    for (int i = 0; i < count; ++i) {
        // The runtime has no copying of objects: a copy is the dot's picture at the dot's size.
        rt::GameObject* copy = rt::GameObject::Create(dot->name(), transform(), true);
        copy->setLayer(dot->layer());
        copy->rectTransform()->setSizeDelta({width, height});
        auto* picture = copy->AddComponent<rt::Image>();
        picture->sprite = item->sprite;
        picture->type = item->type;
        picture->setColor(item->color());
        picture->raycastTarget = false;
        items.emplace_back(copy);
    }
}

void VirtualLine::RecycleItems() {
    for (const rt::Ref<rt::GameObject>& copy : items)
        if (copy) rt::Destroy(copy.get());
    items.clear();
}
