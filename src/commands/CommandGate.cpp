/*
 * Decides from whether an operation runs which kinds of command are enabled, and passes that state
 * to every registered follower when it changes.
 */
#include "commands/CommandGate.h"

#include <utility>

namespace fenro {

CommandGate::CommandGate(std::function<bool()> running) : m_running(std::move(running)) {}

bool CommandGate::Enabled(Kind kind, bool running) {
    switch (kind) {
    case Kind::WhenIdle:
        return !running;
    case Kind::Always:
        return true;
    case Kind::WhileRunning:
        return running;
    }
    // Reached only for a value outside the three kinds.
    return false;
}

void CommandGate::Follow(std::function<void(bool running)> apply) {
    m_followers.push_back(std::move(apply));
}

void CommandGate::Update() {
    const bool running = Running();
    if (running == m_applied) {
        return; // every tick calls this: nothing to do unless the state changed
    }
    m_applied = running;
    // Followers run once per change, in the order Follow added them.
    for (const auto& follower : m_followers) {
        follower(running);
    }
}

} // namespace fenro
