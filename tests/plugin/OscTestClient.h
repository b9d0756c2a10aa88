#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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

// Sends the bytes as one UDP datagram to 127.0.0.1, for datagrams no OSC client would make.
inline void sendDatagram(int port, const std::vector<std::uint8_t>& bytes)
{
    juce::DatagramSocket socket(false);
    ASSERT_EQ(socket.write("127.0.0.1", port, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
}

// Waits, without running the message loop, until the IPv4 UDP socket bound to the port has no
// datagram left to read, as the kernel reports in /proc/net/udp: its reader has taken every
// datagram that reached it (and is busy with the last one at most). Gives up after a generous
// time. Returns false when it gave up or no socket is bound to the port.
inline bool waitUntilReceiveQueueIsEmpty(int port, int giveUpAfterMs = 10000)
{
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpAfterMs);
    for (;;) {
        // Each line: slot, local "address:port", remote "address:port", state, "tx_queue:rx_queue", ... (hex).
        std::ifstream table("/proc/net/udp");
        std::string line;
        std::getline(table, line); // the heading
        while (std::getline(table, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues;
            fields >> slot >> local >> remote >> state >> queues;
            const auto portAt = local.find(':');
            const auto receiveAt = queues.find(':');
            if (portAt == std::string::npos || receiveAt == std::string::npos ||
                std::stoi(local.substr(portAt + 1), nullptr, 16) != port)
                continue;
            if (std::stoul(queues.substr(receiveAt + 1), nullptr, 16) == 0)
                return true;
        }
        if (std::chrono::steady_clock::now() >= giveUpAt)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace voskar::halvix::test
