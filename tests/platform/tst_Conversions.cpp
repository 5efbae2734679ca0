/*
 * Checks the platform conversion helpers, each through a data-driven slot whose _data method lists
 * input rows. CStr must give plain decimal text. CDbl, CInt and CLng return optional values: each
 * test checks has_value against the row first and compares the value only when one is expected.
 * The rows pin down trimming, refusal of partial or infinite numbers, rounding of halves to even,
 * and the range each whole-number result must fit.
 */
#include "platform/Conversions.h"

#include <QTest>

using namespace platform;

class tst_Conversions : public QObject {
    Q_OBJECT

private slots:
    void decimalText_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("negative") << qint64(-1) << "-1";
        // No digit grouping: 16777343 has no separators.
        QTest::newRow("no grouping") << qint64(16777343) << "16777343";
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
        QTest::newRow("lowest 32-bit") << qint64(-2147483647 - 1) << "-2147483648";
    }
    void decimalText()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(CStr(value), text);
    }

    void textToDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("digits") << "120" << true << 120.0;
        QTest::newRow("leading zeros") << "005" << true << 5.0;
        // Blanks around the digits are accepted.
        QTest::newRow("blanks around") << " 7 " << true << 7.0;
        QTest::newRow("fraction") << "4.5" << true << 4.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // Trailing letters make the whole text no number; no prefix is taken.
        QTest::newRow("digits then letters") << "12a" << false << 0.0;
        // 1e999 overflows a double to infinity and is refused.
        QTest::newRow("infinite") << "1e999" << false << 0.0;
    }
    void textToDouble()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const auto result = CDbl(text);
        QCOMPARE(result.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*result, value);
    }

    void wholeNumbersRoundHalfToEven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("value");
        QTest::newRow("0.5 to 0") << "0.5" << true << 0;
        QTest::newRow("1.5 to 2") << "1.5" << true << 2;
        // 2.5 and 1.5 both go to 2 because a tie goes to the even neighbour; 2.51 is no tie and
        // goes to 3.
        QTest::newRow("2.5 to 2") << "2.5" << true << 2;
        QTest::newRow("-2.5 to -2") << "-2.5" << true << -2;
        QTest::newRow("2.51 to 3") << "2.51" << true << 3;
        // 32767 is the top of the accepted range; 32768 is refused.
        QTest::newRow("largest") << "32767" << true << 32767;
        QTest::newRow("too large") << "32768" << false << 0;
        // The fit is checked after rounding: 32767.5 rounds to 32768 and is refused.
        QTest::newRow("rounds past the top") << "32767.5" << false << 0;
        QTest::newRow("no number") << "x" << false << 0;
    }
    void wholeNumbersRoundHalfToEven()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(int, value);
        const auto result = CInt(text);
        QCOMPARE(result.has_value(), fits);
        if (fits)
            QCOMPARE(int(*result), value);
    }

    void doubleToLong_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("result");
        // The 5 s and 120 s rows are the two ends of the ping interval range, in milliseconds.
        QTest::newRow("5 s") << 5000.0 << true << qint64(5000);
        QTest::newRow("120 s") << 120000.0 << true << qint64(120000);
        QTest::newRow("half to even down") << 4.5 << true << qint64(4);
        QTest::newRow("half to even up") << 5.5 << true << qint64(6);
        // 3e9 is above 2147483647 and gives no value.
        QTest::newRow("too large") << 3e9 << false << qint64(0);
    }
    void doubleToLong()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(qint64, result);
        const auto converted = CLng(value);
        QCOMPARE(converted.has_value(), fits);
        if (fits)
            QCOMPARE(qint64(*converted), result);
    }
};

// No widgets are needed, so no GUI application is created.
QTEST_GUILESS_MAIN(tst_Conversions)
#include "tst_Conversions.moc"
