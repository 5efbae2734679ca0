// A timed run of 10000 pings against 127.0.0.1, its ticks driven directly
// instead of by the 5-second timer: counts the log's lines and compares the
// resident memory before and after the run. Needs ICMP permission.
#include "tests/support/MainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindowFixture fixture(MainWindowFixture::Network::Real);
    frmMain& form = fixture.form();
    form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
    form.ChkTimer->click();
    form.txtSeconds->setText(QStringLiteral("5"));
    form.txtNumberofPings->setText(QStringLiteral("10000"));
    // Warm up allocations that any first ping makes, then start counting.
    form.cmdPing_Click();
    form.cmdReset_Click();
    const long before = ResidentKilobytes();

    QElapsedTimer elapsed;
    elapsed.start();
    form.cmdStart_Click();
    int ticks = 0;
    while (fixture.programEnd.endCount == 0 && ticks < 20000) {
        form.Timer1_Timer();
        ++ticks;
    }
    const qint64 milliseconds = elapsed.elapsed();
    const long after = ResidentKilobytes();

    const QList<QByteArray> records = fixture.fileBytes(QStringLiteral("IPLog.log")).split('\n');
    qint64 lines = records.size() - 1;  // the part after the last line end is empty
    qint64 successes = 0;
    for (const QByteArray& record : records)
        successes += record.contains(",0   [ ip success ],16777343,");
    std::printf("ticks %d, program ended %d time(s), log lines %lld (%lld successful echoes), %lld ms\n", ticks,
                fixture.programEnd.endCount, lines, successes, milliseconds);
    std::printf("resident memory: before %ld kB, after %ld kB, difference %+ld kB\n", before, after, after - before);
    std::printf("message boxes shown: %lld\n", static_cast<long long>(fixture.boxes.shown.size()));
    const bool ok = lines == 10002 && fixture.programEnd.endCount == 1 && after - before <= 1024 && fixture.boxes.shown.isEmpty();
    std::printf("%s\n", ok ? "OK: 10002 lines, memory within 1 MB" : "FAILED");
    return ok ? 0 : 1;
}
