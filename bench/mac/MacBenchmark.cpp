// The multiply-accumulate of many rows (multiplyAccumulateRows) on the access patterns of the
// engine's convolvers at 48 kHz, against other loop orders, FTZ/DAZ on, one thread.
//
// Each pattern is a set of independent convolvers (48, as many as a 7.1.4 engine runs per block,
// with their own input and response rows) called in turn, once per block, so that a convolver's
// rows have left L1 and L2 before its next call, as in the engine:
// - heads: 16 rows of B + 1 bins, rows of one block each (the uniform convolvers);
// - tails: the rows are frames of 2P values (1024 or 2048) and each block sums the next slice of
//   them: 2B values over the whole frame, or B values over its first half for a tail that
//   multiplies only the non-redundant half of each frame; 12 to 25 MB in all;
// - a block of the engine at B = 64: a head and a (full or half) tail of every convolver in turn;
// - the half tails with their rows laid out step by step, as the non-uniform convolver keeps them.
// The forms are timed in alternating rounds within the process, since the machine is shared and
// noisy; printed are the median time per block (all convolvers) and the median over rounds of each form's time
// against the library's chosen form in the same round (above 1: slower).
//
//   mac_bench [--rounds N] [--pattern SUBSTRING]
#include "dsp/ComplexBuffer.h"
#include "dsp/ProcessorFlags.h"
#include "dsp/VectorLanes.h"
#include "dsp/convolution/MultiplyAccumulate.h"

#include <xmmintrin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace vkcl = voskar::vkcl;
namespace convolution = voskar::vkcl::convolution;
using vkcl::Complex;

using RowsFunction = void (*)(const Complex* const*, const Complex* const*, std::size_t, Complex*, std::size_t, std::size_t);

// The other orders. Bins outer, rows inner, with two vectors of the accumulator in registers over
// all rows: one pass over the accumulator, but 2 x rows streams of one line each at a time.
__attribute__((target("avx"))) void binsOuterAvx(const Complex* const* a, const Complex* const* b, std::size_t rows,
                                                 Complex* accumulator, std::size_t count, std::size_t start)
{
    auto* cf = reinterpret_cast<float*>(accumulator);
    const auto end = start + count;
    auto k = start;
    for (; k + 8 <= end; k += 8) {
        vkcl::internal::FloatLanes<8> first, second;
        vkcl::internal::loadLanes<8>(cf + 2 * k, first);
        vkcl::internal::loadLanes<8>(cf + 2 * k + 8, second);
        for (std::size_t row = 0; row < rows; ++row) {
            const auto* af = reinterpret_cast<const float*>(a[row] + k);
            const auto* bf = reinterpret_cast<const float*>(b[row] + k);
            vkcl::internal::addComplexProducts<8>(af, bf, first);
            vkcl::internal::addComplexProducts<8>(af + 8, bf + 8, second);
        }
        vkcl::internal::storeLanes<8>(cf + 2 * k, first);
        vkcl::internal::storeLanes<8>(cf + 2 * k + 8, second);
    }
    for (std::size_t row = 0; row < rows; ++row)
        convolution::multiplyAccumulateAvx(a[row], b[row], accumulator, end - k, k);
}

// One multiplyAccumulate per row, without prefetch.
__attribute__((target("avx"))) void rowPassesAvx(const Complex* const* a, const Complex* const* b, std::size_t rows,
                                                 Complex* accumulator, std::size_t count, std::size_t start)
{
    for (std::size_t row = 0; row < rows; ++row)
        convolution::multiplyAccumulateAvx(a[row], b[row], accumulator, count, start);
}

struct Form {
    const char* name;
    RowsFunction function;
    bool avx;
};

// One convolver's rows: rows input spectra (used as a ring, newest first) and rows response spectra.
struct RowSet {
    RowSet(std::size_t rows, std::size_t length, std::mt19937& random)
        : input(rows, length), response(rows, length), accumulator(length)
    {
        std::uniform_real_distribution<float> values(-1.0f, 1.0f);
        for (auto* spectra : {&input, &response})
            for (std::size_t row = 0; row < rows; ++row)
                for (std::size_t k = 0; k < length; ++k)
                    (*spectra)[row][k] = {values(random), values(random)};
        const auto newest = random() % rows;
        for (std::size_t i = 0; i < rows; ++i) {
            inputRows.push_back(input[(newest + rows - i) % rows].data());
            responseRows.push_back(response[i].data());
        }
    }

    void call(RowsFunction function, std::size_t count, std::size_t start)
    {
        std::fill_n(accumulator.data() + start, count, Complex{});
        function(inputRows.data(), responseRows.data(), inputRows.size(), accumulator.data(), count, start);
    }

    vkcl::ComplexBufferArray input, response;
    vkcl::ComplexBuffer accumulator;
    std::vector<const Complex*> inputRows, responseRows;
};

// rows of length values, of which each block sums the next slice of the first `used`.
struct Shape {
    std::size_t rows, length, slice, used;

