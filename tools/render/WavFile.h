#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace voskar::tools {

// A whole audio file in memory, one vector of samples per channel.
struct MultichannelAudio {
    int sampleRate = 0;
    std::vector<std::vector<float>> channels;

    std::size_t numFrames() const { return channels.empty() ? 0 : channels.front().size(); }
};

// Throws std::runtime_error naming the file when it cannot be read or written.
MultichannelAudio readAudioFile(const std::filesystem::path& path);
void writeWavFile(const std::filesystem::path& path, const MultichannelAudio& audio);

} // namespace voskar::tools
