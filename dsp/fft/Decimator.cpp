/*
 * Performs one radix-4 stage of an FFT or of its inverse, split into steps that a caller can run
 * at different times. The step methods of the decimators pick a vector width and an operation;
 * runStep then walks the butterflies of the step, loads their twiddles and hands both to the
 * operation. A butterfly touches only its own index in the four quarters, so the steps of one
 * stage are independent of each other and may run in any order. The twiddle tables are made or
 * looked up at construction, and the steps only read them.
 */
#include "dsp/fft/Decimator.h"

#include "dsp/ProcessorFlags.h"
#include "dsp/VectorLanes.h"

#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace voskar::vkcl::fft {

namespace {

using internal::FloatLanes;
using internal::SplitComplex;

// The twiddles of W butterflies starting at index t: W^t = (cos1, negSin1), W^2t = (cos2, negSin2),
// W^-t = (cos1, sin1), W^-2t = (cos2, sin2).
template <int W> struct TwiddleLanes {
    FloatLanes<W> cos1, negSin1, cos2, negSin2, sin1, sin2;
};

// Reads entries t to t + W - 1, so t + W must not exceed a quarter of the length, which is the
// size of the tables.
template <int W> [[gnu::always_inline]] inline TwiddleLanes<W> loadTwiddles(const TwiddleTables& tables, std::size_t t)
{
    TwiddleLanes<W> lanes;
    internal::loadLanes<W>(tables.cos1.get() + t, lanes.cos1);
    internal::loadLanes<W>(tables.negSin1.get() + t, lanes.negSin1);
    internal::loadLanes<W>(tables.cos2.get() + t, lanes.cos2);
    internal::loadLanes<W>(tables.negSin2.get() + t, lanes.negSin2);
    internal::loadLanes<W>(tables.sin1.get() + t, lanes.sin1);
    internal::loadLanes<W>(tables.sin2.get() + t, lanes.sin2);
    return lanes;
}

// (x.re + j x.im)(c + j s)
template <int W>
[[gnu::always_inline]] inline SplitComplex<W> rotate(const SplitComplex<W>& x, const FloatLanes<W>& c, const FloatLanes<W>& s)
{
    // The sign of s sets the direction: the same c with the negated sine turns a value back, so
    // the inverse undoes a forward twiddle just by taking the other sine table.
    return {x.re * c - x.im * s, x.re * s + x.im * c};
}

// The four operations on W butterflies starting at index i; x points to the buffer's floats.
struct Forward {
    template <int W>
    [[gnu::always_inline]] static inline void run(float* x, std::size_t i, std::size_t quarter, const TwiddleLanes<W>& w)
    {
        // Complex value i occupies floats 2i and 2i + 1, hence the factor 2.
        float* p[4] = {x + 2 * i, x + 2 * (i + quarter), x + 2 * (i + 2 * quarter), x + 2 * (i + 3 * quarter)};
        SplitComplex<W> x0, x1, x2, x3;
        // All four inputs are loaded before the first store, because the results overwrite them.
        internal::loadSplit<W>(p[0], x0);
        internal::loadSplit<W>(p[1], x1);
        internal::loadSplit<W>(p[2], x2);
        internal::loadSplit<W>(p[3], x3);
        // With inputs 1, 2, 3, 4 at index 0 (cosines 1, sines 0), sum02 = 4, diff02 = -2, sum13 =
        // 6 and diff13 = -2, so the quarters receive 10, -2 + 2j, -2 and -2 - 2j.
        const SplitComplex<W> sum02{x0.re + x2.re, x0.im + x2.im}, diff02{x0.re - x2.re, x0.im - x2.im};
        const SplitComplex<W> sum13{x1.re + x3.re, x1.im + x3.im}, diff13{x1.re - x3.re, x1.im - x3.im};
        internal::storeSplit<W>(p[0], {sum02.re + sum13.re, sum02.im + sum13.im});
        // (x0 - x2) - j(x1 - x3), (x0 + x2) - (x1 + x3) and (x0 - x2) + j(x1 - x3), twiddled.
        internal::storeSplit<W>(p[1], rotate<W>({diff02.re + diff13.im, diff02.im - diff13.re}, w.cos1, w.negSin1));
        internal::storeSplit<W>(p[2], rotate<W>({sum02.re - sum13.re, sum02.im - sum13.im}, w.cos2, w.negSin2));
        // The last quarter is turned by W^-t and not by W^3t, which saves a third pair of tables.
        // Its sub-spectrum therefore holds the bins 4k - 1 instead of 4k + 3: its value 0 is bin n
        // - 1, and whoever orders the bins afterwards has to allow for that.
        internal::storeSplit<W>(p[3], rotate<W>({diff02.re - diff13.im, diff02.im + diff13.re}, w.cos1, w.sin1));
    }
};

// The real parts of W values of a frame's first half: every second float in the frame itself
// (stride 2), consecutive ones in an array of samples (stride 1).
template <int W, int stride> [[gnu::always_inline]] inline void loadReal(const float* source, FloatLanes<W>& re)
{
    if constexpr (stride == 1) {
        internal::loadLanes<W>(source, re);
    } else {
        // The imaginary parts are loaded and dropped, so whatever the frame holds there has no
        // effect.
        SplitComplex<W> value;
        internal::loadSplit<W>(source, value);
        re = value.re;
    }
}

// Forward with x2 = x3 = 0 and real x0, x1: the butterfly of Forward without its zero terms, which
// gives the same values.
template <int stride> struct ForwardReal {
    // Not owned. With stride 2 this is the very buffer being transformed, with stride 1 a separate
    // array.
    const float* samples;

    template <int W>
    [[gnu::always_inline]] inline void run(float* x, std::size_t i, std::size_t quarter, const TwiddleLanes<W>& w) const
    {
        // Both values are read before the first store, since with stride 2 the stores overwrite
        // them. The second half of the frame is written without being read.
        FloatLanes<W> x0, x1;
        loadReal<W, stride>(samples + stride * i, x0);
        loadReal<W, stride>(samples + stride * (i + quarter), x1);
        // With x2 = x3 = 0 the sums and differences of Forward collapse to x0 and x1 themselves.
        // For x0 = 3 and x1 = 1 at index 0 the quarters get 4, 3 - j, 2 and 3 + j.
        const auto middle = x0 - x1;
        internal::storeSplit<W>(x + 2 * i, {x0 + x1, FloatLanes<W>{}});
        internal::storeSplit<W>(x + 2 * (i + quarter), {x0 * w.cos1 + x1 * w.negSin1, x0 * w.negSin1 - x1 * w.cos1});
        internal::storeSplit<W>(x + 2 * (i + 2 * quarter), {middle * w.cos2, middle * w.negSin2});
        internal::storeSplit<W>(x + 2 * (i + 3 * quarter), {x0 * w.cos1 - x1 * w.sin1, x0 * w.sin1 + x1 * w.cos1});
    }
};

// Runs Forward backwards: the twiddles come off first, by their conjugates, and only then are the
// quarters combined. The order matters, because Forward applied them last.
struct Inverse {
    template <int W>
    [[gnu::always_inline]] static inline void run(float* x, std::size_t i, std::size_t quarter, const TwiddleLanes<W>& w)
    {
        float* p[4] = {x + 2 * i, x + 2 * (i + quarter), x + 2 * (i + 2 * quarter), x + 2 * (i + 3 * quarter)};
        SplitComplex<W> x0, x1, x2, x3;
        internal::loadSplit<W>(p[0], x0);
        internal::loadSplit<W>(p[1], x1);
        internal::loadSplit<W>(p[2], x2);
        internal::loadSplit<W>(p[3], x3);
        const auto y1 = rotate<W>(x1, w.cos1, w.sin1);
        const auto y2 = rotate<W>(x2, w.cos2, w.sin2);
        const auto y3 = rotate<W>(x3, w.cos1, w.negSin1);
        const SplitComplex<W> sum02{x0.re + y2.re, x0.im + y2.im}, diff02{x0.re - y2.re, x0.im - y2.im};
        const SplitComplex<W> sum13{y1.re + y3.re, y1.im + y3.im}, diff13{y1.re - y3.re, y1.im - y3.im};
        // The sums give every input of Forward four times over, which this factor cancels. The
        // values 10, -2 + 2j, -2 and -2 - 2j at index 0 give sum02 = 8, diff02 = 12, sum13 = -4
        // and diff13 = 4j, hence 1, 2, 3 and 4 again.
        constexpr float quarterScale = 0.25f;
        internal::storeSplit<W>(p[0], {(sum02.re + sum13.re) * quarterScale, (sum02.im + sum13.im) * quarterScale});
        internal::storeSplit<W>(p[1], {(diff02.re - diff13.im) * quarterScale, (diff02.im + diff13.re) * quarterScale});
        internal::storeSplit<W>(p[2], {(sum02.re - sum13.re) * quarterScale, (sum02.im - sum13.im) * quarterScale});
        internal::storeSplit<W>(p[3], {(diff02.re + diff13.im) * quarterScale, (diff02.im - diff13.re) * quarterScale});
    }
};

// Inverse, keeping only the real parts of its values, which go to one array of floats per quarter
// from the step's first butterfly on.
struct InverseReal {
    // Each array needs room for the butterflies of one step only, as it is indexed from begin and
    // not from the start of the buffer.
    std::array<float*, 4> quarters;
    std::size_t begin;

