#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class BoxShape;

// A box of `Size` (full edge lengths, in local units) around the collider's centre.
class BoxCollider final : public Collider {
public:
    BoxCollider();
    ~BoxCollider() override;

    const Vector3& Size() const { return _size; }
    // Each edge must be finite and not negative; other sizes are refused with an error line.
    void SetSize(const Vector3& size);

private:
    void FitShape(const Vector3& worldScale) override;
    btCollisionShape& Shape() override;

    Vector3 _size{1.0f};
    std::unique_ptr<BoxShape> _shape;
};

}  // namespace engine
