#pragma once

#include <QFont>

namespace platform {

// The font of every window's controls. The windows are laid out in twips for
// a narrow 8-point sans; the desktop's larger, wider default would wrap
// captions past the heights of their controls.
QFont DefaultFormFont();

} // namespace platform
