/*
 * Builds the three-page visit entry dialog and moves a visit between its controls and a
 * ResultRecord. On the first show, prepareForm() loads the shop, machine and event lists. It then
 * fills the form with a new visit for today or, when RecordIndex is not -1, with the record read
 * from the ledger being corrected. showForm() and readForm() translate between the controls and an
 * entry::EntryForm of combo indexes and byte strings; filling_ keeps the change handlers quiet
 * while the program itself sets controls. saveVisit() checks the form, turns it into a record and
 * writes it through the YearDocument, which reloads the year list. An event filter on every
 * control lets Enter walk the fields and pages and lets Esc and F1 work from anywhere.
 */
#include "ui/entry/EntryDialog.h"

#include "core/backup/ChangeHistory.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/document/ProgramContext.h"
#include "ui/document/YearDocument.h"
#include "core/settings/Settings.h"
#include "ui/entry/ByteLimit.h"
#include "core/platform/Clock.h"
#include "core/storage/VisitIdentity.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Help.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/DropDown.h"
#include "ui/widgets/LabelPanel.h"

namespace solbeck {

namespace {

// Colours of the captions, the unit labels, the balance panel and the evaluation text.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kAqua(0, 255, 255);
const QColor kFuchsia(255, 0, 255);

// Every label, combo and one-line edit on the pages is this many pixels tall.
constexpr int kRowHeight = 24;
// The byte limits of the whole memo and of one memo line, as ints so they compare directly with
// Cp932Length.
constexpr int kMemoMaxBytes = static_cast<int>(entry::kMemoBytes);
constexpr int kMemoLineBytes = static_cast<int>(entry::kMemoLineBytes);

QFont LabelFont() { return fonts::Pixel(fonts::kGothic, 13, true); }
QFont ControlFont() { return fonts::Pixel(fonts::kGothic, 14); }

// A raised label panel with a blue bold caption.
LabelPanel* Label(QWidget* page, int x, int y, int w, const QString& caption) {
    return new LabelPanel(page, QRect(x, y, w, kRowHeight), caption, LabelFont(), kBlue, LabelPanel::Bevel::Raised);
}

// A unit label ("年", "円", "：" ...): yellow.
LabelPanel* Unit(QWidget* page, int x, int y, const QString& caption) {
    return new LabelPanel(page, QRect(x, y, 20, kRowHeight), caption, LabelFont(), Qt::black,
                          LabelPanel::Bevel::Raised, kYellow);
}

// A non-editable combo of the given items that shows 10 items when open.
QComboBox* Combo(QWidget* page, const char* name, int x, int y, int w, const std::vector<std::string>& items) {
    auto* c = new QComboBox(page);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, kRowHeight);
    c->setFont(ControlFont());
    c->setEditable(false);  // a choice from the items only
    LimitDropDown(c, 10);
    for (const std::string& s : items) c->addItem(Glass(s));
    // Index -1 leaves the combo blank, so a field the user never chose reads back as -1.
    c->setCurrentIndex(-1);
    return c;
}

QLineEdit* Edit(QWidget* page, const char* name, int x, int y, int w, int maxBytes) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, w, kRowHeight);
    e->setFont(ControlFont());
    // Every edit made here starts with the input method off; the memo is the only control turned
    // on.
    LimitBytes(e, maxBytes);
    SetInputMethod(e, false);
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const QRect& g, const QString& caption, const QColor& color) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(g);
    b->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    // Not auto-default, so an Enter in a field never clicks this button; handleKey alone decides
    // what Enter does.
    b->setAutoDefault(false);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, color);
    b->setPalette(pal);
    return b;
}

// Replaces the items and leaves none chosen; showForm chooses one afterwards.
void SetItems(QComboBox* c, const std::vector<std::string>& names) {
    c->clear();
    for (const std::string& n : names) c->addItem(Glass(n));
    c->setCurrentIndex(-1);
}

// False when the edit holds a character the conversion cannot store.
bool Text(const QLineEdit* e, std::string& out) { return FromGlass(e->text(), out); }

}  // namespace

