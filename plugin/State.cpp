/*
 * Routes parameter changes from JUCE's tree to listeners grouped by parameter id. State registers
 * itself with the tree for each table row, finds the row's entry by the hash of the id when a
 * change arrives, and calls that entry's listeners. A Parameter is one such listener and passes
 * the value on to its own listeners without the id. No value is kept here: getValue() reads the
 * tree's. The state must outlive every Parameter made on it, since the Parameter's destructor
 * still calls it.
 */
#include "plugin/State.h"

#include <stdexcept>
#include <utility>

namespace voskar::halvix {

State::State(juce::AudioProcessorValueTreeState& tree, const core::IParameterSpecSet& specs) : tree(tree)
{
    specs.forEach([this](const core::ParameterSpec& spec) {
        auto entry = std::make_unique<Entry>();
        entry->id = std::string(spec.id);
        entry->idHash = spec.idHash;
        entries.push_back(std::move(entry));
    });
    // Registration waits until the entries are complete: a change may arrive on another thread at
    // once, and dispatch must not walk the vector while push_back can still move its storage.
    for (const auto& entry : entries)
        this->tree.addParameterListener(entry->id, this);
}

State::~State()
{
    for (const auto& entry : entries)
        tree.removeParameterListener(entry->id, this);
}

void State::addListener(const std::string& parameterId, Listener* listener)
{
    entryFor(parameterId).listeners.add(listener);
}

void State::removeListener(const std::string& parameterId, Listener* listener)
{
    entryFor(parameterId).listeners.remove(listener);
}

float State::getValue(const std::string& parameterId) const
{
    const auto* value = tree.getRawParameterValue(parameterId);
    if (value == nullptr)
        throw std::out_of_range("no such host parameter");
    return value->load();
}

void State::parameterChanged(const juce::String& parameterId, float newValue)
{
    // The id's UTF-8 bytes are hashed in place: no text is built on what may be the audio thread.
    const auto idHash = core::fnv1a64({parameterId.toRawUTF8(), parameterId.getNumBytesAsUTF8()});
    // An id without an entry is ignored. Listeners get the entry's own string, so none has to be
    // built from the JUCE text.
    if (auto* entry = findEntry(idHash))
        entry->listeners.call([&](Listener& listener) { listener.onParameterChange(entry->id, newValue); });
}

State::Entry* State::findEntry(std::uint64_t idHash)
{
    for (const auto& entry : entries)
        if (entry->idHash == idHash)
            return entry.get();
    return nullptr;
}

State::Entry& State::entryFor(const std::string& parameterId)
{
    // Equal hashes do not prove equal ids, so the text is compared too before a listener is added
    // or removed.
    if (auto* entry = findEntry(core::fnv1a64(parameterId)); entry != nullptr && entry->id == parameterId)
        return *entry;
    throw std::out_of_range("no such parameter: " + parameterId);
}

namespace core {

Parameter::Parameter(IState& state, std::string parameterId) : state(state), parameterId(std::move(parameterId))
{
    // Uses the member, as the parameter of the same name has been moved from. With State, an
    // unknown id throws here and no Parameter comes to exist.
    state.addListener(this->parameterId, this);
}

Parameter::~Parameter()
{
    state.removeListener(parameterId, this);
}

void Parameter::addListener(IParameter::Listener* listener)
{
    listeners.add(listener);
}

void Parameter::removeListener(IParameter::Listener* listener)
{
    listeners.remove(listener);
}

float Parameter::getValue() const
{
    return state.getValue(parameterId);
}

void Parameter::onParameterChange(const std::string&, float newValue)
{
    listeners.call([newValue](IParameter::Listener& listener) { listener.onValueChange(newValue); });
}

} // namespace core

} // namespace voskar::halvix
