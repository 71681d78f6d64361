#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

// A picture stretched over its element, tinted by its colour; without a sprite it is a plain
// rectangle of its colour. A filled image shows only the part `FillFraction` of it, growing from
// the fill origin (0: left or bottom, 1: right or top).
class Image final : public Graphic {
public:
    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = Ref<Sprite>(sprite); }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod Method() const { return _method; }
    void SetFillMethod(FillMethod method) { _method = method; }
    int FillOrigin() const { return _origin; }
    void SetFillOrigin(int origin) { _origin = origin == 0 ? 0 : 1; }
    // Kept within 0..1.
    float FillFraction() const { return _fill; }
    void SetFillFraction(float amount);

    void Populate(const UiNode& node, float canvasScale, OverlayBuilder& out) override;

private:
    Ref<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _method = FillMethod::Horizontal;
    int _origin = 0;
    float _fill = 1.0f;
};

}  // namespace engine
