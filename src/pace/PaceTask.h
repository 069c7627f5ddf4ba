#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace fenro {

// A step of the operation driver written as a coroutine: it runs until it has to wait for the line, and
// whoever drives it (a blocking loop, or the window's event loop) resumes it when the wait is over. A task
// awaited by another one starts at once and hands back its value and control when it ends, so the
// driver's steps nest as plain functions would. Not copyable; destroying a task destroys the steps it
// awaits.
template <typename T> class PaceTask {
public:
    struct promise_type {
        std::optional<T> value;
        std::coroutine_handle<> continuation = std::noop_coroutine();

        PaceTask get_return_object() { return PaceTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct BackToCaller {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    return self.promise().continuation;
                }
                void await_resume() noexcept {}
            };
            return BackToCaller{};
        }
        void return_value(T result) { value = std::move(result); }
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    PaceTask(PaceTask&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    PaceTask& operator=(PaceTask&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    PaceTask(const PaceTask&) = delete;
    PaceTask& operator=(const PaceTask&) = delete;
    ~PaceTask() { Destroy(); }

    // The outermost task: started (or resumed) by its driver, done when it has returned.
    void Start() { m_handle.resume(); }
    bool Done() const { return !m_handle || m_handle.done(); }

    // Awaited by another task: runs now, and the caller goes on with its value when it ends.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        m_handle.promise().continuation = caller;
        return m_handle;
    }
    T await_resume() { return std::move(*m_handle.promise().value); }

private:
    explicit PaceTask(Handle handle) : m_handle(handle) {}
    void Destroy() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }

    Handle m_handle;
};

} // namespace fenro
