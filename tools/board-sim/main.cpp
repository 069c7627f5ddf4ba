// fenro-board-sim: a virtual ROM programmer board on a pseudo-terminal, for the tests and for trying the
// program without hardware.
#include "ImageFiles.h"
#include "PtyServer.h"
#include "RequestLog.h"
#include "SimOptions.h"
#include "VirtualBoard.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace fenro::boardsim;

// Status 2 covers bad arguments and unusable files named by them; status 1 covers a port that will
// not open and a dump that fails to save.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitBadArguments = 2;

volatile std::sig_atomic_t g_stop = 0; // set by the stop signals; a signal handler can reach nothing else

extern "C" void OnStopSignal(int) {
    g_stop = 1;
}

int BadArguments(const std::string& message) {
    std::fprintf(stderr, "fenro-board-sim: %s\nTry 'fenro-board-sim --help'.\n", message.c_str());
    return kExitBadArguments;
}

// The symbolic link to the port; an old link left by a killed run is replaced, anything else is kept.
std::string MakeLink(const std::string& linkPath, const std::string& portPath) {
    struct stat info {};
    // lstat examines the link itself, even a dangling one; only a symbolic link is removed, and a
    // regular file or a directory there stops the run.
    if (lstat(linkPath.c_str(), &info) == 0) {
        if (!S_ISLNK(info.st_mode)) {
            return "--link: '" + linkPath + "' exists and is not a symbolic link";
        }
        unlink(linkPath.c_str());
    }
    if (symlink(portPath.c_str(), linkPath.c_str()) != 0) {
        return "--link: cannot create '" + linkPath + "'";
    }
    return {};
}

void RemoveLink(const std::string& linkPath, const std::string& portPath) {
    std::error_code ec;
    // The link is removed only while it still points at this run's port, so a link that has since
    // been retargeted is kept.
    if (std::filesystem::read_symlink(linkPath, ec) == portPath && !ec) {
        unlink(linkPath.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    // argv[0] is left out, so the parser sees only the arguments.
    const SimOptionParser::Result parsed =
        SimOptionParser::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        return BadArguments(parsed.error);
    }
    const SimOptions& options = parsed.options;
    if (options.help) {
        std::fputs(SimOptionParser::Usage(), stdout);
        return kExitOk;
    }

    // Without --seed every run draws a new seed; with one, the board's random choices repeat from
    // run to run.
    VirtualBoard board(options.board, options.seed ? *options.seed : std::random_device{}());
    for (const RowFile& image : options.images) {
        if (const std::string error = ImageFiles::Load(board.Device(image.row), image.path); !error.empty()) {
            return BadArguments("--image: " + error);
        }
    }
    for (const RowFile& dump : options.dumps) {
        // Dump paths are checked before serving, so a bad path fails at once instead of after a
        // whole session.
        if (const std::string error = ImageFiles::CheckWritable(dump.path); !error.empty()) {
            return BadArguments("--dump: " + error);
        }
    }
    RequestLog log;
    if (!options.logPath.empty()) {
        if (const std::string error = log.Open(options.logPath); !error.empty()) {
            return BadArguments("--log: " + error);
        }
    }

    // The stop signals are let in only while the server waits (see PtyServer::Serve).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    sigset_t waitMask;
    // From here on the three signals are blocked; waitMask starts as the mask that was in force
    // before and has them removed, so Serve can let them through while it waits.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGHUP);
    struct sigaction onStop {};
    // The handler only sets g_stop, and its mask blocks nothing extra while it runs.
    onStop.sa_handler = OnStopSignal;
    sigemptyset(&onStop.sa_mask);
    sigaction(SIGINT, &onStop, nullptr);
    sigaction(SIGTERM, &onStop, nullptr);
    sigaction(SIGHUP, &onStop, nullptr);
    // With SIGPIPE ignored, a write to a closed pipe returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // Answers are due to the microsecond on an emulated line: no timer slack on the board's waits.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    PtyServer server(board, log, {options.echo, options.hangUpAfter, options.lineRate});
    if (const std::string error = server.Open(); !error.empty()) {
        std::fprintf(stderr, "fenro-board-sim: %s\n", error.c_str());
        return kExitFailure;
    }
    if (!options.linkPath.empty()) {
        if (const std::string error = MakeLink(options.linkPath, server.PortPath()); !error.empty()) {
            return BadArguments(error);
        }
    }
    // The port path is printed and flushed at once, so a caller waiting for it can connect before
    // serving starts.
    std::printf("%s\n", server.PortPath().c_str());
    std::fflush(stdout);

    server.Serve(g_stop, waitMask);

    if (!options.linkPath.empty()) {
        RemoveLink(options.linkPath, server.PortPath());
    }
    // The stray count is reported only when some stray behaviour was configured.
    if (options.board.stray.Any()) {
        std::fprintf(stderr, "fenro-board-sim: %u stray bytes sent\n", server.StraysSent());
    }
    int status = kExitOk;
    // Every dump is attempted even after an earlier one fails, and any failure makes the exit
    // status 1.
    for (const RowFile& dump : options.dumps) {
        if (const std::string error = ImageFiles::Save(board.Device(dump.row), dump.path); !error.empty()) {
            std::fprintf(stderr, "fenro-board-sim: --dump: %s\n", error.c_str());
            status = kExitFailure;
        }
    }
    return status;
}
