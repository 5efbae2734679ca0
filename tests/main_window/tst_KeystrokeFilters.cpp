/*
 * Sends real key events into the address combo box and the two number boxes, then checks the
 * resulting text. Typed characters pass through a filter for each box, control keys such as
 * Return, Escape and Ctrl shortcuts are swallowed, and editing keys still work. Pasted or picked
 * text bypasses the filters. init() gives each test a new fixture whose window is shown, active
 * and in timer mode, so the number boxes take input; cleanup() deletes it.
 */
#include "main_window/frmMain.h"
#include "tests/support/MainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>

// Real key events into the address box and the two number boxes.
class tst_KeystrokeFilters : public QObject {
    Q_OBJECT

private:
    // Owned here from init() to cleanup(); a new fixture per test keeps text and boxes from
    // carrying over between rows.
    MainWindowFixture* m_fixture = nullptr;

    frmMain& form() { return m_fixture->form(); }

    // Maps a row's box name to its widget; any name other than address or seconds gives the pings
    // box.
    QWidget* box(const QString& name)
    {
        if (name == "address")
            return form().comboIPAddress;
        return name == "seconds" ? form().txtSeconds : form().txtNumberofPings;
    }

    QLineEdit* editOf(const QString& name)
    {
        // The combo keeps its text in its own line edit, while the number boxes are line edits
        // themselves, hence the static_cast.
        return name == "address" ? form().comboIPAddress->lineEdit() : static_cast<QLineEdit*>(box(name));
    }

    // QTest maps only ASCII to keys; other characters arrive as the key events
    // a keyboard layout with such letters sends.
    static void typeText(QWidget* target, const QString& text)
    {
        for (const QChar character : text) {
            if (character.unicode() < 128) {
                QTest::keyClicks(target, QString(character));
                continue;
            }
            // Key_unknown carrying the character as text, a press followed by its release, as a
            // real key sends them.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }

private slots:
    void init()
    {
        m_fixture = new MainWindowFixture;
        form().Show();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        QTest::mouseClick(form().ChkTimer, Qt::LeftButton);  // arms the number boxes
        // Cleared so that every row starts from empty text.
        form().txtSeconds->clear();
        form().txtNumberofPings->clear();
    }
    void cleanup()
    {
        delete m_fixture;
        m_fixture = nullptr;
    }

    void typedCharactersAreFiltered_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // The address box keeps digits and dots, the number boxes keep digits only; e.g. 1a2.3
        // gives 12.3 in the address box but 123 in a number box.
        QTest::newRow("address: 1a2.3") << "address" << "1a2.3" << "12.3";
        QTest::newRow("count: 1a2.3") << "count" << "1a2.3" << "123";
        QTest::newRow("seconds: 1a2.3") << "seconds" << "1a2.3" << "123";
        QTest::newRow("address: blank lost") << "address" << "10 .0" << "10.0";
        QTest::newRow("address: signs, comma, letters") << "address" << "-+,x9" << "9";
        QTest::newRow("address: dots in a row kept") << "address" << "..1234" << "..1234";
        QTest::newRow("address: non-ASCII lost") << "address" << QStringLiteral("1é٣2") << "12";
        QTest::newRow("count: leading zeros kept") << "count" << "0007" << "0007";
        // Typing stops at each box's length limit: 1234567 leaves 12345 in the pings box, and
        // 12345 leaves 123 in the seconds box.
        QTest::newRow("count: length belongs to the box") << "count" << "1234567" << "12345";
        QTest::newRow("seconds: length belongs to the box") << "seconds" << "12345" << "123";
    }
    void typedCharactersAreFiltered()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QWidget* target = this->box(box);
        target->setFocus();
        typeText(target, typed);
        QCOMPARE(editOf(box)->text(), text);
    }

    void controlCharactersAreCancelled_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("address") << "address";
        QTest::newRow("count") << "count";
        QTest::newRow("seconds") << "seconds";
    }
    void controlCharactersAreCancelled()
    {
        QFETCH(QString, box);
        QWidget* target = this->box(box);
        target->setFocus();
        QTest::keyClicks(target, QStringLiteral("12"));
        // The clipboard holds 99, so any paste through Ctrl+V would show in the text.
        QApplication::clipboard()->setText(QStringLiteral("99"));
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);  // paste shortcut does nothing
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
        // The text is still 12, so none of the keys inserted, cut or pasted anything.
        QCOMPARE(editOf(box)->text(), QStringLiteral("12"));
        // Enter started nothing: no ping, no run.
        QVERIFY(m_fixture->boxes.shown.isEmpty());
        // No timer started and nothing was sent, so Enter acted as neither Start nor Ping.
        QVERIFY(!form().Timer1->isActive());
        QCOMPARE(m_fixture->icmp.sent, 0);
    }

    // Reuses the three box rows of the control key test.
    void editingKeysKeepTheirEffect_data() { controlCharactersAreCancelled_data(); }
    void editingKeysKeepTheirEffect()
    {
        QFETCH(QString, box);
        QWidget* target = this->box(box);
        target->setFocus();
        QTest::keyClicks(target, QStringLiteral("123"));
        // Backspace removes the 3, Home then Delete removes the 1, and End, Left and 5 insert
        // before the last character, giving 52.
        QTest::keyClick(target, Qt::Key_Backspace);
        QCOMPARE(editOf(box)->text(), QStringLiteral("12"));
        QTest::keyClick(target, Qt::Key_Home);
        QTest::keyClick(target, Qt::Key_Delete);
        QCOMPARE(editOf(box)->text(), QStringLiteral("2"));
        QTest::keyClick(target, Qt::Key_End);
        QTest::keyClick(target, Qt::Key_Left);
        QTest::keyClicks(target, QStringLiteral("5"));
        QCOMPARE(editOf(box)->text(), QStringLiteral("52"));
    }

    void pastedTextArrivesUnfiltered_data() { controlCharactersAreCancelled_data(); }
    void pastedTextArrivesUnfiltered()
    {
        QFETCH(QString, box);
        QWidget* target = this->box(box);
        target->setFocus();
        QApplication::clipboard()->setText(QStringLiteral(" ,a"));
        editOf(box)->paste();  // what the context menu's Paste does
        QCOMPARE(editOf(box)->text(), QStringLiteral(" ,a"));
        // Blanks, commas and letters that typing would drop all arrive; two Backspaces then remove
        // a and the comma, leaving the blank.
        QTest::keyClick(target, Qt::Key_Backspace);
        QTest::keyClick(target, Qt::Key_Backspace);
        QCOMPARE(editOf(box)->text(), QStringLiteral(" "));
    }

    void pickedListEntryArrivesUnfiltered()
    {
        // Choosing index 0 sets the text without any key events, so the whole default address
        // appears.
        form().comboIPAddress->setCurrentIndex(0);
        QCOMPARE(form().comboIPAddress->currentText(), DefaultTargetAddress);
    }

    void tabStillMovesTheFocus()
    {
        form().comboIPAddress->setFocus();
        // Focus can change through the event loop, hence the QTRY wait.
        QTRY_VERIFY(form().comboIPAddress->hasFocus());
        // Sent to whichever widget holds the focus, as a real Tab would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The address box is last; the timer mode has greyed the Ping button, so Tab wraps to the payload.
        QTRY_VERIFY2(form().txtTestData->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
    }
};

// Creates the QApplication that the widgets and the clipboard need, then runs the slots.
QTEST_MAIN(tst_KeystrokeFilters)
#include "tst_KeystrokeFilters.moc"
