/*
 * Builds the main ping window at fixed twip positions, loads the address list from a file beside
 * the executable, and writes that file with the default address when it is absent. A ping sends an
 * echo to the typed address with the payload, fills the six status boxes, and appends one CSV
 * record to the log. The checkbox unlocks the timed run. Start validates the interval and the
 * count, starts Timer1 and pings once, and each tick then pings and counts until the count passes
 * MaxPings and the program ends. Killing the log sets ResetCounter, so the next tick restarts the
 * count. The Help menu shows a message, a single browser window on the tech support page, or one
 * about window, both windows held in QPointers.
 */
#include "main_window/frmMain.h"

#include "echo/Ping_Me.h"
#include "help_windows/frmAbout.h"
#include "help_windows/frmBrowser.h"
#include "main_window/FileSearch.h"
#include "platform/ApplicationFolder.h"
#include "platform/CommandButton.h"
#include "platform/Conversions.h"
#include "platform/FormFont.h"
#include "platform/KeyPress.h"
#include "platform/MessageBox.h"
#include "platform/ProgramEnd.h"
#include "platform/TextFiles.h"
#include "platform/TimeOfDay.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <limits>

using namespace platform;

namespace {

// Each of these names is resolved with PathBeside, so the files sit in the executable's folder.
const QString LogFileName = QStringLiteral("IPLog.log");
const QString ListFileName = QStringLiteral("IPAddressList.txt");
const QString TechSupportPage = QStringLiteral("techsupport.htm");

// The client area has a fixed size, so adjustSize in Show gives the window this size plus the menu
// bar and frame.
constexpr int ClientWidthTwips = 4815;
constexpr int ClientHeightTwips = 6615;

// Converts the twip rectangle to pixels and returns the control with its own type, so the helpers
// below can keep configuring it.
template <class Control>
Control* Place(Control* control, int left, int top, int width, int height)
{
    control->setGeometry(TwipsRect(left, top, width, height));
    return control;
}

QLabel* NewLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* label = Place(new QLabel(caption, parent), left, top, width, height);
    // Labels wrap and align to the top. This is why Label9 and Label10, at 495 twips high, show
    // their captions over two lines.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* NewTextBox(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    return Place(new QLineEdit(text, parent), left, top, width, height);
}

QPushButton* NewButton(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* button = Place(new CommandButton(caption, parent), left, top, width, height);
    button->setAutoDefault(false);
    return button;
}

// A log field that holds a comma, a quote or a line end is quoted as in CSV
// (inner quotes doubled), so every record stays one line of nine fields.
QString LogField(const QString& text)
{
    // Text with no comma, quote or line end is returned as it is. For example, a,b becomes "a,b",
    // and say "hi" becomes "say ""hi""" with the inner quotes doubled.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The text of the data area before its first NUL, or the whole area when it holds none.
QString TextBeforeNul(const char16_t (&area)[DataAreaChars])
{
    // The whole DataAreaChars range is viewed, and the text is cut at the first NUL. For example,
    // an area holding Test followed by a NUL gives Test, while an area with no NUL gives every
    // character.
    const QStringView view(area, DataAreaChars);
    const qsizetype nul = view.indexOf(QChar(u'\0'));
    return (nul < 0 ? view : view.first(nul)).toString();
}

} // namespace

frmMain::frmMain()
{
    CreateControls();
    Form_Load();
}

// A browser window that closed itself has already nulled its QPointer, and deleting the resulting
// null pointer does nothing.
frmMain::~frmMain()
{
    delete m_browser;
    delete m_about;
}

