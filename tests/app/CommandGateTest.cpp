// One gate for every command of the window: each menu item, context-menu item and shortcut is registered
// with it, and while a burn runs nothing the gate lets through (an item, a shortcut, a typed byte, a
// dropped file) writes the buffer, a file from the buffer or the port.

#include "PtyBoard.h"
#include "TestDialog.h"

#include "app/HexEditor.h"
#include "app/HexViewMenu.h"
#include "app/HexViewModel.h"
#include "app/ImageSplitCommands.h"
#include "app/QtCommandGate.h"
#include "programmer/OperationContext.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fenro::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Kind = CommandGate::Kind;

Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    }
    return bytes;
}

QString WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return QString::fromStdString(path.string());
}

QString Name(const QAction& action) {
    return action.text().isEmpty() ? action.objectName() : action.text();
}

// The item the gate judges an action by: the action itself, else the item of a submenu holding it (whose
// entries can only be reached through that item). Items that open a submenu are judged by their entries.
const QAction* JudgedBy(const QtCommandGate& gate, const QAction& action) {
    if (gate.KindOf(&action)) {
        return &action;
    }
    for (QObject* holder : action.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder); menu != nullptr && gate.KindOf(menu->menuAction())) {
            return menu->menuAction();
        }
    }
    return nullptr;
}

class CommandGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fenro-gate-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        fs::create_directories(m_dir / "in");
        fs::create_directories(m_dir / "out");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    fs::path m_dir;
};

