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
        fs::remove_all(m_root.string() + "-devices", ignored);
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

    // A USB adapter: the USB device with its ids and strings, its interface, and the tty below them
    // (below a port device for a usb-serial driver such as ftdi_sio, right at the interface for cdc_acm).
    void AddUsb(const std::string& ttyName, const std::string& driver, bool acm,
                const std::vector<std::pair<std::string, std::string>>& attributes) const {
        const fs::path usbDevice =
            m_drivers.parent_path() / (m_root.filename().string() + "-devices") / "usb1" / ("1-" + ttyName);
        const fs::path interface = usbDevice / ("1-" + ttyName + ":1.0");
        const fs::path device = acm ? interface : interface / ttyName;
        fs::create_directories(device);
        fs::create_directories(m_drivers / driver);
        fs::create_directory_symlink(m_drivers / driver, device / "driver");
        for (const auto& [name, value] : attributes) {
            std::ofstream(usbDevice / name) << value << "\n";
        }
        fs::create_directories(m_root / ttyName);
        fs::create_directory_symlink(device, m_root / ttyName / "device");
    }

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
        PortCase{"NameOf63CharactersFits", {{kName63}}, "", {kName63}}),
    [](const testing::TestParamInfo<PortCase>& testCase) { return testCase.param.name; });

// A folder of device files for FENRO_EXTRA_PORTS entries: they must exist to be listed.
class FakeDev {
public:
    FakeDev() {
        char pattern[] = "/tmp/fenro-dev-XXXXXX";
        m_root = ::mkdtemp(pattern);
    }
    ~FakeDev() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    std::string Make(const std::string& name) const {
        std::ofstream(m_root / name).put('\0');
        return (m_root / name).string();
    }
    std::string Link(const std::string& name, const std::string& target) const {
        fs::create_symlink(target, m_root / name);
        return (m_root / name).string();
    }
    std::string Path(const std::string& name) const { return (m_root / name).string(); }

private:
    fs::path m_root;
};

std::string Joined(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& entry : entries) {
        out += (out.empty() ? "" : ":") + entry;
    }
    return out;
}

// The user's own entries come first and may be whole paths; an entry that cannot be a port is skipped
// with a warning naming it, and the list goes on. One that names a system port is that port's entry, listed
// once. The 16 entries count them all, and whatever the limit leaves out is named.
TEST(PortList, ExtraEntriesFirstAndSkippedOneByOne) {
    FakeSysfs sysfs;
    sysfs.Add({"ttyS0"});
    sysfs.Add({"ttyS1"});
    FakeDev dev;
    const std::string a = dev.Make("ttyV0");
    const std::string b = dev.Make("ttyV1");
    const std::string byId = dev.Link("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0-and-a-long-tail", a);
    ASSERT_GT(byId.size(), 63u);
    const std::string missing = dev.Path("ttyGONE");
    const std::string tooLong = "/dev/" + std::string(5000, 'x');
    std::vector<std::string> seventeen;
    for (int i = 0; i < 17; ++i) {
        std::string name = std::to_string(i);
        name.insert(name.begin(), 'p');
        seventeen.push_back(dev.Make(name));
    }
    const std::vector<std::string> fifteen(seventeen.begin(), seventeen.begin() + 15);
    const std::vector<std::string> sixteen(seventeen.begin(), seventeen.begin() + 16);
    // A device file with a system port's name, as /dev/ttyS0 is, and a by-id style link to it.
    const std::string system = dev.Make("ttyS0");
    const std::string systemById = dev.Link("usb-Board_Serial-if00", system);

    struct Case {
        const char* name;
        std::string extraPorts;
        std::vector<std::string> expected;
        std::vector<std::string> skipped;
    };
    const Case cases[] = {
        {"in the order given, empty entries ignored", ":" + b + "::" + a + ":", {b, a, "ttyS0", "ttyS1"}, {}},
        {"a by-id path of more than 63 characters", byId, {byId, "ttyS0", "ttyS1"}, {}},
        {"one that does not exist", a + ":" + missing + ":" + b, {a, b, "ttyS0", "ttyS1"}, {missing}},
        {"one too long for a path", a + ":" + tooLong + ":" + b, {a, b, "ttyS0", "ttyS1"}, {tooLong}},
        {"repeats, by name or by the device behind a link",
         a + ":" + a + ":" + byId + ":" + b,
         {a, b, "ttyS0", "ttyS1"},
         {a, byId}},
        {"an entry for a system port stands for it", system + ":" + b, {system, b, "ttyS1"}, {system}},
        {"so does a link to one", systemById, {systemById, "ttyS1"}, {systemById}},
        {"fifteen extras leave room for one system port",
         Joined(fifteen),
         [&] {
             std::vector<std::string> out = fifteen;
             out.push_back("ttyS0");
             return out;
         }(),
         {"ttyS1"}},
        {"an extra past the limit", Joined(seventeen), sixteen, {seventeen[16], "ttyS0", "ttyS1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortList list(sysfs.Root(), c.extraPorts);
        testing::internal::CaptureStderr();
        list.Scan();
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(list.Names(), c.expected);
        ASSERT_EQ(list.Warnings().size(), c.skipped.size());
        std::string lines;
        for (std::size_t i = 0; i < c.skipped.size(); ++i) {
            std::string quoted(1, '"');
            quoted.append(c.skipped[i]).push_back('"');
            EXPECT_NE(list.Warnings()[i].find(quoted), std::string::npos) << list.Warnings()[i];
            EXPECT_EQ(list.Warnings()[i].find('\n'), std::string::npos);
            lines += list.Warnings()[i] + "\n";
        }
        EXPECT_EQ(printed, lines);
    }
}

// A port named on the command line is listed first as it is, even one that does not exist: the user asked
// for that port, and opening it says whether it is there.
TEST(PortList, GivenPortComesFirstUnchecked) {
    FakeSysfs sysfs;
    sysfs.Add({"ttyS0"});
    FakeDev dev;
    const std::string a = dev.Make("ttyV0");
    PortList list(sysfs.Root(), a, "ttyFENRO9");
    list.Scan();
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"ttyFENRO9", a, "ttyS0"}));

    // An extra entry for the given port is a repeat.
    PortList twice(sysfs.Root(), a + ":/dev/null", a);
    testing::internal::CaptureStderr();
    twice.Scan();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(twice.Names(), (std::vector<std::string>{a, "/dev/null", "ttyS0"}));
    EXPECT_EQ(twice.Warnings().size(), 1u);
}