EntryDialog::EntryDialog(ProgramContext& context, YearDocument& document, QWidget* parent)
    : QDialog(parent), context_(context), document_(document) {
    // The dialog deletes itself when closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // A fixed 436 by 251 window: the 221-pixel tab widget above a 30-pixel strip for the two
    // buttons.
    setFixedSize(436, 251);
    setFont(ControlFont());
    setWindowTitle(QStringLiteral("成績の新規作成"));

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setGeometry(0, 0, 436, 221);
    pages->tabBar()->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    // The pages get no parent here; addTab below gives them the tab widget as parent.
    visitPage = new QWidget;
    visitPage->setObjectName(QStringLiteral("visitPage"));
    playPage = new QWidget;
    playPage->setObjectName(QStringLiteral("playPage"));
    notesPage = new QWidget;
    notesPage->setObjectName(QStringLiteral("notesPage"));
    pages->addTab(visitPage, QStringLiteral(" データ１ "));
    pages->addTab(playPage, QStringLiteral(" データ２ "));
    pages->addTab(notesPage, QStringLiteral("   メモ   "));
    buildVisitPage();
    buildPlayPage();
    buildNotesPage();

    // Both buttons sit below the pages, so they stay visible whichever page is shown.
    saveButton = Button(this, "saveButton", QRect(268, 224, 77, 25), QStringLiteral("登 録"), kBlue);
    cancelButton = Button(this, "cancelButton", QRect(352, 224, 77, 25), QStringLiteral("中 止"), kRed);
    connect(saveButton, &QPushButton::clicked, this, &EntryDialog::saveVisit);
    connect(cancelButton, &QPushButton::clicked, this, &EntryDialog::cancelEntry);

    // Each chain orders the controls of one page; moving from one page to the next is done in
    // handleKey.
    TabChain({yearBox, monthBox, dayBox, weekdayBox, shopBox, machineBox, investmentEdit, exchangeEdit, eventBox});
    TabChain({startHourBox, startMinuteBox, endHourBox, endMinuteBox, bigCountBox, regCountBox, streakCountBox,
              punkCountBox, coinCountEdit, spinsEdit, bestOkMachineEdit, bestHotMachineEdit});
    TabChain({playedMachinesEdit, suspectMachinesEdit, blunderCountEdit, evaluationBox, autoEvaluateButton, memoEdit});

    // The window sees key presses before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void EntryDialog::buildVisitPage() {
    QWidget* p = visitPage;
    yearBox = Combo(p, "yearBox", 8, 8, 72, entry::YearItems());
    // The long list of years opens as far as the window's bottom edge.
    LimitDropDown(yearBox, 11);
    Unit(p, 80, 8, QStringLiteral("年"));
    monthBox = Combo(p, "monthBox", 106, 8, 52, entry::MonthItems());
    Unit(p, 158, 8, QStringLiteral("月"));
    dayBox = Combo(p, "dayBox", 184, 8, 52, entry::DayItems());
    Unit(p, 236, 8, QStringLiteral("日"));
    std::vector<std::string> weekdays;
    // The weekday names are UTF-8 literals, converted to the byte strings that Combo takes.
    for (const char* w : entry::kWeekdayNames) weekdays.push_back(Bytes(QString::fromUtf8(w)));
    weekdayBox = Combo(p, "weekdayBox", 262, 8, 90, weekdays);

    Label(p, 8, 38, 80, QStringLiteral("店名"));
    shopBox = Combo(p, "shopBox", 88, 38, 330, {});
    Label(p, 8, 66, 80, QStringLiteral("台名"));
    machineBox = Combo(p, "machineBox", 88, 66, 330, {});

    Label(p, 8, 98, 80, QStringLiteral("投資額"));
    // The money fields are limited to kNumberChars bytes each.
    investmentEdit = Edit(p, "investmentEdit", 88, 98, 90, entry::kNumberChars);
    Unit(p, 178, 98, QStringLiteral("円"));
    Label(p, 8, 126, 80, QStringLiteral("換金額"));
    exchangeEdit = Edit(p, "exchangeEdit", 88, 126, 90, entry::kNumberChars);
    Unit(p, 178, 126, QStringLiteral("円"));
    Label(p, 216, 112, 80, QStringLiteral("収支額"));
    // The balance is shown, not typed: updateBalance writes it whenever a money field changes.
    balancePanel = new LabelPanel(p, QRect(296, 112, 102, kRowHeight), QString(),
                                  fonts::Pixel(fonts::kGothic, 16, true), Qt::black, LabelPanel::Bevel::Lowered, kAqua);
    balancePanel->setObjectName(QStringLiteral("balancePanel"));
    balancePanel->setAlignment(Qt::AlignRight);
    Unit(p, 398, 112, QStringLiteral("円"));

    Label(p, 8, 158, 80, QStringLiteral("ｲﾍﾞﾝﾄ等"));
    eventBox = Combo(p, "eventBox", 88, 158, 330, {});

    // A change of year, month or day recomputes the weekday; a change of either money field
    // recomputes the balance.
    for (QComboBox* c : {yearBox, monthBox, dayBox})
        connect(c, &QComboBox::currentIndexChanged, this, &EntryDialog::dateChanged);
    for (QLineEdit* e : {investmentEdit, exchangeEdit})
        connect(e, &QLineEdit::textChanged, this, &EntryDialog::updateBalance);
}

