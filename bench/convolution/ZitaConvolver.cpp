#include "bench/convolution/BlockConvolver.h"

#include <zita-convolver.h>

#include <algorithm>
#include <sched.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

class ZitaConvolver final : public IBlockConvolver {
public:
    ZitaConvolver(std::size_t blockSize, std::span<const float> response) : blockSize_(blockSize)
    {
        const auto b = static_cast<unsigned>(blockSize);
        // Measured FFTW plans, as ours are; its default is FFTW_ESTIMATE.
        convproc_.set_options(Convproc::OPT_FFTW_MEASURE);
        if (convproc_.configure(1, 1, static_cast<unsigned>(response.size()), b, b, Convproc::MAXPART, 0.0f) != 0)
            throw std::runtime_error("zita-convolver: configure failed");
        std::vector<float> copy(response.begin(), response.end());
        if (convproc_.impdata_create(0, 0, 1, copy.data(), 0, static_cast<int>(copy.size())) != 0)
            throw std::runtime_error("zita-convolver: impdata_create failed");
        if (convproc_.start_process(0, SCHED_OTHER) != 0)
            throw std::runtime_error("zita-convolver: start_process failed");
    }

    ~ZitaConvolver() override
    {
        convproc_.stop_process();
        while (!convproc_.check_stop())
            usleep(1000);
        convproc_.cleanup();
    }

    void process(const float* input, float* output) override
    {
        std::copy_n(input, blockSize_, convproc_.inpdata(0));
        // Synchronous: each call waits for the later partitions due by then. Run faster than real
        // time, the asynchronous mode would drop their results instead.
        convproc_.process(true);
        std::copy_n(convproc_.outdata(0), blockSize_, output);
    }

private:
    std::size_t blockSize_;
    Convproc convproc_;
};

} // namespace

std::unique_ptr<IBlockConvolver> makeZitaConvolver(std::size_t blockSize, std::span<const float> response)
{
    if (blockSize < Convproc::MINPART)
        return nullptr;
    return std::make_unique<ZitaConvolver>(blockSize, response);
}

} // namespace bench
