// The browser control on Qt WebEngine. Built as a module of its own and loaded
// by WebBrowserModule on first use, so that the program does not link the engine.

#include "platform/WebBrowser.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineView>

// Qt's GUI library keeps the context that the engine shares; it exports this
// setter for engines started after the application.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

class WebEngineBrowser final : public QWebEngineView, public platform::WebBrowser {
public:
    WebEngineBrowser(QWidget* parent, QString homePage, QString searchPage)
        : QWebEngineView(parent)
        , m_homePage(std::move(homePage))
        , m_searchPage(std::move(searchPage))
    {
        // The engine takes up a request a little later. A request it never takes
        // up (an address it cannot load, a jump within the same page) stops
        // counting as busy once this has run out.
        m_requestGrace.setSingleShot(true);
        m_requestGrace.setInterval(1000);
        connect(&m_requestGrace, &QTimer::timeout, this, [this] { m_requested = false; });

        connect(this, &QWebEngineView::loadStarted, this, [this] {
            m_requested = false;
            m_loading = true;
        });
        connect(this, &QWebEngineView::urlChanged, this, [this] { m_requested = false; });
        connect(this, &QWebEngineView::loadFinished, this, [this] {
            m_requested = false;
            m_loading = false;
            if (DownloadComplete)
                DownloadComplete();
        });
    }

    QWidget* Control() override { return this; }

    void Navigate(const QString& address) override
    {
        const QUrl url = QUrl::fromUserInput(address);
        if (!url.isValid())
            return;
        Requested();
        load(url);
    }

    void GoBack() override
    {
        if (!history()->canGoBack())
            return;
        Requested();
        back();
    }

    void GoForward() override
    {
        if (!history()->canGoForward())
            return;
        Requested();
        forward();
    }

    void GoHome() override { Navigate(m_homePage); }
    void GoSearch() override { Navigate(m_searchPage); }

    void Stop() override
    {
        stop();
        m_requested = false;
        m_loading = false;
    }

    void Refresh() override
    {
        Requested();
        reload();
    }

    QString LocationName() override { return title(); }
    QString LocationURL() override { return url().toString(); }
    bool Busy() override { return m_requested || m_loading; }

private:
    void Requested()
    {
        m_requested = true;
        m_requestGrace.start();
    }

    QString m_homePage;
    QString m_searchPage;
    QTimer m_requestGrace;
    bool m_requested = false;
    bool m_loading = false;
};

// The engine renders through a context shared with the application. Made here,
// when the first browser opens, rather than by the application at start-up,
// which would load the OpenGL drivers (tens of megabytes) into every run.
void ShareContextWithTheEngine()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

extern "C" Q_DECL_EXPORT platform::WebBrowser* zendrik_CreateWebBrowser(QWidget* parent, const QString& homePage,
                                                                        const QString& searchPage)
{
    static_assert(std::is_same_v<decltype(&zendrik_CreateWebBrowser), platform::WebBrowserModule::CreateFunction>);
    ShareContextWithTheEngine();
    return new WebEngineBrowser(parent, homePage, searchPage);
}
