// Engine benchmark for Stereo, 7.1 and 7.1.4 at 44.1, 48 and 96 kHz and blocks 32 to 1024, with
// full-length synthetic responses (direct 3455 and late 16992 samples at 48 kHz, scaled with the
// rate), FTZ/DAZ on and one thread. Per case:
// - steady state after one head turn: real-time factor (audio time over thread CPU time) and the
//   block times;
// - a head sweep of one degree per block over two whole turns, after the caches were refilled: p99
//   and worst block as a fraction of the block period, in thread CPU time (so that a shared
//   machine's preemption does not count) and in wall time, the largest median over the blocks at
//   one place of the sweep's 30-degree pattern of orientation changes (robust against a shared
//   machine's noise), and the heap allocations during the sweep (should be 0);
// - the same filters through zita-convolver at the same latency (one block): its process CPU time
//   per block (its threads included) for each response length, summed over every filter the
//   engine runs (two direct and two late per loudspeaker, one direct for the LFE, and the two
//   headphone filters), and the engine's steady cost as a ratio to it (below 1: cheaper), the
//   median over rounds that alternate between the two;
// - the construction time, the heap the engine holds and, of it, its prepared response spectra.
//   "Heap" is the C library's heap in use plus what the huge-page arena holds mapped (its spectra
//   and FFT buffers live in anonymous mappings that mallinfo2 does not see).
// A second table gives, per case, the heap held after building 1, 2 and 4 engines of the same data
// set, rate, block and setup (what each further instance of a session adds), and after releasing
// them all (which should be the heap before the first).
//
// Allocations are counted through operator new and through the C library's functions, which
// FFTW calls, and through the huge-page arena, whose blocks call no C function. --engine-only
// leaves out zita-convolver and the instance table, for profilers.
//
//   ovra_engine_bench [--seconds S] [--setup Stereo|7_1|7_1_4] [--rate R] [--block B] [--data FOLDER]
//                     [--engine-only]
#include "bench/convolution/BlockConvolver.h"
#include "dsp/HugePageArena.h"
#include "engine/Engine.h"
#include "engine/HeadphoneFilter.h"
#include "engine/StripPaths.h"
#include "tools/datgen/DataFolder.h"
#include "tests/support/CountedCAllocations.h"
#include "tools/render/FolderPath.h"

#include <malloc.h>
#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

// The replacements below pair malloc with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::uint64_t> allocationCount{0};

} // namespace

void countCAllocation()
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
}

