/*
 * Looks up embedded bytes by identifier and turns them into drawings or images; both decoders go
 * through the same lookup, so an unknown identifier reaches them as an empty view.
 */
#include "uilib/media/EmbeddedMedia.h"

#include <string>

#include <BinaryData.h>

namespace voskar::voskUI {

std::string_view getEmbeddedResource(std::string_view identifier)
{
    int size = 0;
    // A string_view need not end in a null character, so a temporary std::string supplies the C
    // string and lives until the call returns.
    const auto* data = BinaryData::getNamedResource(std::string(identifier).c_str(), size);
    return data == nullptr ? std::string_view() : std::string_view(data, static_cast<std::size_t>(size));
}

std::unique_ptr<juce::Drawable> createEmbeddedDrawable(std::string_view identifier)
{
    const auto svg = getEmbeddedResource(identifier);
    const auto document = juce::parseXML(juce::String::fromUTF8(svg.data(), static_cast<int>(svg.size())));
    return document == nullptr ? nullptr : juce::Drawable::createFromSVG(*document);
}

juce::Image getEmbeddedImage(std::string_view identifier)
{
    // The cache knows an image by the address of its data, which is fixed for embedded bytes.
    const auto data = getEmbeddedResource(identifier);
    return data.empty() ? juce::Image() : juce::ImageCache::getFromMemory(data.data(), static_cast<int>(data.size()));
}

} // namespace voskar::voskUI