void frmMain::CreateControls()
{
    setWindowTitle(QStringLiteral("Ping"));
    // Sizable, with a minimize button but no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    setFont(DefaultFormFont());

    auto* client = new QWidget(this);
    client->setFixedSize(TwipsToPixels(ClientWidthTwips), TwipsToPixels(ClientHeightTwips));
    setCentralWidget(client);

    // Made in tab order: the focus chain follows creation and wraps from the
    // last control back to the first. Labels hold a place but take no focus.
    cmdPing = NewButton(client, QStringLiteral("Ping"), 240, 4680, 1215, 495);
    txtTestData = NewTextBox(client, QStringLiteral("Test"), 1680, 600, 2895, 285);
    // Setting the maximum length to the largest int lifts the line edit's length limit, so
    // payloads of any length are accepted.
    txtTestData->setMaxLength(std::numeric_limits<int>::max());
    for (int index = 0; index < 6; ++index) {
        // Status rows are 480 twips apart, from 1080 for row 0 to 3480 for row 5, each lined up
        // beside its label. Their object names read txtStatus(0) to txtStatus(5).
        txtStatus[index] = NewTextBox(client, QString(), 1680, 1080 + 480 * index, 2895, 285);
        txtStatus[index]->setReadOnly(true);
        txtStatus[index]->setMaxLength(std::numeric_limits<int>::max());
        txtStatus[index]->setObjectName(QStringLiteral("txtStatus(%1)").arg(index));
    }
    Label1 = NewLabel(client, QStringLiteral("IP Address"), 120, 240, 1215, 255);
    Label2 = NewLabel(client, QStringLiteral("Data to Send"), 120, 720, 1215, 255);
    Label3 = NewLabel(client, QStringLiteral("Return Status"), 120, 1200, 1215, 255);
    Label4 = NewLabel(client, QStringLiteral("Address (dec)"), 120, 1680, 1215, 255);
    Label5 = NewLabel(client, QStringLiteral("Round Trip Time"), 120, 2160, 1215, 255);
    Label6 = NewLabel(client, QStringLiteral("Data Packet Size"), 120, 2640, 1455, 255);
    Label7 = NewLabel(client, QStringLiteral("Data Returned"), 120, 3120, 1215, 255);
    Label8 = NewLabel(client, QStringLiteral("Data Pointers"), 120, 3600, 1215, 255);
    cmdExit = NewButton(client, QStringLiteral("Exit"), 180, 6120, 4455, 375);
    ChkTimer = Place(new QCheckBox(QStringLiteral("Timer:  On / Off"), client), 120, 3960, 1575, 375);
    txtSeconds = NewTextBox(client, QStringLiteral("10"), 3840, 4080, 375, 285);
    // Three digits allow values up to 999, since the key filter admits only digits. The 5 to 120
    // range is checked only in cmdStart_Click.
    txtSeconds->setMaxLength(3);
    Label9 = NewLabel(client, QStringLiteral("Ping Interval in seconds (5 min 120 max)"), 1800, 4080, 1815, 495);
    cmdStart = NewButton(client, QStringLiteral("Start"), 1800, 5400, 1215, 495);
    cmdStop = NewButton(client, QStringLiteral("Stop"), 3360, 5400, 1215, 495);
    txtNumberofPings = NewTextBox(client, QStringLiteral("360"), 3840, 4680, 615, 285);
    // Five digits allow values up to 99999, and cmdStart_Click rejects anything outside 1 to
    // 10000.
    txtNumberofPings->setMaxLength(5);
    Label10 = NewLabel(client, QStringLiteral("Number of Pings    (1 min 10000 max)"), 1800, 4680, 1455, 495);
    cmdReset = NewButton(client, QStringLiteral("Kill Log and Rest Counter"), 240, 5400, 1215, 495);
    comboIPAddress = Place(new QComboBox(client), 1680, 120, 2895, 315);
    comboIPAddress->setEditable(true);
    comboIPAddress->setInsertPolicy(QComboBox::NoInsert);
    comboIPAddress->setCompleter(nullptr);  // the box holds exactly what was typed

    // The object names match the member names, so a control can be found by name.
    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"}, {Label4, "Label4"}, {Label5, "Label5"},
        {Label6, "Label6"}, {Label7, "Label7"}, {Label8, "Label8"}, {Label9, "Label9"}, {Label10, "Label10"},
        {comboIPAddress, "comboIPAddress"}, {txtTestData, "txtTestData"}, {ChkTimer, "ChkTimer"},
        {txtSeconds, "txtSeconds"}, {txtNumberofPings, "txtNumberofPings"}, {cmdPing, "cmdPing"},
        {cmdReset, "cmdReset"}, {cmdStart, "cmdStart"}, {cmdStop, "cmdStop"}, {cmdExit, "cmdExit"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));

    // The timed-run controls stay disabled until ChkTimer_Click sees the box ticked.
    for (QWidget* greyed : {static_cast<QWidget*>(Label9), static_cast<QWidget*>(txtSeconds), static_cast<QWidget*>(Label10),
                            static_cast<QWidget*>(txtNumberofPings), static_cast<QWidget*>(cmdStart),
                            static_cast<QWidget*>(cmdStop)})
        greyed->setEnabled(false);

    Timer1 = new QTimer(this);
    // The 10000 ms interval matches the default text of 10 seconds. cmdStart_Click sets the real
    // interval from the box before starting.
    Timer1->setInterval(10000);
    Timer1->setTimerType(Qt::PreciseTimer);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpIPAddress = mnuHelp->addAction(QStringLiteral("IP Address"));
    mnuDash = mnuHelp->addSeparator();
    mnuHelpTechSupport = mnuHelp->addAction(QStringLiteral("Tech Support"));
    mnuDash2 = mnuHelp->addSeparator();
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("About"));

    connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
    connect(cmdPing, &QPushButton::clicked, this, &frmMain::cmdPing_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmMain::cmdReset_Click);
    connect(ChkTimer, &QCheckBox::clicked, this, &frmMain::ChkTimer_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmMain::cmdStart_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmMain::cmdStop_Click);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    connect(mnuHelpIPAddress, &QAction::triggered, this, &frmMain::mnuHelpIPAddress_Click);
    connect(mnuHelpTechSupport, &QAction::triggered, this, &frmMain::mnuHelpTechSupport_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    // The key filters let the address box take digits, dots and backspace, and the two number
    // boxes take digits and backspace.
    new KeyPressEvent(comboIPAddress, [this](std::int16_t& KeyAscii) { comboIPAddress_KeyPress(KeyAscii); });
    new KeyPressEvent(txtNumberofPings, [this](std::int16_t& KeyAscii) { txtNumberofPings_KeyPress(KeyAscii); });
    new KeyPressEvent(txtSeconds, [this](std::int16_t& KeyAscii) { txtSeconds_KeyPress(KeyAscii); });
}

