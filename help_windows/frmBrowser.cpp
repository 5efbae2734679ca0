/*
 * Builds a tool window that shows a web page, with a toolbar of six picture buttons, an address
 * strip holding a label and an editable combo box, and a browser pane that may be absent. The
 * constructor creates the controls first, then Form_Load navigates to the given address, centres
 * the restored geometry, maximizes the window and lays it out. Entering or picking an address and
 * pressing any toolbar button all start a 5 ms timer. While the browser is busy, the timer shows
 * the working caption; once it is not, the caption becomes the page's location name. resizeEvent
 * stretches the top strips to the window width, and Form_Resize fits the combo box and pane to
 * what is left, computing in twips.
 */
#include "help_windows/frmBrowser.h"

#include "help_windows/ToolbarPictures.h"
#include "platform/FormFont.h"
#include "platform/KeyPress.h"
#include "platform/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using platform::PixelsToTwips;
using platform::TwipsRect;
using platform::TwipsToPixels;

namespace {

// Client area of the restored window, in twips.
constexpr int RestoredWidth = 6540;
constexpr int RestoredHeight = 5130;
// Toolbar buttons: 31 x 30 pixels at 96 dots per inch (15 twips a pixel).
constexpr int ButtonWidth = 31 * 15;
constexpr int ButtonHeight = 30 * 15;
// The icon side is 24 pixels at 15 twips each, which is 360 twips, a little smaller than the 31 by
// 30 pixel button that holds it.
constexpr int PictureSide = 24 * 15;

// Button keys, and the keys in toolbar order; button n shows picture n.
const QString KeyBack = QStringLiteral("Back");
const QString KeyForward = QStringLiteral("Forward");
const QString KeyStop = QStringLiteral("Stop");
const QString KeyRefresh = QStringLiteral("Refresh");
const QString KeyHome = QStringLiteral("Home");
const QString KeySearch = QStringLiteral("Search");
// The place in this list fixes both the toolbar position and the picture index. The key is also
// stored as the action's data, which is what tbToolBar_ButtonClick compares against.
const QStringList ButtonKeys = {KeyBack, KeyForward, KeyStop, KeyRefresh, KeyHome, KeySearch};

// This caption is shown on every timer tick while the browser reports itself busy.
const QString WorkingCaption = QStringLiteral("Working...");

// Twips for a width or height in pixels, in the single precision of the resize arithmetic.
float Twips(int pixels)
{
    // The value is converted to float so that the margin subtraction and the clamp in Form_Resize
    // stay in single precision.
    return static_cast<float>(PixelsToTwips(pixels));
}

} // namespace

// The window flags give a tool window with a title bar and only a close button. Controls must
// exist before Form_Load, because it uses the combo box, the timer and the toolbar.
frmBrowser::frmBrowser(const QString& ADDRESS_PATH)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Closing the window deletes it, so a QPointer that holds it, as frmMain's does, becomes null
    // and the next request builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(platform::DefaultFormFont());
    CreateControls(ADDRESS_PATH);
    Form_Load(ADDRESS_PATH);
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::CreateControls(const QString& homePage)
{
    // The loop below reads one picture per key by index, so this list must hold at least as many
    // pictures as ButtonKeys has keys.
    imlIcons = ToolbarPictures();

    tbToolBar = new QToolBar(this);
    tbToolBar->setGeometry(TwipsRect(0, 0, RestoredWidth, 540));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbToolBar->setIconSize(QSize(TwipsToPixels(PictureSide), TwipsToPixels(PictureSide)));
    tbToolBar->setContentsMargins(0, 0, 0, 0);
    for (int place = 0; place < ButtonKeys.size(); ++place) {
        QAction* button = tbToolBar->addAction(QIcon(imlIcons.at(place)), QString());
        button->setData(ButtonKeys.at(place));
        button->setToolTip(ButtonKeys.at(place));
        // The fixed size is set on the button widget that the toolbar made for the action, not on
        // the action itself.
        tbToolBar->widgetForAction(button)->setFixedSize(TwipsToPixels(ButtonWidth), TwipsToPixels(ButtonHeight));
    }
    // actionTriggered passes the clicked QAction, and the handler chooses what to do from the key
    // string stored in its data.
    connect(tbToolBar, &QToolBar::actionTriggered, this, &frmBrowser::tbToolBar_ButtonClick);

    picAddress = new QWidget(this);
    picAddress->setGeometry(TwipsRect(0, 540, RestoredWidth, 675));

    lblAddress = new QLabel(QStringLiteral("&Address:"), picAddress);
    lblAddress->setGeometry(TwipsRect(45, 60, 3075, 255));

    cboAddress = new QComboBox(picAddress);
    cboAddress->setGeometry(TwipsRect(45, 300, 3795, 315));
    cboAddress->setEditable(true);
    // The box only navigates: typed text never joins the list and is never completed from it.
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    cboAddress->setCompleter(nullptr);
    // The preset address is the only list entry, because the insert policy keeps typed addresses
    // out of the list.
    cboAddress->addItem(PresetSiteAddress);
    lblAddress->setBuddy(cboAddress);
    // activated fires when an item is picked from the list. The handler navigates to whatever text
    // the box currently shows.
    connect(cboAddress, &QComboBox::activated, this, &frmBrowser::cboAddress_Click);
    // Keys typed into the combo's line edit reach cboAddress_KeyPress with the key code passed by
    // reference, and only Enter is acted on there.
    new platform::KeyPressEvent(cboAddress->lineEdit(),
                                [this](std::int16_t& KeyAscii) { cboAddress_KeyPress(KeyAscii); });

    // This may yield no browser. Every later use checks brwWebBrowser first, so the window still
    // opens with an empty area where the pane would be.
    brwWebBrowser = platform::CreateWebBrowser(this, homePage);
    if (brwWebBrowser) {
        QWidget* pane = brwWebBrowser->Control();
        pane->setGeometry(TwipsRect(50, 1215, 5393, 3734));
        brwWebBrowser->DownloadComplete = [this] { brwWebBrowser_DownloadComplete(); };
        // With a browser present, the tab order runs from the pane to the address box to the
        // toolbar. Without one, only the last step is set.
        setTabOrder(pane, cboAddress);
        pane->setFocus();
    }
    setTabOrder(cboAddress, tbToolBar);

    timTimer = new QTimer(this);
    // A 5 ms interval polls Busy almost continuously, so the caption switches to the page name
    // soon after loading ends.
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
}

