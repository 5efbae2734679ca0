/*
 * Checks how the main window fills its address combo box from IPAddressList.txt, creates that file
 * with the default address when it is missing, reports a list it cannot use in a message box, and
 * shows the address help text. Each test builds a fresh MainWindowFixture and prepares the files
 * in its folder before the first call to form(). It then inspects the combo box, the file's bytes
 * and the boxes the fixture recorded.
 */
#include "main_window/FileSearch.h"
#include "main_window/frmMain.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/UnprivilegedFiles.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

using namespace platform;

namespace {

const QString ListName = QStringLiteral("IPAddressList.txt");

// Collects every entry's text in index order, so whole lists, including empty and duplicate
// entries, compare in one QCOMPARE; an empty combo gives an empty list.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

} // namespace

// The address list read at start, the file made on the first run, and the help box.
class tst_AddressList : public QObject {
    Q_OBJECT

private slots:
    void listFileFillsTheList_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("empty file") << QByteArray("") << QStringList();
        // CR LF, LF alone and CR alone each end an entry, a blank line becomes an empty entry, and
        // nothing is trimmed or merged; e.g. "A\r\n\r\nB\r\n" yields the three entries A, empty
        // and B.
        QTest::newRow("A, empty line, B") << QByteArray("A\r\n\r\nB\r\n") << QStringList{"A", "", "B"};
        QTest::newRow("blanks kept") << QByteArray("  10.0.0.1 \r\n") << QStringList{"  10.0.0.1 "};
        QTest::newRow("duplicates kept") << QByteArray("1.1.1.1\r\n1.1.1.1\r\n") << QStringList{"1.1.1.1", "1.1.1.1"};
        QTest::newRow("LF only") << QByteArray("1.1.1.1\n2.2.2.2\n") << QStringList{"1.1.1.1", "2.2.2.2"};
        QTest::newRow("CR only") << QByteArray("1.1.1.1\r2.2.2.2\r") << QStringList{"1.1.1.1", "2.2.2.2"};
        QTest::newRow("no final line end") << QByteArray("1.1.1.1\r\n2.2.2.2") << QStringList{"1.1.1.1", "2.2.2.2"};
        // These bytes are UTF-8, and the row expects them to come back as one four-letter entry.
        QTest::newRow("non-ASCII") << QByteArray("h\xc3\xb6st\r\n") << QStringList{QStringLiteral("höst")};
    }
    void listFileFillsTheList()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, items);
        MainWindowFixture fixture;
        fixture.writeFile(ListName, content);
        frmMain& form = fixture.form();
        QCOMPARE(Items(form.comboIPAddress), items);
        // Filling the list selects nothing: the edit text stays empty and the index stays -1.
        QCOMPARE(form.comboIPAddress->currentText(), QString());
        QCOMPARE(form.comboIPAddress->currentIndex(), -1);
        // Reading leaves the file byte for byte as it was.
        QCOMPARE(fixture.fileBytes(ListName), content);
        // ListExists is -1 when the file was found, and 0 when it had to be created, as the
        // first-run test checks.
        QCOMPARE(form.ListExists, std::int16_t(-1));
        QCOMPARE(form.ListPath, fixture.pathOf(ListName));
        QVERIFY(fixture.boxes.shown.isEmpty());
    }

    void firstRunCreatesTheListWithTheDefaultAddress()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        // The created file holds only the default address and a CR LF, as Latin-1 bytes.
        QCOMPARE(fixture.fileBytes(ListName), DefaultTargetAddress.toLatin1() + "\r\n");
        QCOMPARE(Items(form.comboIPAddress), QStringList{DefaultTargetAddress});
        QCOMPARE(form.comboIPAddress->currentText(), QString());
        QCOMPARE(form.ListExists, std::int16_t(0));
        QVERIFY(fixture.boxes.shown.isEmpty());
    }

    void fileSearchCountsDirectories()
    {
        MainWindowFixture fixture;
        // FileExists gives 0 for a missing path and -1 for any existing path, directories
        // included, so it alone cannot tell a directory from a file.
        QCOMPARE(FileExists(fixture.pathOf(ListName)), std::int16_t(0));
        QVERIFY(QDir().mkdir(fixture.pathOf(ListName)));
        QCOMPARE(FileExists(fixture.pathOf(ListName)), std::int16_t(-1));
        QCOMPARE(FileExists(fixture.dir.path()), std::int16_t(-1));
    }

    // A directory in the list's place and an unreadable file both leave the list empty; in a
    // folder that cannot be written, the default address still appears in the list.
    void listThatCannotBeUsedIsReported_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("directory named like the list") << "directory" << QStringList();
        QTest::newRow("unreadable file") << "unreadable" << QStringList();
        QTest::newRow("read-only folder") << "read-only folder" << QStringList{DefaultTargetAddress};
    }
    void listThatCannotBeUsedIsReported()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, items);
        MainWindowFixture fixture;
        const QString listPath = fixture.pathOf(ListName);
        // Created only for the two permission cases and released right after form(), so it covers
        // just the reading of the list.
        std::unique_ptr<UnprivilegedFiles> unprivileged;
        // The folder starts at 0755 so every row begins from the same permissions.
        QVERIFY(::chmod(QFile::encodeName(fixture.dir.path()).constData(), 0755) == 0);
        if (fault == "directory") {
            QVERIFY(QDir().mkdir(listPath));
        } else if (fault == "unreadable") {
            fixture.writeFile(ListName, "1.1.1.1\r\n");
            QVERIFY(::chmod(QFile::encodeName(listPath).constData(), 0) == 0);
            unprivileged = std::make_unique<UnprivilegedFiles>();
        } else {
            QVERIFY(::chmod(QFile::encodeName(fixture.dir.path()).constData(), 0555) == 0);
            unprivileged = std::make_unique<UnprivilegedFiles>();
        }
        frmMain& form = fixture.form();
        // Released before the folder gets 0700 back, so the fixture can clean up afterwards.
        unprivileged.reset();
        ::chmod(QFile::encodeName(fixture.dir.path()).constData(), 0700);

        // Whatever the fault, exactly one box is shown, and its prompt names the full list path.
        QCOMPARE(fixture.boxes.shown.size(), 1);
        QCOMPARE(fixture.boxes.shown[0].buttons, 48);
        QCOMPARE(fixture.boxes.shown[0].title, QStringLiteral("Zendrik"));
        QVERIFY2(fixture.boxes.shown[0].prompt.contains(listPath), qPrintable(fixture.boxes.shown[0].prompt));
        QCOMPARE(Items(form.comboIPAddress), items);
        // The window still opens.
        form.Show();
        // The window being exposed shows that the failure left the form usable.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    void helpBoxExplainsAddressEntry()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        // The box is checked right after the trigger, so it must be shown while the action runs.
        form.mnuHelpIPAddress->trigger();
        QCOMPARE(fixture.boxes.shown.size(), 1);
        const auto& box = fixture.boxes.shown[0];
        // Button code 0 here, unlike the 48 that the error boxes use.
        QCOMPARE(box.buttons, 0);
        QCOMPARE(box.title, QStringLiteral("Zendrik"));
        // Compared exactly, wording and CR LF breaks included, with the default address and host
        // name spliced in.
        QCOMPARE(box.prompt,
                 QStringLiteral("IP Address to be pinged must be presented in dot notation.\r\n"
                                "The default IP Address is ")
                     + DefaultTargetAddress + QStringLiteral(", which is ") + DefaultTargetHostName
                     + QStringLiteral(".\r\n"
                                      "To change the IP Address simply type over the old one.\r\n"
                                      "To permanently add an IP Address to the drop down list edit the file "
                                      "IPAddressList.txt.\r\n"
                                      "The IP Address will be shown in the drop down list in the order in which the "
                                      "appear in the file IPAddressList.txt.\r\n"
                                      "If the file IPAddressList.txt does not exist it will be created the first time "
                                      "the application in run."));
    }

    void typedTextIsNeverAddedToTheList()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        form.Show();
        // Key events reach the combo only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.comboIPAddress->setFocus();
        QTest::keyClicks(form.comboIPAddress, QStringLiteral("10.1.2.3"));
        // Return, Enter and a returnPressed signal are all tried, and none adds the typed address;
        // the list stays as the first run made it.
        QTest::keyClick(form.comboIPAddress, Qt::Key_Return);
        QTest::keyClick(form.comboIPAddress, Qt::Key_Enter);
        form.comboIPAddress->setEditText(QStringLiteral("10.9.9.9"));
        emit form.comboIPAddress->lineEdit()->returnPressed();
        QCOMPARE(Items(form.comboIPAddress), QStringList{DefaultTargetAddress});
    }
};

// Builds a QApplication main that runs every slot in order.
QTEST_MAIN(tst_AddressList)
#include "tst_AddressList.moc"
