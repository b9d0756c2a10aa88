#include "dsp/fft/FftPlan.h"

#include "dsp/ProcessorFlags.h"
#include "dsp/VectorLanes.h"

#include <fftw3.h>

#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace voskar::vkcl::fft {

namespace {

enum class PlanKind { ComplexForward, ComplexBackward };

struct FftwFree {
    void operator()(void* memory) const noexcept { fftwf_free(memory); }
};

fftwf_plan makePlan(PlanKind kind, int n)
{
    // Plans are made on FFTW's own (fully aligned) scratch arrays and later executed on ours, which
    // are aligned at least as strictly, so the new-array execute calls may use the SIMD codelets.
    const auto complexCount = static_cast<std::size_t>(n);
    std::unique_ptr<void, FftwFree> a(fftwf_malloc(complexCount * sizeof(fftwf_complex)));
    std::unique_ptr<void, FftwFree> b(fftwf_malloc(complexCount * sizeof(fftwf_complex)));
    if (!a || !b)
        throw std::bad_alloc();
    auto* input = static_cast<fftwf_complex*>(a.get());
    auto* output = static_cast<fftwf_complex*>(b.get());
    // The buffered algorithms allocate their buffers in every execute call (in-place complex plans
    // of 128 values and more chose them), which the audio thread must not do.
    constexpr unsigned flags = FFTW_MEASURE | FFTW_NO_BUFFERING;
    const int sign = kind == PlanKind::ComplexForward ? FFTW_FORWARD : FFTW_BACKWARD;
    return fftwf_plan_dft_1d(n, input, output, sign, flags);
}

// The process-wide plans. They live until the module is unloaded; no convolver destroys a plan.
class PlanCache final {
public:
    // Our lock covers our own planning; FFTW's own lock also covers other FFTW users in the process
    // (another plug-in in the same host), which share the planner's global state.
    PlanCache() { fftwf_make_planner_thread_safe(); }

    ~PlanCache()
    {
        const std::lock_guard lock(mutex_);
        for (auto& [key, plan] : plans_)
            fftwf_destroy_plan(plan);
    }

    fftwf_plan get(PlanKind kind, std::size_t length)
    {
        if (length > static_cast<std::size_t>(INT32_MAX))
            throw std::invalid_argument("FFT length too large");
        const std::lock_guard lock(mutex_);
        const auto key = std::make_pair(kind, length);
        if (const auto found = plans_.find(key); found != plans_.end())
            return found->second;
        fftwf_plan plan = makePlan(kind, static_cast<int>(length));
        if (plan == nullptr)
            throw std::runtime_error("FFT plan could not be created");
        plans_.emplace(key, plan);
        return plan;
    }

