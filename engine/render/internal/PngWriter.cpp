#include "engine/render/internal/PngWriter.h"

#include <stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height,
                      std::span<const Rgba8> pixels) {
    if (width < 1 || height < 1 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    // Start at the last row and step backwards: the file's first row is the picture's top.
    const int stride = width * 4;
    const auto* last = reinterpret_cast<const unsigned char*>(pixels.data()) +
                       static_cast<std::size_t>(height - 1) * stride;
    return stbi_write_png(path.c_str(), width, height, 4, last, -stride) != 0;
}

}  // namespace engine
