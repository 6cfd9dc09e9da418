#include "runtime/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SafeCall.h"
#include "runtime/core/SnapshotBuffer.h"

namespace rt {
namespace {
unsigned long long worldVersionCounter = 0;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string_view name = path.substr(start, end - start);
        const Transform* next = nullptr;
        for (Transform* child : at->_children) {
            if (child->gameObject()->name() == name) {
                next = child;
                break;
            }
        }
        at = next;
        start = end + 1;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() const {
    const Transform* at = this;
    while (at->_parent) at = at->_parent;
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* at = this; at; at = at->_parent)
        if (at == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->childCount());
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == _parent || gameObject()->destroyed()) return;
    // Under a parent that is being destroyed, the object goes with it, as its new siblings do.
    if (newParent && newParent->gameObject()->destroyed()) {
        Destroy(gameObject());
        return;
    }
    // A transform cannot become its own descendant.
    if (newParent && newParent->IsChildOf(this)) return;
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    MarkWorldDirty();
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3::one();
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    gameObject()->RefreshActiveInHierarchy(!_parent || _parent->gameObject()->activeInHierarchy());
    NotifyParentChanged();
}

void Transform::NotifyParentChanged() {
    OnParentChanged();
    // Over snapshots: a callback may add components, destroy things or move children.
    thread_local SnapshotBuffer<Ref<Component>> receivers;
    receivers.Walk(
        gameObject()->components(), [](const auto& component) { return Ref<Component>(component.get()); },
        [this](const Ref<Component>& receiver) {
            Component* c = receiver.get();
            if (c && c != this)
                GuardCallback(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
        });
    thread_local SnapshotBuffer<Ref<Transform>> children;
    children.Walk(_children, [this](const Ref<Transform>& child) {
        if (child && child->_parent == this) child->NotifyParentChanged();
    });
}

Vector3 Transform::localPosition() const { return ComputeLocalPosition(); }

void Transform::setLocalPosition(Vector3 value) {
    StoreLocalPosition(value);
    MarkWorldDirty();
}

void Transform::setLocalRotation(Quaternion value) {
    _localRotation = value.normalized();
    _rotationAboutZ = false;
    MarkWorldDirty();
}

Vector3 Transform::localEulerAngles() const {
    if (_rotationAboutZ) return {0, 0, Quaternion::Wrap360(_localAngleAboutZ)};
    return _localRotation.eulerAngles();
}

void Transform::setLocalEulerAngles(Vector3 degrees) {
    if (degrees.x != 0 || degrees.y != 0 || !std::isfinite(degrees.z)) {
        setLocalRotation(Quaternion::Euler(degrees));
        return;
    }
    // A sine and a cosine make a unit quaternion to float precision already.
    _localRotation = Quaternion::Euler(degrees);
    _rotationAboutZ = true;
    _localAngleAboutZ = degrees.z;
    MarkWorldDirty();
}

Vector3 Transform::eulerAngles() const {
    float degrees;
    if (WorldAngleAboutZ(degrees)) return {0, 0, Quaternion::Wrap360(degrees)};
    return rotation().eulerAngles();
}

void Transform::setEulerAngles(Vector3 degrees) {
    // Under no rotation the world angles are the local ones.
    if (!_parent || _parent->rotation() == Quaternion::identity())
        setLocalEulerAngles(degrees);
    else
        setRotation(Quaternion::Euler(degrees));
}

bool Transform::WorldAngleAboutZ(float& degrees) const {
    if (!_rotationAboutZ) return false;
    if (!_parent || _parent->rotation() == Quaternion::identity()) {
        degrees = _localAngleAboutZ;
        return true;
    }
    float above = 0;
    if (!_parent->WorldAngleAboutZ(above)) return false;
    degrees = above + _localAngleAboutZ;
    return true;
}

void Transform::setLocalScale(Vector3 value) {
    _localScale = value;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    _worldVersion = ++worldVersionCounter;
    // A fully dirty transform has fully dirty descendants whose versions moved since anyone read them.
    if (_worldDirty && _rotationDirty) return;
    _worldDirty = true;
    _rotationDirty = true;
    for (Transform* child : _children) child->MarkWorldDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(ComputeLocalPosition(), _localRotation, _localScale);
        if (!_parent) {
            _world = local;
        } else {
            const Matrix4x4& parentWorld = _parent->localToWorldMatrix();
            _world = _parent->_worldIsTranslation ? local.Translated(parentWorld.translation())
                                                  : parentWorld * local;
        }
        _worldIsTranslation = (!_parent || _parent->_worldIsTranslation) &&
                              _localRotation == Quaternion::identity() && _localScale == Vector3::one();
        _inverseValid = false;
        _worldDirty = false;
    }
    return _world;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    const Matrix4x4& world = localToWorldMatrix();
    if (!_inverseValid) {
        _worldInverse = world.Inverse();
        _inverseValid = true;
    }
    return _worldInverse;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Matrix4x4& toWorld = localToWorldMatrix();
    // The inverse of a pure translation subtracts it, to the same bits.
    if (_worldIsTranslation) return world - toWorld.translation();
    return worldToLocalMatrix().MultiplyPoint(world);
}

Vector3 Transform::position() const {
    if (!_worldDirty || !_parent) return localToWorldMatrix().translation();
    // The parent's matrix applied to the local position gives the sum this transform's own matrix would
    // hold, to the same bits, without building the matrix of a transform that moves every frame.
    const Matrix4x4& parentWorld = _parent->localToWorldMatrix();
    Vector3 local = ComputeLocalPosition();
    return _parent->_worldIsTranslation ? local + parentWorld.translation()
                                        : parentWorld.MultiplyPoint(local);
}

void Transform::setPosition(Vector3 value) {
    setLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    if (_rotationDirty) {
        Quaternion parentRotation = _parent ? _parent->rotation() : Quaternion::identity();
        _worldRotation =
            parentRotation == Quaternion::identity() ? _localRotation : parentRotation * _localRotation;
        _rotationDirty = false;
    }
    return _worldRotation;
}

void Transform::setRotation(Quaternion value) {
    Quaternion parentRotation = _parent ? _parent->rotation() : Quaternion::identity();
    setLocalRotation(parentRotation == Quaternion::identity() ? value : parentRotation.Inverse() * value);
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = _localScale;
    for (const Transform* at = _parent; at; at = at->_parent) scale = Vector3::Scale(scale, at->_localScale);
    return scale;
}

}  // namespace rt