void frmBrowser::Form_Load(const QString& ADDRESS_PATH)
{
    // The address is placed in the edit text and then treated like a pick from the list, which
    // navigates to it and starts the caption timer.
    cboAddress->setEditText(ADDRESS_PATH);
    cboAddress_Click();

    const QRect restored = TwipsRect(0, 0, RestoredWidth, RestoredHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The restored size is centred on the primary screen's available area, or placed at the origin
    // when there is no screen. This sets the normal geometry the window returns to after being
    // maximized.
    setGeometry(screen ? QRect(QPoint(), restored.size()).translated(screen->availableGeometry().center() -
                                                                        restored.center())
                       : restored);
    showMaximized();

    tbToolBar->update();
    // Form_Resize runs once here so that the box and pane are sized without waiting for a resize
    // event.
    Form_Resize();

    // The combo box is moved to sit 15 twips below the label's bottom edge. For example, at 15
    // twips a pixel the label at 60 twips with height 255 gives a top of 330 twips, and the left
    // edge moves from 45 to 50 twips.
    const float comboTop = Twips(lblAddress->y()) + Twips(lblAddress->height()) + 15;
    cboAddress->move(TwipsToPixels(50), TwipsToPixels(comboTop));
}

void frmBrowser::resizeEvent(QResizeEvent*)
{
    // The toolbar and the address strip stay aligned to the top edge over the full width.
    tbToolBar->resize(width(), tbToolBar->height());
    picAddress->resize(width(), picAddress->height());
    Form_Resize();
}

void frmBrowser::Form_Resize()
{
    // The box width is the window width less 100 twips, and the pane height is what remains below
    // the address strip less 100 twips. For example, at 6540 by 5130 twips the strip ends at 540 +
    // 675 = 1215 twips, giving a box width of 6440 and a pane height of 3815.
    const float ScaleWidth = Twips(width());
    const float ScaleHeight = Twips(height());
    // A window smaller than the margins gets empty controls rather than negative sizes.
    const float boxWidth = std::max(0.0f, ScaleWidth - 100);
    const float paneHeight =
        std::max(0.0f, ScaleHeight - (Twips(picAddress->y()) + Twips(picAddress->height())) - 100);

    cboAddress->resize(TwipsToPixels(boxWidth), cboAddress->height());
    if (brwWebBrowser)
        brwWebBrowser->Control()->resize(TwipsToPixels(boxWidth), TwipsToPixels(paneHeight));
}

void frmBrowser::brwWebBrowser_DownloadComplete()
{
    setWindowTitle(brwWebBrowser->LocationName());
}

void frmBrowser::cboAddress_Click()
{
    // The timer starts even when there is no browser. Its first tick then finds nothing busy and
    // stops itself.
    timTimer->start();
    if (brwWebBrowser)
        brwWebBrowser->Navigate(cboAddress->currentText());
}

void frmBrowser::cboAddress_KeyPress(std::int16_t& KeyAscii)
{
    // Key code 13 is Enter, and it navigates just as picking an item from the list does.
    if (KeyAscii == 13)
        cboAddress_Click();
}

void frmBrowser::timTimer_Timer()
{
    // While the browser is busy, the timer keeps running and returns early, so the location name
    // is shown only after Busy turns false.
    if (brwWebBrowser && brwWebBrowser->Busy()) {
        setWindowTitle(WorkingCaption);
        return;
    }
    timTimer->stop();
    if (brwWebBrowser)
        setWindowTitle(brwWebBrowser->LocationName());
}

void frmBrowser::tbToolBar_ButtonClick(QAction* Button)
{
    // The timer is started before the browser check, so without a browser it runs for a single
    // tick.
    timTimer->start();
    if (!brwWebBrowser)
        return;
    const QString Key = Button->data().toString();
    if (Key == KeyBack)
        brwWebBrowser->GoBack();
    else if (Key == KeyForward)
        brwWebBrowser->GoForward();
    else if (Key == KeyRefresh)
        brwWebBrowser->Refresh();
    else if (Key == KeyHome)
        brwWebBrowser->GoHome();
    else if (Key == KeySearch)
        brwWebBrowser->GoSearch();
    else if (Key == KeyStop) {
        // The timer is stopped before the browser is told to stop, so a pending tick cannot write
        // the working caption over the location name set just after.
        timTimer->stop();
        brwWebBrowser->Stop();
        setWindowTitle(brwWebBrowser->LocationName());
    }
}
