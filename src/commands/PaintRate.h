#pragma once

#include <functional>
#include <optional>
#include <utility>

namespace fenro {

// The status line and the progress bar at a bounded rate while an operation runs at the fast pace: each
// text and position is taken at once, the window shows the latest at most every kPeriodMs, and whatever
// waits is shown before a box or a new view and when the pace ends. Unthrottled, a change shows at once.
// Text is the window's own string type; the window gives the painting and a single-shot timer.
template <typename Text> class PaintRate {
public:
    static constexpr int kPeriodMs = 30;

    struct Window {
        std::function<void(const Text&)> showText;
        std::function<void(int)> showValue;
        // Starts (true) or stops (false) a single-shot timer of kPeriodMs whose expiry calls Flush.
        std::function<void(bool)> timer;
    };

    explicit PaintRate(Window window) : m_window(std::move(window)) {}

    void SetText(Text text) {
        m_text = std::move(text);
        Schedule();
    }
    void SetValue(int value) {
        m_value = value;
        Schedule();
    }
    void SetThrottled(bool throttled) {
        m_throttled = throttled;
        if (!throttled) {
            Flush();
        }
    }
    // Shows what waits now.
    void Flush() {
        if (m_timing) {
            m_timing = false;
            m_window.timer(false);
        }
        if (m_text) {
            m_window.showText(*m_text);
            m_text.reset();
        }
        if (m_value) {
            m_window.showValue(*m_value);
            m_value.reset();
        }
    }

private:
    void Schedule() {
        if (!m_throttled) {
            Flush();
        } else if (!m_timing) {
            m_timing = true;
            m_window.timer(true);
        }
    }

    Window m_window;
    bool m_throttled = false;
    bool m_timing = false;
    std::optional<Text> m_text;
    std::optional<int> m_value;
};

} // namespace fenro
