/*
 * Moves signals between time and frequency with FFTW and builds convolution and level measurements
 * on that pair of transforms. toSpectrum() and toSignal() take their plans from one shared cache,
 * which is locked only while a plan is looked up or made; each call then executes on arrays of its
 * own. Those arrays must come from allocate(), because a cached plan may only run on memory
 * aligned like the memory it was planned with. responseAt() sums in the time domain instead, so
 * its frequencies need not fall on a bin.
 */
#include "tools/dataset/SignalTools.h"

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>

namespace voskar::dataset {

namespace {

// Memory from fftw_malloc has to go back through fftw_free; the delete[] that unique_ptr would use
// by default does not match it.
struct FftwFree {
    void operator()(void* memory) const { fftw_free(memory); }
};
template <typename T>
using FftwArray = std::unique_ptr<T[], FftwFree>;

// The memory is aligned for FFTW's SIMD code but not initialised, so callers fill it before
// reading.
template <typename T>
FftwArray<T> allocate(std::size_t count)
{
    auto* memory = static_cast<T*>(fftw_malloc(sizeof(T) * count));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return FftwArray<T>(memory);
}

// One pair of plans per length, made once under a lock (FFTW's planner is not thread-safe) and
// executed on fresh arrays of the same alignment.
class PlanCache final {
public:
    struct Plans {
        fftw_plan forward;
        fftw_plan backward;
    };

    ~PlanCache()
    {
        for (auto& [length, plans] : plans_) {
            fftw_destroy_plan(plans.forward);
            fftw_destroy_plan(plans.backward);
        }
    }

    // Plans are returned by value and entries are never removed, so the handles stay valid after
    // the lock is released and transforms can run in parallel.
    Plans get(std::size_t length)
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = plans_.find(length); found != plans_.end()) {
            return found->second;
        }
        // These arrays serve planning only and are freed on return. FFTW_ESTIMATE does not touch
        // their contents.
        auto real = allocate<double>(length);
        auto complex = allocate<fftw_complex>(length / 2 + 1);
        const auto n = static_cast<int>(length);
        // FFTW_DESTROY_INPUT lets the backward transform overwrite its input, which is why
        // toSignal() hands it a private copy.
        const Plans plans{fftw_plan_dft_r2c_1d(n, real.get(), complex.get(), FFTW_ESTIMATE),
                          fftw_plan_dft_c2r_1d(n, complex.get(), real.get(), FFTW_ESTIMATE | FFTW_DESTROY_INPUT)};
        if (plans.forward == nullptr || plans.backward == nullptr) {
            // The plan that did succeed is not kept, so it is destroyed here.
            for (const auto plan : {plans.forward, plans.backward}) {
                if (plan != nullptr) {
                    fftw_destroy_plan(plan);
                }
            }
            throw std::runtime_error("FFTW cannot plan a transform of " + std::to_string(length));
        }
        return plans_.emplace(length, plans).first->second;
    }

private:
    std::mutex mutex_;
    std::map<std::size_t, Plans> plans_;
};

PlanCache& planCache()
{
    // A function-local static is constructed once even if several threads arrive here first
    // together.
    static PlanCache cache;
    return cache;
}

} // namespace

// At least 2, so 0 and 1 both give 2; 5 gives 8, and 8192 stays 8192.
std::size_t fftLengthFor(std::size_t n)
{
    return std::max<std::size_t>(2, std::bit_ceil(n));
}

Spectrum toSpectrum(std::span<const float> signal, std::size_t fftLength)
{
    const auto plans = planCache().get(fftLength);
    auto input = allocate<double>(fftLength);
    std::fill_n(input.get(), fftLength, 0.0);
    std::copy_n(signal.begin(), std::min(signal.size(), fftLength), input.get());
    auto output = allocate<fftw_complex>(fftLength / 2 + 1);
    fftw_execute_dft_r2c(plans.forward, input.get(), output.get());
    Spectrum spectrum(fftLength / 2 + 1);
    std::transform(output.get(), output.get() + spectrum.size(), spectrum.begin(),
                   [](const fftw_complex& value) { return std::complex<double>(value[0], value[1]); });
    return spectrum;
}

std::vector<float> toSignal(std::span<const std::complex<double>> spectrum, std::size_t fftLength, std::size_t length)
{
    const auto plans = planCache().get(fftLength);
    const std::size_t bins = fftLength / 2 + 1;
    auto input = allocate<fftw_complex>(bins);
    // Bins missing from a short spectrum count as zero, and surplus ones are ignored.
    for (std::size_t k = 0; k < bins; ++k) {
        const auto value = k < spectrum.size() ? spectrum[k] : std::complex<double>();
        input[k][0] = value.real();
        input[k][1] = value.imag();
    }
    auto output = allocate<double>(fftLength);
    fftw_execute_dft_c2r(plans.backward, input.get(), output.get());
    // FFTW does not normalise: a unit impulse sent through both transforms at length 8 would come
    // back as 8.
    const double scale = 1.0 / static_cast<double>(fftLength);
    // The result never exceeds one transform, so a larger length yields fewer samples than asked
    // for.
    std::vector<float> signal(std::min(length, fftLength));
    std::transform(output.get(), output.get() + signal.size(), signal.begin(),
                   [scale](double x) { return static_cast<float>(x * scale); });
    return signal;
}

