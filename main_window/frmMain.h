#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class frmAbout;
class frmBrowser;
namespace platform {
class FileError;
}

// The address written into a new address list, and the server it belongs to.
inline const QString DefaultTargetAddress = QStringLiteral("9.9.9.9");
inline const QString DefaultTargetHostName = QStringLiteral("dns9.quad9.net");

// The window the user works in: address, payload, the six result boxes, the
// timed run and the Help menu. Controls and state are public, as the other
// windows and the tests address them by name.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // Opens the window centred with the focus on the Ping button.
    void Show();

    // Controls
    QLabel* Label1;
    QComboBox* comboIPAddress;
    QLabel* Label2;
    QLineEdit* txtTestData;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    std::array<QLineEdit*, 6> txtStatus;
    QCheckBox* ChkTimer;
    QLabel* Label9;
    QLineEdit* txtSeconds;
    QPushButton* cmdPing;
    QLabel* Label10;
    QLineEdit* txtNumberofPings;
    QPushButton* cmdReset;
    QPushButton* cmdStart;
    QPushButton* cmdStop;
    QPushButton* cmdExit;
    QTimer* Timer1;
    QMenu* mnuHelp;
    QAction* mnuHelpIPAddress;
    QAction* mnuDash;
    QAction* mnuHelpTechSupport;
    QAction* mnuDash2;
    QAction* mnuHelpAbout;

    // State
    QString ADDRESS_PATH;
    std::int16_t ExitAnswer = 0;
    std::int16_t LogFileNo = 0;
    std::int16_t ListFileNo = 0;
    std::int16_t ResetCounter = 0;
    std::int16_t MaxPings = 0;
    QString ListPath;
    QString ListLine;
    std::int16_t ListExists = 0;
    std::int16_t PingCount = 0;

    // Handlers
    void Form_Load();
    void Form_Unload();
    void cmdExit_Click();
    void cmdPing_Click();
    void cmdReset_Click();
    void ChkTimer_Click();
    void cmdStart_Click();
    void cmdStop_Click();
    void Timer1_Timer();
    void comboIPAddress_KeyPress(std::int16_t& KeyAscii);
    void txtNumberofPings_KeyPress(std::int16_t& KeyAscii);
    void txtSeconds_KeyPress(std::int16_t& KeyAscii);
    void mnuHelpIPAddress_Click();
    void mnuHelpTechSupport_Click();
    void mnuHelpAbout_Click();

    QPointer<frmBrowser> browserWindow() const { return m_browser; }
    QPointer<frmAbout> aboutWindow() const { return m_about; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ShowPing();
    void LogPing();
    void ReportFileFailure(const QString& what, const platform::FileError& error, const QString& consequence = {});

    QPointer<frmBrowser> m_browser;
    QPointer<frmAbout> m_about;
    bool m_fileFailureShown = false;
};
