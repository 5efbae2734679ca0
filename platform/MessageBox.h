#pragma once

#include "platform/Seam.h"

#include <QString>

namespace platform {

// Button codes of the message box: buttons plus icon.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbCritical = 16,       // OK, error icon
    vbYesNoQuestion = 36,  // Yes and No, question icon
    vbExclamation = 48,    // OK, exclamation icon
};

// Answers of the message box.
enum MsgBoxResult : int { vbOK = 1, vbYes = 6, vbNo = 7 };

inline const QString ApplicationTitle = QStringLiteral("Zendrik");

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal; returns vbOK, vbYes or vbNo. An empty title means the application's title.
    virtual int show(const QString& prompt, int buttons, const QString& title) = 0;
    static MessageBoxes& real();
};

int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

} // namespace platform
