#pragma once

#include "platform/Seam.h"

#include <QString>
#include <QTime>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QTime timeOfDay() = 0;  // local time, whole seconds
    static Clock& real();
};

// The current local time of day in the user's time format, with seconds and no date.
QString TimeOfDayText();

} // namespace platform
