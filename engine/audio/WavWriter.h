#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/files/SafeFile.h"

namespace engine {

// How a WAV file stores its samples: 16-bit PCM, which every reader takes, or 32-bit float, which
// keeps the mix exactly but which some readers (Python's wave module among them) refuse.
enum class WavEncoding { Pcm16, Float32 };

// Streams float frames into a WAV file. The sizes in the header are written when the writer
// closes (and refreshed on Flush), so a long recording never sits in memory. For 16-bit PCM a
// sample is clamped to [-1, 1] and rounded to the nearest step of 1/32767; a sample that is not a
// number is written as silence.
class WavWriter {
public:
    // Throws AudioFormatError when the file cannot be created: it is opened as every file of the
    // game is (SafeFile), so a link, a pipe or a folder at the path is refused.
    WavWriter(const std::string& path, const AudioFormat& format,
              WavEncoding encoding = WavEncoding::Pcm16);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void Write(const float* interleaved, int frames);
    // Brings the header up to date and hands the data to the system.
    void Flush();
    // Returns false when a write failed at any point (a full disk): the file is then incomplete.
    bool Close();

    std::int64_t FramesWritten() const { return _frames; }
    WavEncoding Encoding() const { return _encoding; }
    const std::string& Path() const { return _path; }

private:
    void WriteHeader();
    void Append(std::span<const std::uint8_t> bytes);
    std::uint32_t HeaderBytes() const;

    std::string _path;
    AudioFormat _format;
    WavEncoding _encoding;
    std::unique_ptr<SafeFile> _file;
    std::int64_t _frames = 0;
    std::int64_t _dataBytes = 0;
    // The samples of one write as the file stores them, kept between writes.
    std::vector<std::uint8_t> _bytes;
    bool _failed = false;
};

}  // namespace engine
