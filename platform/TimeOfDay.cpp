#include "platform/TimeOfDay.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {

namespace {

class SystemClock final : public Clock {
public:
    QTime timeOfDay() override
    {
        const QTime now = QTime::currentTime();
        return QTime(now.hour(), now.minute(), now.second());
    }
};

// The locale's long time format carries seconds; drop its time-zone field,
// which a time of day without a date does not have.
QString TimeFormat()
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    static const QRegularExpression timeZone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    return format.replace(timeZone, QString()).trimmed();
}

} // namespace

Clock& Clock::real()
{
    static SystemClock clock;
    return clock;
}

QString TimeOfDayText()
{
    static const QString format = TimeFormat();
    return QLocale::system().toString(Seam<Clock>::current().timeOfDay(), format);
}

} // namespace platform
