#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/audio/AudioFormatError.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// RIFF + fmt (18) + fact + data chunk headers; PCM has a plain fmt (16) and no fact chunk.
constexpr std::uint32_t kFloatHeaderBytes = 58;
constexpr std::uint32_t kPcmHeaderBytes = 44;

void Put16(std::uint8_t*& p, std::uint16_t v) {
    *p++ = std::uint8_t(v);
    *p++ = std::uint8_t(v >> 8);
}
void Put32(std::uint8_t*& p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *p++ = std::uint8_t(v >> (8 * i));
}
void PutTag(std::uint8_t*& p, const char* tag) {
    std::memcpy(p, tag, 4);
    p += 4;
}

// WAV writes its samples little-endian; so do all the machines the game runs on.
bool LittleEndian() {
    const std::uint16_t probe = 1;
    std::uint8_t first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

std::int16_t ToPcm16(float sample) {
    if (!(sample == sample)) return 0;
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
}

}  // namespace

WavWriter::WavWriter(const std::string& path, const AudioFormat& format, WavEncoding encoding)
    : _path(path), _format(format), _encoding(encoding) {
    if (format.channels < 1 || format.sampleRate < 1)
        throw AudioFormatError(path + ": cannot record a format without channels or rate");
    _file = std::fopen(path.c_str(), "wb");
    if (_file == nullptr)
        throw AudioFormatError(path + ": cannot create the file (" + std::strerror(errno) + ")");
    WriteHeader();
}

WavWriter::~WavWriter() {
    Close();
}

void WavWriter::WriteHeader() {
    const bool pcm = _encoding == WavEncoding::Pcm16;
    const std::uint32_t headerBytes = pcm ? kPcmHeaderBytes : kFloatHeaderBytes;
    const std::uint64_t sampleBytes = pcm ? 2 : 4;
    const std::uint64_t frameBytes = sampleBytes * std::uint64_t(_format.channels);
    // A WAV file cannot describe more than 4 GiB; the header then claims the most it can.
    const std::uint64_t data =
        std::min<std::uint64_t>(std::uint64_t(_frames) * frameBytes,
                                std::numeric_limits<std::uint32_t>::max() - headerBytes);
    std::array<std::uint8_t, kFloatHeaderBytes> h{};
    std::uint8_t* p = h.data();
    PutTag(p, "RIFF");
    Put32(p, std::uint32_t(headerBytes - 8 + data));
    PutTag(p, "WAVE");
    PutTag(p, "fmt ");
    Put32(p, pcm ? 16 : 18);
    Put16(p, pcm ? kFormatPcm : kFormatFloat);
    Put16(p, std::uint16_t(_format.channels));
    Put32(p, std::uint32_t(_format.sampleRate));
    Put32(p, std::uint32_t(std::uint64_t(_format.sampleRate) * frameBytes));
    Put16(p, std::uint16_t(frameBytes));
    Put16(p, std::uint16_t(8 * sampleBytes));
    if (!pcm) {
        Put16(p, 0);
        PutTag(p, "fact");
        Put32(p, 4);
        Put32(p, std::uint32_t(std::min<std::uint64_t>(std::uint64_t(_frames), data / frameBytes)));
    }
    PutTag(p, "data");
    Put32(p, std::uint32_t(data));
    if (std::fseek(_file, 0, SEEK_SET) != 0 ||
        std::fwrite(h.data(), 1, headerBytes, _file) != headerBytes)
        _failed = true;
    if (std::fseek(_file, 0, SEEK_END) != 0) _failed = true;
}

void WavWriter::Write(const float* interleaved, int frames) {
    if (_file == nullptr || frames <= 0) return;
    const std::size_t count = std::size_t(frames) * std::size_t(_format.channels);
    if (_encoding == WavEncoding::Pcm16)
        WritePcm16(interleaved, count);
    else
        WriteFloat(interleaved, count);
    _frames += frames;
}

void WavWriter::WriteFloat(const float* samples, std::size_t count) {
    if (LittleEndian()) {
        if (std::fwrite(samples, sizeof(float), count, _file) != count) _failed = true;
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &samples[i], 4);
        std::array<std::uint8_t, 4> le{std::uint8_t(bits), std::uint8_t(bits >> 8),
                                       std::uint8_t(bits >> 16), std::uint8_t(bits >> 24)};
        if (std::fwrite(le.data(), 1, 4, _file) != 4) _failed = true;
    }
}

void WavWriter::WritePcm16(const float* samples, std::size_t count) {
    // Through a buffer on the stack, a block at a time: the mixer calls this every frame.
    std::array<std::uint8_t, 2048> block;
    std::size_t filled = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto bits = static_cast<std::uint16_t>(ToPcm16(samples[i]));
        block[filled++] = std::uint8_t(bits);
        block[filled++] = std::uint8_t(bits >> 8);
        if (filled == block.size() || i + 1 == count) {
            if (std::fwrite(block.data(), 1, filled, _file) != filled) _failed = true;
            filled = 0;
        }
    }
}

void WavWriter::Flush() {
    if (_file == nullptr) return;
    WriteHeader();
    if (std::fflush(_file) != 0) _failed = true;
}

bool WavWriter::Close() {
    if (_file == nullptr) return !_failed;
    WriteHeader();
    if (std::fclose(_file) != 0) _failed = true;
    _file = nullptr;
    return !_failed;
}

}  // namespace engine
