#include "runtime/ui/UiServer.h"

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Screen.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Selectable.h"

namespace rt {
namespace {

bool HasRaycaster(const Canvas& canvas) {
    for (const GraphicRaycaster* raycaster : canvas.gameObject()->GetComponents<GraphicRaycaster>())
        if (raycaster->enabled()) return true;
    return false;
}

// The point of the graphic's plane under a screen point, in its local units; none when the graphic is
// seen edge-on.
bool LocalPointUnder(const Matrix4x4& screenFromWorld, const RectTransform& rect, Vector2 screenPoint,
                     Vector2& local) {
    const Matrix4x4 m = screenFromWorld * rect.localToWorldMatrix();
    const float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    const float determinant = a * d - b * c;
    if (std::fabs(determinant) < 1e-12f) return false;
    const float x = screenPoint.x - m.m[0][3], y = screenPoint.y - m.m[1][3];
    local = {(d * x - b * y) / determinant, (a * y - c * x) / determinant};
    return true;
}

int Depth(const Transform* transform) {
    int depth = 0;
    for (const Transform* at = transform->parent(); at; at = at->parent()) ++depth;
    return depth;
}

}  // namespace

UiServer& UiServer::Get() { return Engine::Current().GetSubsystem<UiServer>(); }

UiServer* UiServer::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSubsystem<UiServer>() : nullptr;
}

void UiServer::BeginFrame() { RefreshCanvases(); }

void UiServer::BeforeUpdate() { _pointers.Dispatch(*this); }

void UiServer::Layout() {
    RefreshCanvases();
    RebuildLayouts();
    _selectableWalk.Walk(Registered<Selectable>(),
                         [](Selectable* selectable) { selectable->ApplyTransition(); });
}

void UiServer::RefreshCanvases() {
    _canvasWalk.Walk(Registered<Canvas>(), [](Canvas* canvas) { canvas->Refresh(); });
}

void UiServer::RebuildLayouts() {
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (LayoutGroup* group : Registered<LayoutGroup>())
        groups.emplace_back(Depth(group->transform()), group);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [depth, group] : groups)
        if (group->isActiveAndEnabled()) group->Rebuild();
}

CameraView UiServer::CurrentView() {
    if (const Camera* camera = Camera::main()) return camera->view();
    CameraView view;
    view.width = Screen::width();
    view.height = Screen::height();
    return view;
}

std::vector<RaycastResult> UiServer::RaycastAll(Vector2 screenPoint) {
    RefreshCanvases();
    const CameraView view = CurrentView();
    const Matrix4x4 screenFromWorld = view.ScreenFromWorld();
    std::vector<RaycastResult> hits;
    for (const Canvas* root : std::vector<Canvas*>(Registered<Canvas>())) {
        if (!root->isActiveAndEnabled() || !root->isRootCanvas() || !root->gameObject()->rectTransform())
            continue;
        _elements.clear();
        CanvasElement::CollectUnder(*root, _elements);
        for (const CanvasElement& element : _elements) {
            Graphic* graphic = element.graphic;
            const int layer = graphic->gameObject()->layer();
            if (!graphic->raycastTarget || !element.blocksRaycasts || !HasRaycaster(*element.canvas))
                continue;
            if (layer < 0 || layer > 31 || !(view.cullingMask & (1u << layer))) continue;
            const RectTransform& rect = *graphic->rectTransform();
            Vector2 local;
            if (!LocalPointUnder(screenFromWorld, rect, screenPoint, local)) continue;
            if (!rect.rect().Contains(local) || !graphic->IsRaycastLocationValid(local)) continue;
            hits.push_back(
                {graphic->gameObject(), graphic, element.sortingOrder, element.depth, element.sequence});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastResult& x, const RaycastResult& y) {
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder > y.sortingOrder;
        if (x.depth != y.depth) return x.depth < y.depth;
        return x.sequence > y.sequence;
    });
    return hits;
}

}  // namespace rt