void frmMain::Show()
{
    // The window is sized first so that frameGeometry is final before it is centred on the primary
    // screen's available area.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    cmdPing->setFocus();
}

// ---- Load: the address list ----

void frmMain::Form_Load()
{
    ListPath = PathBeside(ListFileName);
    // ListExists holds -1 or 0 as FileExists returns them, so any nonzero value means the list
    // file was found.
    ListExists = FileExists(ListPath);
    if (ListExists) {
        try {
            ListFileNo = FreeFile();
            OpenFile(ListPath, ListFileNo, OpenMode::Input);
            // Each line read becomes one list item, in the order the file holds them.
            while (!EndOfFile(ListFileNo)) {
                ListLine = LineInput(ListFileNo);
                comboIPAddress->addItem(ListLine);
            }
            CloseFile(ListFileNo);
        } catch (const FileError& error) {
            // Items added before the failure stay in the list, which is why the message says the
            // program starts with the addresses read so far.
            AbandonFile(ListFileNo);
            ReportFileFailure(QStringLiteral("The address list could not be read:"), error,
                              QStringLiteral("The program starts with the addresses read so far."));
        }
    } else {
        try {
            ListFileNo = FreeFile();
            OpenFile(ListPath, ListFileNo, OpenMode::Output);
            PrintLine(ListFileNo, DefaultTargetAddress);
            CloseFile(ListFileNo);
        } catch (const FileError& error) {
            AbandonFile(ListFileNo);
            ReportFileFailure(QStringLiteral("The address list could not be created:"), error,
                              QStringLiteral("The list offers the default address for this run only."));
        }
        // The default address joins the list whether or not the new file could be written.
        comboIPAddress->addItem(DefaultTargetAddress);
    }
    // No item is selected and the edit text is empty, so the user must type or pick an address.
    // cmdStart_Click refuses an empty one.
    comboIPAddress->setCurrentIndex(-1);
    comboIPAddress->setEditText(QString());
}