    template <int W>
    [[gnu::always_inline]] inline void run(const float* x, std::size_t i, std::size_t quarter, const TwiddleLanes<W>& w) const
    {
        SplitComplex<W> x0, x1, x2, x3;
        internal::loadSplit<W>(x + 2 * i, x0);
        internal::loadSplit<W>(x + 2 * (i + quarter), x1);
        internal::loadSplit<W>(x + 2 * (i + 2 * quarter), x2);
        internal::loadSplit<W>(x + 2 * (i + 3 * quarter), x3);
        const auto y1 = rotate<W>(x1, w.cos1, w.sin1);
        const auto y2 = rotate<W>(x2, w.cos2, w.sin2);
        const auto y3 = rotate<W>(x3, w.cos1, w.negSin1);
        const auto sum02 = x0.re + y2.re, diff02 = x0.re - y2.re;
        // The butterfly multiplies y1 - y3 by j, which makes its imaginary part real with the sign
        // reversed. That is why diff13 comes from the imaginary parts while the other three use
        // the real ones.
        const auto sum13 = y1.re + y3.re, diff13 = y1.im - y3.im;
        constexpr float quarterScale = 0.25f;
        const auto at = i - begin;
        internal::storeLanes<W>(quarters[0] + at, (sum02 + sum13) * quarterScale);
        internal::storeLanes<W>(quarters[1] + at, (diff02 - diff13) * quarterScale);
        internal::storeLanes<W>(quarters[2] + at, (sum02 - sum13) * quarterScale);
        internal::storeLanes<W>(quarters[3] + at, (diff02 + diff13) * quarterScale);
    }
};

// Step `step` in groups of W butterflies; a remainder (never for the power-of-two sizes of this
// system) falls back to single butterflies. A group never crosses a multiple of the quarter,
// because the quarter is a multiple of the butterflies per step.
template <int W, typename Operation, typename Buffer>
[[gnu::always_inline]] inline void runStep(const DecimatorTwiddles& twiddles, Buffer& buffer, std::size_t step,
                                           const Operation& operation = {})
{
    using Floats = std::conditional_t<std::is_const_v<Buffer>, const float, float>;
    // A const buffer yields const floats, so an operation that writes into x cannot be compiled
    // for it.
    auto* x = reinterpret_cast<Floats*>(buffer.data());
    const auto& tables = *twiddles.tables;
    const auto quarter = twiddles.quarter;
    // The step is not checked against the number of steps, as larger ones address later parts of a
    // longer buffer. With length 16 and one step, step 4 begins at butterfly 16, works on values
    // 16 to 31 and uses twiddles 0 to 3 again. The buffer must reach that far.
    const auto begin = step * twiddles.butterfliesPerStep;
    const auto end = begin + twiddles.butterfliesPerStep;
    auto i = begin;
    if constexpr (W > 1) {
        for (; i + W <= end; i += W)
            operation.template run<W>(x, i, quarter, loadTwiddles<W>(tables, i % quarter));
    }
    // For W = 1 the group loop is left out at compile time and this loop does all the butterflies.
    for (; i < end; ++i)
        operation.template run<1>(x, i, quarter, loadTwiddles<1>(tables, i % quarter));
}

std::size_t checkedSteps(std::size_t length, std::size_t steps, std::size_t width, const char* message)
{
    // Testing for zero first keeps the division defined. For a width of 4, length 64 in 4 steps
    // passes with 4 butterflies each, while 8 steps leave 2 and throw.
    if (steps == 0 || length / (4 * steps) < width)
        throw std::invalid_argument(message);
    return steps;
}

std::size_t checkedLength(std::size_t length, std::size_t steps)
{
    // The divisibility makes a quarter a whole number of steps, which runStep relies on when it
    // loads W twiddles in a row.
    if (steps == 0 || length % (4 * steps) != 0)
        throw std::invalid_argument("Decimator length must be a multiple of 4 times its steps");
    return length;
}

// The tables of each length while a decimator holds them.
std::shared_ptr<const TwiddleTables> sharedTables(std::size_t length)
{
    static std::mutex mutex;
    static std::map<std::size_t, std::weak_ptr<const TwiddleTables>> tables;
    // Held while the tables are computed too, so two threads asking for the same length cannot
    // both build them.
    const std::lock_guard lock(mutex);
    // A new entry is an empty weak pointer, and lock() gives null for it just as for tables whose
    // last decimator is gone, so both cases build afresh. The map never keeps tables alive itself.
    auto& entry = tables[length];
    auto shared = entry.lock();
    if (!shared) {
        shared = std::make_shared<const TwiddleTables>(length);
        entry = shared;
    }
    return shared;
}

} // namespace

