#pragma once
#include <memory>

#include "engine/physics/Collider.h"

class btSphereShape;

namespace engine {

// A ball of `Radius` around the collider's centre; a non-uniform scale takes its largest axis.
class SphereCollider final : public Collider {
public:
    SphereCollider();
    ~SphereCollider() override;

    float Radius() const { return _radius; }
    // The radius must be finite and not negative; other values are refused with an error line.
    void SetRadius(float radius);

private:
    void FitShape(const Vector3& worldScale) override;
    btCollisionShape& Shape() override;

    float _radius = 0.5f;
    std::unique_ptr<btSphereShape> _shape;
};

}  // namespace engine
