#include "plugin/OscReceiver.h"
#include "tools/fuzz/Kind.h"
#include "tools/fuzz/OscDatagrams.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <bit>
#include <limits>

// Datagrams from the network on the head tracker's port: the receiver bound on loopback as the
// plug-in binds it, fed the damaged datagrams and then a marker until the marker arrives; closing
// it at the end must not hang either.
namespace voskar::fuzz {

namespace {

constexpr float markerYaw = -1234.0f;

float extremeFloat(Random& random)
{
    static constexpr float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), -3e9f, 30.9f, -0.5f};
    return values[pick(random, 0, std::size(values) - 1)];
}

// Addresses full of pattern characters: a run of stars (the costliest shape for a backtracking
// matcher) or a random mix.
std::string pattern(Random& random)
{
    static constexpr char characters[] = "**********?[]{},!-ypr/";
    const auto length = pick(random, 1, 8000);
    std::string address = "/";
    if (pick(random, 0, 1) == 0)
        address.append(length, '*');
    else
        for (auto left = length; left > 0; --left)
            address += characters[pick(random, 0, std::size(characters) - 2)];
    if (pick(random, 0, 1) == 0)
        address += 'x';
    return address;
}

osc::Datagram datagram(Random& random)
{
    switch (pick(random, 0, 9)) {
    case 0:
        return osc::ypr(extremeFloat(random), extremeFloat(random), extremeFloat(random));
    case 1:
        return damaged(osc::ypr(10.0f), random);
    case 2: {
        static const char* const tags[] = {",iff", ",ff", ",ffff", ",dff", ",s", ",", "", ",fffffffffff", "fff", ",fTF", ",h"};
        return osc::message("/ypr", tags[pick(random, 0, std::size(tags) - 1)], osc::floatArguments(1.0f));
    }
    case 3: {
        static constexpr std::uint32_t sizes[] = {0x7fffffffu, 0xffffffffu, 0x80000000u, 0u, 4u, 12u, 1000u};
        osc::Datagram arguments;
        osc::appendBigEndian32(arguments, sizes[pick(random, 0, std::size(sizes) - 1)]);
        arguments.resize(arguments.size() + pick(random, 0, 16) * 4);
        return osc::message("/ypr", pick(random, 0, 1) == 0 ? ",b" : ",bff", arguments);
    }
    case 4:
        return {};
    case 5:
        return osc::message((pick(random, 0, 3) == 0 ? "" : "/") + invalidUtf8(random, 256), ",fff", osc::floatArguments(2.0f));
    case 6:
        return osc::message(pattern(random), ",fff", osc::floatArguments(3.0f));
    case 7:
        return osc::nestedBundles(osc::ypr(4.0f), static_cast<int>(pick(random, 1, 3250)));
    case 8:
        return damaged(osc::nestedBundles(osc::ypr(5.0f), static_cast<int>(pick(random, 1, 12))), random);
    default:
        return damaged(osc::bundle({osc::ypr(6.0f), osc::message("/other", ",i", osc::Datagram(4))}), random);
    }
}

struct YawRecorder final : halvix::core::IOscReceiver::Listener {
    void onYawReceived(int yawDegrees) override
    {
        if (yawDegrees == static_cast<int>(markerYaw))
            markerHeard = true;
        else
            othersHeard = true;
    }
    bool markerHeard = false;
    bool othersHeard = false;
};

class OscKind final : public IKind {
public:
    void prepare(const std::filesystem::path&) override {}

    Case makeCase(Random& random) const override
    {
        if (pick(random, 0, 9) == 0) {
            Case flood{"flood", {}};
            for (auto count = pick(random, 100, 2000); count > 0; --count)
                flood.inputs.push_back(datagram(random));
            return flood;
        }
        auto single = datagram(random);
        return {"datagram", {single}};
    }

    RunResult run(const Case& fuzzCase, const std::filesystem::path&) const override
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        YawRecorder recorder;
        {
            halvix::OscReceiver receiver;
            receiver.addListener(&recorder);
            const auto port = freePort();
            receiver.setPort(port);
            if (!receiver.connect())
                return RunResult::failed;
            juce::DatagramSocket sender(false);
            for (const auto& bytes : fuzzCase.inputs)
                sender.write("127.0.0.1", port, bytes.data(), static_cast<int>(bytes.size()));
            // A stalled receiver never hears the marker: the run's time limit counts it a hang.
            const auto marker = osc::ypr(markerYaw);
            while (!recorder.markerHeard) {
                sender.write("127.0.0.1", port, marker.data(), static_cast<int>(marker.size()));
                juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
            }
            receiver.removeListener(&recorder);
        }
        return recorder.othersHeard ? RunResult::accepted : RunResult::rejected;
    }

private:
    // A port that was free a moment ago: the system picks it for a probe bound to port 0.
    static int freePort()
    {
        juce::DatagramSocket probe(false);
        probe.setEnablePortReuse(false);
        return probe.bindToPort(0) ? probe.getBoundPort() : -1;
    }
};

} // namespace

std::unique_ptr<IKind> makeOscKind()
{
    return std::make_unique<OscKind>();
}

} // namespace voskar::fuzz
