/*
 * Feeds small hand-computed spectra, one row per channel and one column per bin, to the per-bin
 * RMS stage and to the clarity core that rescales spectra in place. The expected weights follow
 * from the RMS of the first two rows, whatever the number of rows. Sizes that disagree are covered
 * too: work stops at the shortest length, while a single row is refused with an exception.
 */
#include "dsp/ClarityCore.h"
#include "dsp/Factory.h"
#include "dsp/StereoRmsSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace vkcl = voskar::vkcl;

namespace {

// Writes from bin 0 and leaves later bins untouched; the row must have at least as many bins as
// there are values.
void fill(vkcl::ComplexBufferArray& spectra, std::size_t row, const std::vector<vkcl::Complex>& values)
{
    for (std::size_t k = 0; k < values.size(); ++k) {
        spectra[row][k] = values[k];
    }
}

} // namespace

TEST(StereoRmsSpectrum, IsTheRmsOfBothRowsPerBin)
{
    vkcl::ComplexBufferArray spectra(2, 3);
    fill(spectra, 0, {{3, 4}, {1, 0}, {0, 0}});
    fill(spectra, 1, {{0, 0}, {0, -1}, {0, 0}});
    // The -1 marker can't come out of an RMS, so an untouched bin is recognisable. There is one
    // more element than there are bins.
    std::vector<float> out(4, -1.0f);
    vkcl::StereoRmsSpectrum(3).process(spectra, out);
    // (|3+4i|² + 0) / 2 = 25 / 2 = 12.5.
    EXPECT_FLOAT_EQ(out[0], std::sqrt(12.5f));
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_EQ(out[3], -1.0f) << "bins beyond the spectra are left alone";
}

TEST(StereoRmsSpectrum, StaysWithinTheBinsEveryPartHas)
{
    vkcl::ComplexBufferArray longSpectra(2, 8);
    fill(longSpectra, 0, std::vector<vkcl::Complex>(8, {2, 0}));
    // Two elements against four configured and eight supplied bins: the output is the limit here.
    // Row 1 stays silent, so each RMS is sqrt(4 / 2).
    std::vector<float> shortOut(2, 0.0f);
    vkcl::StereoRmsSpectrum(4).process(longSpectra, shortOut);
    EXPECT_FLOAT_EQ(shortOut[1], std::sqrt(2.0f));

    std::vector<float> out(8, -1.0f);
    vkcl::StereoRmsSpectrum(4).process(longSpectra, out);
    EXPECT_FLOAT_EQ(out[3], std::sqrt(2.0f));
    EXPECT_EQ(out[4], -1.0f);

    vkcl::ComplexBufferArray oneRow(1, 4);
    EXPECT_THROW(vkcl::StereoRmsSpectrum(4).process(oneRow, out), std::invalid_argument);
}

TEST(ClarityCore, ExponentZeroLeavesTheSpectraAlone)
{
    const vkcl::Factory factory;
    vkcl::ComplexBufferArray spectra(2, 3);
    const std::vector<vkcl::Complex> row0 = {{3, 4}, {0.01f, 0}, {0, 0}};
    const std::vector<vkcl::Complex> row1 = {{-1, 2}, {0, 7}, {0, 0}};
    fill(spectra, 0, row0);
    fill(spectra, 1, row1);
    // No exponent is set, so this relies on a new core starting at zero. The comparison is exact,
    // which the silent last bin must pass as well.
    factory.createClarityCore(3)->process(spectra);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(spectra[0][k], row0[k]);
        EXPECT_EQ(spectra[1][k], row1[k]);
    }
}

TEST(ClarityCore, ExponentOneDividesByTheBinRmsUpToTwentyFiveDecibels)
{
    const vkcl::Factory factory;
    // About 17.78 as a linear factor.
    const float maximumGain = std::pow(10.0f, 25.0f / 20.0f);
    vkcl::ComplexBufferArray spectra(3, 4);
    fill(spectra, 0, {{2, 0}, {0, 0.01f}, {0, 0}, {5, 0}});
    fill(spectra, 1, {{0, 2}, {0, 0.01f}, {0, 0}, {5, 0}});
    fill(spectra, 2, {{1, 1}, {1, 0}, {1, -1}, {1, 0}});
    auto core = factory.createClarityCore(4);
    core->setExponent(1.0f);
    core->process(spectra);

    EXPECT_NEAR(std::abs(spectra[0][0]), 1.0f, 1e-6);
    EXPECT_NEAR(std::abs(spectra[1][0]), 1.0f, 1e-6);
    EXPECT_NEAR(std::abs(spectra[2][0]), std::sqrt(2.0f) / 2.0f, 1e-6) << "every row takes the weights of the first two";
    // The RMS is 0.01, so plain division would ask for a gain of 100; the limit gives about 0.178
    // instead of 1.
    EXPECT_NEAR(spectra[0][1].imag(), 0.01f * maximumGain, 1e-6) << "a quiet bin is limited to +25 dB";
    EXPECT_EQ(spectra[2][2], vkcl::Complex(maximumGain, -maximumGain)) << "a silent bin gets the maximum gain";
    EXPECT_FLOAT_EQ(spectra[2][3].real(), 0.2f);
}

TEST(ClarityCore, WeighsOnlyTheBinsItWasBuiltFor)
{
    const vkcl::Factory factory;
    vkcl::ComplexBufferArray longSpectra(2, 6);
    fill(longSpectra, 0, std::vector<vkcl::Complex>(6, {4, 0}));
    fill(longSpectra, 1, std::vector<vkcl::Complex>(6, {4, 0}));
    auto core = factory.createClarityCore(3);
    core->setExponent(1.0f);
    core->process(longSpectra);
    EXPECT_FLOAT_EQ(longSpectra[0][2].real(), 1.0f);
    EXPECT_EQ(longSpectra[0][3].real(), 4.0f);
    EXPECT_EQ(longSpectra[1][5].real(), 4.0f);

    vkcl::ComplexBufferArray shortSpectra(2, 2);
    fill(shortSpectra, 0, {{4, 0}, {4, 0}});
    auto wide = factory.createClarityCore(16);
    wide->setExponent(1.0f);
    wide->process(shortSpectra);
    // Row 1 is silent, so the RMS is sqrt(16 / 2) and 4 / sqrt(8) = sqrt(2).
    EXPECT_FLOAT_EQ(shortSpectra[0][1].real(), std::sqrt(2.0f));

    vkcl::ComplexBufferArray oneRow(1, 3);
    EXPECT_THROW(core->process(oneRow), std::invalid_argument);
}
