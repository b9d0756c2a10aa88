#include "tools/dataset/SignalTools.h"

#include "dsp/fft/FftPlan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace voskar::dataset {

std::size_t fftLengthFor(std::size_t n)
{
    return std::max<std::size_t>(2, std::bit_ceil(n));
}

std::vector<vkcl::Complex> toSpectrum(std::span<const float> signal, std::size_t fftLength)
{
    const vkcl::fft::RealFft fft(fftLength);
    auto input = vkcl::allocateAligned<float>(fftLength);
    std::copy_n(signal.begin(), std::min(signal.size(), fftLength), input.get());
    vkcl::ComplexBuffer output(fftLength / 2 + 1);
    fft.forward(input.get(), output.data());
    return {output.data(), output.data() + output.size()};
}

std::vector<float> toSignal(std::span<const vkcl::Complex> spectrum, std::size_t fftLength, std::size_t length)
{
    const vkcl::fft::RealFft fft(fftLength);
    vkcl::ComplexBuffer input(fftLength / 2 + 1);
    std::copy(spectrum.begin(), spectrum.end(), input.data());
    auto output = vkcl::allocateAligned<float>(fftLength);
    fft.backward(input.data(), output.get());
    const float scale = 1.0f / static_cast<float>(fftLength);
    std::vector<float> signal(std::min(length, fftLength));
    std::transform(output.get(), output.get() + signal.size(), signal.begin(), [scale](float x) { return x * scale; });
    return signal;
}

double bandPower(std::span<const float> response, int sampleRate, double lowHz, double highHz)
{
    // Zero-padded to at least 8192 bins, so even a short response's band holds hundreds of them.
    const std::size_t fftLength = fftLengthFor(std::max<std::size_t>(response.size(), 8192));
    const auto spectrum = toSpectrum(response, fftLength);
    const double binHz = static_cast<double>(sampleRate) / static_cast<double>(fftLength);
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t k = 0; k < spectrum.size(); ++k) {
        const double f = static_cast<double>(k) * binHz;
        if (f >= lowHz && f <= highHz) {
            sum += std::norm(std::complex<double>(spectrum[k]));
            ++count;
        }
    }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

void fadeOutTail(std::span<float> samples, std::size_t fadeSamples)
{
    fadeSamples = std::min(fadeSamples, samples.size());
    for (std::size_t i = 0; i < fadeSamples; ++i) {
        // Runs from just below 1 at the fade's start to just above 0 at the last sample.
        const double x = static_cast<double>(i + 1) / static_cast<double>(fadeSamples + 1);
        samples[samples.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    }
}

} // namespace voskar::dataset
