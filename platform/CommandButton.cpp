/*
 * Paints a push button in two steps: the style draws the button without its caption, then the
 * caption is drawn centred and word-wrapped in the contents area.
 */
#include "platform/CommandButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

void CommandButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Cleared so that drawControl paints only the bevel, not the caption on a single line.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(textArea, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(), isEnabled(),
                         caption, QPalette::ButtonText);
}

} // namespace platform