void frmMain::mnuHelpIPAddress_Click()
{
    const QStringList lines = {
        QStringLiteral("IP Address to be pinged must be presented in dot notation."),
        QStringLiteral("The default IP Address is ") + DefaultTargetAddress + QStringLiteral(", which is ")
            + DefaultTargetHostName + QStringLiteral("."),
        QStringLiteral("To change the IP Address simply type over the old one."),
        QStringLiteral("To permanently add an IP Address to the drop down list edit the file IPAddressList.txt."),
        QStringLiteral("The IP Address will be shown in the drop down list in the order in which the appear in the "
                       "file IPAddressList.txt."),
        QStringLiteral("If the file IPAddressList.txt does not exist it will be created the first time the "
                       "application in run."),
    };
    MsgBox(lines.join(QStringLiteral("\r\n")), vbOKOnly);
}

// ---- Ending ----

void frmMain::cmdExit_Click()
{
    // Only a Yes answer ends the program. Any other answer leaves the window open.
    ExitAnswer = static_cast<std::int16_t>(
        MsgBox(QStringLiteral("Are you sure you want to exit the program?"), vbYesNoQuestion, QStringLiteral("Exit?")));
    if (ExitAnswer == vbYes) {
        EndProgram();
        return;
    }
}

void frmMain::Form_Unload()
{
    EndProgram();
}

// Closing the window by any means is accepted and ends the program without the confirmation that
// cmdExit_Click asks for.
void frmMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    Form_Unload();
}

// ---- One ping ----

void frmMain::cmdPing_Click()
{
    // The log line is written after ShowPing, so it records the status boxes as this ping left
    // them.
    ShowPing();
    LogPing();
}

void frmMain::ShowPing()
{
    // When sockets cannot be started, the message is shown and the status boxes keep their
    // previous contents.
    if (!StartWinsock()) {
        MsgBox(QStringLiteral("Windows Sockets for 32 bit Windows ") + QStringLiteral("environments is not successfully responding."),
               vbOKOnly, ApplicationTitle);
        return;
    }
    const QString addressText = comboIPAddress->currentText();
    const QString payload = txtTestData->text();
    EchoReply reply{};
    // SendEcho fills reply, and its status code becomes both the text of the first box and the
    // window caption.
    const std::int32_t status = SendEcho(addressText, payload, reply);
    txtStatus[0]->setText(EchoStatusText(status));
    setWindowTitle(txtStatus[0]->text());
    txtStatus[1]->setText(CStr(reply.Address));
    txtStatus[2]->setText(CStr(reply.RoundTripTime) + QStringLiteral(" ms"));
    txtStatus[3]->setText(CStr(reply.DataSize) + QStringLiteral(" bytes"));
    // The Data Returned box is written only when the reply's data area starts with a character
    // other than NUL. Otherwise it keeps the text from the previous ping.
    if (reply.DataArea[0] != u'\0')
        txtStatus[4]->setText(TextBeforeNul(reply.DataArea));
    txtStatus[5]->setText(CStr(reply.DataPointer));
    // Sockets are started and stopped around each single ping, so timed runs repeat both steps on
    // every tick.
    StopWinsock();
}

// ---- The ping log ----

