#include "dsp/convolution/MultiplyAccumulate.h"

#include "dsp/ProcessorFlags.h"
#include "dsp/VectorLanes.h"

namespace voskar::vkcl::convolution {

namespace {

using MultiplyAccumulateFunction = void (*)(const Complex*, const Complex*, Complex*, std::size_t, std::size_t);

[[gnu::always_inline]] inline void plainLoop(const float* a, const float* b, float* accumulator, std::size_t begin,
                                             std::size_t end)
{
    for (auto k = begin; k < end; ++k) {
        const float ar = a[2 * k], ai = a[2 * k + 1], br = b[2 * k], bi = b[2 * k + 1];
        accumulator[2 * k] += ar * br - ai * bi;
        accumulator[2 * k + 1] += ar * bi + ai * br;
    }
}

// W floats hold W/2 interleaved complex values. The real part is formed as ar*br + (-1)*(ai*bi),
// which equals ar*br - ai*bi exactly, so the vector forms match the plain loop bit for bit.
template <int W>
[[gnu::always_inline]] inline void vectorLoop(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count,
                                              std::size_t start)
{
    using L = internal::Lanes<W>;
    constexpr std::size_t step = W / 2;
    const auto* af = reinterpret_cast<const float*>(a);
    const auto* bf = reinterpret_cast<const float*>(b);
    auto* cf = reinterpret_cast<float*>(accumulator);
    const auto end = start + count;
    auto k = start;
    for (; k + step <= end; k += step) {
        internal::FloatLanes<W> av, bv, cv;
        internal::loadLanes<W>(af + 2 * k, av);
        internal::loadLanes<W>(bf + 2 * k, bv);
        internal::loadLanes<W>(cf + 2 * k, cv);
        const auto realTerms = av * __builtin_shuffle(bv, L::duplicateEven);
        const auto crossTerms = __builtin_shuffle(av, L::swapPairs) * __builtin_shuffle(bv, L::duplicateOdd);
        cv += realTerms + crossTerms * L::negateEven;
        internal::storeLanes<W>(cf + 2 * k, cv);
    }
    plainLoop(af, bf, cf, k, end);
}

MultiplyAccumulateFunction chooseVariant()
{
    const auto& flags = getProcessorFlags();
    if (flags.avx)
        return multiplyAccumulateAvx;
    if (flags.sse)
        return multiplyAccumulateSse;
    return multiplyAccumulatePlain;
}

} // namespace

void multiplyAccumulatePlain(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start)
{
    plainLoop(reinterpret_cast<const float*>(a), reinterpret_cast<const float*>(b), reinterpret_cast<float*>(accumulator), start,
              start + count);
}

void multiplyAccumulateSse(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start)
{
    vectorLoop<4>(a, b, accumulator, count, start);
}

__attribute__((target("avx"))) void multiplyAccumulateAvx(const Complex* a, const Complex* b, Complex* accumulator,
                                                          std::size_t count, std::size_t start)
{
    vectorLoop<8>(a, b, accumulator, count, start);
}

void multiplyAccumulate(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start)
{
    static const MultiplyAccumulateFunction variant = chooseVariant();
    variant(a, b, accumulator, count, start);
}

} // namespace voskar::vkcl::convolution