TwiddleTables::TwiddleTables(std::size_t length)
{
    // A quarter of the circle's indices is enough, because runStep takes the index modulo the
    // quarter.
    const auto quarter = length / 4;
    for (auto* table : {&cos1, &negSin1, &cos2, &negSin2, &sin1, &sin2})
        *table = allocateAligned<float>(quarter);
    // Single precision throughout: the float ratio i/n times 2 pi or 4 pi.
    for (std::size_t i = 0; i < quarter; ++i) {
        // For length 16 and i = 2 the ratio is 0.125, so angle1 is pi/4 and angle2 is pi/2.
        const float ratio = static_cast<float>(i) / static_cast<float>(length);
        const float angle1 = ratio * 6.2831855f, angle2 = ratio * 12.566371f;
        cos1[i] = std::cos(angle1);
        sin1[i] = std::sin(angle1);
        // Negating the stored sine, not computing it anew, makes the forward and inverse twiddles
        // exact conjugates.
        negSin1[i] = -sin1[i];
        cos2[i] = std::cos(angle2);
        sin2[i] = std::sin(angle2);
        negSin2[i] = -sin2[i];
    }
}

// Members are initialised in the order of their declaration, so length must stay declared first:
// its check has to run before butterfliesPerStep divides by the steps and before any tables are
// made.
DecimatorTwiddles::DecimatorTwiddles(std::size_t length_, std::size_t steps_)
    : length(checkedLength(length_, steps_)), steps(steps_), quarter(length_ / 4),
      butterfliesPerStep(length_ / (4 * steps_)), tables(sharedTables(length_))
{
}

