#pragma once

#include <QPushButton>

namespace platform {

// A push button whose caption wraps onto further lines when it does not fit
// the button's width.
class CommandButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
