#pragma once
#include <string_view>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Matrix4x4.h"
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"

namespace rt {

// Position, rotation and scale relative to the parent, and the hierarchy itself. World values are
// cached and recomputed lazily after any change above them; the world matrix and the world rotation are
// cached apart, so reading one does not compute the other. What a transform gives its children (its
// inverse) is cached with its world, and a world with no rotation or scale takes shortcuts that give the
// same values.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    Transform* parent() const { return _parent; }
    // keepWorld keeps the world position, rotation and scale; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    // A slash-separated path of child names below this transform ("Top/Score/Text").
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const;
    void setLocalPosition(Vector3 value);
    Quaternion localRotation() const { return _localRotation; }
    void setLocalRotation(Quaternion value);
    // A rotation written about z alone keeps its angle: reading it back needs no conversion.
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return _localScale; }
    void setLocalScale(Vector3 value);

    Vector3 position() const;
    void setPosition(Vector3 value);
    Quaternion rotation() const;
    void setRotation(Quaternion value);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 degrees);
    // The world rotation's angle about z in degrees, as written (not wrapped), when every rotation up the
    // chain was written about z alone or is none; false otherwise.
    bool WorldAngleAboutZ(float& degrees) const;
    // The world scale as a vector, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;

    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void Translate(Vector3 delta) { setPosition(position() + delta); }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Bumped whenever this transform's world pose may have changed; servers compare it to skip work.
    unsigned long long worldVersion() const { return _worldVersion; }

protected:
    // The local position as stored; rectangle transforms derive it from their layout.
    virtual Vector3 ComputeLocalPosition() const { return _localPosition; }
    virtual void StoreLocalPosition(Vector3 value) { _localPosition = value; }
    void MarkWorldDirty();
    // Called on every transform of a subtree after it moved to another parent.
    virtual void OnParentChanged() {}

    Vector3 _localPosition;

private:
    friend class GameObject;
    friend class Engine;
    void NotifyParentChanged();

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Quaternion _localRotation;
    float _localAngleAboutZ = 0;  // the degrees _localRotation was made from, while _rotationAboutZ
    bool _rotationAboutZ = true;
    Vector3 _localScale = Vector3::one();
    mutable Matrix4x4 _world;
    mutable Matrix4x4 _worldInverse;
    mutable Quaternion _worldRotation;
    // When both are dirty, so is every descendant: the marking stops there.
    mutable bool _worldDirty = true;
    mutable bool _rotationDirty = true;
    mutable bool _inverseValid = false;        // _worldInverse belongs to the current _world
    mutable bool _worldIsTranslation = false;  // _world has no rotation or scale
    mutable unsigned long long _worldVersion = 0;
};

}  // namespace rt