void EntryDialog::buildPlayPage() {
    QWidget* p = playPage;
    Label(p, 8, 8, 140, QStringLiteral("打った時間"));
    startHourBox = Combo(p, "startHourBox", 148, 8, 48, entry::HourItems());
    Unit(p, 196, 8, QStringLiteral("："));
    startMinuteBox = Combo(p, "startMinuteBox", 216, 8, 48, entry::MinuteItems());
    Unit(p, 264, 8, QStringLiteral("～"));
    endHourBox = Combo(p, "endHourBox", 284, 8, 48, entry::HourItems());
    Unit(p, 332, 8, QStringLiteral("："));
    endMinuteBox = Combo(p, "endMinuteBox", 352, 8, 48, entry::MinuteItems());

    Label(p, 8, 38, 96, QStringLiteral("ＢＩＧ回数"));
    bigCountBox = Combo(p, "bigCountBox", 104, 38, 48, entry::CountItems());
    Unit(p, 152, 38, QStringLiteral("回"));
    Label(p, 208, 38, 96, QStringLiteral("ＲＥＧ回数"));
    regCountBox = Combo(p, "regCountBox", 304, 38, 48, entry::CountItems());
    Unit(p, 352, 38, QStringLiteral("回"));
    Label(p, 8, 66, 96, QStringLiteral("連ちゃん数"));
    streakCountBox = Combo(p, "streakCountBox", 104, 66, 48, entry::CountItems());
    Unit(p, 152, 66, QStringLiteral("回"));
    Label(p, 208, 66, 96, QStringLiteral("パンク回数"));
    punkCountBox = Combo(p, "punkCountBox", 304, 66, 48, entry::CountItems());
    Unit(p, 352, 66, QStringLiteral("回"));

    Label(p, 8, 98, 140, QStringLiteral("交換コイン枚数数"));
    coinCountEdit = Edit(p, "coinCountEdit", 148, 98, 90, entry::kNumberChars);
    Unit(p, 238, 98, QStringLiteral("枚"));
    Label(p, 258, 98, 80, QStringLiteral("総回転数"));
    spinsEdit = Edit(p, "spinsEdit", 338, 98, 60, entry::kSpinsChars);
    // Half-width digits only, 1 to 99,999; empty for none.
    spinsEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), spinsEdit));
    Unit(p, 398, 98, QStringLiteral("回"));
    Label(p, 8, 126, 140, QStringLiteral("今日一番ＯＫ出た台"));
    bestOkMachineEdit = Edit(p, "bestOkMachineEdit", 148, 126, 90, entry::kNumberChars);
    Unit(p, 238, 126, QStringLiteral("番"));
    Label(p, 8, 154, 140, QStringLiteral("今日一番きてた台"));
    bestHotMachineEdit = Edit(p, "bestHotMachineEdit", 148, 154, 90, entry::kNumberChars);
    Unit(p, 238, 154, QStringLiteral("番"));
    // Both best-machine fields take a single machine number, as their tooltip asks.
    for (QLineEdit* e : {bestOkMachineEdit, bestHotMachineEdit}) e->setToolTip(QStringLiteral("１台だけ番号を記入"));
}

