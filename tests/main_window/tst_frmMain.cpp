/*
 * Checks the ping form that frmMain builds: its starting captions, values and enabled states, its
 * menu and twip geometry, focus and tab order, both exit paths, and how one ping's result is
 * shown. Each slot makes its own MainWindowFixture, so no form or recorded call carries over
 * between tests. The fixture hands out the form and records what the form does outside its
 * widgets. Message boxes go into boxes, with an answer a test can preset. Program ends go into
 * programEnd, socket start-up and clean-up into sockets, and the echo request and its reply into
 * icmp. Tests that shape the reply or a socket result set those fields before the first call to
 * fixture.form().
 */
#include "main_window/frmMain.h"
#include "platform/Twips.h"
#include "tests/support/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace platform;

// The main window as it opens, its exit paths, and the display half of one ping.
class tst_frmMain : public QObject {
    Q_OBJECT

private slots:
    // Reads the form straight after construction, before it is shown, so every value here is what
    // the constructor leaves.
    void controlsStartAsDesigned()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        QCOMPARE(form.windowTitle(), QStringLiteral("Ping"));
        QCOMPARE(form.Label1->text(), QStringLiteral("IP Address"));
        QCOMPARE(form.Label2->text(), QStringLiteral("Data to Send"));
        QCOMPARE(form.Label3->text(), QStringLiteral("Return Status"));
        QCOMPARE(form.Label4->text(), QStringLiteral("Address (dec)"));
        QCOMPARE(form.Label5->text(), QStringLiteral("Round Trip Time"));
        QCOMPARE(form.Label6->text(), QStringLiteral("Data Packet Size"));
        QCOMPARE(form.Label7->text(), QStringLiteral("Data Returned"));
        QCOMPARE(form.Label8->text(), QStringLiteral("Data Pointers"));
        QCOMPARE(form.ChkTimer->text(), QStringLiteral("Timer:  On / Off"));
        QCOMPARE(form.Label9->text(), QStringLiteral("Ping Interval in seconds (5 min 120 max)"));
        QCOMPARE(form.Label10->text(), QStringLiteral("Number of Pings    (1 min 10000 max)"));
        QCOMPARE(form.cmdReset->text(), QStringLiteral("Kill Log and Rest Counter"));
        QCOMPARE(form.cmdPing->text(), QStringLiteral("Ping"));
        QCOMPARE(form.cmdStart->text(), QStringLiteral("Start"));
        QCOMPARE(form.cmdStop->text(), QStringLiteral("Stop"));
        QCOMPARE(form.cmdExit->text(), QStringLiteral("Exit"));
        QCOMPARE(form.txtTestData->text(), QStringLiteral("Test"));
        QCOMPARE(form.txtSeconds->text(), QStringLiteral("10"));
        QCOMPARE(form.txtNumberofPings->text(), QStringLiteral("360"));
        QCOMPARE(form.txtSeconds->maxLength(), 3);
        QCOMPARE(form.txtNumberofPings->maxLength(), 5);
        // Checks only that the limit is above 1 << 24 = 16777216 characters, so a long payload is
        // not cut by the box; the exact limit stays open.
        QVERIFY(form.txtTestData->maxLength() > 1 << 24);
        // The six result boxes start empty and are read-only, yet still take Tab focus, which
        // tabOrderFollowsTheDesign relies on when it walks through them.
        for (const QLineEdit* box : form.txtStatus) {
            QVERIFY(box->text().isEmpty());
            QVERIFY(box->isReadOnly());
            QVERIFY(box->focusPolicy() & Qt::TabFocus);
        }
        QCOMPARE(form.comboIPAddress->currentText(), QString());
        QVERIFY(form.comboIPAddress->isEditable());

