#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/render/DrawSource.h"
#include "runtime/ui/CanvasElement.h"

namespace rt {

class RectTransform;

// The root of an interface tree, or a nested canvas inside one. A root canvas covers the screen: the
// runtime keeps its rectangle at the screen's size in canvas units (pixels / scale factor), centred in
// front of the main camera at planeDistance, scaled so that it fills the camera's view; its elements are
// drawn in hierarchy order at its sorting order. A nested canvas with overrideSorting draws its subtree
// at its own sorting order; either way a canvas's elements are hit only if it has a GraphicRaycaster.
class Canvas : public Component, public DrawSource {
public:
    int sortingOrder = 0;
    // Nested canvases only: draw this subtree at sortingOrder rather than the parent canvas's.
    bool overrideSorting = false;
    // Distance of a root canvas in front of the camera, in world units.
    float planeDistance = 10;
    // Canvas units per world unit of a sprite drawn at its own size: sprites authored at reference
    // pixels with 108 pixels per unit show one sprite pixel per canvas unit.
    static constexpr float kDefaultReferencePixelsPerUnit = 108;
    float referencePixelsPerUnit = kDefaultReferencePixelsPerUnit;

    // Screen pixels per canvas unit: the scaler's when a root canvas has one, else the set value;
    // nested canvases share their root's.
    float scaleFactor() const;
    void setScaleFactor(float value);

    bool isRootCanvas() const;
    // The root canvas of this tree (itself when it is one).
    const Canvas* rootCanvas() const;
    // The sorting order this canvas's own elements draw at: its own when it is a root or overrides
    // sorting, else its parent canvas's.
    int renderOrder() const;

    // Follows the screen, the scaler and the camera now (a root canvas does so every frame by itself).
    void Refresh();
    // Every root canvas refreshes now.
    static void ForceUpdateCanvases();

    void CollectDrawItems(DrawList& list) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;

private:
    // The nearest enabled canvas above this one's object.
    const Canvas* ParentCanvas() const;

    float _scaleFactor = 1;
    std::vector<CanvasElement> _elements;
};

}  // namespace rt
