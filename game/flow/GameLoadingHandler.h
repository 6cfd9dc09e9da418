#pragma once
#include <utility>
#include <vector>

#include "game/flow/GameHandler.h"
#include "runtime/core/Ref.h"

namespace rt {
class Component;
class GameObject;
}  // namespace rt
class LoadingPanel;

// The first state: shows the loading panel, loads the saved records, warms the object pool and the
// resource cache up by making every interface piece once and parking it a second later, and two
// seconds after it began starts the music and enters the main menu.
class GameLoadingHandler : public GameHandler {
public:
    // An object of a warmed tree and the layer it had before warming moved it to "Prewarm".
    using SavedLayer = std::pair<rt::Ref<rt::GameObject>, int>;

    rt::Ref<LoadingPanel> loadingPanel;
    // The warmed pieces in the order they were made; none where a template was missing.
    std::vector<rt::Ref<rt::Component>> prewarms;
    // Parallel to prewarms: the layers warming changed, object by object (empty for the pieces that
    // keep their own layers), so that parking puts back each object's own layer.
    std::vector<std::vector<SavedLayer>> layers;

    void Begin() override;
    void Update() override;

private:
    // Real time, from the frame Begin ran in: the pieces (once made) are parked a second later and the
    // menu comes a second after that, however long the first frames take.
    double begunAt = 0;
    bool parked = false;
    bool finished = false;

    void Prewarm();
    void RecyclePrewarm();
    void FinishLoading();

    // Records a piece that keeps its layers, under the warm-up parent.
    void Add(rt::Component* piece);
    // Records a piece moved to the "Prewarm" layer with all its descendants.
    void AddOnPrewarmLayer(rt::Component* piece);
    // Records a decoration's placement, under the warm-up parent and on the "Prewarm" layer.
    void AddDecoration(rt::GameObject* decoration);
};
