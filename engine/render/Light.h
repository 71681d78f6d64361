#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

// The directional light: it shines along its object's forward (+z) axis. The first enabled one
// lights the scene.
class Light final : public Component {
public:
    ~Light() override;

    static Light* Main();

    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    // The direction the light travels, in world space.
    Vector3 Direction() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Color _color = Color::White();
    float _intensity = 1.0f;
    int _registrySlot = -1;
};

}  // namespace engine