void frmMain::LogPing()
{
    const QString path = PathBeside(LogFileName);
    try {
        LogFileNo = FreeFile();
        OpenFile(path, LogFileNo, OpenMode::Append);
        const QString timeText = TimeOfDayText();
        // A record holds the time, the address, the payload and then the six status boxes, which
        // makes nine fields. LogField quotes only the fields that need it.
        QStringList fields = {timeText, comboIPAddress->currentText(), txtTestData->text()};
        for (const QLineEdit* box : txtStatus)
            fields.append(box->text());
        for (QString& field : fields)
            field = LogField(field);
        PrintLine(LogFileNo, fields.join(u','));
        CloseFile(LogFileNo);
    } catch (const FileError& error) {
        // AbandonFile releases the file number after a failure, so the next ping can take a fresh
        // one.
        AbandonFile(LogFileNo);
        ReportFileFailure(QStringLiteral("This ping could not be written to the log file:"), error);
    }
}

void frmMain::cmdReset_Click()
{
    const QString path = PathBeside(LogFileName);
    try {
        LogFileNo = FreeFile();
        OpenFile(path, LogFileNo, OpenMode::Append);
        // The line written before Kill leaves a file at the path for Kill to delete, even when no
        // ping has been logged.
        PrintLine(LogFileNo, QStringLiteral("Dummy Data"));
        CloseFile(LogFileNo);
        Kill(path);
    } catch (const FileError& error) {
        AbandonFile(LogFileNo);
        ReportFileFailure(QStringLiteral("The log file could not be deleted:"), error);
        return;
    }
    // The counter is reset only after the delete succeeds. The next Timer1 tick sees -1 and starts
    // PingCount again from 0.
    ResetCounter = -1;
}

// A timed run goes on while the message is open; further failures meanwhile
// add no second box, as the open one already says the file is not being written.
void frmMain::ReportFileFailure(const QString& what, const FileError& error, const QString& consequence)
{
    if (m_fileFailureShown)
        return;
    m_fileFailureShown = true;
    // The message lists the description, the path and the reason, each on its own line with a
    // blank line before the reason, followed by the consequence when one is given.
    QString text = QStringLiteral("%1\r\n%2\r\n\r\n%3").arg(what, error.path(), error.reason());
    if (!consequence.isEmpty())
        text += QStringLiteral("\r\n\r\n") + consequence;
    MsgBox(text, vbExclamation, ApplicationTitle);
    // The flag is cleared once the box is dismissed, so a later failure is reported again.
    m_fileFailureShown = false;
}

// ---- The timed run ----

void frmMain::ChkTimer_Click()
{
    // Only the checked and unchecked states change anything. A partially checked state leaves
    // every control as it is.
    if (ChkTimer->checkState() == Qt::Checked) {
        cmdPing->setEnabled(false);
        cmdStart->setEnabled(true);
        Label9->setEnabled(true);
        Label10->setEnabled(true);
        txtNumberofPings->setEnabled(true);
        txtSeconds->setEnabled(true);
    } else if (ChkTimer->checkState() == Qt::Unchecked) {
        // Unticking stops a timed run through cmdStop_Click, then disables Start again, since that
        // handler enables it.
        cmdStop_Click();
        cmdPing->setEnabled(true);
        cmdStart->setEnabled(false);
        Label9->setEnabled(false);
        Label10->setEnabled(false);
        txtNumberofPings->setEnabled(false);
        txtSeconds->setEnabled(false);
    }
}

