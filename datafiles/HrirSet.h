#pragma once

#include "datafiles/IHrirDat.h"

#include <cstddef>
#include <vector>

namespace voskar::voskserial {

// Responses and values stored row by row: elevation from -90 upward, azimuth from -180 upward,
// 360 / step + 1 columns per row. The step must be positive and divide 360 (std::invalid_argument
// otherwise), and there must be one value per response.
class HrirSet final : public IHrirSet {
public:
    HrirSet(std::int32_t id, std::string name, std::size_t stepDegrees,
            std::vector<std::unique_ptr<vktl::AudioBuffer<float>>> responses, std::vector<std::int32_t> values);

    std::int32_t getId() const override;
    const std::string& getName() const override;
    const vktl::AudioBuffer<float>& getImpulseResponse(std::int32_t azimuth, std::int32_t elevation) const override;
    std::int32_t getValue(std::int32_t azimuth, std::int32_t elevation) const override;

private:
    std::size_t cellOf(std::int32_t azimuth, std::int32_t elevation) const;

    std::int32_t id_;
    std::string name_;
    std::size_t stepDegrees_;
    std::size_t columns_;
    std::vector<std::unique_ptr<vktl::AudioBuffer<float>>> responses_;
    std::vector<std::int32_t> values_;
};

} // namespace voskar::voskserial
