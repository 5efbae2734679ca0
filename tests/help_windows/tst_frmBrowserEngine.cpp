// The tech-support window on the real browser engine, loaded from its module,
// showing local pages only (and a loopback server that never answers).

#include "help_windows/frmBrowser.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/Fakes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QtTest>

namespace {

// Runs the tech-support window on the real browser module, with the application folder faked to a
// temporary directory that holds a copy of the help page and a second page, b.htm. Watch records
// every caption change and counts loadStarted signals from the engine's control, so tests can
// check both the poll's "Working..." caption and how many loads a click started. WaitFor and Wait
// spin a real event loop so the engine makes progress, and Settled waits until the poll has
// stopped on an expected caption. The Stop test points the browser at a loopback server that
// accepts connections and never replies, so the load stays busy until stopped.
const QString HelpTitle = QStringLiteral("Zendrik Tech Support");
const QString Working = QStringLiteral("Working...");
const QString PageBTitle = QStringLiteral("Page B");

void CopyHelpPage(const QString& folder)
{
    // The source path comes from a build definition; QFile::copy does not overwrite a file that
    // already exists at the target.
    QFile::copy(QStringLiteral(ZENDRIK_TECHSUPPORT_PAGE), folder + QStringLiteral("/techsupport.htm"));
}

// Every caption the window shows, in order, and the engine's page loads.
struct Watch {
    explicit Watch(frmBrowser* window)
        : loads(window->brwWebBrowser->Control(), SIGNAL(loadStarted()))
    {
        // The lambda captures this, so a Watch must stay alive for as long as the window can still
        // change its title.
        QObject::connect(window, &QWidget::windowTitleChanged, window,
                         [this](const QString& caption) { captions << caption; });
    }
    QStringList captions;
    QSignalSpy loads;
};

void ClickButton(frmBrowser& window, const QString& key)
{
    // A key that no action carries clicks nothing.
    for (QAction* action : window.tbToolBar->actions())
        if (action->data().toString() == key)
            QTest::mouseClick(window.tbToolBar->widgetForAction(action), Qt::LeftButton);
}

void TypeAndEnter(frmBrowser& window, const QString& text)
{
    QLineEdit* box = window.cboAddress->lineEdit();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The engine needs a running event loop: QTest's own waits sleep between
// rounds of events and slow every page load down to seconds.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    // An already-true condition returns at once without starting a loop.
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    // The condition is polled every 5 ms; the single shot ends the loop at the timeout, and the
    // final call reports whether it held by then.
    poll.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits until the poll has ended with the given caption.
bool Settled(frmBrowser& window, const QString& caption)
{
    // Both parts must hold, so a caption that matches briefly while the poll still runs does not
    // count.
    return WaitFor([&] { return !window.timTimer->isActive() && window.windowTitle() == caption; });
}

} // namespace

class tst_frmBrowserEngine : public QObject {
    Q_OBJECT

private:
    // The module is loaded from a build-time path and installed once for the whole class, unlike
    // the folder fake that each test makes anew.
    platform::WebBrowserModule engine{QStringLiteral(ZENDRIK_WEBBROWSER_MODULE)};
    ScopedFake<platform::WebBrowserEngine> useEngine{engine};
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<FakeApplicationFolder> applicationFolder;
    std::unique_ptr<ScopedFake<platform::ApplicationFolder>> useFolder;
    QPointer<frmBrowser> window;
    QString pageB;

    frmBrowser& Open()
    {
        // PathBeside resolves against the faked application folder, so the window opens the copy
        // in the temporary directory.
        window = new frmBrowser(platform::PathBeside(QStringLiteral("techsupport.htm")));
        return *window;
    }

private slots:
    void init()
    {
        // Each test gets a new directory; QTemporaryDir removes the old one when it is replaced.
        folder = std::make_unique<QTemporaryDir>();
        applicationFolder = std::make_unique<FakeApplicationFolder>(folder->path());
        useFolder = std::make_unique<ScopedFake<platform::ApplicationFolder>>(*applicationFolder);
        CopyHelpPage(folder->path());
        pageB = folder->filePath(QStringLiteral("b.htm"));
        QFile b(pageB);
        QVERIFY(b.open(QIODevice::WriteOnly));
        // The file is flushed and closed when b goes out of scope at the end of init.
        b.write("<html><head><title>Page B</title></head><body>B</body></html>");
    }

