/*
 * Builds the fixed-size About window, with every position given in twips and converted to pixels.
 * The constructor sizes the window, centres it on the primary screen and fills it in order: a
 * read-only scrolling disclaimer, five wrapped captions and an OK button. The window deletes
 * itself when closed, whether by OK or by the close box, so no pointer to it or its controls may
 * be used after that.
 */
#include "help_windows/frmAbout.h"

#include "platform/CommandButton.h"
#include "platform/FormFont.h"
#include "platform/Twips.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

using platform::TwipsRect;
using platform::TwipsToPixels;

// This is defined outside the anonymous namespace so that the header's extern declaration links to
// it. Paragraphs are separated by CR LF CR LF.
const QString AboutDisclaimer = QStringLiteral(
    "1. Disclaimer of Warranties\r\n\r\n"
    "1.1 YOU USE ZENDRIK AND ITS HELP PAGE ENTIRELY AT YOUR OWN RISK. THE ZENDRIK PROJECT PROVIDES THE "
    "PROGRAM, ITS SERVICES AND ALL INFORMATION THAT COMES WITH THEM \"AS IS\" AND \"AS AVAILABLE\", WITHOUT ANY "
    "WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE IMPLIED WARRANTIES OF "
    "MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE, TITLE AND NON-INFRINGEMENT. THE PROJECT DISCLAIMS ALL "
    "SUCH WARRANTIES TO THE FULLEST EXTENT THAT THE LAW ALLOWS, AND THE WHOLE RISK AS TO THE QUALITY AND "
    "PERFORMANCE OF THE PROGRAM IS WITH YOU.\r\n\r\n"
    "1.2 THE ZENDRIK PROJECT MAKES NO WARRANTY THAT THE PROGRAM OR ITS SERVICES WILL MEET YOUR NEEDS OR "
    "EXPECTATIONS, THAT THEY WILL RUN WITHOUT INTERRUPTION, ON TIME, SECURELY OR FREE OF ERRORS, THAT THE "
    "RESULTS YOU OBTAIN FROM THEM, SUCH AS ROUND-TRIP TIMES, STATUS CODES AND LOG ENTRIES, WILL BE ACCURATE, "
    "COMPLETE OR RELIABLE, OR THAT ANY ERROR IN THE PROGRAM WILL BE FOUND OR CORRECTED. A HOST THAT DOES NOT "
    "ANSWER, A NETWORK THAT FILTERS ICMP OR A SYSTEM THAT REFUSES ICMP SOCKETS MAY MAKE EVERY RESULT OF THE "
    "PROGRAM MISLEADING.\r\n\r\n"
    "1.3 ANY MATERIAL THAT YOU DOWNLOAD OR OTHERWISE OBTAIN THROUGH THE PROGRAM OR THE SERVICES OF THE "
    "ZENDRIK PROJECT IS OBTAINED AT YOUR OWN DISCRETION AND RISK. YOU ALONE ARE RESPONSIBLE FOR ANY DAMAGE TO "
    "YOUR COMPUTER SYSTEM OR OTHER EQUIPMENT AND FOR ANY LOSS OF DATA THAT RESULTS FROM DOWNLOADING, "
    "INSTALLING OR USING SUCH MATERIAL. CHECK EACH NEW FILE WITH PROTECTIVE SOFTWARE BEFORE YOU OPEN IT, AND "
    "BACK UP YOUR DATA BEFORE YOU INSTALL ANYTHING NEW.\r\n\r\n"
    "1.4 NO ADVICE OR INFORMATION, WHETHER SPOKEN OR WRITTEN, THAT YOU OBTAIN FROM THE ZENDRIK PROJECT OR "
    "THROUGH ITS SERVICES CREATES ANY WARRANTY NOT EXPRESSLY MADE IN THESE TERMS. NO MEMBER, HELPER OR "
    "REPRESENTATIVE OF THE ZENDRIK PROJECT MAY CHANGE, EXTEND OR WAIVE THESE TERMS, AND YOU SHOULD NOT RELY "
    "ON ANY SUCH STATEMENT WHEN YOU DECIDE HOW TO USE THE PROGRAM.\r\n\r\n"
    "2. Limitation of Liability\r\n\r\n"
    "2.1 TO THE FULLEST EXTENT PERMITTED BY THE APPLICABLE LAW, THE ZENDRIK PROJECT SHALL NOT BE LIABLE FOR "
    "ANY DAMAGES OF ANY KIND, WHETHER DIRECT, INDIRECT, INCIDENTAL, SPECIAL, CONSEQUENTIAL OR EXEMPLARY, "
    "INCLUDING BUT NOT LIMITED TO DAMAGES FOR LOSS OF PROFITS, GOODWILL, USE, DATA OR OTHER INTANGIBLE "
    "LOSSES, THAT ARISE FROM THE USE OF THE PROGRAM OR ITS SERVICES OR FROM BEING UNABLE TO USE THEM, EVEN IF "
    "THE ZENDRIK PROJECT HAS BEEN TOLD THAT SUCH DAMAGES ARE POSSIBLE. THIS LIMITATION APPLIES WHATEVER THE "
    "LEGAL THEORY OF THE CLAIM, IN CONTRACT, IN TORT OR OTHERWISE, AND TO EVERY PERSON WHO HELPED TO MAKE THE "
    "PROGRAM.\r\n\r\n"
    "2.2 YOU ALONE ARE RESPONSIBLE FOR PROTECTING YOUR DATA, PROGRAMS AND EQUIPMENT AND FOR KEEPING CURRENT "
    "BACKUP COPIES OF THEM. THE ZENDRIK PROJECT IS NOT RESPONSIBLE FOR RESTORING OR REPLACING ANY DATA, "
    "PROGRAM OR EQUIPMENT THAT IS LOST OR DAMAGED WHILE OR AFTER YOU USE THE PROGRAM. KEEP COPIES OF YOUR LOG "
    "AND ADDRESS LIST FILES IF THEY MATTER TO YOU.\r\n\r\n"
    "2.3 YOU AGREE TO HOLD THE ZENDRIK PROJECT HARMLESS FROM ANY CLAIM, LOSS OR EXPENSE THAT ARISES FROM YOUR "
    "USE OF THE PROGRAM AND ITS SERVICES, AND YOU AGREE NOT TO SUE THE ZENDRIK PROJECT OVER SUCH USE. SOME "
    "JURISDICTIONS DO NOT ALLOW THE EXCLUSION OF CERTAIN WARRANTIES OR THE LIMITATION OR EXCLUSION OF "
    "LIABILITY FOR CERTAIN DAMAGES, SO SOME OF THE ABOVE EXCLUSIONS AND LIMITATIONS MAY NOT APPLY TO YOU. IN "
    "SUCH JURISDICTIONS THE LIABILITY OF THE ZENDRIK PROJECT IS LIMITED TO THE SMALLEST EXTENT THE LAW "
    "ALLOWS.\r\n\r\n"
    "3. Third Party Software\r\n\r\n"
    "3.1 THE PROGRAM AND ITS SERVICES MAY PROVIDE, LINK TO OR RELY ON SOFTWARE, WEB PAGES AND OTHER RESOURCES "
    "OF OTHER PARTIES, SUCH AS THE OPERATING SYSTEM, THE BROWSER ENGINE AND YOUR MAIL PROGRAM. THE ZENDRIK "
    "PROJECT DOES NOT CONTROL THEM AND IS NOT RESPONSIBLE OR LIABLE FOR THEIR AVAILABILITY, CONTENT, ACCURACY "
    "OR OPERATION, NOR FOR ANY DAMAGE OR LOSS CAUSED BY THEM OR BY YOUR USE OF THEM. YOUR USE OF SUCH "
    "SOFTWARE AND RESOURCES IS GOVERNED BY THEIR OWN TERMS, WHICH YOU SHOULD READ.\r\n"
);

