#include "platform/WebBrowser.h"

#include "platform/ApplicationFolder.h"

#include <QLibrary>
#include <QUrl>

#include <unistd.h>

namespace platform {

const QString WebBrowserModule::FileName = QStringLiteral("libzendrik_webbrowser.so");

namespace {

// The engine's sandbox refuses to start as root. Only then is it turned off, the
// documented way, before the engine starts.
void AllowEngineToRunAsRoot()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace

WebBrowserEngine& WebBrowserEngine::real()
{
    // The module is looked for beside the program file itself, whatever folder
    // the program's own files are taken from.
    static WebBrowserModule module(ApplicationFolder::real().path() + u'/' + WebBrowserModule::FileName);
    return module;
}

std::unique_ptr<WebBrowser> CreateWebBrowser(QWidget* parent, const QString& homePage)
{
    return Seam<WebBrowserEngine>::current().Create(parent, homePage);
}

WebBrowserModule::WebBrowserModule(QString moduleFile)
    : m_moduleFile(std::move(moduleFile))
{
}

std::unique_ptr<WebBrowser> WebBrowserModule::Create(QWidget* parent, const QString& homePage)
{
    if (!m_loadTried) {
        m_loadTried = true;
        AllowEngineToRunAsRoot();
        // Never unloaded: the engine cannot be shut down and started again in one process.
        QLibrary module(m_moduleFile);
        m_create = reinterpret_cast<CreateFunction>(module.resolve(CreateFunctionName));
        if (!m_create)
            qWarning("Zendrik: the browser engine is not available: %s", qPrintable(module.errorString()));
    }
    if (!m_create)
        return nullptr;
    const QString searchPage = QUrl::fromLocalFile(homePage).toString() + QStringLiteral("#search");
    return std::unique_ptr<WebBrowser>(m_create(parent, homePage, searchPage));
}

} // namespace platform
