/*
 * A key filter installed on a box and owned by it. Each key press becomes a character code that is
 * passed to the handler, and the press is swallowed when the handler sets the code to 0.
 */
#include "platform/KeyPress.h"

#include <QKeyEvent>
#include <QWidget>

namespace platform {

KeyPressEvent::KeyPressEvent(QWidget* box, KeyPressHandler handler)
    : QObject(box)
    , m_handler(std::move(handler))
{
    box->installEventFilter(this);
}

std::int16_t KeyPressEvent::CharacterCode(const QKeyEvent& event)
{
    const int key = event.key();
    // These keys are checked before the text is read, so they yield 0 whatever text the event
    // carries.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return 0;
    // For example, Ctrl+C gives 'C' - 'A' + 1 = 3.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::int16_t>(key - Qt::Key_A + 1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = event.text();
    // Keys that carry no text, such as the arrows, give 0.
    if (text.isEmpty())
        return 0;
    return static_cast<std::int16_t>(text.at(0).unicode());
}

bool KeyPressEvent::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Not const, because the handler takes it by reference and may zero it.
    std::int16_t code = CharacterCode(*static_cast<QKeyEvent*>(event));
    if (code == 0)
        return false;
    m_handler(code);
    return code == 0;  // a cancelled keystroke never reaches the box
}

} // namespace platform
