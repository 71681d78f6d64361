#pragma once

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace tarnwick::Extensions {

class GraphicExt {
public:
    // The shared picture that draws nothing: a 100 × 100 rectangle placed wholly outside its
    // 100 × 100 texture, pivot at its centre. Made on first use (again in a new runtime).
    static engine::Sprite& TransparentTexture();
    // Gives the image the transparent picture.
    static void SetEmptyTexture(engine::Image& image);
};

}  // namespace tarnwick::Extensions
