#include "ui/entry/EntryDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>

#include "core/settings/AppState.h"
#include "core/settings/Settings.h"
#include "ui/entry/ByteLimit.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/platform/Clock.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Help.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/LabelPanel.h"

namespace solbeck {

QPointer<EntryDialog> Inpt;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kAqua(0, 255, 255);
const QColor kFuchsia(255, 0, 255);

constexpr int kRowHeight = 24;
constexpr int kMemoMaxBytes = 116;
constexpr int kMemoLineBytes = 59;  // a memo line of the record, without its NUL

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

QComboBox* Combo(QWidget* page, int x, int y, int w, const std::vector<std::string>& items) {
    auto* c = new QComboBox(page);
    c->setGeometry(x, y, w, kRowHeight);
    c->setFont(ControlFont());
    c->setEditable(false);  // a choice from the items only
    for (const std::string& s : items) c->addItem(Glass(s));
    c->setCurrentIndex(-1);
    return c;
}

QLineEdit* Edit(QWidget* page, int x, int y, int w, int maxBytes) {
    auto* e = new QLineEdit(page);
    e->setGeometry(x, y, w, kRowHeight);
    e->setFont(ControlFont());
    LimitBytes(e, maxBytes);
    SetInputMethod(e, false);
    return e;
}

QPushButton* Button(QWidget* parent, const QRect& g, const QString& caption, const QColor& color) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(g);
    b->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    b->setAutoDefault(false);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, color);
    b->setPalette(pal);
    return b;
}

void SetItems(QComboBox* c, const std::vector<std::string>& names) {
    c->clear();
    for (const std::string& n : names) c->addItem(Glass(n));
    c->setCurrentIndex(-1);
}

bool Text(const QLineEdit* e, std::string& out) { return FromGlass(e->text(), out); }

}  // namespace

EntryDialog::EntryDialog(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(436, 251);
    setFont(ControlFont());
    setWindowTitle(QStringLiteral("成績の新規作成"));

    PC = new QTabWidget(this);
    PC->setGeometry(0, 0, 436, 221);
    PC->tabBar()->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    TS1 = new QWidget;
    TS2 = new QWidget;
    TS3 = new QWidget;
    PC->addTab(TS1, QStringLiteral(" データ１ "));
    PC->addTab(TS2, QStringLiteral(" データ２ "));
    PC->addTab(TS3, QStringLiteral("   メモ   "));
    BuildPage1();
    BuildPage2();
    BuildPage3();

    BitBtn1 = Button(this, QRect(268, 224, 77, 25), QStringLiteral("登 録"), kBlue);
    BitBtn2 = Button(this, QRect(352, 224, 77, 25), QStringLiteral("中 止"), kRed);
    connect(BitBtn1, &QPushButton::clicked, this, &EntryDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &EntryDialog::BitBtn2Click);

    TabChain({Yea, Mon, Day, Week, Shop, Stan, Inve, Real, Even});
    TabChain({HH1, MM1, HH2, MM2, Big, Reg, Ren, Pan, Coi, Sok, Sng});
    TabChain({Numb, Ayas, Yatt, Hyou, BitBtn3, Memo});

    // The window sees key presses before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void EntryDialog::BuildPage1() {
    QWidget* p = TS1;
    Yea = Combo(p, 8, 8, 72, entry::YearItems());
    Unit(p, 80, 8, QStringLiteral("年"));
    Mon = Combo(p, 106, 8, 52, entry::MonthItems());
    Unit(p, 158, 8, QStringLiteral("月"));
    Day = Combo(p, 184, 8, 52, entry::DayItems());
    Unit(p, 236, 8, QStringLiteral("日"));
    std::vector<std::string> weekdays;
    for (const char* w : entry::kWeekdayNames) weekdays.push_back(Bytes(QString::fromUtf8(w)));
    Week = Combo(p, 262, 8, 90, weekdays);

    Label(p, 8, 38, 80, QStringLiteral("店名"));
    Shop = Combo(p, 88, 38, 330, {});
    Label(p, 8, 66, 80, QStringLiteral("台名"));
    Stan = Combo(p, 88, 66, 330, {});

    Label(p, 8, 98, 80, QStringLiteral("投資額"));
    Inve = Edit(p, 88, 98, 90, 7);
    Unit(p, 178, 98, QStringLiteral("円"));
    Label(p, 8, 126, 80, QStringLiteral("換金額"));
    Real = Edit(p, 88, 126, 90, 7);
    Unit(p, 178, 126, QStringLiteral("円"));
    Label(p, 216, 112, 80, QStringLiteral("収支額"));
    Inco = new LabelPanel(p, QRect(296, 112, 102, kRowHeight), QString(), fonts::Pixel(fonts::kGothic, 16, true),
                          Qt::black, LabelPanel::Bevel::Lowered, kAqua);
    Inco->SetAlignment(Qt::AlignRight);
    Unit(p, 398, 112, QStringLiteral("円"));

    Label(p, 8, 158, 80, QStringLiteral("ｲﾍﾞﾝﾄ等"));
    Even = Combo(p, 88, 158, 330, {});

    for (QComboBox* c : {Yea, Mon, Day})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_) MonChange();
        });
    for (QLineEdit* e : {Inve, Real}) connect(e, &QLineEdit::textChanged, this, &EntryDialog::InveChange);
}

