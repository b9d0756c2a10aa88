#include "dsp/ProcessorFlags.h"

#include <cpuid.h>
#include <cstdint>
#include <immintrin.h>

namespace voskar::vkcl {

namespace {

// CPUID leaf 1, ECX. The SSE flag reads bit 26, which the processor manuals call XSAVE: it only
// chooses between two forms of the same arithmetic, and the 4-lane form needs nothing beyond the
// x86-64 baseline, so either choice runs on every x86-64 processor.
constexpr unsigned sseBit = 1u << 26;
constexpr unsigned osxsaveBit = 1u << 27;
constexpr unsigned avxBit = 1u << 28;
// XCR0 state components the OS saves on a context switch.
constexpr std::uint64_t xmmState = 1u << 1;
constexpr std::uint64_t ymmState = 1u << 2;

// XGETBV may only run when CPUID reports OSXSAVE.
__attribute__((target("xsave"))) std::uint64_t readXcr0()
{
    return _xgetbv(0);
}

ProcessorFlags detect()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & osxsaveBit) == 0)
        return {};
    const auto xcr0 = readXcr0();
    // YMM registers are only usable when the OS saves both their halves: XMM and YMM state.
    const bool avx = (ecx & avxBit) != 0 && (xcr0 & (xmmState | ymmState)) == (xmmState | ymmState);
    const bool sse = (ecx & sseBit) != 0 && (xcr0 & xmmState) != 0;
    return {avx, sse};
}

} // namespace

const ProcessorFlags& getProcessorFlags()
{
    static const ProcessorFlags flags = detect();
    return flags;
}

std::size_t getSpectrumAlignment()
{
    return getProcessorFlags().avx ? 64 : 32;
}

} // namespace voskar::vkcl
