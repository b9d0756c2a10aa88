#pragma once

#include "dsp/ComplexBuffer.h"

#include <cstddef>

// accumulator[k] += a[k] * b[k] for k in [start, start + count), the inner loop of every convolver.
// The three forms give bit-identical results; multiplyAccumulate uses the best one for this processor,
// chosen once on first use (thread-safe). All are real-time safe.
namespace voskar::vkcl::convolution {

void multiplyAccumulate(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start);

void multiplyAccumulatePlain(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start);
// Two complex values per step.
void multiplyAccumulateSse(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start);
// Four complex values per step; only where getProcessorFlags().avx is set.
void multiplyAccumulateAvx(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start);

// accumulator[k] += a[i][k] * b[i][k] for every row i < rows, in the order of the rows, for k in
// [start, start + count): the products of many partitions, for rows that are separate buffers far
// apart in memory (each row's lines are prefetched while an earlier row is summed). Bit-identical
// to one multiplyAccumulate per row, in every form.
void multiplyAccumulateRows(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                            std::size_t count, std::size_t start);

void multiplyAccumulateRowsPlain(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                                 std::size_t count, std::size_t start);
void multiplyAccumulateRowsSse(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                               std::size_t count, std::size_t start);
// Only where getProcessorFlags().avx is set.
void multiplyAccumulateRowsAvx(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                               std::size_t count, std::size_t start);

// As multiplyAccumulateRows with two responses b0 and b1 over the same input rows a, into two
// accumulators: the two sides of a crossfade. Each line of a is read once for both. Bit-identical
// to one multiplyAccumulateRows per response, in every form.
void multiplyAccumulateRowPairs(const Complex* const* a, const Complex* const* b0, const Complex* const* b1, std::size_t rows,
                                Complex* accumulator0, Complex* accumulator1, std::size_t count, std::size_t start);

void multiplyAccumulateRowPairsPlain(const Complex* const* a, const Complex* const* b0, const Complex* const* b1,
                                     std::size_t rows, Complex* accumulator0, Complex* accumulator1, std::size_t count,
                                     std::size_t start);
void multiplyAccumulateRowPairsSse(const Complex* const* a, const Complex* const* b0, const Complex* const* b1,
                                   std::size_t rows, Complex* accumulator0, Complex* accumulator1, std::size_t count,
                                   std::size_t start);
// Only where getProcessorFlags().avx is set.
void multiplyAccumulateRowPairsAvx(const Complex* const* a, const Complex* const* b0, const Complex* const* b1,
                                   std::size_t rows, Complex* accumulator0, Complex* accumulator1, std::size_t count,
                                   std::size_t start);

// Rows laid one after another in one block: row i at first + i * stride. Read in order, a run is one
// long stream that the hardware prefetchers follow, where rows far apart are many short ones.
struct RowRun {
    const Complex* first = nullptr;
    std::size_t stride = 0;
};

// accumulator[k] += a(i)[k] * b(i)[k] for every row i < rows, in the order of the rows, for k < count:
// as multiplyAccumulateRows over the rows of the runs, bit for bit. With add false, the accumulator's
// old values are not read: the result is what a zero-filled accumulator gives, bit for bit (zeros
// for no rows), without the pass that fills it.
void multiplyAccumulateRuns(RowRun a, RowRun b, std::size_t rows, Complex* accumulator, std::size_t count, bool add);

void multiplyAccumulateRunsPlain(RowRun a, RowRun b, std::size_t rows, Complex* accumulator, std::size_t count, bool add);
void multiplyAccumulateRunsSse(RowRun a, RowRun b, std::size_t rows, Complex* accumulator, std::size_t count, bool add);
// Only where getProcessorFlags().avx is set.
void multiplyAccumulateRunsAvx(RowRun a, RowRun b, std::size_t rows, Complex* accumulator, std::size_t count, bool add);

} // namespace voskar::vkcl::convolution
