#include "CliApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fenro::cli {
namespace {

CliApp::Environment NoPorts() {
    CliApp::Environment env;
    env.sysfsRoot = "/nonexistent-sysfs";
    return env;
}

TEST(CliApp, WithoutAnyPortDeviceCommandsEndWithTheConnectionsMessage) {
    for (const auto& args : {std::vector<std::string>{"blank"}, {"--yes", "erase"}, {"restart"}}) {
        std::ostringstream out, err;
        std::istringstream in;
        const auto parsed = CliOptions::Parse(args);
        ASSERT_TRUE(parsed.options);
        EXPECT_EQ(CliApp(*parsed.options, NoPorts(), out, err, in).Run(), 2) << args[0];
        EXPECT_TRUE(err.str().ends_with("Operation cancelled: No ports find to connect board!\n"))
            << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST(CliApp, PortsListsExtraPortsAfterTheGivenOne) {
    CliApp::Environment env = NoPorts();
    env.extraPorts = "/dev/null:/dev/zero";
    std::ostringstream out, err;
    std::istringstream in;
    const auto parsed = CliOptions::Parse({"--port", "/dev/pts/9", "ports"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(CliApp(*parsed.options, env, out, err, in).Run(), 0);
    EXPECT_EQ(out.str(), "/dev/pts/9\n/dev/null\n/dev/zero\n");
    EXPECT_EQ(err.str(), "");
}

// Each port with what sysfs knows of it, so the user can tell adapters apart.
TEST(CliApp, PortsTellsTheDriverOfEachPort) {
    char pattern[] = "/tmp/fenro-cli-sysfs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "drivers" / "serial8250");
    std::filesystem::create_directories(root / "tty" / "ttyS4" / "device");
    std::filesystem::create_directory_symlink(root / "drivers" / "serial8250",
                                              root / "tty" / "ttyS4" / "device" / "driver");
    CliApp::Environment env = NoPorts();
    env.sysfsRoot = (root / "tty").string();
    std::ostringstream out, err;
    std::istringstream in;
    const auto parsed = CliOptions::Parse({"ports"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(CliApp(*parsed.options, env, out, err, in).Run(), 0);
    EXPECT_EQ(out.str(), "ttyS4  serial8250\n");
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace fenro::cli
