#include "game/ui/HighlightUtil.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Material.h"

void HighlightUtil::Show(const rt::Component* component) {
    rt::GameObject* object = component->gameObject();
    // Read before the new canvas joins the tree; a control outside any canvas is lifted from 0.
    const rt::Canvas* below = object->GetComponentInParent<rt::Canvas>();
    const int order = below ? below->renderOrder() + 1 : 1;
    auto* canvas = object->AddComponent<rt::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    canvases.emplace_back(canvas);
    raycasters.emplace_back(object->AddComponent<rt::GraphicRaycaster>());
    const auto material = rt::Material::Load("UI/Highlight/Highlight");
    for (rt::Graphic* graphic : object->GetComponentsInChildren<rt::Graphic>(false)) {
        graphic->material = material;
        graphics.emplace_back(graphic);
    }
}

void HighlightUtil::HideAll() {
    // Ray casters first: each belongs to its canvas.
    for (const auto& raycaster : raycasters)
        if (raycaster) rt::Destroy(raycaster.get());
    for (const auto& canvas : canvases)
        if (canvas) rt::Destroy(canvas.get());
    for (const auto& graphic : graphics)
        if (graphic) graphic->material = nullptr;
    raycasters.clear();
    canvases.clear();
    graphics.clear();
}
