#pragma once

#include "platform/WebBrowser.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// A browser control without an engine: records every operation, and reports
// the busy state, page name and address the test sets.
class FakeWebBrowser final : public platform::WebBrowser {
public:
    explicit FakeWebBrowser(QWidget* parent) : pane(new QWidget(parent)) {}
    ~FakeWebBrowser() override { delete pane; }

    QPointer<QWidget> pane;
    QStringList operations;  // "Navigate <text>", "GoBack", ...
    bool busy = false;
    QString locationName = QStringLiteral("Fake page");
    QString locationUrl;

    QWidget* Control() override { return pane; }
    void Navigate(const QString& address) override { operations << QStringLiteral("Navigate ") + address; }
    void GoBack() override { operations << QStringLiteral("GoBack"); }
    void GoForward() override { operations << QStringLiteral("GoForward"); }
    void GoHome() override { operations << QStringLiteral("GoHome"); }
    void GoSearch() override { operations << QStringLiteral("GoSearch"); }
    void Stop() override { operations << QStringLiteral("Stop"); }
    void Refresh() override { operations << QStringLiteral("Refresh"); }
    QString LocationName() override { return locationName; }
    QString LocationURL() override { return locationUrl; }
    bool Busy() override { return busy; }
};

// Hands out fake controls; with available false it behaves like an engine that
// could not be loaded.
class FakeWebBrowserEngine final : public platform::WebBrowserEngine {
public:
    bool available = true;
    FakeWebBrowser* last = nullptr;  // owned by the window that asked for it

    std::unique_ptr<platform::WebBrowser> Create(QWidget* parent, const QString&) override
    {
        if (!available)
            return nullptr;
        auto browser = std::make_unique<FakeWebBrowser>(parent);
        last = browser.get();
        return browser;
    }
};
