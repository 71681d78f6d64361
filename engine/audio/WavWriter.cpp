#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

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
    try {
        _file = std::make_unique<SafeFile>(SafeFile::Open(path, SafeFile::Access::Replace));
    } catch (const FileError& error) {
        throw AudioFormatError(error.what());
    }
    WriteHeader();
}

WavWriter::~WavWriter() {
    Close();
}

std::uint32_t WavWriter::HeaderBytes() const {
    return _encoding == WavEncoding::Pcm16 ? kPcmHeaderBytes : kFloatHeaderBytes;
}

void WavWriter::WriteHeader() {
    const bool pcm = _encoding == WavEncoding::Pcm16;
    const std::uint32_t headerBytes = HeaderBytes();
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
    try {
        _file->WriteAt(0, std::span<const std::uint8_t>(h.data(), headerBytes));
    } catch (const FileError&) {
        _failed = true;
    }
}

void WavWriter::Write(const float* interleaved, int frames) {
    if (!_file || frames <= 0) return;
    const std::size_t count = std::size_t(frames) * std::size_t(_format.channels);
    // The samples follow the header, which is rewritten in place as the recording grows.
    if (_encoding == WavEncoding::Pcm16) {
        _bytes.resize(count * 2);
        for (std::size_t i = 0; i < count; ++i) {
            const auto bits = static_cast<std::uint16_t>(ToPcm16(interleaved[i]));
            _bytes[i * 2] = std::uint8_t(bits);
            _bytes[i * 2 + 1] = std::uint8_t(bits >> 8);
        }
        Append(_bytes);
        _frames += frames;
        return;
    }
    if (LittleEndian()) {
        Append(std::span(reinterpret_cast<const std::uint8_t*>(interleaved), count * 4));
        _frames += frames;
        return;
    }
    _bytes.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &interleaved[i], 4);
        for (std::size_t b = 0; b < 4; ++b) _bytes[i * 4 + b] = std::uint8_t(bits >> (8 * b));
    }
    Append(_bytes);
    _frames += frames;
}

void WavWriter::Append(std::span<const std::uint8_t> bytes) {
    try {
        _file->WriteAt(HeaderBytes() + _dataBytes, bytes);
        _dataBytes += static_cast<std::int64_t>(bytes.size());
    } catch (const FileError&) {
        _failed = true;
    }
}

void WavWriter::Flush() {
    if (!_file) return;
    WriteHeader();
}

bool WavWriter::Close() {
    if (!_file) return !_failed;
    WriteHeader();
    try {
        _file->Close();
    } catch (const FileError&) {
        _failed = true;
    }
    _file.reset();
    return !_failed;
}

}  // namespace engine
