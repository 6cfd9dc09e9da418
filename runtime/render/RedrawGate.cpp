/*
 * Keeps a copy of the last accepted frame and asks for drawing when the new one differs, the copy
 * is too old or it was invalidated.
 */
#include "runtime/render/RedrawGate.h"

#include "runtime/render/DrawList.h"

namespace rt {

bool RedrawGate::ShouldDraw(const DrawList& list, const CameraView& view, double now) {
    if (!_invalid && now - _drawnAt < kLongestStill && SameAsShown(list, view)) return false;
    _invalid = false;
    _drawnAt = now;
    _view = view;
    _shown.clear();
    // The copies share ownership of their sprites, so an equal pointer still means the same
    // sprite.
    for (uint32_t index : list.order()) _shown.push_back(list.items()[index]);
    return true;
}

bool RedrawGate::SameAsShown(const DrawList& list, const CameraView& view) const {
    if (view != _view || list.order().size() != _shown.size()) return false;
    for (size_t i = 0; i < _shown.size(); ++i) {
        if (list.items()[list.order()[i]] != _shown[i]) return false;
    }
    return true;
}

}  // namespace rt
