/*
 * Looks up an embedded setup document by an exact, case-sensitive match on either of its two
 * names, and returns a view without copying the bytes.
 */
#include "dsp/EmbeddedSetupDocuments.h"

#include <algorithm>

namespace voskar::vkcl {

std::string_view getEmbeddedSetupDocument(std::string_view name)
{
    const auto documents = getEmbeddedSetupDocuments();
    const auto found = std::ranges::find_if(
        documents, [name](const EmbeddedDocument& document) { return document.fileName == name || document.resourceId == name; });
    return found != documents.end() ? found->bytes : std::string_view();
}

} // namespace voskar::vkcl
