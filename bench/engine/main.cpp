// Engine benchmark: real-time factor and per-block times (mean, p99, max) for Stereo, 7.1 and
// 7.1.4 at 44.1, 48 and 96 kHz and blocks 32 to 1024, with full-length synthetic responses
// (direct 3455 and late 16992 samples at 48 kHz, scaled with the rate), FTZ/DAZ on and one
// thread. Also the worst block after one yaw change and during a sweep of one degree per block,
// the construction time and memory, and the heap allocations per steady block (should be 0).
//
//   ovra_engine_bench [--seconds S] [--setup Stereo|7_1|7_1_4] [--rate R] [--block B] [--data FOLDER]
#include "engine/Engine.h"
#include "tools/datgen/DataFolder.h"
#include "tools/render/FolderPath.h"

#include <malloc.h>
#include <xmmintrin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

// The replacements below pair malloc with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::uint64_t> allocationCount{0};

} // namespace

// Counts every heap allocation of the process, so the steady blocks can be checked for none.
void* operator new(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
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
    allocationCount.fetch_add(1, std::memory_order_relaxed);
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

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

std::size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct Stats {
    double mean = 0, p99 = 0, max = 0;
};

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
        : engine_(engine), block_(block), buffers_(channels, std::vector<float>(block)), random_(3), noise_(0.0f, 0.05f)
    {
        for (auto& b : buffers_)
            pointers_.push_back(b.data());
    }

    // Renders one block of fresh noise; returns its wall time in microseconds.
    double renderBlock()
    {
        for (auto& b : buffers_)
            for (auto& s : b)
                s = noise_(random_);
        const auto start = Clock::now();
        engine_.process(pointers_.data(), block_, false);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

private:
    halvix::engine::IEngine& engine_;
    std::size_t block_;
    std::vector<std::vector<float>> buffers_;
    std::vector<float*> pointers_;
    std::mt19937 random_;
    std::normal_distribution<float> noise_;
};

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
    const std::filesystem::path folder =
        option(argc, argv, "data", (std::filesystem::temp_directory_path() / "ovra_engine_bench_data").string());

    const datgen::DataFolderSpec spec{{44100, 48000, 96000}, 5, 30, 3455, 16992, 192, 4944};
    if (!std::filesystem::exists(folder / "96000_pbrir.dat")) {
        std::fprintf(stderr, "writing the full-length data folder to %s ...\n", folder.string().c_str());
        datgen::writeDataFolder(folder, spec);
    }
    const tools::FolderPath path(folder);

    std::printf("| setup | rate | block | RTF | mean us | p99 us | max us | budget us | after yaw max us | sweep max us |"
                " build ms | build MB | allocs/block | allocs/yaw |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& setup : setups()) {
        if (!onlySetup.empty() && setup.name != onlySetup)
            continue;
        for (const int rate : {44100, 48000, 96000}) {
            if (onlyRate != 0 && rate != onlyRate)
                continue;
            for (const std::size_t block : {32, 64, 128, 256, 512, 1024}) {
                if (onlyBlock != 0 && static_cast<std::size_t>(onlyBlock) != block)
                    continue;
                const auto heapBefore = heapInUse();
                const auto buildStart = Clock::now();
                auto engine = halvix::engine::createEngine(rate, block, path, loudspeakersOf(setup), "Closed Back Studio");
                const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - buildStart).count();
                const double buildMb = static_cast<double>(heapInUse() - heapBefore) / (1024.0 * 1024.0);

                Runner runner(*engine, setup.labels.size(), block);
                const auto blocksPerSecond = static_cast<std::size_t>(rate / static_cast<double>(block));
                for (std::size_t b = 0; b < blocksPerSecond / 2; ++b)
                    runner.renderBlock();

                const auto measured = static_cast<std::size_t>(seconds * blocksPerSecond);
                std::vector<double> times;
                times.reserve(measured);
                const auto allocationsBefore = allocationCount.load();
                const double cpuStart = threadCpuSeconds();
                for (std::size_t b = 0; b < measured; ++b)
                    times.push_back(runner.renderBlock());
                const double cpu = threadCpuSeconds() - cpuStart;
                const auto allocations = allocationCount.load() - allocationsBefore;
                const auto steady = statsOf(times);

                // One yaw change: its own call plus the blocks of its crossfade.
                double afterYaw = 0;
                {
                    const auto start = Clock::now();
                    engine->setYaw(30);
                    const double setYawUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
                    afterYaw = setYawUs + runner.renderBlock();
                    for (int b = 0; b < 3; ++b)
                        afterYaw = std::max(afterYaw, runner.renderBlock());
                }
                std::vector<double> sweep;
                const auto sweepAllocationsBefore = allocationCount.load();
                for (int degree = 0; degree < 360; ++degree) {
                    const auto start = Clock::now();
                    engine->setYaw(30 + degree);
                    const double setYawUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
                    sweep.push_back(setYawUs + runner.renderBlock());
                }

                const auto sweepAllocations = allocationCount.load() - sweepAllocationsBefore;

                const double audioSeconds = static_cast<double>(measured * block) / rate;
                std::printf("| %s | %d | %zu | %.1f | %.1f | %.1f | %.1f | %.0f | %.1f | %.1f | %.0f | %.1f | %.2f | %.1f |\n",
                            setup.name.c_str(), rate, block, audioSeconds / cpu, steady.mean, steady.p99, steady.max,
                            1e6 * static_cast<double>(block) / rate, afterYaw, statsOf(sweep).max, buildMs, buildMb,
                            static_cast<double>(allocations) / static_cast<double>(measured),
                            static_cast<double>(sweepAllocations) / 360.0);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