void EntryDialog::buildNotesPage() {
    QWidget* p = notesPage;
    Label(p, 8, 8, 140, QStringLiteral("プレイした台番号"));
    playedMachinesEdit = Edit(p, "playedMachinesEdit", 148, 8, 270, static_cast<int>(entry::kNumbersBytes));
    Label(p, 8, 36, 140, QStringLiteral("あやしい台番号"));
    suspectMachinesEdit = Edit(p, "suspectMachinesEdit", 148, 36, 270, static_cast<int>(entry::kNumbersBytes));
    Label(p, 8, 64, 140, QStringLiteral("やっちまった回数"));
    blunderCountEdit = Edit(p, "blunderCountEdit", 148, 64, 270, static_cast<int>(entry::kNumbersBytes));

    Label(p, 8, 94, 140, QStringLiteral("今回の評価"));
    std::vector<std::string> phrases;
    for (const char* s : entry::kEvaluationPhrases) phrases.push_back(Bytes(QString::fromUtf8(s)));
    // The phrases are UTF-8 literals converted to byte strings; this list opens 14 items high.
    evaluationBox = Combo(p, "evaluationBox", 148, 94, 180, phrases);
    LimitDropDown(evaluationBox, 14);
    // Fuchsia is set for both the closed combo's text and the item text.
    QPalette pal = evaluationBox->palette();
    pal.setColor(QPalette::ButtonText, kFuchsia);
    pal.setColor(QPalette::Text, kFuchsia);
    evaluationBox->setPalette(pal);
    autoEvaluateButton = Button(p, "autoEvaluateButton", QRect(336, 94, 82, 25), QStringLiteral("お任せ"), Qt::black);
    // お任せ chooses the evaluation from the current balance.
    connect(autoEvaluateButton, &QPushButton::clicked, this, &EntryDialog::autoEvaluate);

    Label(p, 8, 124, 60, QStringLiteral("メモ"));
    memoEdit = new QTextEdit(p);
    memoEdit->setObjectName(QStringLiteral("memoEdit"));
    memoEdit->setGeometry(8, 150, 413, 33);
    memoEdit->setFont(fonts::Pixel(fonts::kGothic, 13, true));
    memoEdit->setAcceptRichText(false);
    memoEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoEdit->document()->setDocumentMargin(1);
    // Lines wrap at the width of 59 single-byte characters: in the fixed-pitch
    // face a double-byte character is two of them wide, so a wrapped line never
    // holds more bytes than its record field.
    memoEdit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The width is measured from kMemoLineBytes zeros in the memo's own font, so the wrap width
    // follows whatever face that font resolves to.
    memoEdit->setLineWrapColumnOrWidth(
        QFontMetrics(memoEdit->font()).horizontalAdvance(QString(kMemoLineBytes, QLatin1Char('0'))));
    // Tab leaves the memo instead of typing a tab character, so the tab chain still runs through
    // it.
    memoEdit->setTabChangesFocus(true);
    // The memo alone has the input method on, for Japanese text.
    SetInputMethod(memoEdit, true);
    // Two lines of at most 116 bytes, each fitting its record field: anything
    // that would go beyond (typing, pasting, wrapping) is taken back, so what the
    // memo shows is what is stored.
    connect(memoEdit, &QTextEdit::textChanged, this, [this, last = QString()]() mutable {
        // While showForm fills the memo, its text becomes the last good text without being
        // checked.
        if (filling_) {
            last = memoEdit->toPlainText();
            return;
        }
        QString now = memoEdit->toPlainText();
        const QStringList lines = memoLines();
        const bool linesFit = lines.size() <= 2 && std::all_of(lines.begin(), lines.end(), [](const QString& l) {
                                  return Cp932Length(l) <= kMemoLineBytes;
                              });
        // A line break counts once in Cp932Length and once more here, so "ab\ncd" counts 6 against
        // the whole memo's limit.
        if (Cp932Length(now) + static_cast<int>(now.count(QLatin1Char('\n'))) <= kMemoMaxBytes && linesFit) {
            last = now;
            return;
        }
        // The cursor goes back by the length the rejected edit added: a 5-character paste at
        // position 10 leaves the cursor at 15, which becomes 10.
        int cursor = memoEdit->textCursor().position() - static_cast<int>(now.size() - last.size());
        // Signals are blocked so that putting back the old text does not run this check again.
        QSignalBlocker block(memoEdit);
        memoEdit->setPlainText(last);
        QTextCursor c = memoEdit->textCursor();
        // Clamped to the restored text's range, since an edit that replaced a selection can put
        // the computed position outside it.
        c.setPosition(std::clamp(cursor, 0, static_cast<int>(last.size())));
        memoEdit->setTextCursor(c);
    });
}