// What sysfs knows of each adapter: driver, USB ids, manufacturer, product and serial number where present.
TEST(PortList, DetailsTellAdaptersApart) {
    FakeSysfs sysfs;
    sysfs.AddUsb("ttyUSB0", "ftdi_sio", false,
                 {{"idVendor", "0403"},
                  {"idProduct", "6001"},
                  {"manufacturer", "FTDI"},
                  {"product", "FT232R USB UART"},
                  {"serial", "A50285BI"}});
    sysfs.AddUsb("ttyUSB1", "ch341-uart", false,
                 {{"idVendor", "1a86"}, {"idProduct", "7523"}, {"product", "USB Serial"}});
    sysfs.AddUsb("ttyACM0", "cdc_acm", true,
                 {{"idVendor", "2341"},
                  {"idProduct", "0043"},
                  {"manufacturer", "Arduino (www.arduino.cc)"},
                  {"serial", "95635333231351E0B1C1"}});
    sysfs.Add({"ttyS4"}); // a board's own UART: a driver, no USB
    FakeDev dev;
    const std::string byId = dev.Link("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", dev.Make("ttyUSB0"));
    const std::string pty = dev.Make("pts7");

    PortList list(sysfs.Root(), byId + ":" + pty);
    testing::internal::CaptureStderr();
    list.Scan();
    testing::internal::GetCapturedStderr();
    std::vector<std::string> described;
    for (int i = 0; i < list.Count(); ++i) {
        described.push_back(list.Description(i));
    }
    EXPECT_EQ(described, (std::vector<std::string>{
                             byId + "  ftdi_sio  0403:6001  FTDI FT232R USB UART  A50285BI",
                             pty,
                             "ttyACM0  cdc_acm  2341:0043  Arduino (www.arduino.cc)  95635333231351E0B1C1",
                             "ttyS4  port",
                             // ttyUSB0 is the by-id entry's port: listed once, as that entry
                             "ttyUSB1  ch341-uart  1a86:7523  USB Serial",
                         }));
    EXPECT_EQ(list.Details()[0].serial, "A50285BI");
}

TEST(PortList, MissingTreeListsOnlyExtraPorts) {
    PortList empty("/nonexistent/fenro/tty", "");
    empty.Scan();
    EXPECT_EQ(empty.Count(), 0);

    PortList extra("/nonexistent/fenro/tty", "/dev/null");
    extra.Scan();
    EXPECT_EQ(extra.Names(), std::vector<std::string>{"/dev/null"});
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
    ::setenv("FENRO_EXTRA_PORTS", "/dev/null", 1);
    PortList list;
    ::unsetenv("FENRO_EXTRA_PORTS");
    list.Scan();
    ASSERT_GE(list.Count(), 1);
    EXPECT_EQ(list.Names().front(), "/dev/null");
}

} // namespace
} // namespace fenro
