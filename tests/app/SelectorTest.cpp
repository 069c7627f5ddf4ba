// The two selectors change only when the user chooses, and Shift+F10 or the Menu key open a context menu.
#include "TestDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <pty.h>
#include <unistd.h>

namespace fenro::test {
namespace {

// The window connected to a board on a pseudo-terminal (the first of three ports), so a test can see
// whether a pick closes the link.
class SelectorTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr), 0);
        m_slavePath = ::ttyname(m_slave);
        dialog = std::make_unique<TestDialog>(
            PortList("/nonexistent/sys/class/tty", m_slavePath + ":/dev/null:/dev/zero"));
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        ASSERT_EQ(dialog->PortSelector()->count(), 3);
    }
    void TearDown() override {
        dialog.reset();
        ::close(m_master);
        ::close(m_slave);
    }

    bool Connect() {
        dialog->onSleep = [this] {
            const std::uint8_t ack = 0x5A;
            static_cast<void>(::write(m_master, &ack, 1));
        };
        const bool connected = dialog->Session().Connection().EnsureBoardConnected();
        dialog->onSleep = nullptr;
        return connected;
    }
    bool Connected() { return dialog->Session().Connection().IsConnected(); }

    static void Wheel(QWidget* target, int steps) {
        const QPointF pos = QPointF(target->rect().center());
        QWheelEvent event(pos, QPointF(target->mapToGlobal(pos.toPoint())), QPoint(), QPoint(0, -120 * steps),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    std::unique_ptr<TestDialog> dialog;

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

// A turn over an unfocused selector, on its field or its arrow, neither selects nor takes the focus; the
// same turn over the focused selector moves the selection, which for the port is a pick.
TEST_F(SelectorTest, WheelMovesOnlyTheFocusedSelector) {
    for (QComboBox* selector : {dialog->PortSelector(), dialog->RomTypeSelector()}) {
        SCOPED_TRACE(selector == dialog->PortSelector() ? "port selector" : "ROM type selector");
        ASSERT_TRUE(Connect());
        selector->setCurrentIndex(0);
        dialog->OkButton()->setFocus();
        for (QWidget* target :
             {static_cast<QWidget*>(selector), static_cast<QWidget*>(selector->lineEdit())}) {
            Wheel(target, 1);
            Wheel(target, -1);
            Wheel(target, 2);
        }
        EXPECT_EQ(selector->currentIndex(), 0);
        EXPECT_FALSE(selector->hasFocus());
        EXPECT_TRUE(Connected());
        EXPECT_TRUE(dialog->OkButton()->hasFocus());

        selector->setFocus();
        Wheel(selector, 1);
        EXPECT_EQ(selector->currentIndex(), 1);
        EXPECT_EQ(Connected(), selector == dialog->RomTypeSelector());
        dialog->Session().PortPicked();
        selector->setCurrentIndex(0);
    }
}

// A pick is a choice from the list, the entry already selected included, or an arrow key on the focused
// selector. Each closes the link; the next command connects to the entry picked.
TEST_F(SelectorTest, ListChoiceOrArrowKeyPicksAPort) {
    QComboBox* ports = dialog->PortSelector();
    for (int row : {0, 2}) {
        ASSERT_TRUE(Connect());
        ports->showPopup();
        QAbstractItemView* list = ports->view();
        ASSERT_TRUE(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
        EXPECT_FALSE(Connected()) << "row " << row;
        EXPECT_EQ(ports->currentIndex(), row);
        ports->setCurrentIndex(0);
    }

    ASSERT_TRUE(Connect());
    ports->setFocus();
    QTest::keyClick(ports, Qt::Key_Down);
    EXPECT_FALSE(Connected());
    EXPECT_EQ(ports->currentIndex(), 1);
    EXPECT_EQ(dialog->SelectedPortName(), "/dev/null");
}

// Text typed over the selector, whether it matches another entry or none, neither picks an entry (on
// Enter or on leaving the field) nor names a port while it stands there; when the focus moves on, the
// field shows the selected entry again, the port the next command uses.
TEST_F(SelectorTest, TypedTextNeverPicksAndGoesBackToTheSelectedEntry) {
    QComboBox* ports = dialog->PortSelector();
    const QString selected = ports->itemText(0);
    for (const char* typed : {"/dev/zero", "/dev/ttyNOPE", ""}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(Connect());
        ports->setFocus();
        ports->lineEdit()->selectAll();
        QTest::keyClick(ports->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(ports->lineEdit(), typed);
        QTest::keyClick(ports->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(ports->currentText(), typed);
        EXPECT_EQ(dialog->SelectedPortName(), std::nullopt);

        dialog->OkButton()->setFocus(); // focus leaves the field
        EXPECT_FALSE(ports->hasFocus());
        EXPECT_EQ(ports->currentText(), selected);
        EXPECT_EQ(dialog->SelectedPortName(), selected.toStdString());
        EXPECT_TRUE(Connected());
        EXPECT_EQ(ports->currentIndex(), 0);
        EXPECT_EQ(ports->count(), 3);
    }
}

// Each port's tooltip tells the whole name and what sysfs knows of it; the selector shows the current one's.
TEST_F(SelectorTest, PortTooltipsNameTheWholePort) {
    QComboBox* ports = dialog->PortSelector();
    const PortList& list = dialog->Session().Ports();
    for (int i = 0; i < ports->count(); ++i) {
        EXPECT_EQ(ports->itemData(i, Qt::ToolTipRole).toString().toStdString(), list.Description(i));
    }
    EXPECT_EQ(ports->toolTip(), ports->itemData(0, Qt::ToolTipRole).toString());
    ports->setCurrentIndex(2);
    EXPECT_EQ(ports->toolTip(), "/dev/zero");
}

// Shift+F10 and the Menu key: the focused control's own menu if it has one, else the window's About menu.
TEST_F(SelectorTest, ContextMenuKeysOpenTheFocusedControlsMenuOrTheWindows) {
    const QStringList aboutMenu{QStringLiteral("&О проекте Fenro...")};
    const QStringList hexViewMenu{QStringLiteral("Copy"), QStringLiteral("Checksums…"),
                                  QStringLiteral("Go to address…")};
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    const Key keys[] = {
        {Qt::Key_F10, Qt::ShiftModifier, true},
        {Qt::Key_Menu, Qt::NoModifier, true},
        {Qt::Key_F10, Qt::NoModifier, false},
        {Qt::Key_F10, Qt::ControlModifier, false},
    };
    // A control without a menu of its own leaves the key to the window; the hex view has its own menu.
    const struct {
        QWidget* focused;
        QStringList menu;
    } controls[] = {
        {dialog->OkButton(), aboutMenu},
        {dialog->BufferView(), hexViewMenu},
    };
    for (const auto& control : controls) {
        control.focused->setFocus();
        ASSERT_TRUE(control.focused->hasFocus());
        for (const Key& k : keys) {
            const std::size_t before = dialog->contextMenus.size();
            QTest::keyClick(control.focused, k.key, k.modifiers);
            ASSERT_EQ(dialog->contextMenus.size(), before + (k.opens ? 1 : 0)) << k.key << " " << k.modifiers;
            if (k.opens) {
                EXPECT_EQ(dialog->contextMenus.back(), control.menu);
            }
        }
    }
}

} // namespace
} // namespace fenro::test