void EntryDialog::BuildPage2() {
    QWidget* p = TS2;
    Label(p, 8, 8, 140, QStringLiteral("打った時間"));
    HH1 = Combo(p, 148, 8, 48, entry::HourItems());
    Unit(p, 196, 8, QStringLiteral("："));
    MM1 = Combo(p, 216, 8, 48, entry::MinuteItems());
    Unit(p, 264, 8, QStringLiteral("～"));
    HH2 = Combo(p, 284, 8, 48, entry::HourItems());
    Unit(p, 332, 8, QStringLiteral("："));
    MM2 = Combo(p, 352, 8, 48, entry::MinuteItems());

    Label(p, 8, 38, 96, QStringLiteral("ＢＩＧ回数"));
    Big = Combo(p, 104, 38, 48, entry::CountItems());
    Unit(p, 152, 38, QStringLiteral("回"));
    Label(p, 208, 38, 96, QStringLiteral("ＲＥＧ回数"));
    Reg = Combo(p, 304, 38, 48, entry::CountItems());
    Unit(p, 352, 38, QStringLiteral("回"));
    Label(p, 8, 66, 96, QStringLiteral("連ちゃん数"));
    Ren = Combo(p, 104, 66, 48, entry::CountItems());
    Unit(p, 152, 66, QStringLiteral("回"));
    Label(p, 208, 66, 96, QStringLiteral("パンク回数"));
    Pan = Combo(p, 304, 66, 48, entry::CountItems());
    Unit(p, 352, 66, QStringLiteral("回"));

    Label(p, 8, 98, 140, QStringLiteral("交換コイン枚数数"));
    Coi = Edit(p, 148, 98, 90, 7);
    Unit(p, 238, 98, QStringLiteral("枚"));
    Label(p, 8, 126, 140, QStringLiteral("今日一番ＯＫ出た台"));
    Sok = Edit(p, 148, 126, 90, 7);
    Unit(p, 238, 126, QStringLiteral("番"));
    Label(p, 8, 154, 140, QStringLiteral("今日一番きてた台"));
    Sng = Edit(p, 148, 154, 90, 7);
    Unit(p, 238, 154, QStringLiteral("番"));
    for (QLineEdit* e : {Sok, Sng}) e->setToolTip(QStringLiteral("１台だけ番号を記入"));
}

