#pragma once

#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/BindingLists.h"
#include "engine/EngineInterfaces.h"
#include "plugin/IFactory.h"
#include "plugin/Values.h"
#include "uilib/layout/ComponentDescription.h"

namespace voskar::halvix {

// What the speaker views are bound to. All of it must outlive what bindSpeakerViews appends to the
// lists.
struct SpeakerViewModels {
    // The host parameters "setup", "channel_1_state" … "channel_12_state" and "ambience".
    juce::AudioProcessorValueTreeState& parameters;
    const std::vector<engine::LoudspeakerSetup>& setups;
    // The preference "roomViewEnabled": true shows the room view, false the schematic.
    core::IBoolValue& roomViewEnabled;
    const core::IFactory& factory;
};

// Builds and binds the two speaker views of the main page. Message thread.
//
// schematicDescriptions are the main layout's "main_" descriptions and roomDescriptions its
// "room_" ones, in document order; each view is canvas-sized. In this order:
//  1. the schematic view and then the room view are added to mainView, hidden, each sent behind
//     all of mainView's children: the room view lies behind the schematic, and both behind every
//     widget of the main view;
//  2. each schematic button "main_ternaryButton_1" … "main_ternaryButton_12" gets a ternary-button
//     presenter that finds the loudspeaker of the chosen setup carrying the button's text and
//     solos or mutes its channel;
//  3. "ambienceSlider" of mainView, then the schematic's and the room view's
//     "main_ambienceValueField" and "room_ambienceValueField" are attached to "ambience";
//  4. a room-view visibility presenter shows one view as roomViewEnabled says.
// Appends the twelve ternary-button presenters and then the visibility presenter to
// lists.presenters, the three attachments to lists.sliderAttachments, and the schematic and then
// the room view to lists.components. A widget that the layout lacks or holds as another kind is
// reported (jassert) and its binding skipped; everything else is still bound. mainView must
// outlive lists.components. Throws what the component factory throws for a description it cannot
// build, having appended nothing.
void bindSpeakerViews(juce::Component& mainView, const voskUI::LayoutCanvas& canvas,
                      const std::vector<voskUI::ComponentDescription>& schematicDescriptions,
                      const std::vector<voskUI::ComponentDescription>& roomDescriptions, const SpeakerViewModels& models,
                      const BindingLists& lists);

} // namespace voskar::halvix
