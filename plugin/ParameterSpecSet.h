#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineInterfaces.h"
#include "plugin/ParameterSpec.h"

namespace voskar::halvix {

// The 22 rows of the plug-in's parameter table, built once from the setup choice names and the
// headphone-model names and never changed afterwards.
class ParameterSpecSet final : public core::IParameterSpecSet {
public:
    ParameterSpecSet(std::vector<std::string> setupChoiceNames, std::vector<std::string> headphoneModelNames);

    const core::ParameterSpec& getSpec(std::uint64_t idHash) const override;
    void forEach(const std::function<void(const core::ParameterSpec&)>& function) const override;

private:
    std::vector<std::unique_ptr<core::ParameterSpec>> specs;
};

namespace core {

// The setup names in document order with every '_' replaced by '.' ("7_1_4" becomes "7.1.4").
std::vector<std::string> makeSetupChoiceNames(const std::vector<engine::LoudspeakerSetup>& setups);

} // namespace core

} // namespace voskar::halvix
