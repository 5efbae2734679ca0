#pragma once

#include "platform/WebBrowser.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QTimer;
class QToolBar;

// The address in the address box's list; a documentation address, so that it
// never reaches anyone.
inline const QString PresetSiteAddress = QStringLiteral("http://192.0.2.1");

// The small browser on the program's help page: a toolbar, an address box and
// the browser pane; the caption follows the page. Opens maximized and navigates
// once; closing destroys it. Controls and handlers are public, as tests address
// them by name.
class frmBrowser : public QWidget {
    Q_OBJECT

public:
    explicit frmBrowser(const QString& ADDRESS_PATH);
    ~frmBrowser() override;

    // Controls
    QToolBar* tbToolBar;
    QWidget* picAddress;
    QLabel* lblAddress;
    QComboBox* cboAddress;
    std::unique_ptr<platform::WebBrowser> brwWebBrowser;  // none when the engine is not available
    QTimer* timTimer;
    QList<QPixmap> imlIcons;

    // Handlers
    void Form_Resize();
    void brwWebBrowser_DownloadComplete();
    void cboAddress_Click();
    void cboAddress_KeyPress(std::int16_t& KeyAscii);
    void timTimer_Timer();
    void tbToolBar_ButtonClick(QAction* Button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls(const QString& homePage);
    void Form_Load(const QString& ADDRESS_PATH);
};
