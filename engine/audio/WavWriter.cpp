/*
 * Stores float frames in a file behind a fixed-size header whose sizes start at zero and are later
 * rewritten in place. Write passes samples to Append, which puts them after the bytes already
 * stored, while Flush and Close call WriteHeader to bring the sizes up to date. Once the
 * constructor has opened the file, a FileError is remembered in _failed instead of thrown, and
 * Close reports it.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <span>

#include "engine/audio/AudioFormatError.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatFloat = 3;
// 12 bytes for RIFF and WAVE, 8 + 18 for fmt, 8 + 4 for fact and 8 for the data header add up to
// 58. WriteHeader has to fill exactly this many, since the samples start at this offset.
constexpr std::uint32_t kHeaderBytes = 58;  // RIFF + fmt (18) + fact + data chunk headers

// The cursor is a reference, so each Put call leaves it at the next free byte and the calls must
// follow the file's field order.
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

}  // namespace

WavWriter::WavWriter(const std::string& path, const AudioFormat& format)
    : _path(path), _format(format) {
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

void WavWriter::WriteHeader() {
    const std::uint64_t frameBytes = 4ull * std::uint64_t(_format.channels);
    // A WAV file cannot describe more than 4 GiB; the header then claims the most it can.
    const std::uint64_t data =
        std::min<std::uint64_t>(std::uint64_t(_frames) * frameBytes,
                                std::numeric_limits<std::uint32_t>::max() - kHeaderBytes);
    std::array<std::uint8_t, kHeaderBytes> h{};
    std::uint8_t* p = h.data();
    PutTag(p, "RIFF");
    // The RIFF size leaves out its own tag and size field: 1000 stereo frames are 8000 data bytes,
    // so 58 - 8 + 8000 = 8050 goes here.
    Put32(p, std::uint32_t(kHeaderBytes - 8 + data));
    PutTag(p, "WAVE");
    PutTag(p, "fmt ");
    Put32(p, 18);
    Put16(p, kFormatFloat);
    Put16(p, std::uint16_t(_format.channels));
    Put32(p, std::uint32_t(_format.sampleRate));
    Put32(p, std::uint32_t(std::uint64_t(_format.sampleRate) * frameBytes));
    Put16(p, std::uint16_t(frameBytes));
    Put16(p, 32);
    Put16(p, 0);
    PutTag(p, "fact");
    Put32(p, 4);
    Put32(p, std::uint32_t(std::min<std::uint64_t>(std::uint64_t(_frames), data / frameBytes)));
    PutTag(p, "data");
    Put32(p, std::uint32_t(data));
    try {
        _file->WriteAt(0, h);
    } catch (const FileError&) {
        _failed = true;
    }
}

void WavWriter::Write(const float* interleaved, int frames) {
    if (!_file || frames <= 0) return;
    const std::size_t count = std::size_t(frames) * std::size_t(_format.channels);
    // The samples follow the header, which is rewritten in place as the recording grows.
    if (LittleEndian()) {
        Append(std::span(reinterpret_cast<const std::uint8_t*>(interleaved), count * 4));
        _frames += frames;
        return;
    }
    _bytes.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits;
        // Shifting the bits gives the same byte order on any machine: 1.0f is 0x3F800000 and is
        // stored as 00 00 80 3F.
        std::memcpy(&bits, &interleaved[i], 4);
        for (std::size_t b = 0; b < 4; ++b) _bytes[i * 4 + b] = std::uint8_t(bits >> (8 * b));
    }
    Append(_bytes);
    _frames += frames;
}

void WavWriter::Append(std::span<const std::uint8_t> bytes) {
    try {
        // The offset counts from the start of the file, so header rewrites do not move it: after
        // 100 stereo frames _dataBytes is 800 and the next block lands at 858.
        _file->WriteAt(kHeaderBytes + _dataBytes, bytes);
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
    // A repeated call, such as the destructor's after an explicit Close, touches no file and
    // returns the same result.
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
