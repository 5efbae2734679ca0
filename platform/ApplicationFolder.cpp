/*
 * Gives the executable's folder through ApplicationFolder::real, while AppPath asks whichever
 * ApplicationFolder Seam currently holds.
 */
#include "platform/ApplicationFolder.h"

#include <QCoreApplication>

namespace platform {

namespace {

class ExecutableFolder final : public ApplicationFolder {
public:
    QString path() override { return QCoreApplication::applicationDirPath(); }
};

} // namespace

ApplicationFolder& ApplicationFolder::real()
{
    static ExecutableFolder folder;
    return folder;
}

QString AppPath()
{
    return Seam<ApplicationFolder>::current().path();
}

QString PathBeside(const QString& fileName)
{
    const QString folder = AppPath();
    // For example, /opt/app with IPLog.log gives /opt/app/IPLog.log, and a folder already ending
    // in a slash gets no second one.
    return folder.endsWith(u'/') ? folder + fileName : folder + u'/' + fileName;
}

} // namespace platform
