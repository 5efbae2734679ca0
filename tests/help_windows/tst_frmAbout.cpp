// The About window: texts, the disclaimer's structure, focus and keys, and one
// window however often the Help menu opens it.

#include "help_windows/frmAbout.h"
#include "platform/CommandButton.h"
#include "platform/Twips.h"
#include "tests/support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

using platform::TwipsRect;
using platform::TwipsToPixels;

namespace {

// Checks the About window that init creates and shows fresh for each test and cleanup deletes: its
// captions, control geometry in twips, the button font, its fixed size and centring, the
// disclaimer's paragraph structure and read-only display, focus order, and which keys close it.
// The last test opens the window through the main window's Help menu instead. It checks that a
// second trigger reuses the open window unchanged, and that one made after a close starts at its
// initial state. The disclaimer's line ends are CR LF pairs, so CRLF serves both to split
// paragraphs and to translate to the text box's single line feeds.
const QString CRLF = QStringLiteral("\r\n");

// Counts top-level widgets that are frmAbout windows, so a test can prove there is exactly one, or
// none after a close.
int AboutWindowCount()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<frmAbout*>(window))
            ++count;
    return count;
}

} // namespace

class tst_frmAbout : public QObject {
    Q_OBJECT

private:
    // QPointer becomes null when the window is destroyed, so tests can check window.isNull() after
    // a close and cleanup can delete it unconditionally.
    QPointer<frmAbout> window;

private slots:
    void init()
    {
        window = new frmAbout;
        window->show();
        // The window must be active before any check on the focused widget means anything.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // If a test already destroyed the window the pointer is null, and deleting null does nothing.
    void cleanup() { delete window; }

    void captionsStandAsDesigned()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Zendrik - About"));
        QCOMPARE(window->Label1->text(), QString());
        QCOMPARE(window->Label4->text(), QStringLiteral("You can also send any questions or comments through the tech "
                                                        "support form found under the help menu."));
        QCOMPARE(window->Label3->text(), QStringLiteral("If you like this product I will not turn down $5 for my time."));
        QCOMPARE(window->cmdOK->text(), QStringLiteral("&OK"));
        // The contact line gives an address that reaches no one by accident; the signature is "-" and a name.
        QVERIFY(window->Label2->text().contains(QRegularExpression(QStringLiteral("\\S+@\\S+\\.invalid\\b"))));
        QVERIFY(window->Label5->text().startsWith(u'-'));
        // The second character must exist and not be a blank, so a lone "-" or "- " followed by a
        // name both fail.
        QVERIFY(window->Label5->text().size() > 1 && window->Label5->text().at(1) != u' ');
    }

    void controlsStandWhereDesigned()
    {
        // TwipsRect converts the design's twip coordinates to a pixel rectangle, so these
        // comparisons hold at any screen resolution.
        QCOMPARE(window->txtAbout->geometry(), TwipsRect(600, 360, 4815, 1575));
        QCOMPARE(window->Label1->geometry(), TwipsRect(720, 2160, 4575, 375));
        QCOMPARE(window->Label2->geometry(), TwipsRect(720, 2520, 4575, 375));
        QCOMPARE(window->Label4->geometry(), TwipsRect(720, 3000, 4575, 375));
        QCOMPARE(window->Label3->geometry(), TwipsRect(720, 3480, 4575, 375));
        QCOMPARE(window->Label5->geometry(), TwipsRect(720, 3840, 4575, 375));
        QCOMPARE(window->cmdOK->geometry(), TwipsRect(2280, 4560, 1575, 735));
        // Label1 is left out because its text is empty.
        for (QLabel* label : {window->Label2, window->Label3, window->Label4, window->Label5})
            QVERIFY(label->wordWrap());
    }

