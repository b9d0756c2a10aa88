/*
 * Computes the expected output of the engine in double precision, one sample at a time. For each
 * ear it first sums the delayed loudspeaker convolutions into a binaural signal, then convolves
 * that with the headphone response and scales it. Only the requested window and the samples before
 * it that the headphone response reaches back to are computed. errorEnergyDb then rates a float
 * rendering against the result.
 */
#include "tests/engine/ReferenceModel.h"

#include <cmath>

namespace voskar::halvix::engine::testing {

namespace {

// Outside its range a signal counts as silence, so delays may reach before the first input sample.
double sampleAt(const std::vector<float>& signal, std::ptrdiff_t n)
{
    return n >= 0 && n < static_cast<std::ptrdiff_t>(signal.size()) ? signal[static_cast<std::size_t>(n)] : 0.0;
}

double convolveAt(const std::vector<double>& response, const std::vector<float>& signal, std::ptrdiff_t n)
{
    double sum = 0.0;
    for (std::size_t j = 0; j < response.size(); ++j)
        sum += response[j] * sampleAt(signal, n - static_cast<std::ptrdiff_t>(j));
    return sum;
}

} // namespace

std::array<std::vector<double>, 2> renderReference(const ReferenceChain& chain, const std::vector<std::vector<float>>& inputs,
                                                   std::size_t begin, std::size_t end)
{
    const auto hpcLength = static_cast<std::ptrdiff_t>(chain.headphoneResponse.size());
    const auto latency = static_cast<std::ptrdiff_t>(chain.latency);
    const auto base = static_cast<std::ptrdiff_t>(chain.baseDelay);
    // The binaural sum before the headphone filter, over every sample the window needs.
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(begin) - latency - (hpcLength - 1);
    // For a window of 100 to 110, a latency of 10 and a headphone response of 5 samples, first is
    // 86 and last is 100, so 14 binaural samples are computed.
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(end) - latency;

    std::array<std::vector<double>, 2> output;
    for (std::size_t ear = 0; ear < 2; ++ear) {
        std::vector<double> binaural(static_cast<std::size_t>(last - first), 0.0);
        for (std::ptrdiff_t k = first; k < last; ++k) {
            double sum = 0.0;
            for (std::size_t i = 0; i < chain.loudspeakers.size(); ++i) {
                const auto& speaker = chain.loudspeakers[i];
                const auto lateDelay = static_cast<std::ptrdiff_t>(speaker.lateDelay);
                const auto directDelay = static_cast<std::ptrdiff_t>(speaker.directDelay[ear]);
                // The direct delay counts from the input itself, while the late part waits for the
                // base delay plus its own. Input i belongs to loudspeaker i.
                sum += speaker.gain * (convolveAt(speaker.direct[ear], inputs[i], k - directDelay) +
                                       convolveAt(speaker.late[ear], inputs[i], k - base - lateDelay));
            }
            binaural[static_cast<std::size_t>(k - first)] = sum;
        }
        output[ear].resize(end - begin);
        for (std::size_t n = begin; n < end; ++n) {
            double sum = 0.0;
            const std::ptrdiff_t k = static_cast<std::ptrdiff_t>(n) - latency;
            // The smallest index k - m - first occurs at n = begin and m = hpcLength - 1, where it
            // is exactly 0.
            for (std::ptrdiff_t m = 0; m < hpcLength; ++m)
                sum += chain.headphoneResponse[static_cast<std::size_t>(m)] * binaural[static_cast<std::size_t>(k - m - first)];
            output[ear][n - begin] = chain.outputGain * sum;
        }
    }
    return output;
}

// The reference must not be silent, since its energy is the divisor, and actual needs at least as
// many samples. An error of one part in 1e8 of the energy gives -80 dB; an exact match gives minus
// infinity.
double errorEnergyDb(const std::vector<float>& actual, const std::vector<double>& reference)
{
    double error = 0.0;
    double energy = 0.0;
    for (std::size_t n = 0; n < reference.size(); ++n) {
        const double difference = actual[n] - reference[n];
        error += difference * difference;
        energy += reference[n] * reference[n];
    }
    return 10.0 * std::log10(error / energy);
}

} // namespace voskar::halvix::engine::testing
