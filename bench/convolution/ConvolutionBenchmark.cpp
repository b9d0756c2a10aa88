// Per-block cost of the convolvers at the engine's response lengths, side by side with zita-convolver
// and juce::dsp::Convolution on the same responses. Every engine runs a warm-up, then whole periods
// of 128 blocks (the longest partition period of any engine here). The mean is process CPU time per
// block, so it includes the threads of zita-convolver. The max is taken over the 128 block positions
// of the period, each the median over the periods, against the mean of those medians: it shows how
// evenly an engine spreads its work without the noise of single preempted calls. After the Google Benchmark output a table gives
// our cost as a ratio to each of the others.
#include "bench/convolution/BlockConvolver.h"

#include "dsp/convolution/ConvolutionFactory.h"
#include "dsp/convolution/CrossfadedManager.h"
#include "dsp/convolution/Manager.h"
#include "dsp/convolution/ModeEvaluator.h"
#include "dsp/convolution/NonUniformConvolver.h"
#include "dsp/convolution/UniformConvolver.h"
#include "dsp/fft/Decimator.h"

#include <benchmark/benchmark.h>

#include <xmmintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace convolution = voskar::vkcl::convolution;

namespace {

// The engine's responses at 48 kHz: direct part, late part, headphone compensation.
constexpr int responseLengths[] = {3455, 16992, 4944};
// zita-convolver refuses blocks below 64, so its entries at 32 are skipped and appear as dashes in
// the tables.
constexpr int blockSizes[] = {32, 64, 128, 256, 512, 1024};
// zita-convolver's largest partition (8192 samples) spans 128 blocks at B = 64.
constexpr std::size_t periodBlocks = 128;
// Each block position collects this many timings, and its median is taken over them.
constexpr std::size_t measuredPeriods = 16;
// 16 periods of 128 blocks make 2048 iterations. Keep it a whole number of periods, so that every
// position gets the same number of samples.
constexpr int measuredBlocks = measuredPeriods * periodBlocks;
// 256 blocks is a multiple of both the 128-block period and the 64-block input loop, so measured
// block 0 starts at the beginning of each.
constexpr int warmUpBlocks = 2 * periodBlocks;
constexpr int crossfadeSamples = 48;

// These strings select the engine in makeEngine and are the keys that printTable looks up, so a
// renamed entry has to change in all three places.
const char* const engineNames[] = {"uniform", "non-uniform", "manager", "crossfaded", "zita", "juce"};

// The fixed seed gives the same signal on every call, so all engines convolve identical data. With
// decaying set, the gain falls from 1 to about exp(-3) = 0.05 at the end.
std::vector<float> noise(std::size_t length, unsigned seed, bool decaying)
{
    std::mt19937 generator(seed);
    std::normal_distribution<float> distribution(0.0f, 0.3f);
    std::vector<float> signal(length);
    for (std::size_t t = 0; t < length; ++t)
        signal[t] = distribution(generator) * (decaying ? std::exp(-3.0f * float(t) / float(length)) : 1.0f);
    return signal;
}

// The result decides three things: which variant Tail builds, how long a head JUCE gets, and what
// the table's mode column shows.
int modeFor(int blockSize, int length)
{
    return convolution::ModeEvaluator().evaluate(4, blockSize, length);
}

// The uniform convolver alone over the whole response, whatever mode the evaluator would pick for
// that length.
class Uniform final : public bench::IBlockConvolver {
public:
    Uniform(int blockSize, std::span<const float> response)
        : convolver_(static_cast<int>(response.size()),
                     std::make_shared<convolution::UniformTransformer>(static_cast<std::size_t>(blockSize), 1)),
          blockSize_(static_cast<std::size_t>(blockSize))
    {
        convolver_.setImpulseResponse(response, 0);
    }
    void process(const float* input, float* output) override { convolver_.process({input, blockSize_}, {output, blockSize_}); }

private:
    // Declared before blockSize_ and therefore built first, which is why the constructor passes it
    // the parameter and not the member.
    convolution::UniformConvolver convolver_;
    std::size_t blockSize_;
};

// The tail alone over the whole response, in the variant the mode choice would use.
class Tail final : public bench::IBlockConvolver {
public:
    // Only mode 3 selects the large variant; every other mode gets the ordinary non-uniform one,
    // even where the evaluator would not choose a tail.
    Tail(int blockSize, std::span<const float> response)
        : blockSize_(static_cast<std::size_t>(blockSize)),
          convolver_(modeFor(blockSize, static_cast<int>(response.size())) == 3
                         ? convolution::ConvolutionFactory().createLargeNonUniformConvolver(blockSize, int(response.size()))
                         : convolution::ConvolutionFactory().createNonUniformConvolver(blockSize, int(response.size())))
    {
        convolver_->setImpulseResponse(response, 0);
    }
    void process(const float* input, float* output) override
    {
        // Cleared first so that nothing left from the previous block can enter the result. The
        // clearing is part of the timed call.
        std::fill_n(output, blockSize_, 0.0f);
        convolver_->process({input, blockSize_}, {output, blockSize_});
    }

private:
    std::size_t blockSize_;
    std::unique_ptr<convolution::NonUniformConvolver> convolver_;
};

class ManagerEngine final : public bench::IBlockConvolver {
public:
    ManagerEngine(int blockSize, std::span<const float> response)
        : manager_(blockSize, static_cast<int>(response.size()), 4, std::make_shared<convolution::ConvolutionFactory>()),
          blockSize_(static_cast<std::size_t>(blockSize))
    {
        manager_.setImpulseResponse(response);
    }
    void process(const float* input, float* output) override { manager_.process({input, blockSize_}, {output, blockSize_}); }

private:
    convolution::Manager manager_;
    std::size_t blockSize_;
};

// The response is set once and never replaced, so the measured blocks contain no change of
// response. The shortest warm-up, 256 blocks of 32 samples, is 8192 samples long against a fade of
// 48.
class CrossfadedEngine final : public bench::IBlockConvolver {
public:
    CrossfadedEngine(int blockSize, std::span<const float> response)
        : manager_(blockSize, static_cast<int>(response.size()), 4, crossfadeSamples),
          blockSize_(static_cast<std::size_t>(blockSize))
    {
        manager_.setImpulseResponse(response);
    }
    void process(const float* input, float* output) override { manager_.process({input, blockSize_}, {output, blockSize_}); }

private:
    convolution::CrossfadedManager manager_;
    std::size_t blockSize_;
};

// Returns null when the chosen engine cannot run, which measure turns into a skipped benchmark. A
// name that matches none of the comparisons ends up at JUCE.
std::unique_ptr<bench::IBlockConvolver> makeEngine(const std::string& name, int blockSize, std::span<const float> response)
{
    if (name == "uniform")
        return std::make_unique<Uniform>(blockSize, response);
    if (name == "non-uniform")
        return std::make_unique<Tail>(blockSize, response);
    if (name == "manager")
        return std::make_unique<ManagerEngine>(blockSize, response);
    if (name == "crossfaded")
        return std::make_unique<CrossfadedEngine>(blockSize, response);
    const auto b = static_cast<std::size_t>(blockSize);
    if (name == "zita")
        return bench::makeZitaConvolver(b, response);
    // JUCE gets the head our Manager uses.
    const auto mode = modeFor(blockSize, static_cast<int>(response.size()));
    // At B = 64, mode 2 gives a head of 1024 samples and mode 3 one of 4096. Any other mode passes
    // the full response length, which makes the JUCE side uniform.
    const auto head = mode == 2 ? 16 * b : mode == 3 ? 64 * b : response.size();
    return bench::makeJuceConvolver(b, response, head);
}

// Sums the CPU time of all threads and leaves out time spent sleeping. Only the difference between
// two calls is used.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Written by measure and read by printTable once all benchmarks have run.
struct Result {
    double meanMicroseconds; // process CPU time per block
    double maxToMean;        // the costliest block position of a period against the mean, both wall time
};

// (engine, response length, block size) -> result
std::map<std::tuple<std::string, int, int>, Result> results;

void measure(benchmark::State& state, const std::string& name, int length, int blockSize)
{
    // Declared before the engine and so destroyed after it. Seed 1 is for the response and seed 2
    // for the input, which keeps the two signals different.
    const auto response = noise(static_cast<std::size_t>(length), 1, true);
    auto engine = makeEngine(name, blockSize, response);
    if (!engine) {
        // After this call the loop below ends without running its body. No result is stored, so
        // the tables show a dash for this case.
        state.SkipWithError("not available at this block size or in this build");
        for (auto _ : state) {
        }
        return;
    }
    const auto b = static_cast<std::size_t>(blockSize);
    // 64 blocks are played in a loop. As 128 is a multiple of 64, a given position of the period
    // sees the same input in every period.
    const auto input = noise(b * 64, 2, false);
    std::vector<float> output(b);
    for (int block = 0; block < warmUpBlocks; ++block)
        engine->process(input.data() + (block % 64) * b, output.data());

    std::vector<std::vector<double>> secondsAtPosition(periodBlocks);
    // Reserved up front so that push_back does not allocate inside the span covered by the process
    // CPU clock.
    for (auto& samples : secondsAtPosition)
        samples.reserve(measuredPeriods);
    std::size_t block = 0;
    // Taken after construction and warm-up, so neither counts towards the cost per block.
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine->process(input.data() + (block % 64) * b, output.data());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(output.data());
        // UseManualTime takes the iteration's time from here, so each iteration has to set it.
        state.SetIterationTime(elapsed.count());
        secondsAtPosition[block % periodBlocks].push_back(elapsed.count());
        ++block;
    }
    // The CPU span covers the whole loop, including the clock reads and bookkeeping between calls,
    // unlike the wall times, which cover process alone.
    const double cpuPerBlock = (processCpuSeconds() - cpuStart) / double(block);
    double maxMedian = 0.0, sumOfMedians = 0.0;
    for (auto& samples : secondsAtPosition) {
        // A partial sort is enough for the median. With 16 samples it picks index 8, the upper of
        // the two middle values.
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        const double median = samples[samples.size() / 2];
        maxMedian = std::max(maxMedian, median);
        sumOfMedians += median;
    }
    // 1.0 means perfectly even work. If one position takes 10 us and the other 127 take 2 us, the
    // mean is 264 / 128 = 2.06 and the ratio 4.85.
    const double maxToMean = maxMedian / (sumOfMedians / double(periodBlocks));
    state.counters["cpu_us"] = cpuPerBlock * 1e6;
    state.counters["max/mean"] = maxToMean;
    // Assigning by key means that a repeated run of the same case replaces the earlier result.
    results[{name, length, blockSize}] = {cpuPerBlock * 1e6, maxToMean};
}

