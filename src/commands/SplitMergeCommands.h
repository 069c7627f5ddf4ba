#pragma once

#include "editing/ImageSplit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace fenro {

class ProgrammerSession;
class UnsavedEditsCheck;
class WindowInterface;

// Tools "Split image…" (the shown bytes to two files) and "Merge images…" (two files into the buffer, then
// shown), for two chips that hold one image between them, for every window alike. The window asks for
// the kind and the two files in a dialog of its own.
class SplitMergeCommands {
public:
    enum class Mode { Split, Merge };
    struct Request {
        SplitKind kind = SplitKind::Nibbles;
        std::string first;  // low nibbles or even bytes, a file name as the system takes it
        std::string second; // high nibbles or odd bytes
    };
    // The window's dialog; nothing when the user cancels it.
    using Prompt = std::function<std::optional<Request>(Mode)>;

    struct Parts {
        WindowInterface& ui;
        ProgrammerSession& session;
        const UnsavedEditsCheck& unsavedEdits;
        std::function<std::span<const std::uint8_t>()> shown; // the bytes the hex view shows
        std::function<void(std::size_t)> saved; // the first bytes of the buffer are in files now
        // False while a device operation runs: both commands are refused then (their items are greyed).
        std::function<bool()> mayRun;
    };

    explicit SplitMergeCommands(Parts parts) : m_parts(std::move(parts)) {}

    void Split(const Prompt& ask);
    void Merge(const Prompt& ask);

private:
    bool MayRun() const { return !m_parts.mayRun || m_parts.mayRun(); }

    Parts m_parts;
};

} // namespace fenro
