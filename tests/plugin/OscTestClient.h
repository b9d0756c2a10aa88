#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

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

// Runs the message loop until done() holds or the patience runs out; returns done().
inline bool runMessageLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds patience = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!done() && std::chrono::steady_clock::now() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    return done();
}

// Runs the message loop for a while, long enough for a datagram on the loopback interface to
// reach the listeners.
inline void runMessageLoopFor(std::chrono::milliseconds duration)
{
    runMessageLoopUntil([] { return false; }, duration);
}

} // namespace voskar::halvix::test
