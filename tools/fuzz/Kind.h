#pragma once

#include "tools/fuzz/Isolation.h"
#include "tools/fuzz/Mutations.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// One kind of hostile input: how valid inputs are made, how a case damages them and which real
// path of the plug-in a case is fed through.
namespace voskar::fuzz {

struct Case {
    // What the mutation did, for the report of a crash or a hang.
    std::string name;
    // The damaged inputs (a state, a file, datagrams, a signal's seed), written beside the report.
    std::vector<Bytes> inputs;
};

class IKind {
public:
    virtual ~IKind() = default;
    // In the fuzzer's own process, before any run and without starting threads: the valid inputs
    // and whatever folders the runs share.
    virtual void prepare(const std::filesystem::path& workFolder) = 0;
    // The same case for the same random state, in the fuzzer and in the run's child.
    virtual Case makeCase(Random& random) const = 0;
    // In the run's child, with a fresh folder of its own.
    virtual RunResult run(const Case& fuzzCase, const std::filesystem::path& runFolder) const = 0;
};

struct StateOptions {
    std::filesystem::path vst3host;
    std::filesystem::path bundle;
};

std::unique_ptr<IKind> makeStateKind(const StateOptions& options);
std::unique_ptr<IKind> makePreferencesKind();
std::unique_ptr<IKind> makeOscKind();
std::unique_ptr<IKind> makeDatfileKind();
std::unique_ptr<IKind> makeAudioKind();

// Small helpers the kinds share.
Bytes readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes bytesOf(const std::string& text);

} // namespace voskar::fuzz
