#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace fenro::cli::test {

// A program run as a child process with its standard input on /dev/null and its output in pipes.
class ChildProcess {
public:
    struct Result {
        int status = -1; // exit status; 128 + signal when killed; -1 when it overran its time
        std::string out;
        std::string err;
    };

    // Runs argv to its end. FENRO_EXTRA_PORTS is removed from the environment so only the test's ports count.
    static Result Run(const std::vector<std::string>& argv,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(60000));

    // Starts argv in the background; its standard error goes to ours, or into the file errorFile.
    explicit ChildProcess(const std::vector<std::string>& argv, const std::string& errorFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its standard output without the line break; empty on end of output or time-out.
    std::string ReadLine(std::chrono::milliseconds limit);
    // SIGTERM, then waits for its end; the exit status as in Result.
    int Terminate();
    // Sends signal, then waits for its end; the exit status as in Result. *exited tells whether the
    // program ended by itself (exit) rather than being ended by the signal.
    int Signal(int signal, bool* exited = nullptr);
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_pending;
};

} // namespace fenro::cli::test
