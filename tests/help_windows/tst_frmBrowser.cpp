// The tech-support window on a fake browser control: layout, keys, toolbar and
// busy poll, without loading the engine.

#include "help_windows/frmBrowser.h"
#include "platform/Twips.h"
#include "tests/support/FakeWebBrowser.h"
#include "tests/support/Fakes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using platform::PixelsToTwips;
using platform::TwipsRect;
using platform::TwipsToPixels;

namespace {

// Checks the tech-support window with a fake browser engine installed through a scoped override
// for each test. init resets the fake, installs it and opens the window on a fixed page path;
// cleanup deletes the window before removing the override. Tests read what the window asked of the
// control from browser().operations, a list of command strings, and set the fake's busy flag and
// location name to drive the caption poll that timTimer runs. Geometry is compared in twips
// through the conversion helpers, with Near allowing a pixel of rounding where margins are
// subtracted.
const QString PagePath = QStringLiteral("/opt/zendrik/techsupport.htm");

// Toolbar actions are found by the key stored in their data, not by position; a key no action
// carries gives null.
QAction* Button(frmBrowser& window, const QString& key)
{
    for (QAction* action : window.tbToolBar->actions())
        if (action->data().toString() == key)
            return action;
    return nullptr;
}

void ClickButton(frmBrowser& window, const QString& key)
{
    QAction* action = Button(window, key);
    // QVERIFY returns from this helper only, so a missing button is recorded as a failure and no
    // click is attempted.
    QVERIFY(action);
    QTest::mouseClick(window.tbToolBar->widgetForAction(action), Qt::LeftButton);
}

// A pixel either way, for twips that do not fall on whole pixels.
bool Near(int pixels, double twips)
{
    // Compares a measured pixel size with the rounded pixel conversion of an expected twip value.
    return std::abs(pixels - TwipsToPixels(twips)) <= 1;
}

} // namespace

class tst_frmBrowser : public QObject {
    Q_OBJECT

private:
    // init assigns a new fake, so operations and flags from one test never carry into the next.
    FakeWebBrowserEngine engine;
    // Kept behind a pointer so init can install the override after resetting the engine and
    // cleanup can remove it with reset().
    std::unique_ptr<ScopedFake<platform::WebBrowserEngine>> useEngine;
    QPointer<frmBrowser> window;

    // Dereferences the engine's last member, so it is only used once the window has made its
    // control.
    FakeWebBrowser& browser() { return *engine.last; }

private slots:
    void init()
    {
        engine = FakeWebBrowserEngine();
        useEngine = std::make_unique<ScopedFake<platform::WebBrowserEngine>>(engine);
        window = new frmBrowser(PagePath);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanup()
    {
        delete window;
        useEngine.reset();
    }

    void loadNavigatesOnceToThePagePathAndOpensMaximized()
    {
        // Opening issues exactly one Navigate, to the path given to the constructor.
        QCOMPARE(browser().operations, QStringList{QStringLiteral("Navigate ") + PagePath});
        QCOMPARE(window->cboAddress->currentText(), PagePath);
        QCOMPARE(window->cboAddress->count(), 1);
        // The list holds only the preset site address while the edit text shows the opened path.
        QCOMPARE(window->cboAddress->itemText(0), PresetSiteAddress);
        QVERIFY(window->isMaximized());
        QCOMPARE(window->timTimer->interval(), 5);
        // The Load moved the address box under its label.
        QCOMPARE(window->cboAddress->pos(), QPoint(TwipsToPixels(50), TwipsToPixels(330)));
    }

    void captionStaysEmptyUntilTheFirstTick()
    {
        delete window;
        window = new frmBrowser(PagePath);
        // The window is recreated without waiting for exposure, so the caption is read before the
        // timer's first tick; QTRY then waits for the tick to set it and for the poll to stop.
        QCOMPARE(window->windowTitle(), QString());
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Fake page"));
        QVERIFY(!window->timTimer->isActive());
    }

    void windowKind()
    {
        const Qt::WindowFlags flags = window->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);  // not listed in the task bar
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        window->showNormal();
        // Restoring from maximized must give the designed 6540 by 5130 twips; the rectangle at the
        // origin is used only to convert that size.
        QTRY_COMPARE(window->size(), TwipsRect(0, 0, 6540, 5130).size());
    }

    void controlsStandWhereDesigned()
    {
        QCOMPARE(window->lblAddress->text(), QStringLiteral("&Address:"));
        QCOMPARE(window->lblAddress->buddy(), window->cboAddress);
        QCOMPARE(window->lblAddress->geometry(), TwipsRect(45, 60, 3075, 255));
        // The address strip starts below the 540-twip toolbar, and the pane below both strips at
        // 540 + 675 = 1215 twips.
        QCOMPARE(window->picAddress->y(), TwipsToPixels(540));
        QCOMPARE(window->picAddress->height(), TwipsToPixels(675));
        QCOMPARE(window->tbToolBar->pos(), QPoint(0, 0));
        QCOMPARE(window->tbToolBar->height(), TwipsToPixels(540));
        QCOMPARE(window->tbToolBar->width(), window->width());
        QCOMPARE(window->picAddress->width(), window->width());
        QCOMPARE(browser().pane->pos(), QPoint(TwipsToPixels(50), TwipsToPixels(1215)));
    }

