#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/audio/AudioFormat.h"

namespace engine {

// Streams float frames into a 32-bit float WAV file. The sizes in the header are written when
// the writer closes (and refreshed on Flush), so a long recording never sits in memory.
class WavWriter {
public:
    // Throws AudioFormatError when the file cannot be created.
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

    std::string _path;
    AudioFormat _format;
    std::FILE* _file = nullptr;
    std::int64_t _frames = 0;
    bool _failed = false;
};

}  // namespace engine
