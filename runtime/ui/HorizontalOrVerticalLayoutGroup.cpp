#include "runtime/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/HorizontalLayoutGroup.h"
#include "runtime/ui/VerticalLayoutGroup.h"

namespace rt {
namespace {

const auto describeLine = [](auto& c) {
    c.Inherit("LayoutGroup");
    c.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    c.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    c.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    c.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    c.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
};
const ComponentClass<HorizontalLayoutGroup> kHorizontalClass("HorizontalLayoutGroup", describeLine);
const ComponentClass<VerticalLayoutGroup> kVerticalClass("VerticalLayoutGroup", describeLine);

float SizeOn(const RectTransform& rect, int axis) {
    return axis == 0 ? rect.rect().width : rect.rect().height;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::Rebuild() {
    const RectTransform* own = gameObject()->rectTransform();
    if (!own) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const int across = 1 - _axis;
    const Rect area = own->rect();
    const float lineLength =
        (_axis == 0 ? area.width - padding.horizontal() : area.height - padding.vertical());
    const float crossLength =
        (across == 0 ? area.width - padding.horizontal() : area.height - padding.vertical());
    const bool controlAlong = _axis == 0 ? childControlWidth : childControlHeight;
    const bool controlAcross = across == 0 ? childControlWidth : childControlHeight;
    const bool expandAlong = _axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float startAlong = _axis == 0 ? padding.left : padding.top;
    const float startAcross = across == 0 ? padding.left : padding.top;

    std::vector<float> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children) {
        sizes.push_back(SizeOn(*child, _axis));
        total += sizes.back();
    }
    const float spare = lineLength - total;
    const float extra = expandAlong && spare > 0 ? spare / static_cast<float>(children.size()) : 0;
    const float used = total + extra * static_cast<float>(children.size());
    float cursor = startAlong + (lineLength - used) * AlignmentOnAxis(_axis);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const float slot = sizes[i] + extra;
        const float size = controlAlong ? slot : sizes[i];
        SetChildAlongAxis(child, _axis, cursor + (slot - size) * AlignmentOnAxis(_axis), size);
        const float crossSize = controlAcross ? crossLength : SizeOn(child, across);
        SetChildAlongAxis(child, across, startAcross + (crossLength - crossSize) * AlignmentOnAxis(across),
                          crossSize);
        cursor += slot + spacing;
    }
}

}  // namespace rt
