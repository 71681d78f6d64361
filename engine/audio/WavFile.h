#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

// Reads WAV files into float samples (SDL's loader does the parsing: PCM of 8 to 32 bits, float,
// A-law, mu-law and ADPCM). Every file is untrusted: anything it cannot read is an AudioFormatError
// naming the file.
class WavFile {
public:
    static PcmData Read(const std::string& path);
    // `what` names the data in error messages.
    static PcmData Parse(std::span<const std::uint8_t> bytes, const std::string& what);
};

}  // namespace engine