double bandPower(std::span<const float> response, int sampleRate, double lowHz, double highHz)
{
    // Zero-padded to at least 8192 bins, so even a short response's band holds hundreds of them.
    const std::size_t fftLength = fftLengthFor(std::max<std::size_t>(response.size(), 8192));
    const auto spectrum = toSpectrum(response, fftLength);
    const double binHz = static_cast<double>(sampleRate) / static_cast<double>(fftLength);
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t k = 0; k < spectrum.size(); ++k) {
        const double f = static_cast<double>(k) * binHz;
        // Both edges are included. At 48000 Hz and 8192 points the bins are about 5.86 Hz apart,
        // so 20 to 20000 Hz takes bins 4 to 3413.
        if (f >= lowHz && f <= highHz) {
            sum += std::norm(spectrum[k]);
            ++count;
        }
    }
    // A range that holds no bin gives 0 instead of dividing by zero.
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

std::vector<std::complex<double>> responseAt(std::span<const float> response, int sampleRate, std::span<const double> hz)
{
    // One phasor per frequency turns by one sample's angle per step, a few frequencies per pass
    // over the response so that their recurrences overlap; written out in real arithmetic, since
    // std::complex's multiplication checks for infinities at every step. In double precision the
    // phasors stay on the unit circle far beyond any response's length.
    constexpr std::size_t perPass = 4;
    std::vector<std::complex<double>> result(hz.size());
    for (std::size_t first = 0; first < hz.size(); first += perPass) {
        const std::size_t count = std::min(perPass, hz.size() - first);
        std::array<double, perPass> stepRe{}, stepIm{}, re{}, im{}, sumRe{}, sumIm{};
        for (std::size_t i = 0; i < count; ++i) {
            // The negative sign is the forward transform's convention, matching toSpectrum().
            // 12000 Hz at 48000 Hz turns by a quarter circle per sample: 1, -j, -1, j.
            const double angle = -2.0 * std::numbers::pi * hz[first + i] / sampleRate;
            stepRe[i] = std::cos(angle);
            stepIm[i] = std::sin(angle);
            re[i] = 1.0;
        }
        for (const float x : response) {
            // Runs over all four slots even in a last pass with fewer frequencies, which keeps the
            // loop count fixed; the unused slots hold zero phasors and are not copied out.
            for (std::size_t i = 0; i < perPass; ++i) {
                sumRe[i] += x * re[i];
                sumIm[i] += x * im[i];
                // Held in a temporary because the line for im still needs the old re.
                const double nextRe = re[i] * stepRe[i] - im[i] * stepIm[i];
                im[i] = re[i] * stepIm[i] + im[i] * stepRe[i];
                re[i] = nextRe;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            result[first + i] = {sumRe[i], sumIm[i]};
        }
    }
    return result;
}

std::vector<float> convolve(std::span<const float> a, std::span<const float> b)
{
    // Must come before the length is computed: with two empty inputs the unsigned subtraction
    // would wrap around.
    if (a.empty() || b.empty()) {
        return {};
    }
    const std::size_t length = a.size() + b.size() - 1;
    // Multiplying spectra convolves circularly, so the transform has to hold the whole result or
    // its tail would fold onto the start. Inputs of 1000 and 200 samples give 1199, transformed at
    // 2048.
    const std::size_t fftLength = fftLengthFor(length);
    auto product = toSpectrum(a, fftLength);
    const auto other = toSpectrum(b, fftLength);
    std::transform(product.begin(), product.end(), other.begin(), product.begin(), std::multiplies<>());
    return toSignal(product, fftLength, length);
}

std::vector<double> thirdOctaveCentresHz(double lowHz, double highHz)
{
    std::vector<double> centres;
    // Covers centres from 1 Hz (band -30) to about 25119 Hz (band 14); limits beyond that add no
    // bands.
    for (int band = -30; band <= 14; ++band) {
        const double centre = 1000.0 * std::pow(10.0, band / 10.0);
        // The one percent tolerance lets rounded limits match exact centres: a lowHz of 20 still
        // includes the band at 19.95 Hz.
        if (centre >= lowHz * 0.99 && centre <= highHz * 1.01) {
            centres.push_back(centre);
        }
    }
    return centres;
}

std::vector<double> thirdOctavePowers(std::span<const float> response, int sampleRate, const std::vector<double>& centresHz)
{
    const std::size_t fftLength = fftLengthFor(std::max<std::size_t>(response.size(), 65536));
    const auto spectrum = toSpectrum(response, fftLength);
    const double binHz = static_cast<double>(sampleRate) / static_cast<double>(fftLength);
    std::vector<double> powers;
    for (const double centre : centresHz) {
        // Rounding both edges up makes a half-open range: a bin exactly on the lower edge counts,
        // one on the upper edge does not. At 48000 Hz and 65536 points the band at 19.95 Hz takes
        // bins 25 to 30.
        const auto first = static_cast<std::size_t>(std::ceil(centre * std::pow(2.0, -1.0 / 6.0) / binHz));
        const auto last =
            std::min(spectrum.size(), static_cast<std::size_t>(std::ceil(centre * std::pow(2.0, 1.0 / 6.0) / binHz)));
        double sum = 0.0;
        for (std::size_t k = first; k < last; ++k) {
            sum += std::norm(spectrum[k]);
        }
        // A band wholly above half the sample rate ends up with last at or below first and reports
        // 0, so powers keeps one entry per centre.
        powers.push_back(last > first ? sum / static_cast<double>(last - first) : 0.0);
    }
    return powers;
}

void fadeOutTail(std::span<float> samples, std::size_t fadeSamples)
{
    // Without this limit the index below would run past the front of a short signal.
    fadeSamples = std::min(fadeSamples, samples.size());
    for (std::size_t i = 0; i < fadeSamples; ++i) {
        // Runs from just below 1 at the fade's start to just above 0 at the last sample.
        const double x = static_cast<double>(i + 1) / static_cast<double>(fadeSamples + 1);
        // Works backwards from the last sample. With fadeSamples = 3, the gains from the end are
        // about 0.15, 0.5 and 0.85.
        samples[samples.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    }
}

} // namespace voskar::dataset
