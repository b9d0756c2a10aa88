#pragma once

#include "plugin/ProcessorHolders.h"

namespace voskar::halvix {

// The processor as the editor reaches it: through its holder interfaces only. The processor
// outlives every editor, so the references stay valid for the editor's life.
struct ProcessorParts {
    IProcessor& processor;
    IPersistentPropertySetHolder& properties;
    core::IAnalyzerHolder& analyzer;
    IHeadTrackingHolder& headTracking;
    ISpeakerSetupsHolder& speakerSetups;
    IAudioStateHolder& audioState;

    // One object that is all of them, such as the processor.
    template <class Holder>
    static ProcessorParts of(Holder& holder)
    {
        return {holder, holder, holder, holder, holder, holder};
    }
};

} // namespace voskar::halvix
