/*
 * Runs a test program as a child process through posix_spawn, with stdin on /dev/null and
 * FENRO_EXTRA_PORTS stripped from its environment. Run is the blocking form: it drains the child's
 * stdout and stderr pipes with poll until both reach end of file or the deadline passes, then
 * reaps the child. The constructor starts a background child instead. ReadLine then takes its
 * stdout a line at a time, keeping any partial data in m_pending between calls. Terminate and
 * Signal reap the child and set m_pid to -1, so the destructor signals only a child that is still
 * unreaped.
 */
#include "ChildProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fenro::cli::test {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers point into the strings themselves, so strings must stay alive and unresized while
// they are used; the trailing nullptr ends the array as posix_spawn requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> Environment() {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        // Compares 18 characters, which includes the '=', so only a variable named exactly
        // FENRO_EXTRA_PORTS is dropped; a longer name that starts the same way is kept.
        if (std::strncmp(*e, "FENRO_EXTRA_PORTS=", 18) != 0) {
            env.emplace_back(*e);
        }
    }
    return env;
}

// Spawns argv with stdin from /dev/null, stdout into outPipe and stderr into errPipe (or ours when -1).
pid_t Spawn(const std::vector<std::string>& argv, int outWrite, int errWrite,
            const std::vector<int>& toClose) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With stdin on /dev/null, a child that reads input gets end of file at once rather than
    // waiting.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outWrite, STDOUT_FILENO);
    if (errWrite >= 0) {
        posix_spawn_file_actions_adddup2(&actions, errWrite, STDERR_FILENO);
    }
    for (int fd : toClose) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    // Copies are needed because Pointers takes mutable strings.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = Environment();
    auto argp = Pointers(args);
    auto envp = Pointers(env);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be a path to the program; rc is the error
    // number itself, not errno.
    const int rc = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
    return pid;
}

// Example: exit(74) gives 74, death by SIGKILL (9) gives 137, and any other wait status gives -1.
int StatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : -1;
}

void MakePipe(std::array<int, 2>& fds) {
    if (pipe2(fds.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
}

} // namespace

ChildProcess::Result ChildProcess::Run(const std::vector<std::string>& argv,
                                       std::chrono::milliseconds limit) {
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    MakePipe(out);
    MakePipe(err);
    const pid_t pid = Spawn(argv, out[1], err[1], {out[0], err[0]});
    // The parent's copies of the write ends are closed, otherwise read would never see end of file
    // after the child exits.
    close(out[1]);
    close(err[1]);

    Result result;
    const auto deadline = Clock::now() + limit;
    std::array<pollfd, 2> fds{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
    bool overran = false;
    // A pipe that reached end of file gets fd -1, which poll ignores; the loop ends when both
    // have.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Once the time runs out the child is killed, and the status becomes -1 whatever signal
        // ended it.
        if (left.count() <= 0) {
            overran = true;
            kill(pid, SIGKILL);
            break;
        }
        // EINTR simply loops again, recomputing the time left; any other poll error stops reading.
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) {
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            // A hang-up can arrive without data; read then returns 0, which, like an error,
            // retires that pipe.
            if (n <= 0) {
                fds[i].fd = -1;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    close(out[0]);
    close(err[0]);
    int waitStatus = 0;
    // Blocks until the child ends, which is after the kill or after it closed both outputs.
    waitpid(pid, &waitStatus, 0);
    result.status = overran ? -1 : StatusOf(waitStatus);
    return result;
}

// If errorFile cannot be opened, err is -1 and the child writes to our standard error, as when no
// file is named.
ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& errorFile) {
    std::array<int, 2> out{};
    MakePipe(out);
    const int err =
        errorFile.empty() ? -1 : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    m_pid = Spawn(argv, out[1], err, {out[0]});
    // Closing the parent's write end lets ReadLine see end of file once the child exits.
    close(out[1]);
    if (err >= 0) {
        close(err);
    }
    m_out = out[0];
}

// Skipped after Terminate or Signal, which have already reaped the child and set m_pid to -1.
ChildProcess::~ChildProcess() {
    if (m_pid > 0) {
        Terminate();
    }
    if (m_out >= 0) {
        close(m_out);
    }
}

// Complete lines already buffered are returned first; otherwise it reads chunks of up to 256 bytes
// until a '\n' arrives. Example: a buffer holding "a\nb" returns "a" and keeps "b" for the next
// call. An empty line and a time-out both give an empty string.
std::string ChildProcess::ReadLine(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (true) {
        if (const auto eol = m_pending.find('\n'); eol != std::string::npos) {
            std::string line = m_pending.substr(0, eol);
            m_pending.erase(0, eol + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd fd{m_out, POLLIN, 0};
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            return {};
        }
        char buffer[256];
        const ssize_t n = read(m_out, buffer, sizeof buffer);
        if (n <= 0) {
            return {};
        }
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}

int ChildProcess::Terminate() {
    return Signal(SIGTERM);
}

// After one call m_pid is -1, so later calls send nothing and return -1; *exited is true when the
// child caught the signal and exited by itself.
int ChildProcess::Signal(int signal, bool* exited) {
    if (m_pid <= 0) {
        return -1;
    }
    kill(m_pid, signal);
    int waitStatus = 0;
    waitpid(m_pid, &waitStatus, 0);
    m_pid = -1;
    if (exited != nullptr) {
        *exited = WIFEXITED(waitStatus);
    }
    return StatusOf(waitStatus);
}

} // namespace fenro::cli::test
