/*
 * Creates an invisible sprite on demand, caches it for later calls and assigns it to images.
 */
#include "framework/utilities/GraphicExt.h"

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace tarnwick::Extensions {

namespace {
engine::Ref<engine::Sprite> transparent;
}

engine::Sprite& GraphicExt::TransparentTexture() {
    // The cached reference tests empty once its sprite is gone, and the code below then builds a
    // new one.
    if (transparent) return *transparent;
    engine::AssetRegistry& assets = engine::Runtime::Current().Assets();
    engine::Texture& texture = assets.Create<engine::Texture>("transparent", 100, 100);
    // Starting at -100 with size 100, the rectangle ends at 0, where the texture begins, so they
    // share no area.
    transparent = &assets.Create<engine::Sprite>("transparent", texture,
                                                 engine::Rect(-100.0f, -100.0f, 100.0f, 100.0f),
                                                 engine::Vector2(0.5f, 0.5f));
    return *transparent;
}

void GraphicExt::SetEmptyTexture(engine::Image& image) {
    image.SetSprite(&TransparentTexture());
}

}  // namespace tarnwick::Extensions