        // The timer settings and Start/Stop start greyed while the check box stays usable;
        // objectName is passed so a failure names the control.
        for (QWidget* greyed : {static_cast<QWidget*>(form.Label9), static_cast<QWidget*>(form.Label10),
                                static_cast<QWidget*>(form.txtSeconds), static_cast<QWidget*>(form.txtNumberofPings),
                                static_cast<QWidget*>(form.cmdStart), static_cast<QWidget*>(form.cmdStop)})
            QVERIFY2(!greyed->isEnabled(), qPrintable(greyed->objectName()));
        QVERIFY(form.ChkTimer->isEnabled());
        QCOMPARE(form.ChkTimer->checkState(), Qt::Unchecked);
        QVERIFY(form.cmdPing->isEnabled());
        QVERIFY(!form.Timer1->isActive());
        // Timer1 stays stopped, and its 10000 ms interval matches the "10" seconds in txtSeconds.
        QCOMPARE(form.Timer1->interval(), 10000);
        // No button may hold the default or auto-default role.
        for (const QPushButton* button : {form.cmdPing, form.cmdReset, form.cmdStart, form.cmdStop, form.cmdExit})
            QVERIFY(!button->isDefault() && !button->autoDefault());

        // The exit answer, both counters and the address path all start at zero or empty.
        QCOMPARE(form.ExitAnswer, 0);
        QCOMPARE(form.PingCount, 0);
        QCOMPARE(form.MaxPings, 0);
        QCOMPARE(form.ResetCounter, 0);
        QVERIFY(form.ADDRESS_PATH.isEmpty());
    }

    // Help is the only top-level menu: 5 actions, three items with a separator between each pair.
    void helpMenuHoldsItsItemsInOrder()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        QCOMPARE(form.menuBar()->actions().size(), 1);
        QCOMPARE(form.mnuHelp->title(), QStringLiteral("&Help"));
        const QList<QAction*> items = form.mnuHelp->actions();
        QCOMPARE(items.size(), 5);
        QCOMPARE(items[0]->text(), QStringLiteral("IP Address"));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2]->text(), QStringLiteral("Tech Support"));
        QVERIFY(items[3]->isSeparator());
        QCOMPARE(items[4]->text(), QStringLiteral("About"));
    }

    // Each row pairs a control with its design rectangle (x, y, width, height) in twips, for
    // example cmdExit at 180, 6120 sized 4455 by 375.
    void geometryIsInTwips_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("comboIPAddress") << "comboIPAddress" << QRect(1680, 120, 2895, 315);
        QTest::newRow("txtStatus(5)") << "txtStatus5" << QRect(1680, 3480, 2895, 285);
        QTest::newRow("Label6") << "Label6" << QRect(120, 2640, 1455, 255);
        QTest::newRow("txtNumberofPings") << "txtNumberofPings" << QRect(3840, 4680, 615, 285);
        QTest::newRow("cmdExit") << "cmdExit" << QRect(180, 6120, 4455, 375);
    }
    void geometryIsInTwips()
    {
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        // Maps row names to widgets; the row "txtStatus5" is txtStatus[5], the last result box.
        const QMap<QString, QWidget*> controls = {
            {"comboIPAddress", form.comboIPAddress}, {"txtStatus5", form.txtStatus[5]}, {"Label6", form.Label6},
            {"txtNumberofPings", form.txtNumberofPings}, {"cmdExit", form.cmdExit}};
        QCOMPARE(controls[control]->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        // Every row also checks the client area, 4815 by 6615 twips, against TwipsToPixels of each
        // side.
        QCOMPARE(form.centralWidget()->size(), QSize(TwipsToPixels(4815), TwipsToPixels(6615)));
    }

    // Shows the form for real: focus may reach cmdPing only after events run, hence QTRY_COMPARE
    // rather than QCOMPARE.
    void opensCentredWithFocusOnPingAndResizingMovesNothing()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.cmdPing));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The window manager's frame is not known before the window shows: allow its width.
        QVERIFY(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 8);
        // Up to 8 pixels on each axis is accepted as frame slack.
        QVERIFY(qAbs(form.frameGeometry().center().y() - screen.center().y()) <= 8);
        // The window offers minimize but not maximize.
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        // Growing the window by 200 by 100 pixels must leave cmdStop where and as large as it was:
        // the controls keep fixed places and do not follow the window size.
        const QRect before = form.cmdStop->geometry();
        form.resize(form.width() + 200, form.height() + 100);
        QCOMPARE(form.cmdStop->geometry(), before);
        QCOMPARE(form.cmdStop->size(), before.size());
    }

    // The list holds all 16 controls in the design's tab order, starting at cmdPing, which has the
    // focus when the window opens.
    void tabOrderFollowsTheDesign()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        const QList<QWidget*> expected = {form.cmdPing,      form.txtTestData,  form.txtStatus[0], form.txtStatus[1],
                                          form.txtStatus[2], form.txtStatus[3], form.txtStatus[4], form.txtStatus[5],
                                          form.cmdExit,      form.ChkTimer,     form.txtSeconds,   form.cmdStart,
                                          form.cmdStop,      form.txtNumberofPings, form.cmdReset, form.comboIPAddress};
        form.Show();
        // Waits for an active window, not just an exposed one, because key clicks and keyboard
        // focus need activation.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_COMPARE(QApplication::focusWidget(), expected[0]);
        // Tab passes over the controls that are disabled at start.
        QList<QWidget*> enabled;
        for (QWidget* control : expected) {
            if (control->isEnabled())
                enabled.append(control);
        }
        // Tab walks the design's order and wraps from the last place to the first.
        for (qsizetype i = 1; i <= enabled.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // A widget can hand its focus on through a focus proxy; the chain is followed to its
            // end before comparing with the list.
            while (focused->focusProxy())
                focused = focused->focusProxy();
            QCOMPARE(focused, enabled[i % enabled.size()]);
        }
    }

    // Rows give the preset answer to the exit question and the expected number of program ends: No
    // gives 0, Yes gives 1.
    void exitAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("ends");
        QTest::newRow("No keeps running") << int(vbNo) << 0;
        QTest::newRow("Yes ends") << int(vbYes) << 1;
    }
    void exitAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, ends);
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        form.txtStatus[0]->setText(QStringLiteral("kept"));
        fixture.boxes.answer = answer;
        // A real mouse click on Exit must show exactly one question box, with this prompt, this
        // title and a buttons value of 36.
        QTest::mouseClick(form.cmdExit, Qt::LeftButton);
        QCOMPARE(fixture.boxes.shown.size(), 1);
        QCOMPARE(fixture.boxes.shown[0].prompt, QStringLiteral("Are you sure you want to exit the program?"));
        QCOMPARE(fixture.boxes.shown[0].title, QStringLiteral("Exit?"));
        QCOMPARE(fixture.boxes.shown[0].buttons, 36);
        // ExitAnswer keeps whatever the box returned.
        QCOMPARE(int(form.ExitAnswer), answer);
        QCOMPARE(fixture.programEnd.endCount, ends);
        // The text put in txtStatus[0] before the click must survive, so neither answer touches
        // the display.
        QCOMPARE(form.txtStatus[0]->text(), QStringLiteral("kept"));
    }

    // Closing the shown window ends the program once and shows no box, unlike cmdExit, which
    // always asks first.
    void closeBoxEndsWithoutAsking()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.close();
        QCOMPARE(fixture.programEnd.endCount, 1);
        QVERIFY(fixture.boxes.shown.isEmpty());
    }

    // Each row gives the typed address, the reply status and reply address to return, and the six
    // expected texts: status, address, round trip, size, data and pointer.
    void pingShowsTheReply_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("replyAddress");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("success") << "127.0.0.1" << 0 << 16777343
                                 << QStringList{"0   [ ip success ]", "16777343", "3 ms", "4 bytes", "Test", "4096"};
        QTest::newRow("last octet 200 is negative")
            << "127.0.0.200" << 0 << int(0xC800007F)
            << QStringList{"0   [ ip success ]", "-939523969", "3 ms", "4 bytes", "Test", "4096"};
        QTest::newRow("time-out") << "10.200.0.9" << 11010 << 0
                                  << QStringList{"11010   [ ip req timed out ]", "0", "3 ms", "4 bytes", "Test", "4096"};
        // A status of 11030 gets the catch-all text; the code is still shown first, followed by
        // three blanks and the bracketed message.
        QTest::newRow("unknown code") << "10.200.0.9" << 11030 << 0
                                      << QStringList{"11030   [ unknown  msg returned ]", "0", "3 ms", "4 bytes", "Test",
                                                     "4096"};
    }
    void pingShowsTheReply()
    {
        QFETCH(QString, address);
        QFETCH(int, status);
        QFETCH(int, replyAddress);
        QFETCH(QStringList, boxes);
        MainWindowFixture fixture;
        // The reply header is set before form() is first called; the round trip of 3 and the
        // pointer of 4096 are the same in every row.
        fixture.icmp.replyHeader.Status = status;
        fixture.icmp.replyHeader.Address = replyAddress;
        fixture.icmp.replyHeader.RoundTripTime = 3;
        fixture.icmp.replyHeader.DataPointer = 4096;
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(address);
        QTest::mouseClick(form.cmdPing, Qt::LeftButton);
        // Boxes 0 to 5 are compared in order, and the window title must repeat box 0.
        for (int index = 0; index < 6; ++index)
            QCOMPARE(form.txtStatus[index]->text(), boxes[index]);
        QCOMPARE(form.windowTitle(), boxes[0]);
        // One ping starts sockets once, passing the version word 257, and cleans up once.
        QCOMPARE(fixture.sockets.startups, 1);
        QCOMPARE(fixture.sockets.lastVersion, 257);
        QCOMPARE(fixture.sockets.cleanups, 1);
        // The request carries txtTestData as it stands, "Test", and its 4 bytes appear in box 3.
        QCOMPARE(fixture.icmp.lastRequest, QByteArray("Test"));
    }

    // After an empty payload, box 3 reports "0 bytes" while box 4 still holds "Test": box 4 is
    // rewritten only when a reply carries data.
    void replyWithoutDataKeepsTheEarlierPayload()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        form.cmdPing_Click();
        QCOMPARE(form.txtStatus[4]->text(), QStringLiteral("Test"));
        form.txtTestData->setText(QString());
        form.cmdPing_Click();
        QCOMPARE(form.txtStatus[3]->text(), QStringLiteral("0 bytes"));
        QCOMPARE(form.txtStatus[4]->text(), QStringLiteral("Test"));
    }

    // Rows are an empty text, the all-ones broadcast address, letters and five parts; every one
    // must be refused before anything is sent.
    void badAddressShowsTheFormatError_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        QTest::newRow("broadcast") << "255.255.255.255";
        QTest::newRow("letters") << "host";
        QTest::newRow("five parts") << "1.2.3.4.5";
    }
    void badAddressShowsTheFormatError()
    {
        QFETCH(QString, address);
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        form.txtStatus[4]->setText(QStringLiteral("earlier"));
        form.comboIPAddress->setEditText(address);
        form.cmdPing_Click();
        // A refused address fills the boxes with -1 and the format message, zero address, "0 ms",
        // "0 bytes" and pointer "0". Box 4 keeps its earlier text, and icmp.sent stays 0.
        QCOMPARE(form.txtStatus[0]->text(), QStringLiteral("-1   [ inet_addr: bad IP format ]"));
        QCOMPARE(form.windowTitle(), form.txtStatus[0]->text());
        QCOMPARE(form.txtStatus[1]->text(), QStringLiteral("0"));
        QCOMPARE(form.txtStatus[2]->text(), QStringLiteral("0 ms"));
        QCOMPARE(form.txtStatus[3]->text(), QStringLiteral("0 bytes"));
        QCOMPARE(form.txtStatus[4]->text(), QStringLiteral("earlier"));
        QCOMPARE(form.txtStatus[5]->text(), QStringLiteral("0"));
        QCOMPARE(fixture.icmp.sent, 0);
    }

    // With start-up returning 10091, the ping stops after one box with buttons value 0. The title
    // and all six boxes stay untouched, nothing is sent and no clean-up is recorded.
    void socketStartFailureChangesNoDisplay()
    {
        MainWindowFixture fixture;
        fixture.sockets.startupResult = 10091;
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        form.cmdPing_Click();
        QCOMPARE(fixture.boxes.shown.size(), 1);
        QCOMPARE(fixture.boxes.shown[0].prompt,
                 QStringLiteral("Windows Sockets for 32 bit Windows environments is not successfully responding."));
        QCOMPARE(fixture.boxes.shown[0].buttons, 0);
        QCOMPARE(fixture.boxes.shown[0].title, QStringLiteral("Zendrik"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Ping"));
        for (const QLineEdit* box : form.txtStatus)
            QVERIFY(box->text().isEmpty());
        QCOMPARE(fixture.icmp.sent, 0);
        QCOMPARE(fixture.sockets.cleanups, 0);
    }

    // A clean-up result of 10093 produces a warning with buttons value 48, which comes only after
    // the display is filled.
    void socketStopFailureWarnsAfterTheBoxesAreFilled()
    {
        MainWindowFixture fixture;
        fixture.sockets.cleanupResult = 10093;
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        QString statusWhileWarning;
        // whileOpen runs while the box is open; it reads box 5, which starts empty, so seeing "0"
        // there proves the boxes were written first.
        fixture.boxes.whileOpen = [&] { statusWhileWarning = form.txtStatus[5]->text(); };
        form.cmdPing_Click();
        QCOMPARE(fixture.boxes.shown.size(), 1);
        QCOMPARE(fixture.boxes.shown[0].prompt, QStringLiteral("Windows Sockets error occurred in Cleanup."));
        QCOMPARE(fixture.boxes.shown[0].buttons, 48);
        QCOMPARE(fixture.boxes.shown[0].title, QStringLiteral("Zendrik"));
        QCOMPARE(statusWhileWarning, QStringLiteral("0"));
        QCOMPARE(form.txtStatus[0]->text(), QStringLiteral("0   [ ip success ]"));
    }

    // Rows give the bytes the reply returns and the text box 4 must show.
    void returnedDataIsShownSafely_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("shown");
        // With no NUL anywhere, all 250 characters are shown.
        QTest::newRow("no NUL: all 250 characters") << QByteArray(250, 'x') << QString(250, u'x');
        // Each byte that is not valid UTF-8 becomes U+FFFD.
        QTest::newRow("bytes that are no UTF-8") << QByteArray("ok\xff\xfe!") << QStringLiteral("ok\uFFFD\uFFFD!");
        // Text ends at the first NUL, so "ab\0cd" shows as "ab".
        QTest::newRow("stops at the first NUL") << QByteArray("ab\0cd", 5) << QStringLiteral("ab");
    }
    void returnedDataIsShownSafely()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, shown);
        MainWindowFixture fixture;
        // The test turns echoRequest off and supplies replyData, with DataSize set to its length,
        // before the form is built.
        fixture.icmp.echoRequest = false;
        fixture.icmp.replyData = data;
        fixture.icmp.replyHeader.DataSize = static_cast<std::uint16_t>(data.size());
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        form.cmdPing_Click();
        QCOMPARE(form.txtStatus[4]->text(), shown);
    }
};

// QTEST_MAIN, not the GUI-less form, because the tests create widgets and windows.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
