#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {

// The per-character KeyPress event: the handler sees the code of every
// character typed into the box before the box takes it and may set the code
// to 0 to drop the keystroke. Keys that produce no character (Delete, arrows,
// Home, End, Tab) never reach it; Ctrl with a letter arrives as the control
// code 1 to 26. Text that arrives without typing (paste, list pick) is not seen.
using KeyPressHandler = std::function<void(std::int16_t& KeyAscii)>;

class KeyPressEvent : public QObject {
public:
    KeyPressEvent(QWidget* box, KeyPressHandler handler);

    // The character code a key event types, or 0 when it types none.
    static std::int16_t CharacterCode(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPressHandler m_handler;
};

} // namespace platform