void frmMain::cmdStart_Click()
{
    if (comboIPAddress->currentText() == QString()) {
        MsgBox(QStringLiteral("IP Address cannot be null"), vbCritical);
        comboIPAddress->setFocus();
        return;
    }
    // A box emptied with backspace or holding pasted text that is no number is
    // out of range for that box.
    const std::optional<double> seconds = CDbl(txtSeconds->text());
    // CDbl returns no value for text that is not a number, so an empty or pasted non-numeric box
    // fails the same check as an out-of-range value.
    if (!seconds || *seconds < 5 || *seconds > 120) {
        MsgBox(QStringLiteral("Invalid number of seconds"), vbCritical);
        txtSeconds->setFocus();
        return;
    }
    const std::optional<double> pings = CDbl(txtNumberofPings->text());
    if (!pings || *pings < 1 || *pings > 10000) {
        MsgBox(QStringLiteral("Invalid number of pings"), vbCritical);
        txtNumberofPings->setFocus();
        return;
    }
    // The range check above guarantees the count is between 1 and 10000, which fits in the int16
    // MaxPings.
    MaxPings = *CInt(txtNumberofPings->text());
    // The seconds become milliseconds. For example, 10 gives 10000 ms and 120 gives 120000 ms.
    Timer1->setInterval(*CLng(*CDbl(txtSeconds->text()) * 1000.0));
    cmdStop->setEnabled(true);
    cmdStart->setEnabled(false);
    ChkTimer->setEnabled(false);
    txtSeconds->setEnabled(false);
    txtNumberofPings->setEnabled(false);
    // The timer starts before the immediate ping, so the first tick follows one interval after
    // Start. Start's own ping is not added to PingCount.
    Timer1->start();
    cmdPing_Click();
}

void frmMain::cmdStop_Click()
{
    cmdStop->setEnabled(false);
    cmdStart->setEnabled(true);
    ChkTimer->setEnabled(true);
    txtSeconds->setEnabled(false);
    txtNumberofPings->setEnabled(false);
    Timer1->stop();
}

void frmMain::Timer1_Timer()
{
    // PingCount is not reset when a run starts, only when the log has been killed. A new run
    // therefore continues the count from earlier runs.
    if (ResetCounter == -1)
        PingCount = 0;
    cmdPing_Click();
    ++PingCount;
    // For example, in a first run with MaxPings 3, ticks one to three raise the count to 3, and
    // the fourth tick's ping makes it 4, which ends the program. That is five pings counting the
    // one sent by Start.
    if (PingCount > MaxPings) {
        EndProgram();
        return;
    }
    // ResetCounter returns to 0 after the first counted tick, so a log kill restarts the count
    // only once.
    ResetCounter = 0;
}

// ---- Keystroke filters ----

namespace {

// Backspace and the digits pass; every other character is dropped.
void DigitsOnly(std::int16_t& KeyAscii)
{
    if (KeyAscii == '\b')
        return;
    // Setting the code to 0 drops the character.
    if (KeyAscii > '9' || KeyAscii < '0')
        KeyAscii = 0;
}

} // namespace

void frmMain::comboIPAddress_KeyPress(std::int16_t& KeyAscii)
{
    // A dot passes here in addition to what DigitsOnly allows, which is enough for dot-notation
    // addresses.
    if (KeyAscii == '.')
        return;
    DigitsOnly(KeyAscii);
}

void frmMain::txtNumberofPings_KeyPress(std::int16_t& KeyAscii)
{
    DigitsOnly(KeyAscii);
}

void frmMain::txtSeconds_KeyPress(std::int16_t& KeyAscii)
{
    DigitsOnly(KeyAscii);
}

// ---- Help windows ----

void frmMain::mnuHelpTechSupport_Click()
{
    // While a browser window is still open, it is only brought to the front and does not navigate
    // again. Once it has closed, the QPointer is null and a new window opens on the page.
    ADDRESS_PATH = PathBeside(TechSupportPage);
    if (!m_browser) {
        m_browser = new frmBrowser(ADDRESS_PATH);
    } else {
        m_browser->raise();
        m_browser->activateWindow();
    }
}

void frmMain::mnuHelpAbout_Click()
{
    // The about window is created once and kept. Each request shows it again and brings it to the
    // front.
    if (!m_about)
        m_about = new frmAbout;
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}
