/*
 * Shows modal message boxes through Qt for MsgBox, which goes through the Seam so that a test's
 * fake can take the real one's place. The low four bits of a button code choose the buttons and
 * the next four bits choose the icon.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    int show(const QString& prompt, int buttons, const QString& title) override
    {
        QMessageBox box(iconFor(buttons), title, prompt, QMessageBox::NoButton, QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        // For vbYesNoQuestion, 36 & 0xF is 4, so Yes and No are offered; every other code gets a
        // single OK button.
        if ((buttons & 0xF) == 4) {
            box.addButton(QMessageBox::Yes);
            box.addButton(QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.addButton(QMessageBox::Ok);
        }
        // Escape counts as No, and a box with only OK answers vbOK however it is closed.
        return box.exec() == QMessageBox::Yes ? vbYes : ((buttons & 0xF) == 4 ? vbNo : vbOK);
    }

private:
    static QMessageBox::Icon iconFor(int buttons)
    {
        switch (buttons & 0xF0) {
        case 16: return QMessageBox::Critical;
        case 32: return QMessageBox::Question;
        case 48: return QMessageBox::Warning;
        case 64: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
        }
    }
};

} // namespace

MessageBoxes& MessageBoxes::real()
{
    static QtMessageBoxes boxes;
    return boxes;
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    return Seam<MessageBoxes>::current().show(prompt, buttons, title.isEmpty() ? ApplicationTitle : title);
}

} // namespace platform
