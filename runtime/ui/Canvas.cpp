#include "runtime/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Screen.h"
#include "runtime/render/RenderServer.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/CanvasScaler.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/UiServer.h"

namespace rt {
namespace {

const ComponentClass<Canvas> kCanvasClass("Canvas", [](auto& c) {
    c.Field("sortingOrder", &Canvas::sortingOrder);
    c.Field("overrideSorting", &Canvas::overrideSorting);
    c.Field("planeDistance", &Canvas::planeDistance);
    c.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
    c.Property("scaleFactor", &Canvas::scaleFactor, &Canvas::setScaleFactor);
});

constexpr float kSmallestScaleFactor = 1e-4f;

bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-12f; }
bool Near(Quaternion a, Quaternion b) {
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-6f;
}

Canvas* EnabledCanvasOn(const GameObject& object) {
    return object.FindComponent<Canvas>([](const Canvas* canvas) { return canvas->enabled(); });
}

}  // namespace

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    const CanvasScaler* scaler =
        gameObject()->FindComponent<CanvasScaler>([](const CanvasScaler* s) { return s->enabled(); });
    return scaler ? scaler->ComputeScaleFactor(Screen::width(), Screen::height()) : _scaleFactor;
}

void Canvas::setScaleFactor(float value) {
    _scaleFactor = std::max(value, kSmallestScaleFactor);
    Refresh();
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* above = root->ParentCanvas()) root = above;
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

int Canvas::renderOrder() const {
    const Canvas* at = this;
    while (!at->overrideSorting && at->ParentCanvas()) at = at->ParentCanvas();
    return at->sortingOrder;
}

const Canvas* Canvas::ParentCanvas() const {
    for (Transform* at = transform()->parent(); at; at = at->parent())
        if (Canvas* above = EnabledCanvasOn(*at->gameObject())) return above;
    return nullptr;
}

void Canvas::Refresh() {
    RectTransform* rect = gameObject()->rectTransform();
    if (!rect || !isActiveAndEnabled() || !isRootCanvas()) return;
    const float factor = std::max(scaleFactor(), kSmallestScaleFactor);
    const float width = static_cast<float>(std::max(Screen::width(), 1));
    const float height = static_cast<float>(std::max(Screen::height(), 1));
    const CameraView view = UiServer::CurrentView();

    const Vector2 centre{0.5f, 0.5f};
    if (rect->anchorMin() != centre) rect->setAnchorMin(centre);
    if (rect->anchorMax() != centre) rect->setAnchorMax(centre);
    if (rect->pivot() != centre) rect->setPivot(centre);
    const Vector2 size{width / factor, height / factor};
    if (rect->sizeDelta() != size) rect->setSizeDelta(size);

    const Vector3 position = view.position + view.rotation * Vector3{0, 0, planeDistance};
    if (!Near(rect->position(), position)) rect->setPosition(position);
    if (!Near(rect->rotation(), view.rotation)) rect->setRotation(view.rotation);
    // World units per canvas unit, so that the canvas fills the camera's view.
    const float worldScale = 2 * view.orthographicSize * factor / height;
    const Vector3 parentScale = rect->parent() ? rect->parent()->lossyScale() : Vector3::one();
    const auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    const Vector3 local{divide(worldScale, parentScale.x), divide(worldScale, parentScale.y),
                        divide(worldScale, parentScale.z)};
    if (!Near(rect->localScale(), local)) rect->setLocalScale(local);
}

void Canvas::ForceUpdateCanvases() {
    if (UiServer* server = UiServer::Find()) server->RefreshCanvases();
}

void Canvas::CollectDrawItems(DrawList& list) {
    if (!gameObject()->rectTransform() || !isRootCanvas()) return;
    _elements.clear();
    CanvasElement::CollectUnder(*this, _elements);
    for (const CanvasElement& element : _elements) element.graphic->AddDrawItems(element, list);
}

void Canvas::Awake() {
    if (!gameObject()->rectTransform())
        Log::Error("Canvas on \"" + gameObject()->path() +
                   "\" needs a rectangle transform; it draws nothing");
}

void Canvas::OnEnable() {
    UiServer::Get().Register(this);
    Engine::Current().GetSubsystem<RenderServer>().AddSource(this);
    Refresh();
}

void Canvas::OnDisable() {
    if (UiServer* server = UiServer::Find()) server->Unregister(this);
    if (auto* render = Engine::Current().FindSubsystem<RenderServer>()) render->RemoveSource(this);
}

void Canvas::OnRemoved() { OnDisable(); }

}  // namespace rt