    // The twiddles of a real transform of length n: cos(2 pi k / n) for k <= n/4, then -sin of the
    // same angles, n/4 + 1 values each, made in double precision.
    const float* realTwiddles(std::size_t length)
    {
        const std::lock_guard lock(mutex_);
        auto& table = realTwiddles_[length];
        if (!table) {
            const auto count = length / 4 + 1;
            table = allocateAligned<float>(2 * count);
            for (std::size_t k = 0; k < count; ++k) {
                const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(length);
                table[k] = static_cast<float>(std::cos(angle));
                table[count + k] = static_cast<float>(-std::sin(angle));
            }
        }
        return table.get();
    }

private:
    std::mutex mutex_;
    std::map<std::pair<PlanKind, std::size_t>, fftwf_plan> plans_;
    std::map<std::size_t, AlignedArray<float>> realTwiddles_;
};

PlanCache& planCache()
{
    static PlanCache cache;
    return cache;
}

// The new-array execute calls need arrays with the alignment the plans were made for.
[[maybe_unused]] bool isAligned(const void* pointer)
{
    return fftwf_alignment_of(static_cast<float*>(const_cast<void*>(pointer))) == 0;
}

fftwf_complex* asFftw(Complex* data)
{
    return reinterpret_cast<fftwf_complex*>(data);
}

// 2n samples as the n complex values a real transform runs on.
fftwf_complex* asFftw(float* samples)
{
    return reinterpret_cast<fftwf_complex*>(samples);
}

using internal::FloatLanes;
using internal::SplitComplex;

template <int W>
struct ReversedLanes;
template <>
struct ReversedLanes<4> {
    static constexpr internal::Lanes<4>::Int order{3, 2, 1, 0};
};
template <>
struct ReversedLanes<8> {
    static constexpr internal::Lanes<8>::Int order{7, 6, 5, 4, 3, 2, 1, 0};
};

// W complex values from source on, in reverse order: the partners N - k of W values k.
template <int W>
[[gnu::always_inline]] inline void loadReversed(const float* source, SplitComplex<W>& value)
{
    internal::loadSplit<W>(source, value);
    if constexpr (W > 1) {
        value.re = __builtin_shuffle(value.re, ReversedLanes<W>::order);
        value.im = __builtin_shuffle(value.im, ReversedLanes<W>::order);
    }
}

template <int W>
[[gnu::always_inline]] inline void storeReversed(float* target, const SplitComplex<W>& value)
{
    if constexpr (W > 1)
        internal::storeSplit<W>(
            target, {__builtin_shuffle(value.re, ReversedLanes<W>::order), __builtin_shuffle(value.im, ReversedLanes<W>::order)});
    else
        internal::storeSplit<W>(target, value);
}

// With Z the spectrum of z[s] = x[2s] + j x[2s+1] (N values) and E, O those of the even and the
// odd samples: E[k] = (Z[k] + conj(Z[N-k])) / 2, O[k] = -j (Z[k] - conj(Z[N-k])) / 2, and with
// w = e^(-2 pi j k / 2N) the real spectrum is X[k] = E[k] + w O[k], X[N-k] = conj(E[k] - w O[k]).
// a holds W values k, m their partners N - k, (c, s) the twiddles w.
struct Separate {
    template <int W>
    [[gnu::always_inline]] static inline void run(const SplitComplex<W>& a, const SplitComplex<W>& m, const FloatLanes<W>& c,
                                                  const FloatLanes<W>& s, SplitComplex<W>& value, SplitComplex<W>& partner)
    {
        const FloatLanes<W> half = FloatLanes<W>{} + 0.5f;
        const SplitComplex<W> e{(a.re + m.re) * half, (a.im - m.im) * half};
        const SplitComplex<W> o{(a.im + m.im) * half, (m.re - a.re) * half};
        const SplitComplex<W> wo{c * o.re - s * o.im, c * o.im + s * o.re};
        value = {e.re + wo.re, e.im + wo.im};
        partner = {e.re - wo.re, wo.im - e.im};
    }
};

// The inverse of Separate times 2, so that the complex backward transform of N values gives 2N x:
// E' = X[k] + conj(X[N-k]), O' = (X[k] - conj(X[N-k])) conj(w), Z[k] = E' + j O' and
// Z[N-k] = conj(E') + j conj(O').
struct Join {
    template <int W>
    [[gnu::always_inline]] static inline void run(const SplitComplex<W>& a, const SplitComplex<W>& m, const FloatLanes<W>& c,
                                                  const FloatLanes<W>& s, SplitComplex<W>& value, SplitComplex<W>& partner)
    {
        const SplitComplex<W> e{a.re + m.re, a.im - m.im};
        const SplitComplex<W> d{a.re - m.re, a.im + m.im};
        const SplitComplex<W> o{d.re * c + d.im * s, d.im * c - d.re * s};
        value = {e.re - o.im, e.im + o.re};
        partner = {e.re + o.im, o.re - e.im};
    }
};

// The pairs k ... N/2 of a spectrum of N values rewritten in place in groups of W, while a group
// and its partners meet in N/2 at most (k = N/2 is its own partner, and both of its writes give
// one value). Returns the first pair left.
template <typename Operation, int W>
[[gnu::always_inline]] inline std::size_t runGroups(Complex* values, std::size_t k, std::size_t n, const float* cosine,
                                                    const float* negSine)
{
    auto* x = reinterpret_cast<float*>(values);
    for (; 2 * (k + W - 1) <= n; k += W) {
        float* partners = x + 2 * (n - k - (W - 1));
        SplitComplex<W> a, m, value, partner;
        internal::loadSplit<W>(x + 2 * k, a);
        loadReversed<W>(partners, m);
        FloatLanes<W> c, s;
        internal::loadLanes<W>(cosine + k, c);
        internal::loadLanes<W>(negSine + k, s);
        Operation::template run<W>(a, m, c, s, value, partner);
        internal::storeSplit<W>(x + 2 * k, value);
        storeReversed<W>(partners, partner);
    }
    return k;
}

// All pairs from k = 1 on, in the widest groups first.
template <typename Operation>
void runPairsPlain(Complex* values, std::size_t n, const float* cosine, const float* negSine)
{
    const auto k = runGroups<Operation, 4>(values, 1, n, cosine, negSine);
    runGroups<Operation, 1>(values, k, n, cosine, negSine);
}

template <typename Operation>
__attribute__((target("avx"))) void runPairsAvx(Complex* values, std::size_t n, const float* cosine, const float* negSine)
{
    auto k = runGroups<Operation, 8>(values, 1, n, cosine, negSine);
    k = runGroups<Operation, 4>(values, k, n, cosine, negSine);
    runGroups<Operation, 1>(values, k, n, cosine, negSine);
}

template <typename Operation>
void runPairs(Complex* values, std::size_t n, const float* cosine, const float* negSine)
{
    static const auto form = getProcessorFlags().avx ? runPairsAvx<Operation> : runPairsPlain<Operation>;
    form(values, n, cosine, negSine);
}

} // namespace