DecimatorStandard::DecimatorStandard(std::size_t length, std::size_t steps) : twiddles_(length, steps) {}

void DecimatorStandard::forwardStep(ComplexBuffer& buffer, std::size_t step) const
{
    runStep<1, Forward>(twiddles_, buffer, step);
}

void DecimatorStandard::inverseStep(ComplexBuffer& buffer, std::size_t step) const
{
    runStep<1, Inverse>(twiddles_, buffer, step);
}

void DecimatorStandard::forwardRealStep(ComplexBuffer& buffer, std::size_t step) const
{
    runStep<1>(twiddles_, buffer, step, ForwardReal<2>{reinterpret_cast<const float*>(buffer.data())});
}

void DecimatorStandard::forwardRealStep(const float* samples, ComplexBuffer& buffer, std::size_t step) const
{
    runStep<1>(twiddles_, buffer, step, ForwardReal<1>{samples});
}

void DecimatorStandard::inverseRealStep(const ComplexBuffer& buffer, const std::array<float*, 4>& quarters,
                        std::size_t step) const
{
    // The offset must equal the first butterfly that runStep computes for this step, so that each
    // array is filled from its element 0.
    runStep<1>(twiddles_, buffer, step, InverseReal{quarters, step * twiddles_.butterfliesPerStep});
}

