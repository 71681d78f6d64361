#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/WavFile.h"

namespace engine {

namespace {
std::shared_ptr<const PcmData> Checked(PcmData data) {
    data.Validate();
    // A damaged float file can carry NaN or infinity; one such sample would poison every sound
    // mixed with it.
    for (float& s : data.samples)
        if (!std::isfinite(s)) s = 0.0f;
    return std::make_shared<const PcmData>(std::move(data));
}
}  // namespace

AudioClip::AudioClip(PcmData data) : _data(Checked(std::move(data))) {}

PcmData AudioClip::LoadWav(const std::string& path) {
    return WavFile::Read(path);
}

}  // namespace engine
