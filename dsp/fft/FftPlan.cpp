#include "dsp/fft/FftPlan.h"

#include <fftw3.h>

#include <cassert>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace voskar::vkcl::fft {

namespace {

enum class PlanKind { RealForward, RealBackward, ComplexForward, ComplexBackward };

struct FftwFree {
    void operator()(void* memory) const noexcept { fftwf_free(memory); }
};

fftwf_plan makePlan(PlanKind kind, int n)
{
    // Plans are made on FFTW's own (fully aligned) scratch arrays and later executed on ours, which
    // are aligned at least as strictly, so the new-array execute calls may use the SIMD codelets.
    const auto complexCount = static_cast<std::size_t>(n) + 2;
    std::unique_ptr<void, FftwFree> a(fftwf_malloc(complexCount * sizeof(fftwf_complex)));
    std::unique_ptr<void, FftwFree> b(fftwf_malloc(complexCount * sizeof(fftwf_complex)));
    if (!a || !b)
        throw std::bad_alloc();
    auto* real = static_cast<float*>(a.get());
    auto* spectrum = static_cast<fftwf_complex*>(b.get());
    auto* complexInput = static_cast<fftwf_complex*>(a.get());
    // The buffered algorithms allocate their buffers in every execute call (in-place complex plans
    // of 128 values and more chose them), which the audio thread must not do.
    constexpr unsigned flags = FFTW_MEASURE | FFTW_NO_BUFFERING;
    switch (kind) {
    case PlanKind::RealForward:
        return fftwf_plan_dft_r2c_1d(n, real, spectrum, flags);
    case PlanKind::RealBackward:
        return fftwf_plan_dft_c2r_1d(n, spectrum, real, flags | FFTW_DESTROY_INPUT);
    case PlanKind::ComplexForward:
        return fftwf_plan_dft_1d(n, complexInput, spectrum, FFTW_FORWARD, flags);
    case PlanKind::ComplexBackward:
        return fftwf_plan_dft_1d(n, complexInput, spectrum, FFTW_BACKWARD, flags);
    }
    return nullptr;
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

private:
    std::mutex mutex_;
    std::map<std::pair<PlanKind, std::size_t>, fftwf_plan> plans_;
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

} // namespace

RealFft::RealFft(std::size_t length) : length_(length)
{
    if (length == 0 || length % 2 != 0)
        throw std::invalid_argument("Real FFT length must be even and greater than 0");
    forward_ = planCache().get(PlanKind::RealForward, length);
    backward_ = planCache().get(PlanKind::RealBackward, length);
}

void RealFft::forward(const float* input, Complex* output) const
{
    assert(isAligned(input) && isAligned(output));
    // An out-of-place real forward transform leaves its input untouched.
    fftwf_execute_dft_r2c(forward_, const_cast<float*>(input), asFftw(output));
}

void RealFft::backward(Complex* input, float* output) const
{
    assert(isAligned(input) && isAligned(output));
    fftwf_execute_dft_c2r(backward_, asFftw(input), output);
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
