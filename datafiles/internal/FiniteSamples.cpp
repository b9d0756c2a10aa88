/*
 * Walks a FlatBuffers root down to its sample lists and reports whether all the samples found are
 * finite. Overloads for the table types pass their child lists to one list template, which calls
 * the overload for the element type, until the Channel overload tests the floats. The walk follows
 * offsets in the raw buffer, so the buffer must have been verified first.
 */
#include "datafiles/internal/FiniteSamples.h"

#include <algorithm>
#include <cmath>

namespace voskar::voskserial::internal {
namespace {

// Absent tables and lists hold no samples. The overloads walk the schema from the responses up;
// they are declared first so that the list template sees every table type.
bool finite(const schema::Channel* channel);
bool finite(const schema::RateChannels* response);
bool finite(const schema::HpcVariant* variant);
bool finite(const schema::HpcEntry* entry);
bool finite(const schema::HrirDirection* direction);
bool finite(const schema::HrirSetEntry* set);
bool finite(const schema::MtEntry* entry);
bool finite(const schema::OrientationResponses* orientation);
bool finite(const schema::PbrirEntry* entry);
bool finite(const schema::RirEntry* entry);
bool finite(const schema::VndEntry* entry);

// The call inside must find its overload where this template is defined, because
// argument-dependent lookup searches the schema namespace and not this one. A new table type
// therefore needs its declaration above. An empty list counts as finite.
template <typename Table>
bool finite(const flatbuffers::Vector<flatbuffers::Offset<Table>>* tables)
{
    return tables == nullptr ||
           std::all_of(tables->begin(), tables->end(), [](const Table* table) { return finite(table); });
}

// The walk ends here. Samples 0.5, NaN, 0.1 give false at the second one, and the third is not
// tested.
bool finite(const schema::Channel* channel)
{
    const auto* samples = channel == nullptr ? nullptr : channel->samples();
    return samples == nullptr || std::all_of(samples->begin(), samples->end(), [](float sample) { return std::isfinite(sample); });
}

bool finite(const schema::RateChannels* response)
{
    return response == nullptr || finite(response->channels());
}

bool finite(const schema::HpcVariant* variant)
{
    return variant == nullptr || finite(variant->rates());
}

bool finite(const schema::HpcEntry* entry)
{
    return entry == nullptr || finite(entry->variants());
}

bool finite(const schema::HrirDirection* direction)
{
    return direction == nullptr || finite(direction->rates());
}

bool finite(const schema::HrirSetEntry* set)
{
    return set == nullptr || finite(set->directions());
}

bool finite(const schema::MtEntry* entry)
{
    return entry == nullptr || finite(entry->rates());
}

bool finite(const schema::OrientationResponses* orientation)
{
    return orientation == nullptr || finite(orientation->rates());
}

// Both response lists must pass; the late one is skipped once the direct one fails.
bool finite(const schema::PbrirEntry* entry)
{
    return entry == nullptr || (finite(entry->direct()) && finite(entry->late()));
}

bool finite(const schema::RirEntry* entry)
{
    return entry == nullptr || finite(entry->rates());
}

bool finite(const schema::VndEntry* entry)
{
    return entry == nullptr || finite(entry->rates());
}

} // namespace

// Accepts any root of this type without looking inside, so that template code can call the same
// function for it as for the others.
bool samplesAreFinite(const schema::AvailableMrirBundleFile&)
{
    return true;
}

bool samplesAreFinite(const schema::HpcFile& root)
{
    return finite(root.entries());
}

bool samplesAreFinite(const schema::HrirFile& root)
{
    return finite(root.sets());
}

bool samplesAreFinite(const schema::MrirFile& root)
{
    // A root without a body has no samples to reject, so it passes.
    const auto* body = root.body();
    return body == nullptr || (finite(body->responsesA()) && finite(body->responsesB()) && finite(body->responsesC()));
}

bool samplesAreFinite(const schema::MtFile& root)
{
    return finite(root.entries());
}

bool samplesAreFinite(const schema::PbrirFile& root)
{
    return finite(root.entries());
}

// The path is entries, rates, channels, samples; one infinite value at the bottom makes each level
// above return false.
bool samplesAreFinite(const schema::RirFile& root)
{
    return finite(root.entries());
}

bool samplesAreFinite(const schema::VndFile& root)
{
    return finite(root.entries());
}

} // namespace voskar::voskserial::internal
