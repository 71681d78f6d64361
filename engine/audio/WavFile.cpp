#include "engine/audio/WavFile.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/AudioFormatError.h"
#include "engine/files/SafeFile.h"

namespace engine {

namespace {

// Sounds are short; a file this large is a mistake, not a sound.
constexpr std::int64_t kMaxFileBytes = std::int64_t{256} << 20;

// SDL allocated the loaded buffer, so SDL_free must release it, also when a later step throws.
struct SdlFree {
    void operator()(Uint8* p) const { SDL_free(p); }
};
using SdlBuffer = std::unique_ptr<Uint8, SdlFree>;

PcmData Load(SDL_RWops* rw, const std::string& what) {
    if (rw == nullptr) throw AudioFormatError(what + ": " + SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, on failure as well, so nothing here closes it.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &raw, &length) == nullptr)
        throw AudioFormatError(what + ": not a readable WAV file (" + SDL_GetError() + ")");
    SdlBuffer loaded(raw);

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels,
                          spec.freq) < 0)
        throw AudioFormatError(what + ": unsupported sample format (" + SDL_GetError() + ")");
    // SDL converts in place, so the buffer needs room for the growth: 8-bit samples become four
    // times as large as floats.
    const std::size_t capacity = std::size_t(length) * std::size_t(cvt.len_mult);
    std::unique_ptr<Uint8[]> work(new Uint8[capacity > 0 ? capacity : 1]);
    if (length > 0) std::memcpy(work.get(), loaded.get(), length);
    cvt.buf = work.get();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        throw AudioFormatError(what + ": cannot convert the samples (" + SDL_GetError() + ")");
    // len_cvt is set by the conversion; samples that were already native floats keep their length.
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;

    PcmData data{spec.channels, spec.freq, {}};
    data.samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(data.samples.data(), work.get(), data.samples.size() * sizeof(float));
    // A truncated last frame is dropped rather than rejected: the rest of the sound is fine.
    data.samples.resize(data.samples.size() - data.samples.size() % std::size_t(spec.channels));
    data.Validate();
    return data;
}

}  // namespace

PcmData WavFile::Read(const std::string& path) {
    // Read as every file of the game is, so that a pipe or a link at the path is refused at once.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = SafeFile::ReadWhole(path, kMaxFileBytes);
    } catch (const FileError& error) {
        throw AudioFormatError(error.what());
    }
    return Parse(bytes, path);
}

PcmData WavFile::Parse(std::span<const std::uint8_t> bytes, const std::string& what) {
    // SDL takes the size as an int, so a larger one must be refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        throw AudioFormatError(what + ": too large for a sound file");
    return Load(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), what);
}

}  // namespace engine