namespace {

// Client area, in twips.
constexpr int ClientWidth = 6045;
// Together with ClientWidth this gives the client area in twips (1/1440 inch each), and it is
// converted to pixels only when the fixed size is set.
constexpr int ClientHeight = 5655;

// The contact line and the signature name the project itself; the address is in
// a reserved domain, so mail to it reaches no one by accident.
const QString ContactLine = QStringLiteral("Zendrik project, info: zendrik@zendrik.invalid");
// Label5 shows this text below the other captions.
const QString Signature = QStringLiteral("-Zendrik project");

// The label is made a child of the window, so the window deletes it. It is placed at an absolute
// rectangle, wraps its words and keeps its text at the top left, so a caption too long for its
// height is cut off at the bottom.
QLabel* Caption(const QString& text, const QRect& place, QWidget* window)
{
    auto* label = new QLabel(text, window);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// With CustomizeWindowHint only the title and the close button are requested, so the window has no
// minimise or maximise buttons. The fixed-size hint matches setFixedSize below.
frmAbout::frmAbout()
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint)
{
    // Closing deletes the object, so this window cannot be hidden and shown again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zendrik - About"));
    setFont(platform::DefaultFormFont());
    setFixedSize(TwipsToPixels(ClientWidth), TwipsToPixels(ClientHeight));
    // This runs after setFixedSize, so rect() already has the final size and the window centre
    // lands on the centre of the available area. It is skipped when there is no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    txtAbout = new QPlainTextEdit(this);
    txtAbout->setGeometry(TwipsRect(600, 360, 4815, 1575));
    txtAbout->setPlainText(AboutDisclaimer);
    txtAbout->setReadOnly(true);
    // The text is read-only but selectable by mouse and keyboard, so it can still be copied.
    txtAbout->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtAbout->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus out of the text box instead of being handled by it.
    txtAbout->setTabChangesFocus(true);

    // Label1 starts empty.
    Label1 = Caption(QString(), TwipsRect(720, 2160, 4575, 375), this);
    Label2 = Caption(ContactLine, TwipsRect(720, 2520, 4575, 375), this);
    // Label4 is created before Label3 and sits above it (y 3000 against 3480), so the field
    // numbers do not follow the vertical order.
    Label4 = Caption(QStringLiteral("You can also send any questions or comments through the tech support form found "
                                    "under the help menu."),
                     TwipsRect(720, 3000, 4575, 375), this);
    Label3 = Caption(QStringLiteral("If you like this product I will not turn down $5 for my time."),
                     TwipsRect(720, 3480, 4575, 375), this);
    Label5 = Caption(Signature, TwipsRect(720, 3840, 4575, 375), this);

    cmdOK = new platform::CommandButton(QStringLiteral("&OK"), this);
    cmdOK->setGeometry(TwipsRect(2280, 4560, 1575, 735));
    // This font applies to the OK button only, 13.5 points and normal weight, so it differs from
    // the form font set earlier.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);  // the nearest sans where the system lacks it
    font.setPointSizeF(13.5);
    font.setWeight(QFont::Normal);
    cmdOK->setFont(font);
    // Enter and Space act on the button while it has the focus; it is not the
    // window's default button, and Escape does nothing.
    cmdOK->setAutoDefault(true);
    // A click, whether from the mouse or from Enter or Space, runs cmdOK_Click.
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // Only two controls take the focus: Tab from OK goes to the text box, and Tab from the text
    // box goes back to OK.
    setTabOrder(cmdOK, txtAbout);
    // OK has the focus when the window appears, so Enter or Space presses it at once.
    cmdOK->setFocus();
}

// Because of WA_DeleteOnClose the window is deleted after this close, so nothing here should touch
// the window's members after the call.
void frmAbout::cmdOK_Click()
{
    close();
}
