#include "game/layout/LayerUtil.h"

#include "runtime/core/GameObject.h"

void LayerUtil::SetLayers(rt::Component* component, int layer) { SetLayers(component->gameObject(), layer); }

void LayerUtil::SetLayers(rt::GameObject* object, int layer) {
    object->setLayer(layer);
    for (rt::Transform* child : object->transform()->children()) SetLayers(child->gameObject(), layer);
}
