#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace voskar::halvix::test {

// A UDP port that was free a moment ago: the system picks it for a socket bound to port 0.
inline int findFreePort()
{
    juce::DatagramSocket probe(false);
    probe.setEnablePortReuse(false);
    if (!probe.bindToPort(0))
        return -1;
    return probe.getBoundPort();
}

// Sends one OSC message to 127.0.0.1 with the oscsend client of liblo-tools, e.g.
// sendOsc(port, "/ypr", "fff", {"30.9", "0", "0"}). Returns once the client has exited.
inline void sendOsc(int port, const std::string& address, const std::string& types, const std::vector<std::string>& values)
{
    juce::StringArray arguments{"oscsend", "127.0.0.1", juce::String(port), juce::String(address), juce::String(types)};
    for (const auto& value : values)
        arguments.add(juce::String(value));
    juce::ChildProcess client;
    ASSERT_TRUE(client.start(arguments)) << "oscsend is missing (liblo-tools)";
    ASSERT_TRUE(client.waitForProcessToFinish(10000));
    ASSERT_EQ(client.getExitCode(), 0u) << client.readAllProcessOutput();
}

} // namespace voskar::halvix::test
