#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
namespace platform {
class CommandButton;
}

// The disclaimer shown in the About window: eleven paragraphs, CR LF line ends.
extern const QString AboutDisclaimer;

// The fixed-size About window: freeware notice, contact line, disclaimer and OK.
// Modeless; OK and the close box both close and destroy it. Controls and handlers
// are public, as tests address them by name.
class frmAbout : public QWidget {
    Q_OBJECT

public:
    frmAbout();

    // Controls
    QPlainTextEdit* txtAbout;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label3;
    QLabel* Label5;
    platform::CommandButton* cmdOK;

    // Handlers
    void cmdOK_Click();
};
