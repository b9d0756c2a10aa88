/*
 * Exercises saving and loading of the plugin's state through the same two calls a host makes. A
 * state is JUCE's binary wrapping of an XML document with the parameters and a UserData element
 * that carries the OSC port. The helpers convert between block, XML and raw text, so that a test
 * can save a state, alter it at any of these levels and load it into another instance. The cases
 * cover full restoring, damaged blocks, values out of range and foreign documents; the last test
 * sends a live OSC message.
 */
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/Processor.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/plugin/NestedXml.h"
#include "tests/plugin/OscTestClient.h"
#include "tests/plugin/ProcessorRig.h"

namespace voskar::halvix {
namespace {

using test::ProcessorTest;

juce::MemoryBlock saveState(Processor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

// Gives null when the block has no valid header or its text does not parse, so the callers check
// the result before using it.
std::unique_ptr<juce::XmlElement> stateXml(const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
}

juce::MemoryBlock binaryOf(const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(xml, block);
    return block;
}

// JUCE's binary XML form around any text: "VC2!", the text's length, the text and a zero byte.
juce::MemoryBlock binaryText(const std::string& text)
{
    juce::MemoryOutputStream stream;
    // JUCE writes the low byte first, so the number goes out as the bytes 56 43 32 21, which are
    // the characters VC2!.
    stream.writeInt(0x21324356);
    // The length counts the text alone, without the zero byte that follows it.
    stream.writeInt(static_cast<int>(text.size()));
    stream.write(text.data(), text.size());
    stream.writeByte(0);
    return stream.getMemoryBlock();
}

// Lists the texts in the processor's own parameter order, so two instances can be compared as a
// whole without naming a parameter.
std::vector<juce::String> allParameterTexts(Processor& processor)
{
    std::vector<juce::String> texts;
    for (auto* const parameter : processor.getParameters())
        texts.push_back(parameter->getCurrentValueAsText());
    return texts;
}

void loadState(Processor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
}

TEST_F(ProcessorTest, AStateRestoresEveryParameterAndThePortIntoAFreshInstanceWithoutBindingThePort)
{
    const auto port = test::findFreePort();
    ASSERT_GT(port, 0);
    juce::MemoryBlock saved;
    std::vector<juce::String> expected;
    {
        Processor original;
        test::setParameterText(original, "setup", "7.1");
        test::setParameterText(original, "hpc_model", "Open Back Studio");
        test::setParameterText(original, "master_gain", "-6.5");
        test::setParameterText(original, "yaw", "30");
        test::setParameterText(original, "ambience", "-40");
        test::setParameterText(original, "hpc_filter", "Off");
        test::setParameterText(original, "channel_3_state", "Solo");
        original.getHeadTracking().getOscReceiver().setPort(port);
        // Taken just before saving, once every change has been made, as the yardstick for the
        // restored instance.
        expected = allParameterTexts(original);
        saved = saveState(original);
    }
    const auto xml = stateXml(saved);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("PARAMETERS"));
    ASSERT_NE(xml->getChildByName("UserData"), nullptr);
    EXPECT_EQ(xml->getChildByName("UserData")->getIntAttribute("oscPort"), port);

    Processor restored;
    // A fresh instance must differ from the saved one; otherwise the comparison after loading
    // would pass even if the load did nothing.
    ASSERT_NE(allParameterTexts(restored), expected);
    loadState(restored, saved);
    EXPECT_EQ(allParameterTexts(restored), expected);
    EXPECT_EQ(restored.getHeadTracking().getOscReceiver().getPort(), port);

    // Nothing listens on the port yet: it binds until the receiver is next connected.
    juce::DatagramSocket probe(false);
    EXPECT_TRUE(probe.bindToPort(port));
}

TEST_F(ProcessorTest, AStateLoadedTwiceKeepsOneUserDataElementWithItsPort)
{
    Processor source;
    source.getHeadTracking().getOscReceiver().setPort(9000);
    const auto saved = saveState(source);

    Processor processor;
    loadState(processor, saved);
    // The second load meets an instance that already took UserData from the first, which is where
    // a duplicate element could appear.
    loadState(processor, saved);
    EXPECT_EQ(processor.getHeadTracking().getOscReceiver().getPort(), 9000);
    const auto xml = stateXml(saveState(processor));
    ASSERT_NE(xml, nullptr);
    int userDataElements = 0;
    for (auto* const child : xml->getChildWithTagNameIterator("UserData")) {
        ++userDataElements;
        EXPECT_EQ(child->getStringAttribute("oscPort"), "9000");
    }
    // The count is checked outside the loop because the loop body would not run at all if the
    // element were missing.
    EXPECT_EQ(userDataElements, 1);
}

TEST_F(ProcessorTest, ADamagedStateChangesNothing)
{
    Processor source;
    test::setParameterText(source, "master_gain", "-12");
    const auto good = saveState(source);

    // Returns a copy of the good state with another length field. The field takes bytes 4 to 7,
    // between the four magic bytes and the text that starts at byte 8.
    const auto withLength = [&](std::uint32_t length) {
        juce::MemoryBlock block(good);
        std::memcpy(static_cast<char*>(block.getData()) + 4, &length, sizeof length);
        return block;
    };
    struct Case {
        const char* name;
        juce::MemoryBlock block;
    };
    // The lengths lie at the edges of the format. Eight bytes are a header with no text.
    // 0x80000010 is negative when read as a signed 32-bit number. The size of the whole block as
    // length is 8 more than the bytes left after the header, because it counts the header too.
    const Case cases[]{
        {"empty", {}},
        {"eight bytes", juce::MemoryBlock(good.getData(), 8)},
        {"truncated", juce::MemoryBlock(good.getData(), good.getSize() / 2)},
        {"length zero", withLength(0)},
        {"length with the top bit set", withLength(0x80000010u)},
        {"another magic",
         [&] {
             juce::MemoryBlock block(good);
             static_cast<char*>(block.getData())[0] = 'X';
             return block;
         }()},
        {"text that is no XML", binaryText("<<PARAMETERS")},
        {"a length beyond the block", withLength(static_cast<std::uint32_t>(good.getSize()))},
        // The next two made JUCE's parser read past the text and overflow its stack.
        {"a text ending in the lead byte of a UTF-8 sequence",
         binaryText("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS>\xFF")},
        {"10,000 nested elements", binaryText("<PARAMETERS>" + test::nestedElements(10000) + "</PARAMETERS>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Processor processor;
        // Yaw and port are moved off their defaults first, so a load that resets the instance
        // shows as clearly as one that applies part of the damaged state.
        test::setParameterText(processor, "yaw", "45");
        processor.getHeadTracking().getOscReceiver().setPort(7100);
        const auto before = allParameterTexts(processor);
        loadState(processor, c.block);
        EXPECT_EQ(allParameterTexts(processor), before);
        EXPECT_EQ(processor.getHeadTracking().getOscReceiver().getPort(), 7100);
        // The instance still takes a good state afterwards.
        loadState(processor, good);
        // Stays at its default until the good state is loaded, so -12 shows that the load took
        // effect.
        EXPECT_EQ(test::rawValue(processor, "master_gain"), -12.0f);
    }
}

TEST_F(ProcessorTest, APortOutsideZeroTo65535IsDamagedAndLeavesThePortAsItWas)
{
    struct Case {
        const char* stored; // null: no attribute
        int expected;
    };
    // A missing or non-numeric port reads as 0, while a number outside the range leaves the old
    // port. 4294974297 is 4294967296 + 7001, so cutting it to 32 bits would turn it into the valid
    // port 7001; it has to be refused as well.
    const Case cases[]{
        {"9000", 9000}, {"0", 0},        {"65535", 65535}, {nullptr, 0},   {"abc", 0},
        {"65536", 7100}, {"-1", 7100}, {"99999999999", 7100}, {"4294974297", 7100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(missing)");
        juce::XmlElement state("PARAMETERS");
        auto* const userData = state.createNewChildElement("UserData");
        if (c.stored != nullptr)
            userData->setAttribute("oscPort", c.stored);
        Processor processor;
        // The starting port differs from every port a case can store, so keeping it, setting 0 and
        // taking the stored number can be told apart.
        processor.getHeadTracking().getOscReceiver().setPort(7100);
        loadState(processor, binaryOf(state));
        EXPECT_EQ(processor.getHeadTracking().getOscReceiver().getPort(), c.expected);
    }
}

TEST_F(ProcessorTest, StoredValuesNoParameterCanHoldLoadAsTheParametersDefaults)
{
    struct Case {
        const char* id;
        const char* stored;
        float expected;
    };
    // A stored value outside the range gives the default, not the nearest limit: a gain of 1000
    // loads as 0, not 12, unlike in the apply functions, which clamp. The limits themselves are
    // accepted, as yaw -180 and setup 4 show. The filter's default is on, hence 1 for a stored 2.
    const Case cases[]{
        {"master_gain", "nan", 0.0f}, {"master_gain", "inf", 0.0f},   {"master_gain", "1000", 0.0f}, {"yaw", "-181", 0.0f},
        {"yaw", "abc", 0.0f},         {"setup", "5", 0.0f},           {"hpc_ls", "-4.5", 0.0f},      {"ambience", "", 0.0f},
        {"hpc_filter", "2", 1.0f},    {"master_gain", "-6.5", -6.5f}, {"yaw", "-180", -180.0f},      {"setup", "4", 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " = \"" + c.stored + "\"");
        Processor source;
        test::setParameterText(source, "master_gain", "-3");
        test::setParameterText(source, "yaw", "90");
        test::setParameterText(source, "setup", "7.1");
        test::setParameterText(source, "hpc_ls", "2");
        test::setParameterText(source, "ambience", "50");
        test::setParameterText(source, "hpc_filter", "Off");
        auto xml = stateXml(saveState(source));
        ASSERT_NE(xml, nullptr);
        // Swaps the one value under test in a state that is otherwise exactly as the plugin saved
        // it.
        for (auto* const element : xml->getChildWithTagNameIterator("PARAM"))
            if (element->getStringAttribute("id") == c.id)
                element->setAttribute("value", c.stored);

        Processor processor;
        loadState(processor, binaryOf(*xml));
        EXPECT_EQ(test::rawValue(processor, c.id), c.expected);
        // When another parameter was altered, the gain must still load as -3: one unusable value
        // does not spoil the rest of the state.
        EXPECT_EQ(test::rawValue(processor, "master_gain"), std::string(c.id) == "master_gain" ? c.expected : -3.0f);
    }
}

TEST_F(ProcessorTest, AForeignDocumentKeepsTheParametersButItsUserDataSetsThePort)
{
    juce::XmlElement foreign("SOMETHING_ELSE");
    auto* const parameter = foreign.createNewChildElement("PARAM");
    parameter->setAttribute("id", "master_gain");
    parameter->setAttribute("value", "-20");
    foreign.createNewChildElement("UserData")->setAttribute("oscPort", 7400);

    Processor processor;
    loadState(processor, binaryOf(foreign));
    // The root tag decides whether the parameters are taken, so the stored -20 is ignored;
    // UserData is read regardless of that tag.
    EXPECT_EQ(test::rawValue(processor, "master_gain"), 0.0f);
    EXPECT_EQ(processor.getHeadTracking().getOscReceiver().getPort(), 7400);

    juce::XmlElement withoutPort("PARAMETERS");
    withoutPort.createNewChildElement("UserData");
    // Relies on the port 7400 set by the load above: a UserData element without a port resets the
    // port to 0 rather than keeping it.
    loadState(processor, binaryOf(withoutPort));
    EXPECT_EQ(processor.getHeadTracking().getOscReceiver().getPort(), 0);
}

TEST_F(ProcessorTest, AnOscTrackerTurnsTheHeadOfALoadedPlugin)
{
    const auto port = test::findFreePort();
    ASSERT_GT(port, 0);
    Processor processor;
    processor.prepareToPlay(48000.0, 512);
    auto& tracking = processor.getHeadTracking();
    tracking.getOscReceiver().setPort(port);
    // What the editor's port field does when it appears.
    ASSERT_TRUE(tracking.getOscReceiver().connect());

    test::sendOsc(port, "/ypr", "fff", {"42.7", "3", "-2"});
    // The message arrives asynchronously, so the message loop has to run until the yaw changes.
    // The sent 42.7 is cut to 42 whole degrees.
    EXPECT_TRUE(test::pumpUntil([&] { return tracking.getYaw().get() == 42; }));
    EXPECT_EQ(tracking.getConnectionState().get(), core::validMessageReceived);
    // The tracker's yaw is kept apart from the yaw parameter, which stays at its default.
    EXPECT_EQ(test::rawValue(processor, "yaw"), 0.0f);
}

} // namespace
} // namespace voskar::halvix
