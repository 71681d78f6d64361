#include "engine/render/internal/PngWriter.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "engine/files/SafeFile.h"

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, std::span<const Rgba8> pixels,
                      std::string& error) {
    if (width < 1 || height < 1 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = "the picture has no pixels or not as many as its size";
        return false;
    }
    // Start at the last row and step backwards: the file's first row is the picture's top.
    const int stride = width * 4;
    const auto* last = reinterpret_cast<const unsigned char*>(pixels.data()) +
                       static_cast<std::size_t>(height - 1) * stride;
    // Encoded in memory and written through SafeFile, so that a link or a pipe at the picture's
    // name is refused like anywhere else in the game.
    std::vector<std::uint8_t> encoded;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &encoded, width, height, 4, last, -stride) == 0) {
        error = "the picture cannot be encoded";
        return false;
    }
    try {
        SafeFile file = SafeFile::Open(path, SafeFile::Access::Replace);
        file.Write(encoded);
        file.Close();
    } catch (const FileError& failure) {
        error = failure.what();
        return false;
    }
    return true;
}

}  // namespace engine
