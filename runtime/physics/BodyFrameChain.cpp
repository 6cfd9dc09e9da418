#include "runtime/physics/BodyFrameChain.h"

#include <cstring>
#include <type_traits>

#include "runtime/core/Matrix4x4.h"
#include "runtime/physics/PhysicsPose.h"

namespace rt {
namespace {

// Bit for bit, so that a kept result is the one a new build would give (a zero keeps its sign).
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool BodyFrameChain::Unchanged(const Transform& own, const Transform& body, Vector3 bodyScale,
                               Vector2 offset) const {
    if (_body != &body || !SameBits(_bodyScale, bodyScale) || !SameBits(_offset, offset)) return false;
    const Transform* at = &own;
    for (size_t i = 0; i < _linkCount; ++i, at = at->parent()) {
        const Link& link = _links[i];
        if (at != link.transform || !SameBits(link.position, at->localPosition()) ||
            !SameBits(link.rotation, at->localRotation()) || !SameBits(link.scale, at->localScale()))
            return false;
    }
    return at == &body;
}

BodyFrameChain::Placement BodyFrameChain::Place(const Transform& own, const Transform& body, Vector2 offset) {
    Vector3 bodyScale = body.lossyScale();
    if (Unchanged(own, body, bodyScale, offset)) return _placement;
    Matrix4x4 chain;
    Quaternion rotation;
    const Transform* at = &own;
    size_t links = 0;
    for (; at && at != &body; at = at->parent(), ++links) {
        Vector3 position = at->localPosition();
        chain = Matrix4x4::TRS(position, at->localRotation(), at->localScale()) * chain;
        rotation = at->localRotation() * rotation;
        if (links < kKeptLinks) _links[links] = {at, position, at->localRotation(), at->localScale()};
    }
    Placement placement;
    placement.usable = at != nullptr;
    chain = Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), bodyScale) * chain;
    Vector3 placed = chain.MultiplyPoint({offset.x, offset.y, 0});
    placement.center = {placed.x, placed.y};
    placement.angle = AngleAboutZ(rotation);
    bool keep = placement.usable && links <= kKeptLinks;
    _body = keep ? &body : nullptr;
    _linkCount = links;
    _bodyScale = bodyScale;
    _offset = offset;
    _placement = placement;
    return placement;
}

}  // namespace rt
