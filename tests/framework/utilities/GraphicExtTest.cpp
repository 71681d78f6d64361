/*
 * Checks the one shared sprite that GraphicExt uses as an empty picture, and that SetEmptyTexture
 * puts it on an image.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/utilities/GraphicExt.h"

using engine::SceneObject;
using engine::Vector2;
using namespace tarnwick::Extensions;

namespace {

TEST(GraphicExtTest, TransparentPictureLiesOutsideItsTexture) {
    engine::Runtime runtime;
    engine::Sprite& sprite = GraphicExt::TransparentTexture();
    // A second call returns the same sprite, so it can be recognised by its address, as the last
    // test does.
    EXPECT_EQ(&GraphicExt::TransparentTexture(), &sprite);
    ASSERT_NE(sprite.GetTexture(), nullptr);
    EXPECT_EQ(sprite.GetTexture()->Width(), 100);
    EXPECT_EQ(sprite.GetTexture()->Height(), 100);
    // The rectangle starts at -100 and is 100 wide and high, so it ends where the texture begins
    // and takes in none of its pixels.
    EXPECT_EQ(sprite.TextureRect(), engine::Rect(-100, -100, 100, 100));
    EXPECT_EQ(sprite.Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FALSE(sprite.Visible());
}

TEST(GraphicExtTest, SetEmptyTextureGivesTheTransparentPicture) {
    engine::Runtime runtime;
    auto& object = SceneObject::Create("element");
    object.Attach<engine::LayoutRect>();
    auto& image = object.Attach<engine::Image>();
    GraphicExt::SetEmptyTexture(image);
    EXPECT_EQ(image.GetSprite(), &GraphicExt::TransparentTexture());
}

}  // namespace
