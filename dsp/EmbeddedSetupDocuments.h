#pragma once

#include <span>
#include <string_view>

// The loudspeaker-setup documents compiled into the library from resources/, byte for byte.
namespace voskar::vkcl {

struct EmbeddedDocument {
    std::string_view fileName;   // "speaker_setups.yml"
    std::string_view resourceId; // "speaker_setups_yml"
    // The document's bytes; a NUL follows the last one, so data() can be handed on as C text.
    std::string_view bytes;
};

// Every embedded setup document, in the order "speaker_setups.yml", "speaker_setups_logic.yml",
// "speaker_setups_reaper.yml".
std::span<const EmbeddedDocument> getEmbeddedSetupDocuments();

// The bytes of the document with this file name or resource id; an empty view when there is none.
std::string_view getEmbeddedSetupDocument(std::string_view name);

} // namespace voskar::vkcl