    void buttonFontAsDesignedOrTheNearestSans()
    {
        const QFont font = window->cmdOK->font();
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font.styleHint(), QFont::SansSerif);
        // The sans-serif style hint lets font matching fall back to a nearby sans family, while
        // family() still reports the requested name.
        QCOMPARE(font.pointSizeF(), 13.5);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        // The labels must not share the button's font.
        QVERIFY(window->Label2->font() != font);
    }

    void fixedSizeCentredWindowListedInTheTaskBar()
    {
        const QSize client(TwipsToPixels(6045), TwipsToPixels(5655));
        QCOMPARE(window->size(), client);
        QCOMPARE(window->minimumSize(), client);
        QCOMPARE(window->maximumSize(), client);
        const Qt::WindowFlags flags = window->windowFlags();
        // Masking the type bits tells a plain top-level Window, which the task bar lists, apart
        // from Tool or Dialog types.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Two pixels either way allow for rounding when a window whose size is odd is centred on
        // the available screen area.
        const QPoint offCentre = window->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2, "centred on the screen");
    }

    void disclaimerHasElevenParagraphsInThreeSections()
    {
        // 3979 characters, with each CR LF counted as two.
        QCOMPARE(AboutDisclaimer.size(), 3979);
        QVERIFY(AboutDisclaimer.endsWith(CRLF));
        QVERIFY(!AboutDisclaimer.endsWith(CRLF + CRLF));
        // Exactly one trailing CR LF is removed, so splitting on blank lines gives 11 pieces; a
        // second trailing pair would have left an empty twelfth.
        const QStringList paragraphs = AboutDisclaimer.chopped(2).split(CRLF + CRLF);
        QCOMPARE(paragraphs.size(), 11);
        const QStringList numbers = {"1.", "1.1", "1.2", "1.3", "1.4", "2.", "2.1", "2.2", "2.3", "3.", "3.1"};
        for (int i = 0; i < paragraphs.size(); ++i) {
            const QString& paragraph = paragraphs[i];
            // On failure the message shows the paragraph's first 20 characters.
            QVERIFY2(paragraph.startsWith(numbers[i] + u' '), qPrintable(paragraph.left(20)));
            QVERIFY(!paragraph.contains(u'\r') && !paragraph.contains(u'\n'));
            const bool heading = numbers[i].endsWith(u'.');
            // Headings, whose numbers end in a dot such as "2.", must be mixed case; clauses such
            // as "2.1" must be wholly upper case, so the toUpper comparison is true exactly for
            // clauses.
            QCOMPARE(paragraph == paragraph.toUpper(), !heading);
        }
        QCOMPARE(paragraphs[0], QStringLiteral("1. Disclaimer of Warranties"));
        QCOMPARE(paragraphs[5], QStringLiteral("2. Limitation of Liability"));
        QCOMPARE(paragraphs[9], QStringLiteral("3. Third Party Software"));
        // These are the clause indexes; the headings at 0, 5 and 9 are left out.
        for (int i : {1, 2, 3, 4, 6, 7, 8, 10})
            QVERIFY2(paragraphs[i].contains(QStringLiteral("THE ZENDRIK PROJECT")), "each clause names the party");
    }

    void disclaimerIsShownReadOnlyFromItsTop()
    {
        // The box keeps line ends as single line feeds; the text is the same.
        QCOMPARE(window->txtAbout->toPlainText(), QString(AboutDisclaimer).replace(CRLF, QStringLiteral("\n")));
        QCOMPARE(window->txtAbout->verticalScrollBar()->value(), 0);
        // A maximum above zero shows the text overflows the box, so the value of zero really means
        // it starts at the top.
        QVERIFY(window->txtAbout->verticalScrollBar()->maximum() > 0);
        QCOMPARE(window->txtAbout->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        window->txtAbout->setFocus();
        // Typing, Backspace and Delete are each tried; the unchanged text afterwards shows the box
        // rejects edits.
        QTest::keyClicks(window->txtAbout, QStringLiteral("typed"));
        QTest::keyClick(window->txtAbout, Qt::Key_Backspace);
        QTest::keyClick(window->txtAbout, Qt::Key_Delete);
        QCOMPARE(window->txtAbout->toPlainText(), QString(AboutDisclaimer).replace(CRLF, QStringLiteral("\n")));
    }

    void disclaimerCanBeSelectedAndCopied()
    {
        window->txtAbout->setFocus();
        QTest::keyClick(window->txtAbout, Qt::Key_Home, Qt::ControlModifier);
        // Thirteen Shift+Right presses from the very start select the 13 characters of "1.
        // Disclaimer".
        for (int i = 0; i < 13; ++i)
            QTest::keyClick(window->txtAbout, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(window->txtAbout->textCursor().selectedText(), QStringLiteral("1. Disclaimer"));
        QTest::keyClick(window->txtAbout, Qt::Key_C, Qt::ControlModifier);
        // Reading the clipboard back proves Ctrl+C still works in the read-only box.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1. Disclaimer"));
        QTest::keyClick(window->txtAbout, Qt::Key_End, Qt::ControlModifier);
        // Ctrl+End moving the scroll bar shows keyboard navigation survives read-only mode.
        QVERIFY(window->txtAbout->verticalScrollBar()->value() > 0);
    }

    void focusOpensOnOkThenGoesToTheDisclaimer()
    {
        QCOMPARE(QApplication::focusWidget(), window->cmdOK);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->txtAbout);
    }

    void keysOnOk_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // Return, keypad Enter and Space activate the focused OK button and so close the window;
        // Escape must leave it open.
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }

    void keysOnOk()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // The short wait and the flush of deferred deletes let a window closed through deleteLater
        // actually be destroyed before the pointer is checked.
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.isNull(), closes);
    }

    void escapeIsNotOkEvenAwayFromTheButton()
    {
        window->txtAbout->setFocus();
        QTest::keyClick(window->txtAbout, Qt::Key_Escape);
        // Return is pressed too, after Escape, so neither key acts on OK while focus is in the
        // text box.
        QTest::keyClick(window->txtAbout, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.isNull());
    }

    void altOClosesAndSoDoesTheCloseBox_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Alt+O") << false;
        QTest::newRow("close box") << true;
    }

    void altOClosesAndSoDoesTheCloseBox()
    {
        QFETCH(bool, closeBox);
        if (closeBox)
            window->close();
        else
            QTest::keyClick(window, Qt::Key_O, Qt::AltModifier);
        // QTRY_VERIFY keeps processing events until the pointer goes null, because destruction may
        // come after the close returns.
        QTRY_VERIFY(window.isNull());
        QCOMPARE(AboutWindowCount(), 0);
    }

    void aboutTwiceLeavesOneWindowAsItWas()
    {
        // The window made by init is removed, since this test uses the one the main window
        // creates; cleanup later finds a null pointer.
        delete window;
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        form.mnuHelpAbout->trigger();
        QCOMPARE(AboutWindowCount(), 1);
        QPointer<frmAbout> first = form.aboutWindow();
        QVERIFY(first && QTest::qWaitForWindowExposed(first));
        // Scrolling to 3 marks this instance; if the second trigger rebuilt or reset the window,
        // the value would read 0 again.
        first->txtAbout->verticalScrollBar()->setValue(3);

        form.mnuHelpAbout->trigger();
        // The wait gives any queued creation time to appear before windows are counted.
        QTest::qWait(50);
        QCOMPARE(AboutWindowCount(), 1);
        QCOMPARE(form.aboutWindow(), first);
        QCOMPARE(first->txtAbout->verticalScrollBar()->value(), 3);

        // Each opening after a close makes it anew from its design.
        first->cmdOK->click();
        QTRY_VERIFY(first.isNull());
        form.mnuHelpAbout->trigger();
        QCOMPARE(AboutWindowCount(), 1);
        QVERIFY(form.aboutWindow());
        // A window made after the close starts scrolled to the top, not at the 3 set on the first
        // one.
        QCOMPARE(form.aboutWindow()->txtAbout->verticalScrollBar()->value(), 0);
        // The main window stays usable meanwhile: the About window is modeless.
        QVERIFY(!form.aboutWindow()->isModal());
        // No widget is modal, so the main window keeps taking input while About is open.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(tst_frmAbout)
#include "tst_frmAbout.moc"