void printTable()
{
    // Null for cases that were skipped or filtered out on the command line. The pointer stays
    // valid because the map no longer changes here.
    const auto find = [](const std::string& name, int length, int b) -> const Result* {
        const auto found = results.find({name, length, b});
        return found == results.end() ? nullptr : &found->second;
    };
    std::printf("\nMean process CPU time per block in microseconds; in brackets the costliest block position of a\n"
                "period against the mean (zita-convolver's calls wait for its later partitions, so its max is not its work)\n");
    std::printf("%7s %5s %4s", "length", "B", "mode");
    for (const char* name : engineNames)
        std::printf(" %18s", name);
    std::printf("\n");
    for (const int length : responseLengths) {
        for (const int b : blockSizes) {
            std::printf("%7d %5d %4d", length, b, modeFor(b, length));
            for (const char* name : engineNames) {
                if (const auto* r = find(name, length, b))
                    std::printf(" %9.2f (%5.2f)", r->meanMicroseconds, r->maxToMean);
                else
                    std::printf(" %18s", "-");
            }
            std::printf("\n");
        }
    }
    std::printf("\nOur mean cost as a ratio to the others' (below 1: we are cheaper)\n");
    std::printf("%7s %5s %15s %15s %18s %15s %15s %18s\n", "length", "B", "manager/zita", "manager/juce", "crossfaded/zita",
                "crossfaded/juce", "uniform/zita", "non-uniform/zita");
    // Compares the mean CPU times: 3 us against 4 us prints 0.75. A dash appears if either side
    // has no result.
    const auto ratio = [&](const char* ours, const char* theirs, int length, int b) {
        const auto *a = find(ours, length, b), *c = find(theirs, length, b);
        if (a && c)
            std::printf(" %15.2f", a->meanMicroseconds / c->meanMicroseconds);
        else
            std::printf(" %15s", "-");
    };
    for (const int length : responseLengths) {
        for (const int b : blockSizes) {
            std::printf("%7d %5d", length, b);
            ratio("manager", "zita", length, b);
            ratio("manager", "juce", length, b);
            // Three extra spaces bring the next 15-wide ratio up to its 18-wide heading.
            std::printf("   ");
            ratio("crossfaded", "zita", length, b);
            ratio("crossfaded", "juce", length, b);
            ratio("uniform", "zita", length, b);
            std::printf("   ");
            ratio("non-uniform", "zita", length, b);
            std::printf("\n");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Flush denormals to zero, as a plug-in host's audio thread does; threads started later inherit it.
    _mm_setcsr(_mm_getcsr() | 0x8040);
    for (const int length : responseLengths)
        for (const int b : blockSizes)
            for (const char* name : engineNames) {
                // A string of its own, captured by value, because the lambda runs only after these
                // loops have finished.
                const std::string engine = name;
                benchmark::RegisterBenchmark(
                    ("convolution/" + engine + "/" + std::to_string(length) + "/B" + std::to_string(b)).c_str(),
                    [engine, length, b](benchmark::State& state) { measure(state, engine, length, b); })
                    ->UseManualTime()
                    ->MeasureProcessCPUTime()
                    ->Iterations(measuredBlocks)
                    ->Unit(benchmark::kMicrosecond);
            }
    // Removes the flags it recognises from argv, so whatever is left makes the next check fail
    // before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Has to follow the run, which fills the results.
    printTable();
    return 0;
}