void EntryDialog::BuildPage3() {
    QWidget* p = TS3;
    Label(p, 8, 8, 140, QStringLiteral("プレイした台番号"));
    Numb = Edit(p, 148, 8, 270, 30);
    Label(p, 8, 36, 140, QStringLiteral("あやしい台番号"));
    Ayas = Edit(p, 148, 36, 270, 30);
    Label(p, 8, 64, 140, QStringLiteral("やっちまった回数"));
    Yatt = Edit(p, 148, 64, 270, 30);

    Label(p, 8, 94, 140, QStringLiteral("今回の評価"));
    std::vector<std::string> phrases;
    for (const char* s : entry::kEvaluationPhrases) phrases.push_back(Bytes(QString::fromUtf8(s)));
    Hyou = Combo(p, 148, 94, 180, phrases);
    Hyou->setMaxVisibleItems(14);
    QPalette pal = Hyou->palette();
    pal.setColor(QPalette::ButtonText, kFuchsia);
    pal.setColor(QPalette::Text, kFuchsia);
    Hyou->setPalette(pal);
    BitBtn3 = Button(p, QRect(336, 94, 82, 25), QStringLiteral("お任せ"), Qt::black);
    connect(BitBtn3, &QPushButton::clicked, this, &EntryDialog::BitBtn3Click);

    Label(p, 8, 124, 60, QStringLiteral("メモ"));
    Memo = new QTextEdit(p);
    Memo->setGeometry(8, 150, 413, 33);
    Memo->setFont(fonts::Pixel(fonts::kGothic, 13, true));
    Memo->setAcceptRichText(false);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->document()->setDocumentMargin(1);
    // Lines wrap at the width of 59 single-byte characters: in the fixed-pitch
    // face a double-byte character is two of them wide, so a wrapped line never
    // holds more bytes than its record field.
    Memo->setLineWrapMode(QTextEdit::FixedPixelWidth);
    Memo->setLineWrapColumnOrWidth(QFontMetrics(Memo->font()).horizontalAdvance(QString(kMemoLineBytes, QLatin1Char('0'))));
    Memo->setTabChangesFocus(true);
    SetInputMethod(Memo, true);
    // Two lines of at most 116 bytes, each fitting its record field: anything
    // that would go beyond (typing, pasting, wrapping) is taken back, so what the
    // memo shows is what is stored.
    connect(Memo, &QTextEdit::textChanged, this, [this, last = QString()]() mutable {
        if (filling_) {
            last = Memo->toPlainText();
            return;
        }
        QString now = Memo->toPlainText();
        const QStringList lines = MemoLines();
        const bool linesFit = lines.size() <= 2 && std::all_of(lines.begin(), lines.end(), [](const QString& l) {
                                  return Cp932Length(l) <= kMemoLineBytes;
                              });
        if (Cp932Length(now) + static_cast<int>(now.count(QLatin1Char('\n'))) <= kMemoMaxBytes && linesFit) {
            last = now;
            return;
        }
        int cursor = Memo->textCursor().position() - static_cast<int>(now.size() - last.size());
        QSignalBlocker block(Memo);
        Memo->setPlainText(last);
        QTextCursor c = Memo->textCursor();
        c.setPosition(std::clamp(cursor, 0, static_cast<int>(last.size())));
        Memo->setTextCursor(c);
    });
}