QStringList EntryDialog::memoLines() const {
    // The lines as the memo wraps them, laid out here so that the answer does
    // not depend on whether the memo has been painted yet.
    QStringList lines;
    // The memo's wrap width in pixels, applied to every laid-out line below.
    const qreal width = memoEdit->lineWrapColumnOrWidth();
    for (QTextBlock b = memoEdit->document()->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        QTextLayout layout(text, memoEdit->font());
        QTextOption option = memoEdit->document()->defaultTextOption();
        // Wrapping at word boundaries or anywhere lets a long run without spaces still break at
        // the width, as the memo itself wraps it.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << text.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    // A trailing empty block, as a final line break leaves, is not counted as a line; an empty
    // memo gives no lines.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// ---- showing -----------------------------------------------------------

void EntryDialog::showEvent(QShowEvent* e) {
    // Only the first show centres the window on its screen and fills the form; a later show, such
    // as after a minimise, keeps what was typed.
    if (!shown_) {
        shown_ = true;
        if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
        prepareForm();
    }
    QDialog::showEvent(e);
}

// Loads the name lists, then shows today's new record or the record to correct.
void EntryDialog::prepareForm() {
    // RecordIndex -1 means a new visit; any other value is the index of the record to correct, and
    // it must be set before the dialog is shown.
    setWindowTitle(RecordIndex == -1 ? QStringLiteral("成績の新規作成") : QStringLiteral("成績の修正"));
    pages->setCurrentWidget(visitPage);

    // The name lists are read from their files at this point, so each showing sees their current
    // contents.
    lists_.Shops = context_.loadNameList(NameField::Shop);
    lists_.Machines = context_.loadNameList(NameField::Machine);
    lists_.Events = context_.loadNameList(NameField::Event);
    SetItems(shopBox, lists_.Shops);
    SetItems(machineBox, lists_.Machines);
    SetItems(eventBox, lists_.Events);

    const auto& ini = context_.ini().Entry;
    // A non-zero TabHotTrack lets the tab bar highlight the tab under the mouse.
    pages->tabBar()->setAttribute(Qt::WA_Hover, ini.TabHotTrack != 0);
    RepeatSaved = false;

    if (RecordIndex == -1) {
        // NewRecordDate, when given, is used in place of the clock's date.
        const clock_seam::LocalDate today = NewRecordDate.value_or(clock_seam::Today());
        RecordYear = today.Year;
        entry::EntryDefaults defaults;
        defaults.Investment = ini.DefaultInvestmentMoney;
        defaults.ShopName = ini.DefaultShop;
        defaults.MachineName = ini.DefaultStan;
        defaults.EventName = ini.DefaultEven;
        showForm(entry::NewRecordForm(today.Year, today.Month, today.Day, lists_, defaults));
    } else {
        // A correction keeps its year: the year combo is locked.
        yearBox->setEnabled(false);
        // An empty CorrectionLedger means the data folder's ledger of RecordYear.
        correctionPath_ = CorrectionLedger.empty() ? context_.ledgerPath(RecordYear) : CorrectionLedger;
        const std::optional<ResultRecord> record = context_.store().ReadRecord(correctionPath_, RecordIndex);
        if (!record) {
            // Nothing to correct: say so and leave without writing anything.
            saveButton->setEnabled(false);
            context_.errorMessage(this, QStringLiteral("修正する成績データをファイルから読み込めません"),
                         QStringLiteral("【ファイルＩ／Ｏエラー】"));
            // Queued, so the dialog finishes showing before it rejects itself.
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        // The record as read is kept, so that saveVisit can hand it to the correction as the shown
        // version.
        correctionShown_ = *record;
        // The lists may change here, so the combos are filled again before the record is shown.
        entry::AddNamesOfRecord(*record, lists_);
        SetItems(shopBox, lists_.Shops);
        SetItems(machineBox, lists_.Machines);
        SetItems(eventBox, lists_.Events);
        showForm(entry::RecordToForm(*record, lists_));
    }

    QWidget* focus = nullptr;
    // DefaultCursorPosition picks the control that starts with the focus. 0 is the tab bar, 1 the
    // year (the month when a correction has locked the year), and so on up to 7. Any other value
    // leaves the focus where Qt puts it.
    switch (ini.DefaultCursorPosition) {
        case 0: focus = pages->tabBar(); break;
        case 1: focus = yearBox->isEnabled() ? static_cast<QWidget*>(yearBox) : monthBox; break;
        case 2: focus = monthBox; break;
        case 3: focus = dayBox; break;
        case 4: focus = shopBox; break;
        case 5: focus = machineBox; break;
        case 6: focus = investmentEdit; break;
        case 7: focus = exchangeEdit; break;
        default: break;
    }
    if (focus) focus->setFocus();
    // A money field starts with its text selected, so typing replaces the default.
    if (focus == investmentEdit || focus == exchangeEdit) static_cast<QLineEdit*>(focus)->selectAll();
}

// ---- record <-> controls -----------------------------------------------

void EntryDialog::showForm(const entry::EntryForm& f) {
    // filling_ keeps dateChanged and the memo check from reacting to the program's own changes.
    filling_ = true;
    const std::pair<QComboBox*, int> combos[] = {
        {yearBox, f.Year},           {monthBox, f.Month},          {dayBox, f.Day},
        {weekdayBox, f.Weekday},     {shopBox, f.ShopName},        {machineBox, f.MachineName},
        {eventBox, f.EventName},     {startHourBox, f.StartHour},  {startMinuteBox, f.StartMinute},
        {endHourBox, f.EndHour},     {endMinuteBox, f.EndMinute},  {bigCountBox, f.BigCount},
        {regCountBox, f.RegCount},   {streakCountBox, f.StreakCount}, {punkCountBox, f.PunkCount},
        {evaluationBox, f.Evaluation}};
    // An index past the end of a combo's items shows blank rather than a wrong item: 12 in a combo
    // of 10 items gives -1.
    for (const auto& [box, index] : combos) box->setCurrentIndex(index < box->count() ? index : -1);
    // These setText calls run updateBalance, which filling_ does not stop.
    investmentEdit->setText(Glass(f.Investment));
    exchangeEdit->setText(Glass(f.Exchange));
    balancePanel->setCaption(Glass(f.Balance));  // after the money fields: the record's own balance
    coinCountEdit->setText(Glass(f.CoinCount));
    bestOkMachineEdit->setText(Glass(f.BestOkMachine));
    bestHotMachineEdit->setText(Glass(f.BestHotMachine));
    spinsEdit->setText(Glass(f.Spins));
    playedMachinesEdit->setText(Glass(f.PlayedMachines));
    suspectMachinesEdit->setText(Glass(f.SuspectMachines));
    blunderCountEdit->setText(Glass(f.BlunderCount));
    QString memo = Glass(f.MemoLines[0]);
    if (!f.MemoLines[1].empty()) memo += QLatin1Char('\n') + Glass(f.MemoLines[1]);
    // The second line is joined with a break only when it has text, so a one-line memo has no
    // trailing break.
    memoEdit->setPlainText(memo);
    filling_ = false;
}

entry::EntryForm EntryDialog::readForm(bool* storable) const {
    entry::EntryForm f;
    // Combos are read as indexes; -1 means nothing is chosen.
    f.Year = yearBox->currentIndex();
    f.Month = monthBox->currentIndex();
    f.Day = dayBox->currentIndex();
    f.Weekday = weekdayBox->currentIndex();
    f.ShopName = shopBox->currentIndex();
    f.MachineName = machineBox->currentIndex();
    f.EventName = eventBox->currentIndex();
    f.StartHour = startHourBox->currentIndex();
    f.StartMinute = startMinuteBox->currentIndex();
    f.EndHour = endHourBox->currentIndex();
    f.EndMinute = endMinuteBox->currentIndex();
    f.BigCount = bigCountBox->currentIndex();
    f.RegCount = regCountBox->currentIndex();
    f.StreakCount = streakCountBox->currentIndex();
    f.PunkCount = punkCountBox->currentIndex();
    f.Evaluation = evaluationBox->currentIndex();
    // Each conversion runs before the and, so every field is filled even after one fails; ok ends
    // false when any field failed.
    bool ok = true;
    ok = Text(investmentEdit, f.Investment) && ok;
    ok = Text(exchangeEdit, f.Exchange) && ok;
    ok = FromGlass(balancePanel->caption(), f.Balance) && ok;
    ok = Text(coinCountEdit, f.CoinCount) && ok;
    ok = Text(bestOkMachineEdit, f.BestOkMachine) && ok;
    ok = Text(bestHotMachineEdit, f.BestHotMachine) && ok;
    ok = Text(spinsEdit, f.Spins) && ok;
    ok = Text(playedMachinesEdit, f.PlayedMachines) && ok;
    ok = Text(suspectMachinesEdit, f.SuspectMachines) && ok;
    ok = Text(blunderCountEdit, f.BlunderCount) && ok;
    const QStringList lines = memoLines();
    // Only the first two wrapped lines are read; the memo check keeps the memo from holding more.
    for (int i = 0; i < 2 && i < lines.size(); ++i) ok = FromGlass(lines[i], f.MemoLines[static_cast<std::size_t>(i)]) && ok;
    // storable may be null, as dateChanged passes it.
    if (storable) *storable = ok;
    return f;
}

// ---- events ------------------------------------------------------------

void EntryDialog::dateChanged() {
    if (filling_) return;
    // The weekday is computed from the form's date fields as they stand.
    int weekday = entry::WeekdayForDate(readForm(nullptr));
    filling_ = true;
    weekdayBox->setCurrentIndex(weekday);
    filling_ = false;
}

void EntryDialog::updateBalance() {
    std::string investment, exchange;
    // The conversions are not checked here; saveVisit refuses text that cannot be stored.
    FromGlass(investmentEdit->text(), investment);
    FromGlass(exchangeEdit->text(), exchange);
    balancePanel->setCaption(Glass(entry::BalanceFor(investment, exchange)));
}

void EntryDialog::autoEvaluate() {
    std::string balance;
    FromGlass(balancePanel->caption(), balance);
    // The evaluation follows the number on the balance panel, so it uses the balance as last
    // computed.
    evaluationBox->setCurrentIndex(entry::EvaluationFor(entry::NumberOf(balance)));
}

void EntryDialog::saveVisit() {
    bool storable = true;
    const entry::EntryForm form = readForm(&storable);
    // Required items are checked before storability, so a missing item is reported first.
    if (!entry::RequiredItemsPresent(form)) {
        context_.errorMessage(this, QStringLiteral("【データ１】ページの項目（ｲﾍﾞﾝﾄ等以外）は省略できません"),
                     QStringLiteral("【操作エラー】"));
        return;
    }
    if (!storable) {
        context_.errorMessage(this, QStringLiteral("ファイルに保存できない文字が含まれています。その文字を直してください"),
                     QStringLiteral("【操作エラー】"));
        return;
    }
    // The record is built from the form's indexes into the lists loaded for this showing.
    ResultRecord record = entry::FormToRecord(form, lists_);
    // A new visit gets its identity here; a correction keeps the one it had.
    if (RecordIndex == -1)
        record.VisitId = NewVisitId();
    else
        record = CorrectedVisit(correctionShown_, record);
    // The year field picks the ledger a new visit goes to.
    const int year = entry::FormYear(form);
    // A correction goes back to the file it came from, whatever its year field says.
    // A new visit destroys nothing and needs no version; a correction keeps one.
    backup::ChangeOutcome outcome;
    // appendVisit answers only success or failure, so that answer becomes Done or Failed and goes
    // through the same checks as a correction.
    if (RecordIndex == -1)
        outcome.Change = document_.appendVisit(year, record) ? LedgerChange::Done : LedgerChange::Failed;
    else
        outcome = document_.correctVisit(correctionPath_, RecordIndex, correctionShown_, record);
    const LedgerChange saved = outcome.Change;
    // FileChanged: the correction found the ledger changed elsewhere. A yes reloads and closes the
    // dialog; a no leaves the dialog open with the form as typed.
    if (saved == LedgerChange::FileChanged) {
        if (context_.askYesNo(this, QStringLiteral("成績データのファイルが他で変更されているため修正できません。一覧表を読み直しますか"),
                     QStringLiteral("【確認】"))) {
            // The year list is reloaded only when it shows that year, and the dialog then closes
            // without saving.
            reloadYearListFor(RecordYear);
            reject();
        }
        return;
    }
    // NotKept: no version could be kept, so nothing was corrected; outcome.Message gives the
    // reason.
    if (saved == LedgerChange::NotKept) {
        context_.errorMessage(this,
                     QStringLiteral("バックアップを作れないため修正しませんでした\n") +
                         QString::fromStdString(outcome.Message),
                     QStringLiteral("【ファイルＩ／Ｏエラー】"));
        return;
    }
    if (saved != LedgerChange::Done) {
        context_.errorMessage(this, QStringLiteral("成績データのファイル書き込みができません"),
                     QStringLiteral("【ファイルＩ／Ｏエラー】"));
        return;
    }
    // A correction that was saved may still carry a warning, shown after the save.
    if (!outcome.Warning.empty())
        context_.errorMessage(this, QString::fromStdString(outcome.Warning), QStringLiteral("【修正】"));
    // Only a new visit may repeat: with InputAgainMessage non-zero the user is asked, and a yes
    // refills the form for today and keeps the dialog open.
    if (context_.ini().Entry.InputAgainMessage != 0 && RecordIndex == -1 &&
        context_.askYesNo(this, QStringLiteral("まだ入力しますか"), QStringLiteral("【確認】"))) {
        const clock_seam::LocalDate today = clock_seam::Today();
        showForm(entry::RepeatForm(today.Year, today.Month, today.Day, lists_));
        // RepeatSaved records that a visit was already saved in this showing; prepareForm clears
        // it.
        RepeatSaved = true;
        return;
    }
    accept();
}

// Each saved visit was already followed by the year document.
void EntryDialog::cancelEntry() { reject(); }

void EntryDialog::reloadYearListFor(int year) {
    // Reloads only when a year list is open and its caption names year.
    if (document_.isOpen() && entry::ShouldReloadYearList(year, Bytes(document_.caption()))) document_.reload();
}

// ---- keys --------------------------------------------------------------

bool EntryDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Open drop-down lists keep their own keys.
        if (w && w->window() == this && handleKey(static_cast<QKeyEvent*>(e))) return true;
    }
    // Keys not handled go on to their control as usual.
    return QDialog::eventFilter(watched, e);
}

void EntryDialog::keyPressEvent(QKeyEvent* e) {
    // Reached when the dialog itself receives the key rather than one of its controls.
    if (!handleKey(e)) QDialog::keyPressEvent(e);
}

bool EntryDialog::memoRefusesNewLine() const {
    // Enter may not start a third line.
    return memoLines().size() >= 2;
}

// Esc, F1 and Enter, whichever control has the focus; true when the key was used.
bool EntryDialog::handleKey(QKeyEvent* e) {
    const int key = e->key();
    // Esc closes the dialog from any control, even from inside the memo.
    if (key == Qt::Key_Escape) {
        reject();  // writes nothing and reloads nothing
        return true;
    }
    if (key == Qt::Key_F1) {
        // The help topic is the dialog's own context, whichever control has the focus.
        context_.showHelp(this, helpContext());
        return true;
    }
    // Any other key is left to the control.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // Enter moves the focus as Tab does: the control it reaches shows its focus frame.
    setAttribute(Qt::WA_KeyboardFocusChange);
    // The focused control and the shown page together decide where Enter goes.
    QWidget* focus = QApplication::focusWidget();
    QWidget* page = pages->currentWidget();
    // The last field of each of the first two pages moves the focus to the first field of the next
    // page.
    if (page == visitPage && focus == exchangeEdit) {
        pages->setCurrentWidget(playPage);  // the event box is optional: Tab still reaches it
        startHourBox->setFocus();
    } else if (page == playPage && focus == bestHotMachineEdit) {
        pages->setCurrentWidget(notesPage);
        playedMachinesEdit->setFocus();
    } else if (page == notesPage && focus == memoEdit) {
        // True swallows the Enter when the memo already has two lines; false lets the memo insert
        // the break.
        return memoRefusesNewLine();  // the memo takes the Enter as a new line
    } else if (auto* button = qobject_cast<QPushButton*>(focus)) {
        // A held Enter walks the fields but clicks no button (HeldKeyGuard
        // keeps its repeats from buttons): 登録 only on a press of its own.
        button->click();
    } else {
        // Any other control passes the focus on in tab order.
        focusNextChild();
    }
    return true;
}

}  // namespace solbeck
