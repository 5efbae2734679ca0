#include <QProcess>
#include <QTest>

class tst_EndProgram : public QObject {
    Q_OBJECT

private slots:
    void endsAtOnceInsideTheHandlerWhileABoxIsOpen()
    {
        QProcess probe;
        probe.start(QStringLiteral(END_PROGRAM_PROBE));
        QVERIFY(probe.waitForFinished(10000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        // The tick ran, then nothing else: not the rest of the handler, not the
        // code after the box, not the code after the event loop.
        QCOMPARE(probe.readAllStandardOutput(), QByteArray("tick\n"));
    }
};

QTEST_GUILESS_MAIN(tst_EndProgram)
#include "tst_EndProgram.moc"
