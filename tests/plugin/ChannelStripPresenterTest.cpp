/*
 * Checks how the presenter places, names and enables twelve channel strips for the chosen
 * loudspeaker setup and the number of input channels. StripFixture builds fake views, gives them
 * to a real presenter and keeps raw pointers to them, so a test changes the setup choice or the
 * channel count and then reads the outcome from the views. expectStrip compares one strip with its
 * full expected state, because place, focus order, titles and label text have to change together.
 * Changes made on the test's own thread show at once, while those from another thread need the
 * message loop to run first.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ChannelStripPresenter.h"
#include "plugin/ValueCells.h"
#include "tests/plugin/FakeViews.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/plugin/TestSetups.h"

namespace voskar::halvix {
namespace {

using test::FakeComponent;

// The number counts from 1 and belongs to the strip, not to the place it is moved to: strip 6
// keeps "ch6SoloTextToggle" even when it stands at place 8.
std::string soloId(std::size_t k)
{
    return "ch" + std::to_string(k) + "SoloTextToggle";
}

std::string muteId(std::size_t k)
{
    return "ch" + std::to_string(k) + "MuteTextToggle";
}

// Place k (from 1) of the layout: y 10·k, focus orders 100 + k (solo) and 200 + k (mute).
int placeY(std::size_t k)
{
    return static_cast<int>(10 * k);
}

// Twelve strips and labels as the main layout has them, with the presenter over one setup list.
struct StripFixture {
    // Ownership of the views and of the choice passes to the presenter, so the raw pointers kept
    // here are valid only while the presenter lives.
    explicit StripFixture(std::vector<engine::LoudspeakerSetup> setupList, std::uint64_t setupIndex, int channelCount)
        : setups(std::move(setupList)), inputChannelCount(channelCount)
    {
        std::vector<std::unique_ptr<core::IComponent>> stripViews;
        std::vector<std::unique_ptr<core::ILabel>> labelViews;
        for (std::size_t k = 1; k <= 12; ++k) {
            auto strip = std::make_unique<FakeComponent>(
                placeY(k), std::map<std::string, FakeComponent::Child>{{soloId(k), {static_cast<int>(100 + k), ""}},
                                                                       {muteId(k), {static_cast<int>(200 + k), ""}}});
            // The pointer is taken before the move, which leaves the unique_ptr empty but does not
            // change the address of the view.
            strips.push_back(strip.get());
            stripViews.push_back(std::move(strip));
            auto label = std::make_unique<test::FakeLabel>();
            labels.push_back(label.get());
            labelViews.push_back(std::move(label));
        }
        // The count has to come from the member, since setupList has already been moved from.
        auto choice = std::make_unique<test::FakeChoice<std::uint64_t>>(setupIndex, setups.size());
        setupChoice = choice.get();
        presenter = std::make_unique<core::ChannelStripPresenter>(std::move(stripViews), std::move(labelViews), std::move(choice),
                                                                  setups, inputChannelCount);
    }

    std::vector<engine::LoudspeakerSetup> setups;
    IntValue inputChannelCount;
    std::vector<FakeComponent*> strips;
    std::vector<test::FakeLabel*> labels;
    test::FakeChoice<std::uint64_t>* setupChoice = nullptr;
    // Declared last and so destroyed first, while the setup list and the channel count given to
    // its constructor still exist.
    std::unique_ptr<core::ChannelStripPresenter> presenter;
};

// Strip p of the fixture shows loudspeaker `label` at canonical place `place` (from 0), or, when
// `shown` is false, its own number at its own place.
void expectStrip(const StripFixture& fixture, std::size_t p, bool shown, std::size_t place, const std::string& label)
{
    SCOPED_TRACE("strip " + std::to_string(p + 1));
    const auto& strip = *fixture.strips[p];
    EXPECT_EQ(strip.enabled, shown);
    // The place sets the position and both focus orders, while the ids follow the strip. For p = 5
    // and place = 7 with label LTF, ids "ch6..." are expected at y 80 with orders 108 and 208,
    // titled "channel 8 LTF solo button" and "channel 8 LTF mute button".
    EXPECT_EQ(strip.getY(), placeY(place + 1));
    EXPECT_EQ(strip.getFocusOrder(soloId(p + 1)), static_cast<int>(100 + place + 1));
    EXPECT_EQ(strip.getFocusOrder(muteId(p + 1)), static_cast<int>(200 + place + 1));
    const auto title = "channel " + std::to_string(place + 1) + " " + label;
    EXPECT_EQ(strip.child(soloId(p + 1)).title, title + " solo button");
    EXPECT_EQ(strip.child(muteId(p + 1)).title, title + " mute button");
    EXPECT_EQ(fixture.labels[p]->text, label);
}

TEST(ChannelStripPresenter, PutsEveryStripAtTheCanonicalPlaceOfItsLoudspeaker)
{
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        // Parallel to labels: places[p] is the canonical place, counted from 0, of the loudspeaker
        // on strip p.
        std::vector<std::size_t> places;
    };
    // Places come from a full canonical list, not from a ranking of the labels present, so L and
    // LS alone give 0 and 3. A setup with an LFE uses a list with the LFE at 3, which shifts what
    // follows by one: LTF is 7 in 7.0.4 and 8 in 7.1.4.
    const Case cases[] = {
        {"Stereo", {"L", "R"}, {0, 1}},
        {"7.0", {"L", "R", "C", "LS", "RS", "LRS", "RRS"}, {0, 1, 2, 3, 4, 5, 6}},
        {"7.1", {"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"}, {0, 1, 2, 3, 4, 5, 6, 7}},
        // The default document lists the height loudspeakers before the rear ones; the strips
        // still show canonical order, rear before height.
        {"7.0.4", {"L", "R", "C", "LS", "RS", "LTF", "RTF", "LTR", "RTR", "LRS", "RRS"}, {0, 1, 2, 3, 4, 7, 8, 9, 10, 5, 6}},
        {"7.1.4",
         {"L", "R", "C", "LFE", "LS", "RS", "LTF", "RTF", "LTR", "RTR", "LRS", "RRS"},
         {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 6, 7}},
        {"LFE before C", {"L", "R", "LFE", "C"}, {0, 1, 3, 2}},
        {"no LFE: LS is canonical 3", {"L", "LS"}, {0, 3}},
        {"Logic order",
         {"L", "R", "LRS", "RRS", "LS", "RS", "C", "LFE", "LTF", "RTF", "LTR", "RTR"},
         {0, 1, 6, 7, 4, 5, 2, 3, 8, 9, 10, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Twelve channels are enough for the largest case, so the channel count hides nothing
        // here.
        const StripFixture fixture({test::makeSetup("setup", c.labels)}, 0, 12);
        // Strips past the end of the setup go to their own places even if a shown strip is there
        // too: with L and LS, strip 2 and the hidden strip 4 both stand at place 3.
        for (std::size_t p = 0; p < 12; ++p) {
            if (p < c.labels.size())
                expectStrip(fixture, p, true, c.places[p], c.labels[p]);
            else
                expectStrip(fixture, p, false, p, std::to_string(p + 1));
        }
    }
}

TEST(ChannelStripPresenter, HidesEveryStripAndNumbersTheLabelsWhileTheInputHasTooFewChannels)
{
    struct Case {
        std::uint64_t setupIndex;
        int channelCount;
        bool shown;
    };
    // The count is compared with the whole setup, and one missing channel hides all strips: setup
    // 4 needs 12, so 11 hides even the strips that have an input. Setup 2 changes over between 7
    // and 8.
    const Case cases[] = {{4, 2, false}, {4, 11, false}, {4, 12, true}, {2, 8, true}, {2, 7, false}, {0, 0, false}, {0, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("setup " + std::to_string(c.setupIndex) + ", " + std::to_string(c.channelCount) + " channels");
        const StripFixture fixture(test::documentSetups(), c.setupIndex, c.channelCount);
        const auto& loudspeakers = fixture.setups[c.setupIndex].loudspeakers;
        for (std::size_t p = 0; p < loudspeakers.size(); ++p) {
            EXPECT_EQ(fixture.strips[p]->enabled, c.shown);
            EXPECT_EQ(fixture.labels[p]->text, c.shown ? loudspeakers[p].label : std::to_string(p + 1));
        }
        if (!c.shown)
            expectStrip(fixture, 5, false, 5, "6"); // back at its own place, even where the setup would move it
    }
}

TEST(ChannelStripPresenter, FollowsChangesOfTheSetupAndOfTheChannelCount)
{
    // Setup 3 is 7.0.4 with 11 loudspeakers, so two channels are too few and the fixture starts
    // with its strips hidden.
    StripFixture fixture(test::documentSetups(), 3, 2);
    EXPECT_FALSE(fixture.strips[0]->enabled);

    // Twelve channels cover the 11 loudspeakers. Strip 6 then moves back to place 8 for LTF and
    // strip 10 moves forward to place 6 for LRS, without a run of the message loop.
    fixture.inputChannelCount.set(12);
    expectStrip(fixture, 5, true, 7, "LTF");
    expectStrip(fixture, 9, true, 5, "LRS");

    fixture.setupChoice->set(0);
    expectStrip(fixture, 1, true, 1, "R");
    expectStrip(fixture, 5, false, 5, "6"); // a strip left over from 7.0.4 returns to its own place
    expectStrip(fixture, 9, false, 9, "10");
}

TEST(ChannelStripPresenter, RefusesALabelOutsideTheCanonicalLists)
{
    try {
        // The constructor already applies the setup, so the exception leaves it and no later
        // change is needed. Two channels are enough for both labels, which keeps the channel count
        // from hiding the strips.
        const StripFixture fixture({test::makeSetup("odd", {"L", "XL"})}, 0, 2);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Unknown speaker label: XL");
    }
}

TEST(ChannelStripPresenter, ShowsAChangeMadeOnAnotherThreadLaterOnTheMessageThread)
{
    StripFixture fixture(test::documentSetups(), 0, 12);
    std::thread host([&] {
        // The fixture starts with Stereo and 12 channels, so the visible change comes from the
        // setup; the count is set to the value it already has.
        fixture.setupChoice->set(4);
        fixture.inputChannelCount.set(12);
    });
    // After the join both changes are complete, so a label that still reads "3" shows that the
    // update is waiting and not that the other thread is slow.
    host.join();
    EXPECT_EQ(fixture.labels[2]->text, "3"); // not yet: the views wait for the message loop
    EXPECT_TRUE(test::pumpUntil([&] { return fixture.labels[2]->text == "C"; }));
    expectStrip(fixture, 6, true, 8, "LTF");
    // The right end state could also come from the wrong thread, so the views are asked whether
    // they were called from outside the message thread.
    for (const auto* strip : fixture.strips)
        EXPECT_EQ(strip->callsOffMessageThread(), 0);
}

} // namespace
} // namespace voskar::halvix