TEST_F(CommandGateTest, EveryItemIsJudgedAndNothingItLetsThroughDuringABurnWritesBufferFileOrPort) {
    PtyBoard board; // answers the hello, then takes requests without an answer
    ASSERT_FALSE(board.SlavePath().empty());
    TestDialog dialog(PortList("/nonexistent/sys/class/tty", board.SlavePath()));
    dialog.onSleep = [&board] { board.Poll(); };
    dialog.show();
    QtCommandGate& gate = dialog.Gate();

    // Everything a user can reach is judged by the gate.
    const QList<QAction*> actions = dialog.findChildren<QAction*>();
    const QList<QShortcut*> shortcuts = dialog.findChildren<QShortcut*>();
    QStringList unjudged;
    for (QAction* action : actions) {
        if (!action->isSeparator() && action->menu() == nullptr && JudgedBy(gate, *action) == nullptr) {
            unjudged << Name(*action);
        }
    }
    for (QShortcut* shortcut : shortcuts) {
        if (!gate.KindOf(shortcut)) {
            unjudged << shortcut->key().toString();
        }
    }
    EXPECT_TRUE(unjudged.isEmpty()) << "not registered with the gate: " << unjudged.join(", ").toStdString();

    // A K556RT4 image in the buffer and the view, a recent file, and an edit to undo.
    const QString image = WriteFile(m_dir / "in" / "image.bin", Pattern(256, 3));
    const QString other = WriteFile(m_dir / "in" / "other.bin", Pattern(256, 100));
    const QString low = WriteFile(m_dir / "in" / "even.bin", Pattern(128, 50));
    const QString high = WriteFile(m_dir / "in" / "odd.bin", Pattern(128, 60));
    dialog.ReadGivenFile(other);
    dialog.ReadGivenFile(image);
    dialog.BufferEditor()->PasteText(QStringLiteral("AB"));
    ASSERT_TRUE(dialog.BufferEditor()->HasUnsavedEdits());

    // The burn itself, without the read before it.
    dialog.CheckBeforeBurningAction()->setChecked(false);
    dialog.messageClicks = {QMessageBox::Yes}; // the burn question
    MenuAction(dialog, CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER)->trigger();
    ASSERT_EQ(dialog.Session().Context().state, OpBurn) << "no burn started";
    // From here on the window is never ticked, so the burn stays where it is however long this takes.
    board.Poll();

    const auto buffer = dialog.Session().Buffer().Bytes();
    const Bytes bufferBefore(buffer.begin(), buffer.end());
    const Bytes viewBefore(dialog.BufferModel()->Bytes().begin(), dialog.BufferModel()->Bytes().end());

    // Every question is answered Yes, every chooser and prompt gives files and values that would change
    // something, and a modal window nobody answers is closed rather than left to block the test.
    dialog.messageClicks = std::deque<int>(500, QMessageBox::Yes);
    dialog.chooserAnswer = [&](QFileDialog& chooser) -> std::optional<QString> {
        return chooser.acceptMode() == QFileDialog::AcceptOpen
                   ? other
                   : QString::fromStdString((m_dir / "out" / "saved.bin").string());
    };
    dialog.ImageSplit()->SetPrompt(
        [&](SplitMergeDialog::Mode mode) -> std::optional<SplitMergeDialog::Request> {
            if (mode == SplitMergeDialog::Mode::Merge) {
                return SplitMergeDialog::Request{SplitKind::Bytes, low, high};
            }
            return SplitMergeDialog::Request{SplitKind::Bytes,
                                             QString::fromStdString((m_dir / "out" / "e.bin").string()),
                                             QString::fromStdString((m_dir / "out" / "o.bin").string())};
        });
    dialog.BufferEditor()->SetPrompts(
        {[] { return std::optional<QString>(QStringLiteral("EE")); },
         [](const FindDialog::Query&) {
             return std::optional<FindDialog::Query>(FindDialog::Query{QStringLiteral("03"), true});
         }});
    dialog.BufferMenu()->SetAddressPrompt([] { return std::optional<QString>(QStringLiteral("10")); });
    QApplication::clipboard()->setText(QStringLiteral("11 22 33"));
    dialog.BufferEditor()->SelectBytes(0, 16);
    QTimer unblock;
    QObject::connect(&unblock, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    unblock.start(50);

    QStringList notGreyed;
    // Reading files has rebuilt the recent files menu since the walk above, and a handler may rebuild it
    // again: the items are taken afresh, and each is looked at only while it lives.
    QList<QPointer<QAction>> living;
    for (QAction* action : dialog.findChildren<QAction*>()) {
        living << action;
    }
    for (const QPointer<QAction>& action : living) {
        if (action.isNull() || action->isSeparator() || action->menu() != nullptr) {
            continue;
        }
        const QAction* judged = JudgedBy(gate, *action);
        const auto kind = judged != nullptr ? gate.KindOf(judged) : std::nullopt;
        if (kind == Kind::WhileRunning) {
            EXPECT_TRUE(action->isEnabled()) << Name(*action).toStdString();
            continue; // Stop: meant to act on the burn
        }
        if (kind == Kind::WhenIdle && judged->isEnabled()) {
            notGreyed << Name(*action);
        }
        if (action->isEnabled()) {
            action->trigger();
        } else {
            emit action->triggered(action->isChecked()); // a handler reached in spite of the grey refuses
        }
    }
    EXPECT_TRUE(notGreyed.isEmpty()) << "enabled during a burn: " << notGreyed.join(", ").toStdString();
    for (QShortcut* shortcut : shortcuts) {
        if (gate.KindOf(shortcut) != Kind::WhileRunning) {
            emit shortcut->activated();
        }
    }
    // Two hex digits typed over the current cell.
    for (const Qt::Key key : {Qt::Key_7, Qt::Key_7}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(dialog.BufferView(), &press);
    }
    // A file dropped on anything that takes drops.
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(other)});
    QList<QWidget*> widgets = dialog.findChildren<QWidget*>();
    widgets.prepend(&dialog);
    for (QWidget* widget : widgets) {
        if (!widget->acceptDrops() || !widget->isEnabled()) {
            continue;
        }
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
    }
    unblock.stop();

    EXPECT_EQ(dialog.Session().Context().state, OpBurn) << "the burn was ended or replaced";
    const auto after = dialog.Session().Buffer().Bytes();
    EXPECT_TRUE(Bytes(after.begin(), after.end()) == bufferBefore) << "the buffer changed under the burn";
    EXPECT_TRUE(Bytes(dialog.BufferModel()->Bytes().begin(), dialog.BufferModel()->Bytes().end()) ==
                viewBefore);
    EXPECT_EQ(board.Poll(), 0u) << "bytes went to the port";
    EXPECT_TRUE(fs::is_empty(m_dir / "out")) << "a file was written from the buffer";
}

} // namespace
} // namespace fenro::test