// Counted by the C functions above, as every heap allocation of the process is, so that the
// steady blocks can be checked for none.
void* operator new(std::size_t size)
{
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    const auto align = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

namespace {

using namespace voskar;
using Clock = std::chrono::steady_clock;

struct Setup {
    std::string name;
    std::vector<std::string> labels;
};

const std::vector<Setup>& setups()
{
    static const std::vector<Setup> all{
        {"Stereo", {"L", "R"}},
        {"7_1", {"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"}},
        {"7_1_4", {"L", "R", "C", "LFE", "LS", "RS", "LTF", "RTF", "LTR", "RTR", "LRS", "RRS"}},
    };
    return all;
}

std::vector<halvix::engine::Loudspeaker> loudspeakersOf(const Setup& setup)
{
    std::vector<halvix::engine::Loudspeaker> loudspeakers;
    for (const auto& label : setup.labels)
        for (const auto& synth : datgen::setupLoudspeakers())
            if (synth.label == label)
                loudspeakers.push_back({synth.lfe ? 1 : 0, synth.azimuth, synth.elevation, label});
    return loudspeakers;
}

double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double threadCpuSeconds()
{
    return cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// The filters of a setup through zita-convolver: one convolver per response length (direct, late,
// headphone), each with a decaying noise response, timed in process CPU time (its threads
// included) and weighted by how many filters of that length the engine runs.
class ZitaFilters {
public:
    // Empty (see available()) where zita-convolver cannot run at this block size.
    ZitaFilters(const std::vector<halvix::engine::Loudspeaker>& loudspeakers, int rate, std::size_t block)
        : block_(block), input_(block), output_(block), random_(5), noise_(0.0f, 0.3f)
    {
        const std::size_t lengths[] = {halvix::engine::directResponseLength(rate), halvix::engine::lateResponseLength(rate),
                                       halvix::engine::headphoneResponseLength(rate)};
        counts_ = {0, 0, 2};
        for (const auto& loudspeaker : loudspeakers) {
            counts_[0] += loudspeaker.type == halvix::engine::Loudspeaker::lfeType ? 1 : 2;
            counts_[1] += 2;
        }
        for (std::size_t kind = 0; kind < 3; ++kind) {
            std::vector<float> response(lengths[kind]);
            for (std::size_t t = 0; t < response.size(); ++t)
                response[t] = noise_(random_) * std::exp(-3.0f * static_cast<float>(t) / static_cast<float>(response.size()));
            convolvers_[kind] = bench::makeZitaConvolver(block, response);
            if (!convolvers_[kind])
                return;
        }
        microsecondsPerBlock(periodBlocks());
    }

    bool available() const { return convolvers_[2] != nullptr; }
    // Blocks of zita-convolver's longest partition (8192 samples), its period of work.
    std::size_t periodBlocks() const { return std::max<std::size_t>(1, 8192 / block_); }

    // Runs every kind for the blocks; the cost of all the setup's filters per block. Its threads
    // finish the partitions in flight during a pause after each run, inside the measurement, so
    // that none of them still works when anything else is timed.
    double microsecondsPerBlock(std::size_t blocks)
    {
        double total = 0.0;
        for (std::size_t kind = 0; kind < 3; ++kind) {
            const double start = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            for (std::size_t b = 0; b < blocks; ++b) {
                for (auto& sample : input_)
                    sample = noise_(random_);
                convolvers_[kind]->process(input_.data(), output_.data());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const double perBlockUs = 1e6 * (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - start) / static_cast<double>(blocks);
            total += static_cast<double>(counts_[kind]) * perBlockUs;
        }
        return total;
    }

private:
    std::size_t block_;
    std::array<std::unique_ptr<bench::IBlockConvolver>, 3> convolvers_;
    std::array<std::size_t, 3> counts_{};
    std::vector<float> input_, output_;
    std::mt19937 random_;
    std::normal_distribution<float> noise_;
};

// Allocations so far: the C library's and the aligned buffers the huge-page arena cut from
// mappings it already held (which call no C function).
std::uint64_t allocationsSoFar()
{
    return allocationCount.load() + vkcl::getHugePageArenaAllocationCount();
}

std::size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd + vkcl::getHugePageArenaMappedBytes();
}

struct Stats {
    double mean = 0, p99 = 0, max = 0;
};

// The sweep's blocks grouped by their place in its 30-degree pattern of orientation changes (the
// late grid is 30 degrees, the direct one 5): the largest of the per-place medians, which a shared
// machine's noise leaves alone.
double worstPlaceMedian(const std::vector<double>& microseconds, std::size_t places)
{
    double worst = 0;
    for (std::size_t place = 0; place < places; ++place) {
        std::vector<double> atPlace;
        for (std::size_t b = place; b < microseconds.size(); b += places)
            atPlace.push_back(microseconds[b]);
        std::nth_element(atPlace.begin(), atPlace.begin() + static_cast<std::ptrdiff_t>(atPlace.size() / 2), atPlace.end());
        worst = std::max(worst, atPlace[atPlace.size() / 2]);
    }
    return worst;
}

Stats statsOf(std::vector<double> microseconds)
{
    Stats s;
    if (microseconds.empty())
        return s;
    std::sort(microseconds.begin(), microseconds.end());
    s.mean = std::accumulate(microseconds.begin(), microseconds.end(), 0.0) / static_cast<double>(microseconds.size());
    s.p99 = microseconds[std::min(microseconds.size() - 1, microseconds.size() * 99 / 100)];
    s.max = microseconds.back();
    return s;
}

class Runner {
public:
    Runner(halvix::engine::IEngine& engine, std::size_t channels, std::size_t block)
        : engine_(engine), block_(block), buffers_(channels, std::vector<float>(block)), noise_(channels)
    {
        std::mt19937 random(3);
        std::normal_distribution<float> distribution(0.0f, 0.05f);
        for (auto& channel : noise_) {
            channel.resize(noiseBlocks * block);
            for (auto& sample : channel)
                sample = distribution(random);
        }
        for (auto& b : buffers_)
            pointers_.push_back(b.data());
    }

    struct Time {
        double wallUs;
        double cpuUs;
    };

    // Renders one block of noise, after turning the head to yawDeg when given; returns its wall and
    // thread CPU time, the yaw change included.
    Time renderBlock(std::optional<int> yawDeg = std::nullopt)
    {
        // The noise is made once: generating it for every block cost about a twentieth of the
        // engine's time, which the real-time factor counted.
        const auto offset = (next_++ % noiseBlocks) * block_;
        for (std::size_t c = 0; c < buffers_.size(); ++c)
            std::copy_n(noise_[c].data() + offset, block_, buffers_[c].data());
        const double cpuStart = threadCpuSeconds();
        const auto start = Clock::now();
        if (yawDeg)
            engine_.setYaw(*yawDeg);
        engine_.process(pointers_.data(), block_, false);
        return {std::chrono::duration<double, std::micro>(Clock::now() - start).count(), 1e6 * (threadCpuSeconds() - cpuStart)};
    }

private:
    static constexpr std::size_t noiseBlocks = 64;

    halvix::engine::IEngine& engine_;
    std::size_t block_;
    std::vector<std::vector<float>> buffers_;
    std::vector<float*> pointers_;
    std::vector<std::vector<float>> noise_;
    std::size_t next_ = 0;
};

double megabytes(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Heap held after building 1, 2 and 4 engines of one case, and after releasing them, relative to
// the heap before the first.
void printInstances(const tools::FolderPath& path, const Setup& setup, int rate, std::size_t block)
{
    const auto loudspeakers = loudspeakersOf(setup);
    const auto heapBefore = heapInUse();
    // Signed: what is left after the release may be a little below the baseline.
    const auto heldMb = [&] { return (static_cast<double>(heapInUse()) - static_cast<double>(heapBefore)) / (1024.0 * 1024.0); };
    std::vector<std::unique_ptr<halvix::engine::IEngine>> engines;
    std::vector<double> held; // after 1, 2 and 4 engines
    for (std::size_t count = 1; count <= 4; ++count) {
        engines.push_back(halvix::engine::createEngine(rate, block, path, loudspeakers, "Closed Back Studio"));
        if (count != 3)
            held.push_back(heldMb());
    }
    engines.clear();
    std::printf("| %s | %d | %zu | %.1f | %.1f | %.1f | %.1f | %.1f |\n", setup.name.c_str(), rate, block, held[0], held[1],
                held[2], (held[2] - held[0]) / 3.0, heldMb());
    std::fflush(stdout);
}

std::string option(int argc, char** argv, const std::string& name, const std::string& fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == "--" + name)
            return argv[i + 1];
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    // Denormals flushed to zero, as a host's audio thread has them.
    _mm_setcsr(_mm_getcsr() | 0x8040);

    const double seconds = std::stod(option(argc, argv, "seconds", "3"));
    const auto onlySetup = option(argc, argv, "setup", "");
    const auto onlyRate = std::stoi(option(argc, argv, "rate", "0"));
    const auto onlyBlock = std::stoi(option(argc, argv, "block", "0"));
    const bool engineOnly = std::find(argv + 1, argv + argc, std::string("--engine-only")) != argv + argc;
    const std::filesystem::path folder =
        option(argc, argv, "data", (std::filesystem::temp_directory_path() / "ovra_engine_bench_data").string());

    const datgen::DataFolderSpec spec{{44100, 48000, 96000}, 5, 30, 3455, 16992, 192, 4944};
    if (!std::filesystem::exists(folder / "96000_pbrir.dat")) {
        std::fprintf(stderr, "writing the full-length data folder to %s ...\n", folder.string().c_str());
        datgen::writeDataFolder(folder, spec);
    }
    const tools::FolderPath path(folder);

    std::printf("| setup | rate | block | RTF | mean us | p99 us | max us | period us | sweep p99 cpu | sweep max cpu |"
                " sweep worst median cpu | sweep p99 wall | sweep max wall | sweep allocs | zita us | ratio to zita | build ms | "
                "heap MB |"
                " spectra MB | allocs/block |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    struct Case {
        const Setup* setup;
        int rate;
        std::size_t block;
    };
    std::vector<Case> cases;
    for (const auto& setup : setups())
        for (const int rate : {44100, 48000, 96000})
            for (const std::size_t block : {32, 64, 128, 256, 512, 1024})
                if ((onlySetup.empty() || setup.name == onlySetup) && (onlyRate == 0 || rate == onlyRate) &&
                    (onlyBlock == 0 || static_cast<std::size_t>(onlyBlock) == block))
                    cases.push_back({&setup, rate, block});

    for (const auto& [setupPointer, rate, block] : cases) {
        const auto& setup = *setupPointer;
        const auto loudspeakers = loudspeakersOf(setup);
        const auto heapBefore = heapInUse();
        const auto buildStart = Clock::now();
        auto engine = halvix::engine::createEngine(rate, block, path, loudspeakers, "Closed Back Studio");
        const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - buildStart).count();
        const double heapMb = megabytes(heapInUse() - heapBefore);
        const double spectraMb = megabytes(static_cast<halvix::engine::Engine&>(*engine).getPreparedSpectraBytes());

        Runner runner(*engine, setup.labels.size(), block);
        const auto blocksPerSecond = static_cast<std::size_t>(rate / static_cast<double>(block));
        // A head turn after the first responses were taken, so that every crossfade has a
        // previous response to fade from, as it has once a listener has moved.
        runner.renderBlock();
        runner.renderBlock(45);
        for (std::size_t b = 0; b < blocksPerSecond / 2; ++b)
            runner.renderBlock();

        // Rounds of engine blocks, each followed by the same filters through zita-convolver,
        // so that both meet the same load of a shared machine; the ratio is the median of
        // the rounds'.
        std::optional<ZitaFilters> zitaFilters;
        if (!engineOnly)
            zitaFilters.emplace(loudspeakers, rate, block);
        const std::size_t zitaPeriod = zitaFilters ? zitaFilters->periodBlocks() : 1;
        constexpr std::size_t rounds = 8;
        const auto perRound = std::max<std::size_t>(
            static_cast<std::size_t>(seconds * static_cast<double>(blocksPerSecond)) / rounds, zitaPeriod);
        const auto measured = rounds * perRound;
        std::vector<double> times;
        std::vector<double> zitaRatios;
        times.reserve(measured);
        double cpu = 0.0;
        double zitaUs = 0.0;
        std::size_t allocations = 0;
        for (std::size_t round = 0; round < rounds; ++round) {
            const auto allocationsBefore = allocationsSoFar();
            const double cpuStart = threadCpuSeconds();
            for (std::size_t b = 0; b < perRound; ++b)
                times.push_back(runner.renderBlock().wallUs);
            const double roundCpu = threadCpuSeconds() - cpuStart;
            allocations += allocationsSoFar() - allocationsBefore;
            cpu += roundCpu;
            if (zitaFilters && zitaFilters->available()) {
                const double roundZitaUs = zitaFilters->microsecondsPerBlock(perRound);
                zitaUs += roundZitaUs / rounds;
                zitaRatios.push_back(1e6 * roundCpu / static_cast<double>(perRound) / roundZitaUs);
            }
        }
        const auto steady = statsOf(times);

        // The zita-convolver rounds have just evicted the engine's spectra from the caches;
        // a tenth of a second with the head still refills them, as a running host keeps them.
        for (std::size_t b = 0; b < blocksPerSecond / 10; ++b)
            runner.renderBlock();
        // Two whole turns, one degree per block, each yaw change inside its block's time.
        std::vector<double> sweepCpu;
        std::vector<double> sweepWall;
        sweepCpu.reserve(720);
        sweepWall.reserve(720);
        const auto sweepAllocationsBefore = allocationsSoFar();
        for (int degree = 1; degree <= 720; ++degree) {
            const auto time = runner.renderBlock(45 + degree);
            sweepCpu.push_back(time.cpuUs);
            sweepWall.push_back(time.wallUs);
        }
        const auto sweepAllocations = allocationsSoFar() - sweepAllocationsBefore;
        const auto cpuStats = statsOf(sweepCpu);
        const double worstTypicalCpu = worstPlaceMedian(sweepCpu, 30);
        const auto wallStats = statsOf(sweepWall);

        const double periodUs = 1e6 * static_cast<double>(block) / rate;
        const double audioSeconds = static_cast<double>(measured * block) / rate;
        char zita[64] = "-";
        char ratio[64] = "-";
        if (!zitaRatios.empty()) {
            std::nth_element(zitaRatios.begin(), zitaRatios.begin() + rounds / 2, zitaRatios.end());
            std::snprintf(zita, sizeof zita, "%.0f", zitaUs);
            std::snprintf(ratio, sizeof ratio, "%.2f", zitaRatios[rounds / 2]);
        }
        std::printf("| %s | %d | %zu | %.1f | %.1f | %.1f | %.1f | %.0f | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.0f "
                    "%% | %llu |"
                    " %s | %s | %.0f | %.1f | %.1f | %.2f |\n",
                    setup.name.c_str(), rate, block, audioSeconds / cpu, steady.mean, steady.p99, steady.max, periodUs,
                    100 * cpuStats.p99 / periodUs, 100 * cpuStats.max / periodUs, 100 * worstTypicalCpu / periodUs,
                    100 * wallStats.p99 / periodUs, 100 * wallStats.max / periodUs,
                    static_cast<unsigned long long>(sweepAllocations), zita, ratio, buildMs, heapMb, spectraMb,
                    static_cast<double>(allocations) / static_cast<double>(measured));
        std::fflush(stdout);
    }

    if (engineOnly)
        return 0;
    std::printf("\n| setup | rate | block | heap MB, 1 engine | 2 engines | 4 engines | each further | after release |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const auto& [setup, rate, block] : cases)
        printInstances(path, *setup, rate, block);
    return 0;
}
