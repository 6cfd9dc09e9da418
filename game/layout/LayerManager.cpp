#include "game/layout/LayerManager.h"

#include <string>

#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"

LayerManager* LayerManager::GetInstance() {
    if (!instance) instance.reset(new LayerManager());
    return instance.get();
}

LayerManager::LayerManager()
    : uiLayer(Layer("UI")),
      defaultLayer(Layer("Default")),
      prewarmLayer(Layer("Prewarm")),
      ejectLayer(Layer("Eject")),
      uiMask(Mask(uiLayer)),
      defaultMask(Mask(defaultLayer)),
      prewarmMask(Mask(prewarmLayer)),
      ejectMask(Mask(ejectLayer)) {}

int LayerManager::Layer(std::string_view name) {
    const int layer = rt::LayerMask::NameToLayer(name);
    if (layer >= 0) return layer;
    rt::Log::Error("Layer \"" + std::string(name) + "\" is missing from \"Config/layers\"; using Default");
    return 0;
}
