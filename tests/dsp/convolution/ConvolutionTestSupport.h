#pragma once

#include "dsp/ProcessorFlags.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <span>
#include <vector>

// Independent references for the convolution tests: random signals and a double-precision direct
// convolution.
namespace convolution_test {

// A form of a multiply-accumulate function, by name.
template <typename Function> struct KernelForm {
    const char* name;
    Function function;
};

// The plain and SSE forms, the AVX form where this processor has it, and the one chosen for it.
template <typename Function>
std::vector<KernelForm<Function>> availableForms(Function plain, Function sse, Function avx, Function chosen)
{
    std::vector<KernelForm<Function>> forms{{"plain", plain}, {"sse", sse}};
    if (voskar::vkcl::getProcessorFlags().avx)
        forms.push_back({"avx", avx});
    forms.push_back({"chosen", chosen});
    return forms;
}

inline std::vector<float> randomSignal(std::size_t length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> signal(length);
    for (auto& sample : signal)
        sample = distribution(generator);
    return signal;
}

// y[t] = sum over n of x[t - delay - n] * h[n], for t < x.size().
inline std::vector<double> directConvolution(std::span<const float> x, std::span<const float> h, std::size_t delay = 0)
{
    std::vector<double> y(x.size(), 0.0);
    for (std::size_t t = delay; t < x.size(); ++t) {
        const auto last = std::min(h.size(), t - delay + 1);
        double sum = 0.0;
        for (std::size_t n = 0; n < last; ++n)
            sum += static_cast<double>(x[t - delay - n]) * h[n];
        y[t] = sum;
    }
    return y;
}

// The largest deviation over [begin, end) relative to the reference's peak there (absolute when the
// reference is silent).
inline double relativeError(std::span<const float> actual, std::span<const double> reference, std::size_t begin, std::size_t end)
{
    double peak = 0.0, deviation = 0.0;
    for (std::size_t t = begin; t < end; ++t) {
        peak = std::max(peak, std::abs(reference[t]));
        deviation = std::max(deviation, std::abs(actual[t] - reference[t]));
    }
    return peak > 0.0 ? deviation / peak : deviation;
}

// Runs a block processor over a whole signal: process(inputBlock, outputBlock) per block of blockSize.
template <typename Process>
std::vector<float> runBlocks(std::span<const float> input, std::size_t blockSize, Process&& process)
{
    std::vector<float> output(input.size(), 0.0f);
    for (std::size_t start = 0; start + blockSize <= input.size(); start += blockSize)
        process(input.subspan(start, blockSize), std::span<float>(output).subspan(start, blockSize));
    return output;
}

constexpr double tolerance = 1e-5;

} // namespace convolution_test
