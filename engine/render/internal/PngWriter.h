#pragma once
#include <span>
#include <string>

#include "engine/render/Rgba8.h"

namespace engine {

// Writes pixels as a PNG file. Rows come bottom to top, as GL reads them; the file gets them top
// to bottom. False, with the reason in `error`, when the file cannot be written.
class PngWriter {
public:
    static bool Write(const std::string& path, int width, int height, std::span<const Rgba8> pixels,
                      std::string& error);
};

}  // namespace engine