RealFft::RealFft(std::size_t length) : length_(length)
{
    if (length == 0 || length % 2 != 0)
        throw std::invalid_argument("Real FFT length must be even and greater than 0");
    forward_ = planCache().get(PlanKind::ComplexForward, length / 2);
    backward_ = planCache().get(PlanKind::ComplexBackward, length / 2);
    cosine_ = planCache().realTwiddles(length);
    negSine_ = cosine_ + length / 4 + 1;
}

void RealFft::forward(const float* input, Complex* output) const
{
    assert(isAligned(input) && isAligned(output));
    const auto n = length_ / 2;
    // An out-of-place complex transform leaves its input untouched.
    fftwf_execute_dft(forward_, asFftw(const_cast<float*>(input)), asFftw(output));
    const auto z0 = output[0];
    runPairs<Separate>(output, n, cosine_, negSine_);
    output[0] = {z0.real() + z0.imag(), 0.0f};
    output[n] = {z0.real() - z0.imag(), 0.0f};
}

void RealFft::backward(Complex* input, float* output) const
{
    assert(isAligned(input) && isAligned(output));
    const auto n = length_ / 2;
    // As a real transform, the imaginary parts of X[0] and X[N] are not read.
    const float first = input[0].real(), last = input[n].real();
    runPairs<Join>(input, n, cosine_, negSine_);
    input[0] = {first + last, first - last};
    fftwf_execute_dft(backward_, asFftw(input), asFftw(output));
}

ComplexFft::ComplexFft(std::size_t length) : length_(length)
{
    if (length == 0)
        throw std::invalid_argument("Complex FFT length must be greater than 0");
    forward_ = planCache().get(PlanKind::ComplexForward, length);
    backward_ = planCache().get(PlanKind::ComplexBackward, length);
}

void ComplexFft::forward(const Complex* input, Complex* output) const
{
    assert(isAligned(input) && isAligned(output) && input != output);
    // An out-of-place complex transform leaves its input untouched.
    fftwf_execute_dft(forward_, asFftw(const_cast<Complex*>(input)), asFftw(output));
}

void ComplexFft::backward(const Complex* input, Complex* output) const
{
    assert(isAligned(input) && isAligned(output) && input != output);
    fftwf_execute_dft(backward_, asFftw(const_cast<Complex*>(input)), asFftw(output));
}

} // namespace voskar::vkcl::fft
