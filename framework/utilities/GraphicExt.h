#pragma once

namespace engine {
class Sprite;
}

namespace tarnwick::Extensions {

class GraphicExt {
public:
    // The shared picture that draws nothing: a 100 × 100 rectangle placed wholly outside its
    // 100 × 100 texture, pivot at its centre. Made on first use (again in a new runtime).
    static engine::Sprite& TransparentTexture();
};

}  // namespace tarnwick::Extensions
