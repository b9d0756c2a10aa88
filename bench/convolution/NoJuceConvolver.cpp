#include "bench/convolution/BlockConvolver.h"

// Stands in for the JUCE comparison when JUCE is not part of the build.
namespace bench {

std::unique_ptr<IBlockConvolver> makeJuceConvolver(std::size_t, std::span<const float>, std::size_t)
{
    return nullptr;
}

} // namespace bench