    std::size_t getSlices() const { return used / slice; }
};

// Convolvers of one or two shapes; each block calls every convolver once per shape, on the next slice.
class Pattern final {
public:
    Pattern(std::string name, std::vector<Shape> shapes, std::size_t convolvers, std::mt19937& random)
        : name_(std::move(name)), shapes_(std::move(shapes))
    {
        for (const auto& shape : shapes_) {
            auto& sets = sets_.emplace_back();
            for (std::size_t i = 0; i < convolvers; ++i)
                sets.push_back(std::make_unique<RowSet>(shape.rows, shape.length, random));
        }
    }

    const std::string& getName() const { return name_; }

    double getMegabytes() const
    {
        double bytes = 0.0;
        for (std::size_t s = 0; s < shapes_.size(); ++s)
            bytes += 2.0 * sets_[s].size() * shapes_[s].rows * shapes_[s].used * sizeof(Complex);
        return bytes / 1e6;
    }

    // The slices of the longest period, so that every form sees every line it uses.
    std::size_t getBlocksPerRound() const
    {
        std::size_t blocks = 1;
        for (const auto& shape : shapes_)
            blocks = std::max(blocks, shape.getSlices());
        return std::max<std::size_t>(blocks, 8);
    }

    // Microseconds per block.
    double run(RowsFunction function, std::size_t blocks)
    {
        const auto begin = std::chrono::steady_clock::now();
        for (std::size_t block = 0; block < blocks; ++block, ++block_)
            for (std::size_t i = 0; i < sets_.front().size(); ++i)
                for (std::size_t s = 0; s < shapes_.size(); ++s) {
                    const auto& shape = shapes_[s];
                    const auto slice = block_ % shape.getSlices();
                    sets_[s][i]->call(function, shape.slice, slice * shape.slice);
                }
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / double(blocks);
    }

private:
    std::string name_;
    std::vector<Shape> shapes_;
    std::vector<std::vector<std::unique_ptr<RowSet>>> sets_;
    std::size_t block_ = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The half tail's rows laid out as the non-uniform convolver stores them: for each slice, the rows
// of all partitions one after another (input ring included, newest at `newest` and older ones after
// it), so that a block reads a few long runs instead of 2 x rows short streams.
struct StepMajorSet {
    StepMajorSet(const Shape& shape, std::mt19937& random)
        : shape(shape), input(shape.rows * shape.used), response(shape.rows * shape.used), accumulator(shape.used),
          newest(random() % shape.rows)
    {
        std::uniform_real_distribution<float> values(-1.0f, 1.0f);
        for (auto* spectra : {&input, &response})
            for (std::size_t k = 0; k < spectra->size(); ++k)
                (*spectra)[k] = {values(random), values(random)};
    }

    // Slice `slice`: the accumulator filled and added to, or overwritten by the first run.
    void call(std::size_t slice, bool overwrite)
    {
        const auto rowsAt = shape.rows * shape.slice * slice;
        const auto stride = shape.slice;
        const auto beforeEnd = shape.rows - newest;
        Complex* sum = accumulator.data() + slice * shape.slice;
        if (!overwrite)
            std::fill_n(sum, shape.slice, Complex{});
        convolution::multiplyAccumulateRuns({input.data() + rowsAt + newest * stride, stride}, {response.data() + rowsAt, stride},
                                            beforeEnd, sum, shape.slice, !overwrite);
        convolution::multiplyAccumulateRuns({input.data() + rowsAt, stride},
                                            {response.data() + rowsAt + beforeEnd * stride, stride}, shape.rows - beforeEnd, sum,
                                            shape.slice, true);
    }

    Shape shape;
    vkcl::ComplexBuffer input, response, accumulator;
    std::size_t newest;
};

// Separate rows (the chosen form of multiplyAccumulateRows after a fill) against the step-major
// runs, filled and overwritten, on the half tail's shapes, in alternating rounds.
void compareLayouts(const char* name, const Shape& shape, std::size_t convolvers, int rounds, std::mt19937& random)
{
    std::vector<std::unique_ptr<RowSet>> rows;
    std::vector<std::unique_ptr<StepMajorSet>> runs;
    for (std::size_t i = 0; i < convolvers; ++i) {
        rows.push_back(std::make_unique<RowSet>(shape.rows, shape.length, random));
        runs.push_back(std::make_unique<StepMajorSet>(shape, random));
    }
    const auto blocks = std::max<std::size_t>(shape.getSlices(), 8);
    const auto time = [&](int form) {
        const auto begin = std::chrono::steady_clock::now();
        for (std::size_t block = 0; block < blocks; ++block)
            for (std::size_t i = 0; i < convolvers; ++i) {
                const auto slice = block % shape.getSlices();
                if (form == 0)
                    rows[i]->call(convolution::multiplyAccumulateRows, shape.slice, slice * shape.slice);
                else
                    runs[i]->call(slice, form == 2);
            }
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / double(blocks);
    };
    const char* names[] = {"rows", "runs", "runs, first writes"};
    std::vector<double> times[3], ratios[3];
    for (int round = 0; round < rounds; ++round) {
        double roundTimes[3];
        for (int j = 0; j < 3; ++j) {
            const auto f = (j + round) % 3;
            time(f);
            roundTimes[f] = time(f);
        }
        for (int f = 0; f < 3; ++f) {
            times[f].push_back(roundTimes[f]);
            ratios[f].push_back(roundTimes[f] / roundTimes[0]);
        }
    }
    std::printf("\n%s, rows against step-major runs (%.1f MB used)\n", name,
                2.0 * convolvers * shape.rows * shape.used * sizeof(Complex) / 1e6);
    for (int f = 0; f < 3; ++f)
        std::printf("  %-20s %9.1f us  %6.2f\n", names[f], median(times[f]), median(ratios[f]));
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 31;
    std::string filter;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--pattern") == 0)
            filter = argv[i + 1];
    }
    // Denormals flushed to zero, as a host's audio thread has them.
    _mm_setcsr(_mm_getcsr() | 0x8040);

