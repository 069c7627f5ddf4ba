// The settings are read only from a regular file: a FIFO or a folder named Fenro.conf gives the defaults
// at once, and a choice then lasts for this run only.

#include "TestDialog.h"

#include "app/FastPaceSetting.h"
#include "app/HexEditor.h"
#include "app/LastFolder.h"
#include "app/SettingsFile.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fenro::test {
namespace {

namespace fs = std::filesystem;

// Notices a reader opening the FIFO (then a writer can open it without waiting) and lets it go at once
// with an empty read, so a window that opens it fails this test instead of hanging it.
class FifoReaderWatch {
public:
    explicit FifoReaderWatch(std::string path)
        : m_path(std::move(path)), m_thread([this] {
              while (!m_done) {
                  const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      m_opened = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~FifoReaderWatch() {
        m_done = true;
        m_thread.join();
    }
    FifoReaderWatch(const FifoReaderWatch&) = delete;
    FifoReaderWatch& operator=(const FifoReaderWatch&) = delete;

    bool Opened() const { return m_opened; }

private:
    std::string m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fenro-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_dir.string()));
        fs::create_directories(m_dir / "Fenro");
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", m_saved);
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    fs::path Conf() const { return m_dir / "Fenro" / "Fenro.conf"; }

    fs::path m_dir;
    QByteArray m_saved;
};

TEST_F(SettingsFileTest, AFifoOrAFolderGivesTheDefaultsWithoutWaiting) {
    ASSERT_EQ(SettingsFile::Path().toStdString(), Conf().string());
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        fs::remove_all(Conf());
        ASSERT_EQ(fifo ? ::mkfifo(Conf().c_str(), 0600) : ::mkdir(Conf().c_str(), 0700), 0);
        const FifoReaderWatch watch(Conf().string());
        {
            TestDialog dialog;
            EXPECT_TRUE(dialog.FastPaceAction()->isChecked());
            EXPECT_FALSE(dialog.BufferEditor()->ShowTextAction()->isChecked());
            ASSERT_NE(dialog.RecentFilesAction()->menu(), nullptr);
            EXPECT_EQ(dialog.RecentFilesAction()->menu()->actions().size(), 1); // "No recent files"
            EXPECT_EQ(LastFolder::Get(), QDir::currentPath());

            // A choice lasts for this run.
            dialog.FastPaceAction()->trigger();
            EXPECT_FALSE(FastPaceSetting::Load());
            dialog.FastPaceAction()->trigger();
            EXPECT_TRUE(FastPaceSetting::Load());
        }
        EXPECT_FALSE(watch.Opened()) << "the FIFO was opened";
        EXPECT_EQ(fs::status(Conf()).type(), fifo ? fs::file_type::fifo : fs::file_type::directory);
    }
}

TEST_F(SettingsFileTest, ARegularFileIsReadAndWritten) {
    std::ofstream(Conf()) << "[General]\nFastPace=true\n";
    EXPECT_TRUE(FastPaceSetting::Load());
    FastPaceSetting::Save(false);
    EXPECT_FALSE(FastPaceSetting::Load());
    std::ifstream written(Conf());
    const std::string text{std::istreambuf_iterator<char>(written), {}};
    EXPECT_NE(text.find("FastPace=false"), std::string::npos) << text;
}

} // namespace
} // namespace fenro::test
