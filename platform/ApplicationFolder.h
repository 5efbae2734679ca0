#pragma once

#include "platform/Seam.h"

#include <QString>

namespace platform {

class ApplicationFolder {
public:
    virtual ~ApplicationFolder() = default;
    // The folder of the program file, without a trailing "/" unless it is the root.
    virtual QString path() = 0;
    static ApplicationFolder& real();
};

QString AppPath();

// A file beside the program: a folder that already ends in "/" (the root) is
// joined directly, any other gets "/" first.
QString PathBeside(const QString& fileName);

} // namespace platform
