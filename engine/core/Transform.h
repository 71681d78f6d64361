#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class SceneObject;

// Placement of a scene object and its place in the hierarchy. A transform owns its children's
// scene objects (a scene owns its roots), so the hierarchy order is the ownership order.
class Transform {
public:
    // Out of line: the children list can only be made where a scene object is a complete type.
    explicit Transform(SceneObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    SceneObject& Owner() const { return *_owner; }

    // --- hierarchy
    Transform* Parent() const { return _parent; }
    // Moves this transform under `parent` (null: to the root of its scene) as the last child.
    // keepWorld keeps the world placement; otherwise the local values stay and the world one moves.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& Child(int index) const;
    int OrderAmongSiblings() const;
    void SetOrderAmongSiblings(int index);
    void MakeFirstSibling() { SetOrderAmongSiblings(0); }
    void MakeLastSibling();
    // A direct child with this name, or a path of names separated by '/'; null when there is none.
    Transform* Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    // --- local placement
    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // --- world placement
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 WorldScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 LocalToWorldPoint(const Vector3& local) const;
    Vector3 WorldToLocalPoint(const Vector3& world) const;
    Vector3 LocalToWorldDirection(const Vector3& local) const;
    Vector3 WorldToLocalDirection(const Vector3& world) const;
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Turns about the world's vertical axis.
    void RotateAroundUp(float degrees);

    // Grows whenever the world placement of this transform changes, by its own or an ancestor's
    // change; systems that mirror transforms (static colliders) compare stamps instead of matrices.
    std::uint64_t ChangeStamp() const { return _changeStamp; }
    // Grows whenever this transform's own placement in its parent, or its parent, changes; not
    // when an ancestor moves. Whatever is carried by an ancestor (the colliders of a body) stays
    // in place within it while the stamps of the transforms between them stay the same.
    std::uint64_t LocalChangeStamp() const { return _localChangeStamp; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Scenes;
    friend class Runtime;

    static constexpr std::size_t kTypicalChildren = 4;

    void MarkDirty();
    // Its own placement changed: it and everything below it.
    void MarkMoved();
    void AddChild(std::unique_ptr<SceneObject> child);
    // Kept until the placement changes: the children of one parent (a ring's shards) are placed
    // through it one after another.
    const Matrix4& WorldInverse() const;
    // The inverse of the world rotation, kept likewise.
    const Quaternion& InverseRotation() const;
    std::unique_ptr<SceneObject> DetachFromOwnerList();
    std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    mutable Matrix4 _world{1.0f};
    // The world rotation as the product of the local ones from the root down, kept apart from
    // the matrix (which carries scale); both are worked out when first asked for after a change.
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _worldDirty = true;
    mutable bool _rotationDirty = true;
    mutable Matrix4 _worldInverse{1.0f};
    mutable Quaternion _inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _inverseRotationDirty = true;
    mutable bool _inverseDirty = true;
    std::uint64_t _changeStamp = 1;
    std::uint64_t _localChangeStamp = 1;
};

}  // namespace engine
