#pragma once

#include "platform/Seam.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

// The browser control as the tech-support window uses it. The control lives in a
// module of its own, so this header is all that the program and the module share:
// keep it free of anything that needs linking.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // The pane that shows the page; a child of the window that created the control.
    virtual QWidget* Control() = 0;

    // A URL, or a local file path, exactly as given.
    virtual void Navigate(const QString& address) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void GoHome() = 0;
    virtual void GoSearch() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;

    // The current page's title, or its address when it has none.
    virtual QString LocationName() = 0;
    virtual QString LocationURL() = 0;
    // True from a request until the page it leads to has loaded, failed or been stopped.
    virtual bool Busy() = 0;

    // Raised when a load ends: finished, failed or stopped.
    std::function<void()> DownloadComplete;
};

// Makes browser controls. The real engine is loaded on the first call of Create,
// so a program that never opens a browser never loads it.
class WebBrowserEngine {
public:
    virtual ~WebBrowserEngine() = default;
    // A new control inside parent whose home is the local page homePage, or
    // nullptr when the engine is not available.
    virtual std::unique_ptr<WebBrowser> Create(QWidget* parent, const QString& homePage) = 0;
    static WebBrowserEngine& real();
};

// Home is the local page the control is made for (the program's help page);
// Search is that page's search box. Neither needs a network.
std::unique_ptr<WebBrowser> CreateWebBrowser(QWidget* parent, const QString& homePage);

// The engine as a module file, loaded with the first control it makes.
class WebBrowserModule final : public WebBrowserEngine {
public:
    explicit WebBrowserModule(QString moduleFile);
    std::unique_ptr<WebBrowser> Create(QWidget* parent, const QString& homePage) override;

    // The module's file name beside the program.
    static const QString FileName;

    // The one function the module exports: a new control inside parent that
    // knows its home and search pages.
    using CreateFunction = WebBrowser* (*)(QWidget* parent, const QString& homePage, const QString& searchPage);
    static constexpr const char* CreateFunctionName = "zendrik_CreateWebBrowser";

private:
    QString m_moduleFile;
    bool m_loadTried = false;
    CreateFunction m_create = nullptr;
};

} // namespace platform
