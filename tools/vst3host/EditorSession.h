#pragma once

#include <string>
#include <utility>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

// The `editor` command: instances of a plug-in that each render on an audio thread of their own
// and show their editor in a window of their own, while JUCE's dispatch loop runs on the calling
// (message) thread. A VST3 editor makes the host's thread its message thread once it is attached,
// so nothing else may block that thread while windows are open.
//
// A driver speaks a line protocol on stdin and stdout; I is an instance, counted from 1.
//   set I NAME=TEXT    the instance's audio thread sets the parameter before its next block
//   params I           prints "param NAME=TEXT" for every parameter
//   save I FILE        writes the component's stream to FILE and prints "oscPort N" from it
//   restore I FILE     hands such a stream to the instance and prints "oscPort N" of its new state
//   close I, open I    closes or reopens the instance's editor window
//   quit               closes everything and ends the dispatch loop
// Each command is answered by "ok" or "error TEXT" after whatever it prints. At any time the host
// prints "window I ID" (the X window id, hexadecimal) when a window opens, "ready" once the first
// windows are all open, "edit I NAME=TEXT" for every edit the plug-in sends the host and
// "gesture I NAME begin|end" for every gesture it begins or ends.
namespace voskar::vst3host {

struct EditorSessionOptions {
    std::string bundle;
    int instances = 1;
    // Set on every instance before it is prepared.
    std::vector<std::pair<juce::String, juce::String>> parameters;
    double sampleRate = 48000.0;
    int blockSize = 512;
};

// Message thread. Loops `signal` into every instance (its channel count is the input width; the
// output is stereo) in real time until "quit" or the end of stdin. Returns the exit code: 0, or 1
// when an instance or an editor could not be made.
int runEditorSession(const EditorSessionOptions& options, const juce::AudioBuffer<float>& signal);

} // namespace voskar::vst3host
