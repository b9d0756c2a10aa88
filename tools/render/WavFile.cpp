/*
 * Moves whole audio files between disk and memory through libsndfile. The library works on
 * interleaved frames while MultichannelAudio keeps one vector per channel, so reading splits the
 * samples apart and writing weaves them together again.
 */
#include "tools/render/WavFile.h"

#include <sndfile.hh>

#include <stdexcept>

namespace voskar::tools {

MultichannelAudio readAudioFile(const std::filesystem::path& path)
{
    SndfileHandle file(path.string());
    if (file.error() != SF_ERR_NO_ERROR || file.channels() <= 0)
        throw std::runtime_error("cannot read " + path.string() + ": " + file.strError());

    const auto numChannels = static_cast<std::size_t>(file.channels());
    std::vector<float> interleaved(static_cast<std::size_t>(file.frames()) * numChannels);
    // The count actually read sizes the channels, so a file that ends earlier than its header says
    // yields shorter audio, not trailing zeros.
    const auto framesRead = static_cast<std::size_t>(file.readf(interleaved.data(), file.frames()));

    MultichannelAudio audio;
    audio.sampleRate = file.samplerate();
    audio.channels.assign(numChannels, std::vector<float>(framesRead));
    // With two channels, frame 3 of channel 1 sits at index 3 * 2 + 1 = 7.
    for (std::size_t frame = 0; frame < framesRead; ++frame)
        for (std::size_t c = 0; c < numChannels; ++c)
            audio.channels[c][frame] = interleaved[frame * numChannels + c];
    return audio;
}

void writeWavFile(const std::filesystem::path& path, const MultichannelAudio& audio)
{
    const auto numChannels = audio.channels.size();
    SndfileHandle file(path.string(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_FLOAT, static_cast<int>(numChannels),
                       audio.sampleRate);
    if (file.error() != SF_ERR_NO_ERROR)
        throw std::runtime_error("cannot write " + path.string() + ": " + file.strError());

    // The first channel sets the length, so the others must be at least as long.
    const auto numFrames = audio.numFrames();
    std::vector<float> interleaved(numFrames * numChannels);
    for (std::size_t frame = 0; frame < numFrames; ++frame)
        for (std::size_t c = 0; c < numChannels; ++c)
            interleaved[frame * numChannels + c] = audio.channels[c][frame];
    if (file.writef(interleaved.data(), static_cast<sf_count_t>(numFrames)) != static_cast<sf_count_t>(numFrames))
        throw std::runtime_error("cannot write " + path.string() + ": " + file.strError());
}

} // namespace voskar::tools
