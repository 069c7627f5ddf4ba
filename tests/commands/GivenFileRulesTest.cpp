// The rules of files given to a window: the recent files list, the refusal of a drop, and where the file
// choosers start (folder and filter), as both windows use them.
#include "commands/FileChooserMemory.h"
#include "commands/GivenFileReader.h"
#include "commands/RecentFileList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fenro {
namespace {

// Builds an absolute path under the system temp folder, so a test can get a path that passes the
// absolute-path rule without naming a fixed folder.
std::string Absolute(const std::string& name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(RecentFileListTest, MostRecentFirstOnceEachEightAtMostAndOnlyAbsolutePathsFromTheSettings) {
    int changes = 0;
    // The callback counts saves: it must stay at zero through Load and rise by one for each Remove
    // that finds its path.
    RecentFileList list([&] { ++changes; });
    const std::string a = Absolute("a.bin");
    // Worked example: the empty entry and "relative.bin" are dropped and the second a is a
    // duplicate, so two entries remain, in the order the settings gave them.
    list.Load({"", "relative.bin", a, a, Absolute("b.bin")});
    EXPECT_EQ(list.Files(), (std::vector<std::string>{a, Absolute("b.bin")}));
    EXPECT_EQ(changes, 0) << "loading saves nothing";

    // Each Add puts its path on top and the list keeps kMax entries, so after f0 to f9 it holds f9
    // down to f2. Adding f5 again moves it to the top, giving f5, f9, f8, f7, f6, f4, f3, f2.
    for (int i = 0; i < 10; ++i) {
        list.Add(Absolute(std::string("f").append(std::to_string(i)).append(".bin")));
    }
    list.Add(Absolute("f5.bin")); // again: to the top, listed once
    ASSERT_EQ(list.Files().size(), RecentFileList::kMax);
    EXPECT_EQ(list.Files()[0], Absolute("f5.bin"));
    EXPECT_EQ(list.Files()[1], Absolute("f9.bin"));
    EXPECT_EQ(list.Files().back(), Absolute("f2.bin"));

    const int before = changes;
    // A path that is not in the list must not trigger the callback, since there is nothing new to
    // save.
    list.Remove(Absolute("never.bin"));
    EXPECT_EQ(changes, before) << "nothing removed, nothing saved";
    list.Remove(Absolute("f9.bin"));
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(list.Files().size(), RecentFileList::kMax - 1);
}

TEST(RecentFileListTest, AnAmpersandInAPathShowsAsItself) {
    RecentFileList list;
    list.Add(Absolute("R&D.bin"));
    list.Add(Absolute("x.bin"));
    // Entries are numbered from 1 after an ampersand, with the most recent first. Each ampersand
    // inside the path is doubled, so "R&D.bin" shows as "R&&D.bin".
    EXPECT_EQ(list.EntryText(0), std::string("&1 ").append(Absolute("x.bin")));
    EXPECT_EQ(list.EntryText(1), std::string("&2 ").append(Absolute("R&&D.bin")));
}

TEST(GivenFileReaderTest, ADropOfSeveralFilesOrOfAFolderIsRefused) {
    const std::string file = Absolute("fenro-drop.bin");
    // Writing one byte makes the path an existing regular file. A single file gives nullptr,
    // meaning no refusal. Two entries are refused even when both are the same file.
    std::ofstream(file) << "x";
    EXPECT_EQ(GivenFileReader::Refusal({file}), nullptr);
    EXPECT_STREQ(GivenFileReader::Refusal({file, file}),
                 "Only one file can be read into the buffer at a time.");
    EXPECT_STREQ(GivenFileReader::Refusal({std::filesystem::temp_directory_path().string()}),
                 "A folder cannot be read into the buffer: drop an image file.");
    std::filesystem::remove(file);
}

TEST(FileChooserMemoryTest, FiltersListFilesByTheirPatternsWhateverTheCase) {
    struct Case {
        const char* filter;
        const char* file;
        bool lists;
    };
    for (const Case& c : std::vector<Case>{
             {"Binary Files (*.bin)", "fw.bin", true},
             {"Binary Files (*.bin)", "FW.BIN", true},
             {"Binary Files (*.bin)", "fw.bin.txt", false},
             {"Intel HEX (*.hex *.ihx *.ihex)", "fw.ihx", true},
             {"Intel HEX (*.hex *.ihx *.ihex)", "fw.hexx", false},
             {"S-record (*.s19 *.srec *.mot)", "a.s19", true},
             {"Any (?.bin)", "a.bin", true},
             {"Any (?.bin)", "ab.bin", false},
             {"All Files (*)", "firmware", true},
             {"No patterns", "fw.bin", false},
             {"Odd (a) (*.bin) tail", "fw.bin", false},
         }) {
        // A file counts as listed when any pattern from the parenthesised part matches the whole
        // name, ignoring case. "*" covers any run, including a name with no dot, and "?" covers
        // exactly one character. A filter without parentheses, or one shaped like "Odd (a) (*.bin)
        // tail", lists nothing.
        const std::vector<std::string> patterns = FileChooserMemory::Patterns(c.filter);
        bool lists = false;
        for (const std::string& pattern : patterns) {
            lists = lists || FileChooserMemory::Matches(pattern, c.file);
        }
        EXPECT_EQ(lists, c.lists) << c.filter << " " << c.file;
    }
}

TEST(FileChooserMemoryTest, TheFilterLastUsedOrOneOfItsPatternsElseTheFirst) {
    const std::vector<std::string> filters{"Binary Files (*.bin)", "Intel HEX (*.hex *.ihx *.ihex)",
                                           "S-record (*.s19 *.srec *.mot)", "All Files (*.*)"};
    // PickFilter returns an index into filters. A stored filter whose label differs but whose
    // patterns are the same still finds its entry. An empty or unknown stored filter falls back to
    // 0.
    EXPECT_EQ(FileChooserMemory::PickFilter(filters, ""), 0u) << "first run";
    EXPECT_EQ(FileChooserMemory::PickFilter(filters, "S-record (*.s19 *.srec *.mot)"), 2u);
    EXPECT_EQ(FileChooserMemory::PickFilter(filters, "HEX Files (*.hex *.ihx *.ihex)"), 1u)
        << "same patterns";
    EXPECT_EQ(FileChooserMemory::PickFilter(filters, "Text Files (*.txt)"), 0u) << "not listed here";

    // What is stored once a file is chosen: the filter it was chosen under when that lists it, else the
    // first with patterns of its own that does, before one that lists every file.
    EXPECT_EQ(FileChooserMemory::FilterToStore(filters, 1, "C:/fw/a.hex"), filters[1]);
    // Filter 0 (*.bin) does not list a.s19, so the first filter with its own patterns that does,
    // S-record, is stored. a.rom only falls to "All Files (*.*)". With no such filter, the empty
    // string is stored.
    EXPECT_EQ(FileChooserMemory::FilterToStore(filters, 0, "/fw/a.s19"), filters[2]) << "typed under another";
    EXPECT_EQ(FileChooserMemory::FilterToStore(filters, 0, "/fw/a.rom"), filters[3]);
    EXPECT_EQ(FileChooserMemory::FilterToStore({"Binary Files (*.bin)"}, 0, "/fw/a.rom"), "");
}

TEST(FileChooserMemoryTest, TheFolderOfTheLastFileWhileItExistsElseTheCurrentOne) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    // The stored folder is kept only while it is absolute and exists; otherwise the current folder
    // is used.
    EXPECT_EQ(FileChooserMemory::StartFolder(folder, "/current"), folder);
    EXPECT_EQ(FileChooserMemory::StartFolder("", "/current"), "/current");
    EXPECT_EQ(FileChooserMemory::StartFolder("relative/folder", "/current"), "/current");
    EXPECT_EQ(FileChooserMemory::StartFolder(Absolute("fenro-gone-folder"), "/current"), "/current");
    // FolderOf resolves "sub/.." lexically, so its result is compared with the temp folder in
    // lexically normal form.
    EXPECT_EQ(FileChooserMemory::FolderOf(Absolute("sub/../a.bin")),
              std::filesystem::path(folder).lexically_normal().string());
}

} // namespace
} // namespace fenro