    void cleanup()
    {
        delete window;
        useFolder.reset();
    }

    void openingLoadsThePageOnceWithABusyCaption()
    {
        frmBrowser& browser = Open();
        QVERIFY(browser.brwWebBrowser);
        Watch watch(&browser);
        QCOMPARE(browser.cboAddress->currentText(), folder->filePath(QStringLiteral("techsupport.htm")));
        QVERIFY(Settled(browser, HelpTitle));
        QVERIFY2(watch.captions.contains(Working), qPrintable(watch.captions.join(u'|')));
        QCOMPARE(watch.captions.last(), HelpTitle);
        // After 300 ms there is still one load, so opening navigates only once.
        Wait(300);
        QCOMPARE(watch.loads.size(), 1);
        QCOMPARE(browser.cboAddress->count(), 1);
        QCOMPARE(browser.brwWebBrowser->LocationURL(), QUrl::fromLocalFile(folder->filePath("techsupport.htm")).toString());
    }

    void enterThenBackAndForwardBetweenTwoPages()
    {
        frmBrowser& browser = Open();
        QVERIFY(Settled(browser, HelpTitle));
        Watch watch(&browser);

        const QString typed = QUrl::fromLocalFile(pageB).toString();
        TypeAndEnter(browser, typed);
        QVERIFY(Settled(browser, PageBTitle));
        QCOMPARE(browser.brwWebBrowser->LocationURL(), typed);
        QCOMPARE(browser.cboAddress->count(), 1);
        QCOMPARE(browser.cboAddress->itemText(0), PresetSiteAddress);

        ClickButton(browser, QStringLiteral("Back"));
        QVERIFY(Settled(browser, HelpTitle));
        ClickButton(browser, QStringLiteral("Forward"));
        QVERIFY(Settled(browser, PageBTitle));
        // Enter, Back and Forward each start one load, three in all.
        QCOMPARE(watch.loads.size(), 3);
        // Each of the three navigations shows the busy caption at least once.
        QCOMPARE(watch.captions.count(Working) >= 3, true);
    }

    void backOnTheFirstPageChangesNothing()
    {
        frmBrowser& browser = Open();
        QVERIFY(Settled(browser, HelpTitle));
        const QString url = browser.brwWebBrowser->LocationURL();
        Watch watch(&browser);
        ClickButton(browser, QStringLiteral("Back"));
        QVERIFY(Settled(browser, HelpTitle));
        Wait(200);
        // Back with no history starts no load and leaves the URL as it was.
        QCOMPARE(watch.loads.size(), 0);
        QCOMPARE(browser.brwWebBrowser->LocationURL(), url);
        // Forward is still refused: the history did not grow.
        ClickButton(browser, QStringLiteral("Forward"));
        QVERIFY(Settled(browser, HelpTitle));
        QCOMPARE(watch.loads.size(), 0);
    }

    void homeAndSearchStayOnTheLocalHelpPage()
    {
        frmBrowser& browser = Open();
        QVERIFY(Settled(browser, HelpTitle));
        // pageB is typed as a plain file path, not a URL.
        TypeAndEnter(browser, pageB);
        QVERIFY(Settled(browser, PageBTitle));
        ClickButton(browser, QStringLiteral("Home"));
        QVERIFY(Settled(browser, HelpTitle));
        ClickButton(browser, QStringLiteral("Search"));
        QVERIFY(Settled(browser, HelpTitle));
        // Search lands on the local help page with a #search fragment, not on any outside site.
        QCOMPARE(browser.brwWebBrowser->LocationURL(),
                 QUrl::fromLocalFile(folder->filePath("techsupport.htm")).toString() + QStringLiteral("#search"));
    }

