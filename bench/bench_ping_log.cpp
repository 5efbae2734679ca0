// Cost of one log record (the whole Click of the Ping button with an echo
// backend that answers at once), measured on a fresh log and on logs that
// already hold many records: the cost must not grow with the file's size.
#include "tests/support/MainWindowFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

namespace {

const QByteArray Record = "13:05:09,127.0.0.1,Test,0   [ ip success ],16777343,0 ms,4 bytes,Test,4096\r\n";

// Appends records to a log that starts with `state.range(0)` records.
void BM_AppendRecord(benchmark::State& state)
{
    MainWindowFixture fixture;
    const QByteArray block = Record.repeated(1000);
    QByteArray log;
    for (std::int64_t written = 0; written < state.range(0); written += 1000)
        log += block;
    fixture.writeFile(QStringLiteral("IPLog.log"), log);
    frmMain& form = fixture.form();
    form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
    for (auto _ : state)
        form.cmdPing_Click();
    if (!fixture.boxes.shown.isEmpty())
        state.SkipWithError("a message box was shown");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendRecord)->Arg(0)->Arg(100000)->Arg(1000000)->Iterations(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
