/*
 * Feeds hand-built datagrams to the yaw decoder and compares the optional result. One table holds
 * datagrams that are well formed, including bundles that carry no yaw or nest too deeply; the
 * other holds damaged, foreign or unusable ones, which must all give nothing. The datagrams come
 * from the builders shared with the fuzzing tools, and the tests then damage single bytes or sizes
 * where needed.
 */
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "plugin/OscDecoder.h"
#include "tools/fuzz/OscDatagrams.h"

namespace voskar::halvix {
namespace {

using fuzz::osc::Datagram;
namespace build = fuzz::osc;

// A bundle starts with the 8 bytes of "#bundle" and its terminator, then an 8-byte time tag, so
// the first element's size word sits at offset 16. The bundle must hold at least one element, or
// the copy would run past its end. It is taken by value, so the caller's datagram stays as it was.
Datagram withSizeOfFirstElement(Datagram bundle, std::uint32_t size)
{
    Datagram word;
    build::appendBigEndian32(word, size);
    std::copy(word.begin(), word.end(), bundle.begin() + 16);
    return bundle;
}

TEST(OscDecoder, TakesTheYawOfASoundYprMessageOrOfTheLastOneInSoundBundles)
{
    struct Case {
        const char* what;
        Datagram datagram;
        std::optional<int> yaw;
    };
    // Where several yaws arrive together the last one counts, and a foreign message after it does
    // not erase it. The two nesting cases sit on either side of maximumBundleDepth, so they follow
    // the constant if it changes.
    const Case cases[] = {
        {"a message", build::ypr(30.9f), 30},
        {"a negative yaw truncated toward zero", build::ypr(-12.9f), -12},
        {"a bundle of one", build::bundle({build::ypr(5.0f)}), 5},
        {"the last of a bundle", build::bundle({build::ypr(5.0f), build::ypr(6.0f)}), 6},
        {"a foreign message beside one", build::bundle({build::ypr(7.0f), build::message("/xyz", ",i", Datagram(4))}), 7},
        {"an empty bundle", build::bundle({}), std::nullopt},
        {"the deepest nesting allowed", build::nestedBundles(build::ypr(8.0f), osc::maximumBundleDepth), 8},
        {"one level deeper", build::nestedBundles(build::ypr(9.0f), osc::maximumBundleDepth + 1), std::nullopt},
        {"3250 nested bundles", build::nestedBundles(build::ypr(9.0f), 3250), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(osc::decodeYaw(c.datagram), c.yaw);
    }
}

TEST(OscDecoder, IgnoresEveryOtherShapeOfDatagram)
{
    auto truncated = build::ypr(1.0f);
    truncated.pop_back();
    auto padded = build::ypr(1.0f);
    // Four bytes keep the length a multiple of four, so the message can only be refused for the
    // surplus itself.
    padded.insert(padded.end(), 4, 0);
    auto dirtyPadding = build::ypr(1.0f);
    // "/ypr" fills bytes 0 to 3 and its terminator is byte 4, so byte 5 is pure padding.
    dirtyPadding[5] = 'x';
    Datagram blobArguments;
    // The blob announces 0x7fffffff bytes, but the datagram ends right after this length.
    build::appendBigEndian32(blobArguments, 0x7fffffff);
    const std::string stars = "/" + std::string(8000, '*') + "x";
    struct Case {
        const char* what;
        Datagram datagram;
    };
    // A yaw message takes 28 bytes: 8 for the address, 8 for the type tags and 12 for three
    // floats. As an element size, 27 therefore breaks the alignment and 32 reaches 4 bytes past
    // the bundle's end.
    const Case cases[] = {
        {"nothing", {}},
        {"a truncated message", truncated},
        {"a message with bytes behind its arguments", padded},
        {"a message whose address padding is not zero", dirtyPadding},
        {"a pattern that would match", build::message("/*", ",fff", Datagram(12))},
        {"a pattern of 8000 stars", build::message(stars, ",fff", Datagram(12))},
        {"a blob of 0x7fffffff bytes", build::message("/ypr", ",b", blobArguments)},
        {"int32 arguments", build::message("/ypr", ",iii", Datagram(12))},
        {"no type tags", build::message("/ypr", "", Datagram(12))},
        {"invalid UTF-8 in the address", build::message("/\xf0\x9f", ",fff", Datagram(12))},
        {"a NaN yaw", build::ypr(std::numeric_limits<float>::quiet_NaN())},
        {"an infinite yaw", build::ypr(std::numeric_limits<float>::infinity())},
        {"a yaw beyond the int range", build::ypr(3e9f)},
        {"a bundle header alone, cut short", Datagram{'#', 'b', 'u', 'n', 'd', 'l', 'e', 0, 0, 0}},
        {"an element size of 0", withSizeOfFirstElement(build::bundle({build::ypr(1.0f)}), 0)},
        {"an element size not a multiple of four", withSizeOfFirstElement(build::bundle({build::ypr(1.0f)}), 27)},
        {"an element size past the bundle", withSizeOfFirstElement(build::bundle({build::ypr(1.0f)}), 32)},
        {"an element size of 0x7fffffff", withSizeOfFirstElement(build::bundle({build::ypr(1.0f)}), 0x7fffffff)},
        {"a sound message before a damaged one",
         [] {
             auto bytes = build::bundle({build::ypr(1.0f)});
             // The second element claims 8 bytes but only 2 follow. The intact message before it
             // must not yield its yaw of 1, so a bundle counts only as a whole.
             bytes.insert(bytes.end(), {0, 0, 0, 8, '/', 'y'});
             return bytes;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(osc::decodeYaw(c.datagram), std::nullopt);
    }
}

} // namespace
} // namespace voskar::halvix
