#pragma once

namespace rt {
class Component;
class GameObject;
}  // namespace rt

class LayerUtil {
public:
    // The layer of the object and of every descendant, inactive ones included.
    static void SetLayers(rt::Component* component, int layer);
    static void SetLayers(rt::GameObject* object, int layer);
};
