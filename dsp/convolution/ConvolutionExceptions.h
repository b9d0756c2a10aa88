#pragma once

#include <stdexcept>

// Failures of the coupled convolution factory, with their fixed texts.
namespace voskar::vkcl {

class BufferSizeMismatch final : public std::runtime_error {
public:
    BufferSizeMismatch() : std::runtime_error("Buffer size mismatch") {}
};

class MaxPartitionsMismatch final : public std::runtime_error {
public:
    MaxPartitionsMismatch() : std::runtime_error("Max partitions mismatch") {}
};

} // namespace voskar::vkcl
