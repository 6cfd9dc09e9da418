#include "runtime/ui/LayoutGroup.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/UiServer.h"

namespace rt {

// Padding is written [left, right, top, bottom].
template <>
struct FieldCodec<RectOffset> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, RectOffset& out, TemplateBuild& build) {
        float v[4] = {out.left, out.right, out.top, out.bottom};
        if (ReadFloats(json, v, 4, 4, build)) out = {v[0], v[1], v[2], v[3]};
    }
};

namespace {

const ComponentClass<LayoutGroup> kLayoutGroupClass("LayoutGroup", [](auto& c) {
    c.Field("padding", &LayoutGroup::padding);
    c.Field("childAlignment", &LayoutGroup::childAlignment);
});

}  // namespace

void LayoutGroup::OnEnable() { UiServer::Get().Register(this); }

void LayoutGroup::OnDisable() {
    if (UiServer* server = UiServer::Find()) server->Unregister(this);
}

void LayoutGroup::OnRemoved() { OnDisable(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform()->children()) {
        GameObject* object = child->gameObject();
        if (object->activeSelf() && object->rectTransform()) children.push_back(object->rectTransform());
    }
    return children;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const Vector2 fractions = TextAnchorFractions(childAlignment);
    return axis == 0 ? fractions.x : 1 - fractions.y;
}

}  // namespace rt
