#pragma once
#include <array>
#include <cstddef>

#include "runtime/core/Quaternion.h"
#include "runtime/core/Transform.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

namespace rt {

// Where a shape sits in its body's frame, built from the local transforms between the two so that the
// body's own motion leaves it exactly as it was. The values it was built from are kept while the chain is
// short: a body that only moved costs a comparison of them, not a chain of matrices.
class BodyFrameChain {
public:
    struct Placement {
        Vector2 center;
        float angle = 0;     // radians
        bool usable = true;  // false when the body is not above the shape
    };
    // The placement of offset in own's space, in the frame of body, one of own's ancestors.
    Placement Place(const Transform& own, const Transform& body, Vector2 offset);
    // Whether the last placement still holds: built from these same values, bit for bit.
    bool Holds(const Transform& own, const Transform& body, Vector2 offset) const {
        return Unchanged(own, body, body.lossyScale(), offset);
    }

private:
    struct Link {
        const Transform* transform = nullptr;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    static constexpr size_t kKeptLinks = 4;

    bool Unchanged(const Transform& own, const Transform& body, Vector3 bodyScale, Vector2 offset) const;

    std::array<Link, kKeptLinks> _links;
    size_t _linkCount = 0;
    const Transform* _body = nullptr;  // none while nothing is kept
    Vector3 _bodyScale;
    Vector2 _offset;
    Placement _placement;
};

}  // namespace rt
