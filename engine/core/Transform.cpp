/*
 * Keeps the parent links, child order and cached world placement of scene objects. Setters change
 * local values and go through MarkMoved, which marks the caches of the whole subtree stale; the
 * world getters then rebuild what is stale on demand, climbing through the parents. World setters
 * convert their argument into the parent's space and hand it to the local setters. Reparenting
 * moves the owning pointer between lists, so SiblingList has to be asked while _parent still names
 * the old parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace engine {

Transform::Transform(SceneObject& owner) : _owner(&owner) {}

Transform::~Transform() = default;

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("Transform child index out of range");
    return _children[index]->GetTransform();
}

// The list that owns this object: the parent's children, or the scene's roots when there is no
// parent. It goes by _parent, so the link and the list must change together.
std::vector<std::unique_ptr<SceneObject>>& Transform::SiblingList() const {
    return _parent != nullptr ? _parent->_children : _owner->GetScene()._roots;
}

int Transform::OrderAmongSiblings() const {
    auto& list = SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == _owner) return static_cast<int>(i);
    return -1;
}

void Transform::SetOrderAmongSiblings(int index) {
    auto& list = SiblingList();
    int from = OrderAmongSiblings();
    // Out-of-range positions go to the nearest end: with four siblings, -2 becomes 0 and 9 becomes
    // 3.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    // Rotating only the span between the two places keeps the others in order. In A B C D, moving
    // 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

void Transform::MakeLastSibling() {
    SetOrderAmongSiblings(static_cast<int>(SiblingList().size()) - 1);
}

std::unique_ptr<SceneObject> Transform::DetachFromOwnerList() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& o) { return o.get() == _owner; });
    // Moved out before the erase, which would otherwise destroy the object. The search result is
    // used unchecked, so the owner must be in the list.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// Takes the first living child of each name and does not go back: with two children named a, the
// path a/b fails if the first has no b, whatever the second holds. An empty path gives null, and a
// single trailing slash is ignored, so a/ finds a.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : at->_children)
            if (child->IsAlive() && child->Name() == name) {
                next = &child->GetTransform();
                break;
            }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return *t;
}

// A transform counts as a child of itself here, which lets SetParent refuse itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '" + _owner->Name() + "' a child of itself or of its descendants");
        return;
    }
    // Read before the move, while the chain of old parents still defines them.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();

    std::unique_ptr<SceneObject> owned = DetachFromOwnerList();
    if (parent != nullptr) {
        _parent = parent;
        parent->AddChild(std::move(owned));
        _owner->SetSceneRecursive(&parent->_owner->GetScene());
    } else {
        _owner->GetScene().Adopt(std::move(owned));
    }
    if (keepWorld) {
        SetPositionAndRotation(position, rotation);
        // World scale is the product of the local scales, so the local one is a quotient: a world
        // scale of 6 under a parent of 2 becomes 3. A zero parent axis cannot be divided by, so
        // there the world value becomes the local one.
        Vector3 parentScale = _parent != nullptr ? _parent->WorldScale() : Vector3(1.0f);
        for (int i = 0; i < 3; ++i)
            _localScale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
    }
    // Needed even when the local values came out the same or were left alone, since the new parent
    // changes what they mean and the setters skip equal values.
    MarkMoved();
    _owner->RecomputeActivation(_parent == nullptr || _parent->_owner->IsActiveInTree());
}

// A placement set to what it already is does not count as a change: what follows transforms
// (colliders, bodies) has nothing to redo, as when a figure has glided as close to its spot as
// floats get and is set there again every frame.
void Transform::SetLocalPosition(const Vector3& position) {
    if (position == _localPosition) return;
    _localPosition = position;
    MarkMoved();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Before normalizing, which need not give back a unit quaternion exactly.
    if (rotation == _localRotation) return;
    const Quaternion normalized = glm::normalize(rotation);
    if (normalized == _localRotation) return;
    _localRotation = normalized;
    MarkMoved();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (scale == _localScale) return;
    _localScale = scale;
    MarkMoved();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    const Quaternion normalized = rotation == _localRotation ? rotation : glm::normalize(rotation);
    if (position == _localPosition && normalized == _localRotation) return;
    _localPosition = position;
    _localRotation = normalized;
    MarkMoved();
}

Vector3 Transform::Position() const {
    return Vector3(LocalToWorld()[3]);
}

Quaternion Transform::Rotation() const {
    if (_rotationDirty) {
        // Asking the parent refreshes its cache too, so siblings read next multiply only once.
        _worldRotation = _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
        _rotationDirty = false;
    }
    return _worldRotation;
}

const Quaternion& Transform::InverseRotation() const {
    if (_inverseRotationDirty) {
        _inverseRotation = glm::inverse(Rotation());
        _inverseRotationDirty = false;
    }
    return _inverseRotation;
}

// A per-axis product up the chain, not cached; rotation between the levels is not taken into
// account.
Vector3 Transform::WorldScale() const {
    return _parent != nullptr ? _parent->WorldScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent != nullptr ? _parent->WorldToLocalPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Undoes the parent's turn first: under a parent yawed 30 degrees, a wanted yaw of 90 gives a
    // local 60.
    SetLocalRotation(_parent != nullptr ? _parent->InverseRotation() * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (_parent != nullptr)
        SetLocalPositionAndRotation(_parent->WorldToLocalPoint(position),
                                    _parent->InverseRotation() * rotation);
    else
        SetLocalPositionAndRotation(position, rotation);
}

const Matrix4& Transform::LocalToWorld() const {
    if (_worldDirty) {
        // Translation × rotation × scale, written out: the scale goes into the rotation's columns
        // and the position into the last one, which is what the two products would give, without
        // their 128 multiplications (every placed collider and drawn object asks for this).
        Matrix4 local = glm::mat4_cast(_localRotation);
        local[0] *= _localScale.x;
        local[1] *= _localScale.y;
        local[2] *= _localScale.z;
        local[3] = Vector4(_localPosition, 1.0f);
        _world = _parent != nullptr ? _parent->LocalToWorld() * local : local;
        _worldDirty = false;
    }
    return _world;
}

Matrix4 Transform::WorldToLocal() const {
    return WorldInverse();
}

const Matrix4& Transform::WorldInverse() const {
    if (_inverseDirty || _worldDirty) {
        _worldInverse = glm::inverse(LocalToWorld());
        _inverseDirty = false;
    }
    return _worldInverse;
}

Vector3 Transform::LocalToWorldPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::WorldToLocalPoint(const Vector3& world) const {
    return Vector3(WorldInverse() * Vector4(world, 1.0f));
}

Vector3 Transform::LocalToWorldDirection(const Vector3& local) const {
    return Rotation() * local;
}

Vector3 Transform::WorldToLocalDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::RotateAroundUp(float degrees) {
    // Multiplied from the left, the turn is applied after the current rotation, in world axes.
    SetRotation(YawDegrees(degrees) * Rotation());
}

void Transform::AddChild(std::unique_ptr<SceneObject> child) {
    // Built hierarchies hold a few children per node: room for them at once instead of 1, 2, 4.
    if (_children.empty()) _children.reserve(kTypicalChildren);
    _children.push_back(std::move(child));
}

void Transform::MarkMoved() {
    ++_localChangeStamp;
    MarkDirty();
}

void Transform::MarkDirty() {
    _worldDirty = true;
    _rotationDirty = true;
    _inverseRotationDirty = true;
    _inverseDirty = true;
    ++_changeStamp;
    // Goes down even through transforms that are already stale, because their stamps must grow
    // with each change.
    for (auto& child : _children) child->GetTransform().MarkDirty();
}

}  // namespace engine
