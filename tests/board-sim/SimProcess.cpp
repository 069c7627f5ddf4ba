/*
 * Runs the virtual board as a child process for tests. Start spawns the program with its standard
 * output on a pipe and its standard error in a file, takes the first printed line as the port
 * within a time limit, then closes the pipe. Stop sends SIGTERM and the destructor SIGKILL; both
 * reap the child through Wait, which records the exit status that Stop and ExitStatus report.
 */
#include "SimProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fenro::test {

namespace {

// Generous: a sanitizer build of the board starts slowly on a loaded machine.
constexpr auto kStartTimeout = std::chrono::seconds(20);

} // namespace

SimProcess::SimProcess(std::string program, std::string stderrPath)
    : m_program(std::move(program)), m_stderrPath(std::move(stderrPath)) {}

SimProcess::~SimProcess() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        Wait();
    }
}

bool SimProcess::Start(const std::vector<std::string>& args) {
    int out[2];
    // O_CLOEXEC keeps both pipe ends out of the child after exec; only the dup2 copy on standard
    // output stays open there.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_stderrPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv[0] is the program path, and the char pointers point into argvText, which must live
    // until posix_spawn returns.
    std::vector<std::string> argvText{m_program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&m_pid, m_program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        m_pid = -1;
        ::close(out[0]);
        return false;
    }

    // The first line is the port; read it byte by byte so nothing after it is consumed.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    bool complete = false;
    while (!complete && std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{out[0], POLLIN, 0};
        // Polling in 100 ms steps rechecks the deadline even while the board prints nothing.
        if (::poll(&pfd, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        const ssize_t got = ::read(out[0], &c, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break; // the board ended before it printed its port
        }
        if (c == '\n') {
            complete = true;
        } else {
            line += c;
        }
    }
    ::close(out[0]);
    // Reaping here leaves ExitStatus with the board's own code if it ended, or 137 (128 +
    // SIGKILL's 9) after a timeout.
    if (!complete) {
        ::kill(m_pid, SIGKILL);
        Wait();
        return false;
    }
    m_port = line;
    return true;
}

int SimProcess::Stop() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        Wait();
    }
    return m_status;
}

int SimProcess::Wait() {
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    // A child killed by a signal gives 128 plus its number: SIGTERM (15) gives 143.
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_status;
}

std::string SimProcess::Stderr() const {
    std::ifstream in(m_stderrPath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace fenro::test