    const bool avx = vkcl::getProcessorFlags().avx;
    std::vector<Form> forms;
    for (const auto& form :
         {Form{"chosen", convolution::multiplyAccumulateRows, false}, Form{"sse", convolution::multiplyAccumulateRowsSse, false},
          Form{"row passes", rowPassesAvx, true}, Form{"bins outer", binsOuterAvx, true}})
        if (avx || !form.avx)
            forms.push_back(form);

    constexpr std::size_t convolvers = 48;
    const Shape head64{16, 65, 65, 65}, head128{16, 129, 129, 129};
    const Shape tail64{32, 1024, 128, 1024}, halfTail64{32, 1024, 64, 512};
    const Shape tail128{15, 2048, 256, 2048}, halfTail128{15, 2048, 128, 1024};
    struct Case {
        const char* name;
        std::vector<Shape> shapes;
    };
    const Case cases[] = {
        {"head B=64: 16 rows x 65", {head64}},
        {"head B=128: 16 rows x 129", {head128}},
        {"tail B=64: 32 rows x 128 of 1024", {tail64}},
        {"tail B=64 half: 32 rows x 64 of 512 of 1024", {halfTail64}},
        {"tail B=128: 15 rows x 256 of 2048", {tail128}},
        {"tail B=128 half: 15 rows x 128 of 1024 of 2048", {halfTail128}},
        {"block B=64: head and tail", {head64, tail64}},
        {"block B=64: head and half tail", {head64, halfTail64}},
    };

    std::printf("%d rounds; us per block of %zu convolvers, ratio to 'chosen' (median over rounds)\n", rounds, convolvers);
    std::mt19937 random(1);
    for (const auto& testCase : cases) {
        if (!filter.empty() && std::string(testCase.name).find(filter) == std::string::npos)
            continue;
        Pattern pattern(testCase.name, testCase.shapes, convolvers, random);
        const auto blocks = pattern.getBlocksPerRound();
        std::vector<std::vector<double>> times(forms.size()), ratios(forms.size());
        for (int round = 0; round < rounds; ++round) {
            std::vector<double> roundTimes(forms.size());
            for (std::size_t j = 0; j < forms.size(); ++j) {
                // A different form goes first in each round; one period of warm-up, not timed.
                const auto f = (j + static_cast<std::size_t>(round)) % forms.size();
                pattern.run(forms[f].function, blocks);
                roundTimes[f] = pattern.run(forms[f].function, blocks);
            }
            for (std::size_t f = 0; f < forms.size(); ++f) {
                times[f].push_back(roundTimes[f]);
                ratios[f].push_back(roundTimes[f] / roundTimes[0]);
            }
        }
        std::printf("\n%s (%.1f MB used)\n", pattern.getName().c_str(), pattern.getMegabytes());
        for (std::size_t f = 0; f < forms.size(); ++f)
            std::printf("  %-12s %9.1f us  %6.2f\n", forms[f].name, median(times[f]), median(ratios[f]));
    }
    const Shape halfTail32{64, 512, 32, 256}, halfTail1024{2, 16384, 1024, 8192};
    const Case layouts[] = {{"tail B=32 half: 64 rows x 32 of 256 of 512", {halfTail32}},
                            {"tail B=64 half: 32 rows x 64 of 512 of 1024", {halfTail64}},
                            {"tail B=128 half: 15 rows x 128 of 1024 of 2048", {halfTail128}},
                            {"tail B=1024 half: 2 rows x 1024 of 8192 of 16384", {halfTail1024}}};
    for (const auto& layout : layouts)
        if (filter.empty() || std::string(layout.name).find(filter) != std::string::npos)
            compareLayouts(layout.name, layout.shapes.front(), convolvers, rounds, random);
}
