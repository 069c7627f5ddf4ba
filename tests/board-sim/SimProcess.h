#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace fenro::test {

// One run of the virtual board program: started with arguments, its port read from the first line it
// prints, stopped with SIGTERM. Standard error goes to a file so it can be checked after the run.
class SimProcess {
public:
    SimProcess(std::string program, std::string stderrPath);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // True once the board printed its port; false when it ended first (see ExitStatus and Stderr).
    bool Start(const std::vector<std::string>& args);
    const std::string& Port() const { return m_port; }

    // Sends SIGTERM, waits for the end and returns the exit status (128 + signal when killed).
    int Stop();
    // The exit status after Start returned false or after Stop.
    int ExitStatus() const { return m_status; }
    std::string Stderr() const;

private:
    int Wait();

    std::string m_program;
    std::string m_stderrPath;
    pid_t m_pid = -1;
    std::string m_port;
    int m_status = -1;
};

} // namespace fenro::test