    void toolbarHasSixPictureButtonsWithTheirKeys()
    {
        const QStringList keys = {"Back", "Forward", "Stop", "Refresh", "Home", "Search"};
        const QList<QAction*> actions = window->tbToolBar->actions();
        QCOMPARE(actions.size(), keys.size());
        QCOMPARE(window->imlIcons.size(), keys.size());
        for (int place = 0; place < keys.size(); ++place) {
            QCOMPARE(actions[place]->data().toString(), keys[place]);
            QCOMPARE(actions[place]->toolTip(), keys[place]);
            QVERIFY(actions[place]->text().isEmpty());
            auto* button = qobject_cast<QToolButton*>(window->tbToolBar->widgetForAction(actions[place]));
            QVERIFY(button);
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            // Button sizes are written as 31 by 30 multiplied by 15 to give twips, then converted
            // to screen pixels.
            QCOMPARE(button->size(), QSize(TwipsToPixels(31 * 15), TwipsToPixels(30 * 15)));
        }
    }

    void picturesAreDrawnWithTheMaskColourTransparent()
    {
        for (const QPixmap& picture : window->imlIcons) {
            QCOMPARE(picture.size(), QSize(24, 24));
            const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
            // The top-left corner pixel must be fully transparent.
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            int opaque = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    if (qAlpha(pixel) == 0)
                        continue;
                    ++opaque;
                    // Masking off alpha with 0xFFFFFF compares only the colour; any opaque pixel
                    // still in the mask colour fails.
                    QVERIFY2((pixel & 0xFFFFFF) != 0xC0C0C0, "light grey must be drawn transparent");
                }
            // More than 40 opaque pixels rules out a picture left blank by the masking.
            QVERIFY(opaque > 40);
        }
        // The arrows point opposite ways: each is the other's mirror image.
        const QImage back = window->imlIcons[0].toImage();
        const QImage forward = window->imlIcons[1].toImage();
        // mirrored(true, false) flips left to right; the added inequality rules out a picture that
        // is its own mirror image.
        QCOMPARE(back.mirrored(true, false), forward);
        QVERIFY(back != forward);
    }

    void resizeKeepsTheMargins_data()
    {
        QTest::addColumn<int>("widthTwips");
        QTest::addColumn<int>("heightTwips");
        // Each row expects width minus 100 twips and height minus 1215 above and 100 below,
        // clamped at zero; for 6540 by 5130 the pane should be 6440 by 3815.
        QTest::newRow("restored size") << 6540 << 5130;
        QTest::newRow("wide and low") << 12000 << 2400;
        // 100 by 1315 leaves a pane of exactly zero size; the two smaller rows would go negative
        // without the clamp.
        QTest::newRow("exactly the margins") << 100 << 1315;
        QTest::newRow("narrower than the margins") << 90 << 1200;
        QTest::newRow("tiny") << 15 << 15;
    }

    void resizeKeepsTheMargins()
    {
        QFETCH(int, widthTwips);
        QFETCH(int, heightTwips);
        window->showNormal();
        window->resize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
        QTRY_COMPARE(window->size(), QSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips)));

        // The client size is converted back from pixels, so rounding in the resize does not skew
        // what is expected.
        const double clientWidth = PixelsToTwips(window->width());
        const double clientHeight = PixelsToTwips(window->height());
        const double expectedWidth = std::max(0.0, clientWidth - 100);
        const double expectedHeight = std::max(0.0, clientHeight - 1215 - 100);
        QWidget* pane = browser().pane;
        QVERIFY(Near(window->cboAddress->width(), expectedWidth));
        QVERIFY(Near(pane->width(), expectedWidth));
        QVERIFY(Near(pane->height(), expectedHeight));
        QVERIFY(pane->width() >= 0 && pane->height() >= 0 && window->cboAddress->width() >= 0);
        // Left and top never move; the strips follow the width.
        QCOMPARE(pane->pos(), QPoint(TwipsToPixels(50), TwipsToPixels(1215)));
        QCOMPARE(window->cboAddress->x(), TwipsToPixels(50));
        QCOMPARE(window->tbToolBar->width(), window->width());
        QCOMPARE(window->picAddress->width(), window->width());
        QVERIFY(window->isVisible());

        // And the window is still usable at that size.
        window->cboAddress->setEditText(QStringLiteral("http://127.0.0.1/"));
        // Calling the slot directly navigates to the current edit text, showing the window still
        // works at this size.
        window->cboAddress_Click();
        QCOMPARE(browser().operations.last(), QStringLiteral("Navigate http://127.0.0.1/"));
    }

    void enterNavigatesToExactlyTheTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("loopback address") << QStringLiteral("http://127.0.0.1:8080/page.htm");
        // The list's entry must not complete what the user types.
        QTest::newRow("start of the preset address") << QStringLiteral("http://192.0.2");
        QTest::newRow("path with blanks") << QStringLiteral("/tmp/my pages/a.htm");
    }

    void enterNavigatesToExactlyTheTypedText()
    {
        QFETCH(QString, typed);
        QLineEdit* box = window->cboAddress->lineEdit();
        // Select-all and Delete clear the opened path, so the typed text stands alone.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        // Cleared just before Return, so only the navigation caused by Enter is recorded.
        browser().operations.clear();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(browser().operations, QStringList{QStringLiteral("Navigate ") + typed});
        QCOMPARE(window->cboAddress->currentText(), typed);
        // Enter must not add the typed text to the list.
        QCOMPARE(window->cboAddress->count(), 1);
        QCOMPARE(window->cboAddress->itemText(0), PresetSiteAddress);
        // Navigating restarts the caption poll.
        QVERIFY(window->timTimer->isActive());
    }

    void otherKeysDoNotNavigate()
    {
        browser().operations.clear();
        QTest::keyClicks(window->cboAddress->lineEdit(), QStringLiteral("abc"));
        QTest::keyClick(window->cboAddress->lineEdit(), Qt::Key_Escape);
        // Typing and Escape issue no operation at all.
        QVERIFY(browser().operations.isEmpty());
    }

    void pickingThePresetEntryNavigatesToIt()
    {
        browser().operations.clear();
        window->cboAddress->showPopup();
        QAbstractItemView* list = window->cboAddress->view();
        QTRY_VERIFY(list->isVisible());
        // Index 0 is the preset entry; Return in the open list picks it.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(browser().operations, QStringList{QStringLiteral("Navigate ") + PresetSiteAddress});
        QCOMPARE(window->cboAddress->count(), 1);
    }

    void toolbarButtonsRunTheirOperationAndThePoll_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("operation");
        QTest::newRow("Back") << "Back" << "GoBack";
        QTest::newRow("Forward") << "Forward" << "GoForward";
        QTest::newRow("Refresh") << "Refresh" << "Refresh";
        QTest::newRow("Home") << "Home" << "GoHome";
        QTest::newRow("Search") << "Search" << "GoSearch";
    }

    void toolbarButtonsRunTheirOperationAndThePoll()
    {
        QFETCH(QString, key);
        QFETCH(QString, operation);
        // The opening poll must finish first, so the timer running later is caused by the click.
        QTRY_VERIFY(!window->timTimer->isActive());
        browser().operations.clear();
        // Busy before the click, so a tick shows "Working..."; once busy is cleared the next tick
        // shows the location name and the timer stops.
        browser().busy = true;
        ClickButton(*window, key);
        QCOMPARE(browser().operations, QStringList{operation});
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Working..."));
        browser().locationName = QStringLiteral("Reached");
        browser().busy = false;
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Reached"));
        QVERIFY(!window->timTimer->isActive());
    }

    void stopSetsTheCaptionAtOnceAndEndsThePoll()
    {
        browser().busy = true;
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Working..."));
        browser().operations.clear();
        browser().locationName = QStringLiteral("Where it stopped");
        ClickButton(*window, QStringLiteral("Stop"));
        QCOMPARE(browser().operations, QStringList{QStringLiteral("Stop")});
        // Stop sets the caption from the location name at once, without waiting for a tick, and
        // the timer stops even though the fake stays busy.
        QCOMPARE(window->windowTitle(), QStringLiteral("Where it stopped"));
        QVERIFY(!window->timTimer->isActive());
        QTest::qWait(30);  // a still-busy engine cannot bring "Working..." back
        QCOMPARE(window->windowTitle(), QStringLiteral("Where it stopped"));
    }

    void downloadCompleteSetsTheCaption()
    {
        browser().busy = true;
        browser().locationName = QStringLiteral("Loaded page");
        // Firing the fake's DownloadComplete directly sets the caption even while busy is still
        // true.
        browser().DownloadComplete();
        QCOMPARE(window->windowTitle(), QStringLiteral("Loaded page"));
    }

    void closingDestroysTheWindow()
    {
        window->close();
        QTRY_VERIFY(window.isNull());
    }

    void withoutAnEngineTheWindowStaysOpenAndUsable()
    {
        delete window;
        // With the engine unavailable the window gets no control, so browser() is never used here;
        // Enter, every toolbar button and a 10-pixel resize must all pass with the window still
        // open.
        engine.available = false;
        window = new frmBrowser(PagePath);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->cboAddress->currentText(), PagePath);
        QTRY_VERIFY(!window->timTimer->isActive());
        QTest::keyClick(window->cboAddress->lineEdit(), Qt::Key_Return);
        for (QAction* button : window->tbToolBar->actions())
            QTest::mouseClick(window->tbToolBar->widgetForAction(button), Qt::LeftButton);
        window->showNormal();
        window->resize(10, 10);
        QTRY_VERIFY(!window->timTimer->isActive());
        QVERIFY(window->isVisible());
        window->close();
        QTRY_VERIFY(window.isNull());
    }
};

QTEST_MAIN(tst_frmBrowser)
#include "tst_frmBrowser.moc"
