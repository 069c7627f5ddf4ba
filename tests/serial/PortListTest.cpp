#include "serial/PortList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fenro {
namespace {

namespace fs = std::filesystem;

// One tty entry of a fake /sys/class/tty tree.
struct FakeTty {
    FakeTty(std::string ttyName, bool withDriver = true, std::optional<int> type = std::nullopt)
        : name(std::move(ttyName)), hasDriver(withDriver), uartType(type) {}
    std::string name;
    bool hasDriver;
    std::optional<int> uartType; // the serial-core "type" attribute; none for USB adapters and the like
};

struct PortCase {
    std::string name;
    std::vector<FakeTty> tree;
    std::string extraPorts;
    std::vector<std::string> expected;
};

class FakeSysfs {
public:
    FakeSysfs() {
        char pattern[] = "/tmp/fenro-sysfs-XXXXXX";
        m_root = ::mkdtemp(pattern);
        m_drivers = m_root.string() + "-drivers";
        fs::create_directories(m_drivers / "port");
    }
    ~FakeSysfs() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        fs::remove_all(m_drivers, ignored);
    }
    void Add(const FakeTty& tty) const {
        const fs::path device = m_root / tty.name;
        fs::create_directories(device / "device");
        if (tty.hasDriver) {
            // As in sysfs, "driver" is a link to the driver's directory.
            fs::create_directories(m_root.parent_path() / (m_root.filename().string() + "-drivers") / "port");
            fs::create_directory_symlink(m_root.parent_path() / (m_root.filename().string() + "-drivers") /
                                             "port",
                                         device / "device" / "driver");
        }
        if (tty.uartType) {
            std::ofstream(device / "type") << *tty.uartType << "\n";
        }
    }
    std::string Root() const { return m_root.string(); }

private:
    fs::path m_root;
    fs::path m_drivers;
};

std::vector<FakeTty> Numbered(const std::string& prefix, int count) {
    std::vector<FakeTty> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({prefix + std::to_string(i)});
    }
    return out;
}

class PortListScan : public testing::TestWithParam<PortCase> {};

TEST_P(PortListScan, ListsPortsInOrderWithinLimits) {
    FakeSysfs sysfs;
    for (const FakeTty& tty : GetParam().tree) {
        sysfs.Add(tty);
    }
    PortList list(sysfs.Root(), GetParam().extraPorts);
    list.Scan();
    EXPECT_EQ(list.Names(), GetParam().expected);
    EXPECT_EQ(list.Count(), static_cast<int>(GetParam().expected.size()));
}

const std::string kName63(63, 'n');
const std::string kName64(64, 'n');

std::vector<std::string> Names(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) {
        out.push_back(prefix + std::to_string(i));
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortListScan,
    testing::Values(
        PortCase{"EmptyTree", {}, "", {}},
        PortCase{"ThreePortsInNaturalOrder",
                 {{"ttyUSB10"}, {"ttyS1"}, {"ttyUSB2"}, {"tty0", false}, {"console", false}},
                 "",
                 {"ttyS1", "ttyUSB2", "ttyUSB10"}},
        PortCase{
            "PortsWithoutUartLeftOut",
            {{"ttyS0", true, 4}, {"ttyS1", true, 0}, {"ttyS2", true, 0}, {"ttyS3", true, 1}, {"ttyACM0"}},
            "",
            {"ttyACM0", "ttyS0", "ttyS3"}},
        PortCase{"TwentyPortsListSixteen", Numbered("ttyUSB", 20), "", Names("ttyUSB", 0, 16)},
        PortCase{"OverLongNameEndsTheList", {{"ttyA0"}, {"ttyB" + kName64}, {"ttyC0"}}, "", {"ttyA0"}},
        PortCase{"NameOf63CharactersFits", {{kName63}}, "", {kName63}},
        PortCase{"ExtraPortsComeFirst",
                 {{"ttyS0"}, {"ttyACM0"}},
                 "/dev/pts/7::ttyV0:",
                 {"/dev/pts/7", "ttyV0", "ttyACM0", "ttyS0"}},
        PortCase{"OverLongExtraEndsTheList", {{"ttyS0"}}, "a:" + kName64 + ":b", {"a"}},
        PortCase{"ExtraPortsCountTowardsSixteen",
                 Numbered("ttyUSB", 3),
                 "p0:p1:p2:p3:p4:p5:p6:p7:p8:p9:p10:p11:p12:p13:p14",
                 {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "p11", "p12", "p13",
                  "p14", "ttyUSB0"}}),
    [](const testing::TestParamInfo<PortCase>& testCase) { return testCase.param.name; });

TEST(PortList, MissingTreeListsOnlyExtraPorts) {
    PortList empty("/nonexistent/fenro/tty", "");
    empty.Scan();
    EXPECT_EQ(empty.Count(), 0);

    PortList extra("/nonexistent/fenro/tty", "ttyV0");
    extra.Scan();
    EXPECT_EQ(extra.Names(), std::vector<std::string>{"ttyV0"});
}

TEST(PortList, RescanRebuildsTheList) {
    FakeSysfs sysfs;
    sysfs.Add({"ttyUSB0"});
    PortList list(sysfs.Root(), "");
    list.Scan();
    ASSERT_EQ(list.Names(), std::vector<std::string>{"ttyUSB0"});

    sysfs.Add({"ttyACM0"}); // plugged in after the first scan: shows only after a rescan
    EXPECT_EQ(list.Count(), 1);
    list.Scan();
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"ttyACM0", "ttyUSB0"}));
}

TEST(PortList, DefaultTakesExtraPortsFromEnvironment) {
    ::setenv("FENRO_EXTRA_PORTS", "/tmp/fenro-virtual-port", 1);
    PortList list;
    ::unsetenv("FENRO_EXTRA_PORTS");
    list.Scan();
    ASSERT_GE(list.Count(), 1);
    EXPECT_EQ(list.Names().front(), "/tmp/fenro-virtual-port");
}

} // namespace
} // namespace fenro
