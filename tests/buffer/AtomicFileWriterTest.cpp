#include "platform/AtomicFileWriter.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fenro::test {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

int WriteAll(const std::string& target, const std::string& text) {
    AtomicFileWriter writer(target);
    if (const int error = writer.Create(); error != 0) {
        return error;
    }
    if (const int error = writer.Write(Bytes(text)); error != 0) {
        return error;
    }
    return writer.Commit();
}

// What a save does to each kind of name: the file written, the links kept, nothing else in the folder.
TEST(AtomicFileWriter, SavesThroughEachKindOfTarget) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> before;
        int error;                      // what the save returns
        const char* written;            // the file that then holds "new", relative to the folder
        std::set<std::string> names;    // the folder afterwards (sub-folders not listed inside)
        std::vector<const char*> links; // names that are still symbolic links
    };
    const Case cases[] = {
        {"new file", [](const TempDir&) {}, 0, "out.bin", {"out.bin"}, {}},
        {"existing file",
         [](const TempDir& d) { TempDir::Write(d / "out.bin", "old"); },
         0,
         "out.bin",
         {"out.bin"},
         {}},
        {"link to an existing file",
         [](const TempDir& d) {
             TempDir::Write(d / "real.bin", "old");
             fs::create_symlink("real.bin", d / "out.bin");
         },
         0,
         "real.bin",
         {"out.bin", "real.bin"},
         {"out.bin"}},
        {"dangling link: its target is created",
         [](const TempDir& d) { fs::create_symlink("real.bin", d / "out.bin"); },
         0,
         "real.bin",
         {"out.bin", "real.bin"},
         {"out.bin"}},
        {"chain of links ending nowhere, into a sub-folder",
         [](const TempDir& d) {
             fs::create_directory(d / "sub");
             fs::create_symlink(d / "middle", d / "out.bin");
             fs::create_symlink("sub/real.bin", d / "middle");
         },
         0,
         "sub/real.bin",
         {"out.bin", "middle", "sub"},
         {"out.bin", "middle"}},
        {"dangling link into a missing folder",
         [](const TempDir& d) { fs::create_symlink("gone/real.bin", d / "out.bin"); },
         ENOENT,
         nullptr,
         {"out.bin"},
         {"out.bin"}},
        {"link loop",
         [](const TempDir& d) { fs::create_symlink("out.bin", d / "out.bin"); },
         ELOOP,
         nullptr,
         {"out.bin"},
         {"out.bin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.before(dir);
        EXPECT_EQ(WriteAll(dir / "out.bin", "new"), c.error);
        if (c.written != nullptr) {
            EXPECT_EQ(TempDir::Read(dir / c.written), Bytes("new"));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / c.written)));
        }
        EXPECT_EQ(dir.Names(), c.names);
        for (const char* link : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
        }
    }
}

// In a folder such as /tmp another user's dangling link must not aim our save at a file of our choosing
// elsewhere: as the kernel does for links there, only our own links and the folder owner's are followed.
TEST(AtomicFileWriter, AnotherUsersDanglingLinkInAStickyFolderIsNotFollowed) {
    namespace fs = std::filesystem;
    TempDir dir;
    TempDir elsewhere;
    fs::permissions(dir.Path(), fs::perms::all | fs::perms::sticky_bit);
    fs::create_symlink(elsewhere / "planted.bin", dir / "out.bin");
    if (::lchown((dir / "out.bin").c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    EXPECT_EQ(WriteAll(dir / "out.bin", "new"), EACCES);
    EXPECT_TRUE(elsewhere.Names().empty());

    ASSERT_EQ(::lchown((dir / "out.bin").c_str(), ::geteuid(), ::getegid()), 0);
    EXPECT_EQ(WriteAll(dir / "out.bin", "new"), 0) << "our own link is followed";
    EXPECT_EQ(TempDir::Read(elsewhere / "planted.bin"), Bytes("new"));
}

// Until Commit the new contents have no name at all, so a program killed meanwhile leaves nothing behind.
TEST(AtomicFileWriter, UnfinishedContentsHaveNoNameInTheFolder) {
    TempDir dir;
    TempDir::Write(dir / "out.txt", "old");
    {
        AtomicFileWriter writer(dir / "out.txt");
        ASSERT_EQ(writer.Create(), 0);
        ASSERT_EQ(writer.Write(Bytes("new contents")), 0);
        EXPECT_EQ(dir.Names(), std::set<std::string>{"out.txt"});
        EXPECT_EQ(TempDir::Read(dir / "out.txt"), Bytes("old"));
        ASSERT_EQ(writer.Commit(), 0);
    }
    EXPECT_EQ(dir.Names(), std::set<std::string>{"out.txt"});
    EXPECT_EQ(TempDir::Read(dir / "out.txt"), Bytes("new contents"));

    {
        AtomicFileWriter writer(dir / "new.txt");
        ASSERT_EQ(writer.Create(), 0);
        ASSERT_EQ(writer.Write(Bytes("dropped")), 0);
        EXPECT_EQ(dir.Names(), std::set<std::string>{"out.txt"});
        writer.Abort();
    }
    EXPECT_EQ(dir.Names(), std::set<std::string>{"out.txt"});
}

} // namespace
} // namespace fenro::test
