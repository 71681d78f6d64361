#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleShape;

// A capsule along one local axis (`Direction`: 0 = x, 1 = y, 2 = z). `Height` is the whole length
// from cap to cap; a height below twice the radius makes a ball.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider();
    ~CapsuleCollider() override;

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int direction);

private:
    void FitShape(const Vector3& worldScale) override;
    btCollisionShape& Shape() override;

    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
    std::unique_ptr<CapsuleShape> _shape;
};

}  // namespace engine