    void stopSetsTheCaptionAtOnceAndEndsThePoll()
    {
        QTcpServer silent;  // takes the connection and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> held;
        // Accepted sockets are kept open in held so the request hangs; they are deleted at the
        // end.
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket* socket = silent.nextPendingConnection())
                held << socket;
        });

        frmBrowser& browser = Open();
        QVERIFY(Settled(browser, HelpTitle));
        TypeAndEnter(browser, QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
        // Waiting for the connection first shows the request went out before the busy caption is
        // checked.
        QVERIFY(WaitFor([&] { return !held.isEmpty(); }));
        QVERIFY(WaitFor([&] { return browser.windowTitle() == Working; }));
        QVERIFY(browser.brwWebBrowser->Busy());

        ClickButton(browser, QStringLiteral("Stop"));
        // Checked straight after the click, without waiting, so Stop itself must end the poll and
        // set the caption.
        QVERIFY(!browser.timTimer->isActive());
        QVERIFY(browser.windowTitle() != Working);
        QCOMPARE(browser.windowTitle(), browser.brwWebBrowser->LocationName());
        QVERIFY(!browser.brwWebBrowser->Busy());
        Wait(200);
        QVERIFY(browser.windowTitle() != Working);
        QVERIFY(!browser.timTimer->isActive());
        qDeleteAll(held);
    }

    void missingHelpPageLeavesTheWindowOpen()
    {
        QFile::remove(folder->filePath(QStringLiteral("techsupport.htm")));
        frmBrowser& browser = Open();
        // With the page missing, any non-empty caption is accepted once the poll ends, since the
        // caption for a failed load is not fixed here.
        QVERIFY(WaitFor([&] { return !browser.timTimer->isActive() && !browser.windowTitle().isEmpty(); }));
        QVERIFY(browser.windowTitle() != Working);
        QVERIFY(browser.isVisible());
        // Still a working browser.
        TypeAndEnter(browser, pageB);
        QVERIFY(Settled(browser, PageBTitle));
    }

    void techSupportTwiceBringsTheSameWindowForward()
    {
        MainWindowFixture fixture;
        // The main window opens the help page in the fixture's own folder, so a copy is placed
        // there.
        CopyHelpPage(fixture.dir.path());
        frmMain& form = fixture.form();

        form.mnuHelpTechSupport->trigger();
        QPointer<frmBrowser> first = form.browserWindow();
        QVERIFY(first && first->isVisible());
        Watch watch(first);
        QVERIFY(Settled(*first, HelpTitle));
        QCOMPARE(watch.loads.size(), 1);
        TypeAndEnter(*first, pageB);
        QVERIFY(Settled(*first, PageBTitle));

        form.mnuHelpTechSupport->trigger();
        QCOMPARE(form.browserWindow(), first);
        // The second trigger only brings the window forward: after 300 ms the load count is still
        // 2 and the caption still shows page B.
        Wait(300);
        QCOMPARE(watch.loads.size(), 2);  // the page opened and page B, nothing since
        QCOMPARE(first->windowTitle(), PageBTitle);
        int browsers = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            browsers += qobject_cast<frmBrowser*>(widget) ? 1 : 0;
        QCOMPARE(browsers, 1);

        // After a close it loads anew.
        first->close();
        // Flushing deferred deletes destroys the closed window before the next trigger, which the
        // null pointer confirms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        form.mnuHelpTechSupport->trigger();
        QPointer<frmBrowser> second = form.browserWindow();
        QVERIFY(second);
        // The new window opens the help page in the fixture folder again, not page B.
        QCOMPARE(second->cboAddress->currentText(), fixture.pathOf(QStringLiteral("techsupport.htm")));
        QVERIFY(Settled(*second, HelpTitle));
    }
};

// Started like the program: the engine's shared context is made only when the first browser opens.
QTEST_MAIN(tst_frmBrowserEngine)

#include "tst_frmBrowserEngine.moc"
