#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/files/SafeFile.h"

namespace engine {

// Streams float frames into a 32-bit float WAV file. The sizes in the header are written when
// the writer closes (and refreshed on Flush), so a long recording never sits in memory.
class WavWriter {
public:
    // Throws AudioFormatError when the file cannot be created: it is opened as every file of the
    // game is (SafeFile), so a link, a pipe or a folder at the path is refused.
    WavWriter(const std::string& path, const AudioFormat& format);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void Write(const float* interleaved, int frames);
    // Brings the header up to date and hands the data to the system.
    void Flush();
    // Returns false when a write failed at any point (a full disk): the file is then incomplete.
    bool Close();

    std::int64_t FramesWritten() const { return _frames; }
    const std::string& Path() const { return _path; }

private:
    void WriteHeader();
    void Append(std::span<const std::uint8_t> bytes);

    std::string _path;
    AudioFormat _format;
    std::unique_ptr<SafeFile> _file;
    std::int64_t _frames = 0;
    std::int64_t _dataBytes = 0;
    // The samples of one write as the file stores them, kept between writes.
    std::vector<std::uint8_t> _bytes;
    bool _failed = false;
};

}  // namespace engine