QStringList EntryDialog::MemoLines() const {
    // The lines as the memo wraps them, laid out here so that the answer does
    // not depend on whether the memo has been painted yet.
    QStringList lines;
    const qreal width = Memo->lineWrapColumnOrWidth();
    for (QTextBlock b = Memo->document()->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        QTextLayout layout(text, Memo->font());
        QTextOption option = Memo->document()->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << text.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// ---- showing -----------------------------------------------------------

void EntryDialog::showEvent(QShowEvent* e) {
    if (!shown_) {
        shown_ = true;
        if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
        FormShow();
    }
    QDialog::showEvent(e);
}

void EntryDialog::FormShow() {
    setWindowTitle(RecordIndex == -1 ? QStringLiteral("成績の新規作成") : QStringLiteral("成績の修正"));
    PC->setCurrentWidget(TS1);

    const std::string& folder = ProgramFolder();
    lists_.Shops = Store().LoadNameList(folder + NameListFileName(NameField::Shop));
    lists_.Machines = Store().LoadNameList(folder + NameListFileName(NameField::Machine));
    lists_.Events = Store().LoadNameList(folder + NameListFileName(NameField::Event));
    SetItems(Shop, lists_.Shops);
    SetItems(Stan, lists_.Machines);
    SetItems(Even, lists_.Events);

    const auto& ini = Ini().Inpt;
    PC->tabBar()->setAttribute(Qt::WA_Hover, ini.TabHotTrack != 0);
    RepeatSaved = false;

    if (RecordIndex == -1) {
        const clock_seam::LocalDate today = clock_seam::Today();
        RecordYear = today.Year;
        entry::EntryDefaults defaults;
        defaults.Investment = ini.DefaultInvestmentMoney;
        defaults.Shop = ini.DefaultShop;
        defaults.Stan = ini.DefaultStan;
        defaults.Even = ini.DefaultEven;
        ShowForm(entry::NewRecordForm(today.Year, today.Month, today.Day, lists_, defaults));
    } else {
        Yea->setEnabled(false);
        correctionPath_ = folder + LedgerFileName(RecordYear);
        const std::optional<ResultRecord> record = Store().ReadRecord(correctionPath_, RecordIndex);
        if (!record) {
            // Nothing to correct: say so and leave without writing anything.
            BitBtn1->setEnabled(false);
            ErrorMessage(this, QStringLiteral("修正する成績データをファイルから読み込めません"),
                         QStringLiteral("【ファイルＩ／Ｏエラー】"));
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        correctionShown_ = *record;
        RecordToControls(*record);
    }

    QWidget* focus = nullptr;
    switch (ini.DefaultCursorPosition) {
        case 0: focus = PC->tabBar(); break;
        case 1: focus = Yea->isEnabled() ? static_cast<QWidget*>(Yea) : Mon; break;
        case 2: focus = Mon; break;
        case 3: focus = Day; break;
        case 4: focus = Shop; break;
        case 5: focus = Stan; break;
        case 6: focus = Inve; break;
        case 7: focus = Real; break;
        default: break;
    }
    if (focus) focus->setFocus();
    if (focus == Inve || focus == Real) static_cast<QLineEdit*>(focus)->selectAll();
}

// ---- record <-> controls -----------------------------------------------

void EntryDialog::ShowForm(const entry::EntryForm& f) {
    filling_ = true;
    const std::pair<QComboBox*, int> combos[] = {{Yea, f.Yea}, {Mon, f.Mon}, {Day, f.Day},  {Week, f.Week},
                                                 {Shop, f.Shop}, {Stan, f.Stan}, {Even, f.Even}, {HH1, f.HH1},
                                                 {MM1, f.MM1}, {HH2, f.HH2}, {MM2, f.MM2}, {Big, f.Big},
                                                 {Reg, f.Reg}, {Ren, f.Ren}, {Pan, f.Pan}, {Hyou, f.Hyou}};
    for (const auto& [box, index] : combos) box->setCurrentIndex(index < box->count() ? index : -1);
    Inve->setText(Glass(f.Inve));
    Real->setText(Glass(f.Real));
    Inco->SetCaption(Glass(f.Inco));  // after the money fields: the record's own balance
    Coi->setText(Glass(f.Coi));
    Sok->setText(Glass(f.Sok));
    Sng->setText(Glass(f.Sng));
    Numb->setText(Glass(f.Numb));
    Ayas->setText(Glass(f.Ayas));
    Yatt->setText(Glass(f.Yatt));
    QString memo = Glass(f.Memo[0]);
    if (!f.Memo[1].empty()) memo += QLatin1Char('\n') + Glass(f.Memo[1]);
    Memo->setPlainText(memo);
    filling_ = false;
}

entry::EntryForm EntryDialog::ReadForm(bool* storable) const {
    entry::EntryForm f;
    f.Yea = Yea->currentIndex();
    f.Mon = Mon->currentIndex();
    f.Day = Day->currentIndex();
    f.Week = Week->currentIndex();
    f.Shop = Shop->currentIndex();
    f.Stan = Stan->currentIndex();
    f.Even = Even->currentIndex();
    f.HH1 = HH1->currentIndex();
    f.MM1 = MM1->currentIndex();
    f.HH2 = HH2->currentIndex();
    f.MM2 = MM2->currentIndex();
    f.Big = Big->currentIndex();
    f.Reg = Reg->currentIndex();
    f.Ren = Ren->currentIndex();
    f.Pan = Pan->currentIndex();
    f.Hyou = Hyou->currentIndex();
    bool ok = true;
    ok = Text(Inve, f.Inve) && ok;
    ok = Text(Real, f.Real) && ok;
    ok = FromGlass(Inco->Caption(), f.Inco) && ok;
    ok = Text(Coi, f.Coi) && ok;
    ok = Text(Sok, f.Sok) && ok;
    ok = Text(Sng, f.Sng) && ok;
    ok = Text(Numb, f.Numb) && ok;
    ok = Text(Ayas, f.Ayas) && ok;
    ok = Text(Yatt, f.Yatt) && ok;
    const QStringList lines = MemoLines();
    for (int i = 0; i < 2 && i < lines.size(); ++i) ok = FromGlass(lines[i], f.Memo[static_cast<std::size_t>(i)]) && ok;
    if (storable) *storable = ok;
    return f;
}

void EntryDialog::RecordToControls(const ResultRecord& record) { ShowForm(entry::RecordToForm(record, lists_)); }

bool EntryDialog::ControlsToRecord(ResultRecord& record) const {
    bool storable = true;
    entry::EntryForm f = ReadForm(&storable);
    record = entry::FormToRecord(f, lists_);
    return storable;
}

// ---- events ------------------------------------------------------------

void EntryDialog::MonChange() {
    int weekday = entry::WeekdayForDate(ReadForm(nullptr));
    filling_ = true;
    Week->setCurrentIndex(weekday);
    filling_ = false;
}

void EntryDialog::InveChange() {
    std::string inve, real;
    FromGlass(Inve->text(), inve);
    FromGlass(Real->text(), real);
    Inco->SetCaption(Glass(entry::BalanceFor(inve, real)));
}

void EntryDialog::BitBtn3Click() {
    std::string balance;
    FromGlass(Inco->Caption(), balance);
    Hyou->setCurrentIndex(entry::EvaluationFor(entry::NumberOf(balance)));
}

void EntryDialog::BitBtn1Click() {
    bool storable = true;
    const entry::EntryForm form = ReadForm(&storable);
    if (!entry::RequiredItemsPresent(form)) {
        ErrorMessage(this, QStringLiteral("【データ１】ページの項目（ｲﾍﾞﾝﾄ等以外）は省略できません"),
                     QStringLiteral("【操作エラー】"));
        return;
    }
    if (!storable) {
        ErrorMessage(this, QStringLiteral("ファイルに保存できない文字が含まれています。その文字を直してください"),
                     QStringLiteral("【操作エラー】"));
        return;
    }
    const ResultRecord record = entry::FormToRecord(form, lists_);
    const int year = entry::FormYear(form);
    // A correction goes back to the file it came from, whatever its year field says.
    const LedgerChange saved =
        RecordIndex == -1
            ? (Store().AppendRecord(ProgramFolder() + LedgerFileName(year), record) ? LedgerChange::Done
                                                                                     : LedgerChange::Failed)
            : Store().ReplaceRecord(correctionPath_, RecordIndex, correctionShown_, record);
    if (saved == LedgerChange::FileChanged) {
        if (AskYesNo(this, QStringLiteral("成績データのファイルが他で変更されているため修正できません。一覧表を読み直しますか"),
                     QStringLiteral("【確認】"))) {
            ReloadYearListFor(RecordYear);
            reject();
        }
        return;
    }
    if (saved != LedgerChange::Done) {
        ErrorMessage(this, QStringLiteral("成績データのファイル書き込みができません"),
                     QStringLiteral("【ファイルＩ／Ｏエラー】"));
        return;
    }
    savedYears_.push_back(year);
    if (Ini().Inpt.InputAgainMessage != 0 && RecordIndex == -1 &&
        AskYesNo(this, QStringLiteral("まだ入力しますか"), QStringLiteral("【確認】"))) {
        const clock_seam::LocalDate today = clock_seam::Today();
        ShowForm(entry::RepeatForm(today.Year, today.Month, today.Day, lists_));
        RepeatSaved = true;
        return;
    }
    ReloadYearListFor(year);
    accept();
}

void EntryDialog::BitBtn2Click() {
    if (RepeatSaved) ReloadYearListFor(entry::FormYear(ReadForm(nullptr)));
    reject();
}

void EntryDialog::ReloadYearListFor(int year) {
    if (!View) return;
    const std::string caption = Bytes(View->windowTitle());
    bool reload = entry::ShouldReloadYearList(year, caption);
    // Records saved earlier in this opening may belong to the list even when the
    // year box has moved on since.
    for (int saved : savedYears_) reload = reload || entry::ShouldReloadYearList(saved, caption);
    if (reload) View->LoadYear(View->LedgerPath());
}

// ---- keys --------------------------------------------------------------

bool EntryDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Open drop-down lists keep their own keys.
        if (w && w->window() == this && FormKeyPress(w, static_cast<QKeyEvent*>(e))) return true;
    }
    return QDialog::eventFilter(watched, e);
}

void EntryDialog::keyPressEvent(QKeyEvent* e) {
    if (!FormKeyPress(this, e)) QDialog::keyPressEvent(e);
}

bool EntryDialog::MemoKeyPress(QKeyEvent*) {
    // Enter may not start a third line.
    return MemoLines().size() >= 2;
}

bool EntryDialog::FormKeyPress(QWidget*, QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Escape) {
        reject();  // writes nothing and reloads nothing
        return true;
    }
    if (key == Qt::Key_F1) {
        help::ShowTopic(this, QString::fromStdString(ProgramFolder()), HelpContext());
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    QWidget* focus = QApplication::focusWidget();
    QWidget* page = PC->currentWidget();
    if (page == TS1 && focus == Real) {
        PC->setCurrentWidget(TS2);  // the event box is optional: Tab still reaches it
        HH1->setFocus();
    } else if (page == TS2 && focus == Sng) {
        PC->setCurrentWidget(TS3);
        Numb->setFocus();
    } else if (page == TS3 && focus == Memo) {
        return MemoKeyPress(e);  // the memo takes the Enter as a new line
    } else if (auto* button = qobject_cast<QPushButton*>(focus)) {
        button->click();
    } else {
        focusNextChild();
    }
    return true;
}

}  // namespace solbeck