DecimatorSSE::DecimatorSSE(std::size_t length, std::size_t steps)
    : twiddles_(length, checkedSteps(length, steps, 4, "partSize_ should be at least 4 to process SSE"))
{
}

void DecimatorSSE::forwardStep(ComplexBuffer& buffer, std::size_t step) const
{
    runStep<4, Forward>(twiddles_, buffer, step);
}

void DecimatorSSE::inverseStep(ComplexBuffer& buffer, std::size_t step) const
{
    runStep<4, Inverse>(twiddles_, buffer, step);
}

void DecimatorSSE::forwardRealStep(ComplexBuffer& buffer, std::size_t step) const
{
    runStep<4>(twiddles_, buffer, step, ForwardReal<2>{reinterpret_cast<const float*>(buffer.data())});
}

void DecimatorSSE::forwardRealStep(const float* samples, ComplexBuffer& buffer, std::size_t step) const
{
    runStep<4>(twiddles_, buffer, step, ForwardReal<1>{samples});
}

void DecimatorSSE::inverseRealStep(const ComplexBuffer& buffer, const std::array<float*, 4>& quarters,
                   std::size_t step) const
{
    runStep<4>(twiddles_, buffer, step, InverseReal{quarters, step * twiddles_.butterfliesPerStep});
}

// The width is checked while the arguments are evaluated, so a step that is too small throws
// before the tables are looked up.
DecimatorAVX::DecimatorAVX(std::size_t length, std::size_t steps)
    : twiddles_(length, checkedSteps(length, steps, 8, "partSize_ should be at least 8 to process AVX"))
{
}

// The attribute permits AVX instructions in this method alone. The helpers take part because they
// are always_inline; one that is not inlined would be built for the file's default target.
__attribute__((target("avx"))) void DecimatorAVX::forwardStep(ComplexBuffer& buffer, std::size_t step) const
{
    runStep<8, Forward>(twiddles_, buffer, step);
}

__attribute__((target("avx"))) void DecimatorAVX::inverseStep(ComplexBuffer& buffer, std::size_t step) const
{
    runStep<8, Inverse>(twiddles_, buffer, step);
}

__attribute__((target("avx"))) void DecimatorAVX::forwardRealStep(ComplexBuffer& buffer, std::size_t step) const
{
    runStep<8>(twiddles_, buffer, step, ForwardReal<2>{reinterpret_cast<const float*>(buffer.data())});
}

__attribute__((target("avx"))) void DecimatorAVX::forwardRealStep(const float* samples, ComplexBuffer& buffer, std::size_t step) const
{
    runStep<8>(twiddles_, buffer, step, ForwardReal<1>{samples});
}

__attribute__((target("avx"))) void DecimatorAVX::inverseRealStep(const ComplexBuffer& buffer, const std::array<float*, 4>& quarters,
                                                  std::size_t step) const
{
    runStep<8>(twiddles_, buffer, step, InverseReal{quarters, step * twiddles_.butterfliesPerStep});
}

std::unique_ptr<IDecimator> DecimatorFactory::createDecimator(std::size_t length, std::size_t steps) const
{
    // Zero steps give 0 butterflies here and fall through to the plain form, whose constructor
    // throws. Length 256 gives 8 butterflies in 8 steps (AVX), 4 in 16 steps (SSE) and 2 in 32
    // steps (plain), as far as the flags allow.
    const auto butterfliesPerStep = steps > 0 ? length / (4 * steps) : 0;
    const auto& flags = getProcessorFlags();
    if (flags.avx && butterfliesPerStep >= 8)
        return std::make_unique<DecimatorAVX>(length, steps);
    if (flags.sse && butterfliesPerStep >= 4)
        return std::make_unique<DecimatorSSE>(length, steps);
    return std::make_unique<DecimatorStandard>(length, steps);
}

} // namespace voskar::vkcl::fft
