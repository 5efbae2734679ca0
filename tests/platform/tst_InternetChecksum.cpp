// The checksum raw ICMP sockets must fill in themselves. Loopback and veth
// links do not verify it, so the network tests cannot catch a wrong one.
#include "platform/InternetChecksum.h"

#include <QTest>

#include <cstring>

class tst_InternetChecksum : public QObject {
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
};

void tst_InternetChecksum::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("stored");  // the two checksum bytes as they go on the wire

    QTest::newRow("RFC 1071 example") << QByteArray::fromHex("0001f203f4f5f6f7") << QByteArray::fromHex("220d");
    QTest::newRow("odd length") << QByteArray::fromHex("0001f2") << QByteArray::fromHex("0dfe");
    QTest::newRow("empty") << QByteArray() << QByteArray::fromHex("ffff");
    QTest::newRow("carries folded twice") << QByteArray::fromHex("ffffffff") << QByteArray::fromHex("0000");
    QTest::newRow("echo request Test") << QByteArray::fromHex("080000001234000154657374") << QByteArray::fromHex("1df1");
}

void tst_InternetChecksum::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, stored);
    const std::uint16_t sum =
        platform::InternetChecksum(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
    QByteArray wire(2, '\0');
    std::memcpy(wire.data(), &sum, sizeof sum);
    QCOMPARE(wire.toHex(), stored.toHex());
}

QTEST_GUILESS_MAIN(tst_InternetChecksum)
#include "tst_InternetChecksum.moc"
