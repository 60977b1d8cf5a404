/*
 * Lists the kept versions of the year ledgers, the name lists and the machine table, newest first,
 * and restores a chosen one after a yes/no question. setLedger stores the ledger path, fills the
 * year chooser and selects the ledger's year; refreshList then gathers the file set for that year,
 * asks backup::ListNewestFirst for the versions and rebuilds the tree. Each row stores its index
 * into entries_, and chosenEntry maps the current row back through it. The restore button, a
 * double-click and Enter all go through restoreChosenVersion. entries_ and the tree are always
 * rebuilt together, because the stored indices only fit the list they were made from.
 */
#include "ui/backup/BackupWindow.h"
#include "ui/document/ProgramContext.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/platform/Paths.h"
#include "core/storage/ProgramFiles.h"
#include "core/year/Lifetime.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"

namespace solbeck {

namespace {

enum Column { FileColumn, TimeColumn, ReasonColumn, VisitsColumn, SizeColumn, ColumnCount };

// Item data role that holds a row's index into entries_; it sits above Qt::UserRole so it cannot
// collide with Qt's own roles.
constexpr int kEntryRole = Qt::UserRole + 1;
// Chooser data for the "every year" item; fillYears, setLedger and refreshList compare the
// chooser's data against it.
constexpr int kAllYears = 0;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Number(std::uint64_t n) {
    // The Japanese locale groups digits with commas, so 1200 becomes "1,200".
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(static_cast<qulonglong>(n));
}

// "2026/12/16 18:52:54"; a second version of the same second gets "-1" as its
// name does.
QString TimeText(const backup::VersionInfo& v) {
    const auto& t = v.Time;
    QString text = QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d", t.Date.Year, t.Date.Month, t.Date.Day, t.Hour,
                                     t.Minute, t.Second);
    // Sequence 0 adds nothing; Sequence 2 appends "-2", matching the backup file's own suffix.
    if (v.Sequence > 0) text += QStringLiteral("-%1").arg(v.Sequence);
    return text;
}

// "1,200 バイト".
QString SizeText(std::uint64_t bytes) { return Number(bytes) + QStringLiteral(" バイト"); }

// A ledger's "12 件", with a torn last record noted: "12 件＋半端 7 バイト".
// Empty for a name list.
QString VisitsText(const std::string& file, std::uint64_t size) {
    // Name lists and the machine table get an empty cell; restoreChosenVersion relies on that
    // empty text to fall back to the size.
    if (!IsLedgerFileName(file)) return {};
    const backup::VisitCount count = backup::VisitsOf(size);
    QString text = Number(count.Visits) + QStringLiteral(" 件");
    if (count.TornBytes > 0) text += QStringLiteral("＋半端 %1 バイト").arg(count.TornBytes);
    return text;
}

// A fixed 105×25 bold button whose caption takes the given colour through the ButtonText palette
// role.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QColor& color) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    b->setFixedSize(105, 25);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, color);
    b->setPalette(pal);
    return b;
}


}  // namespace

BackupWindow::BackupWindow(ProgramContext& context, const std::string& ledgerPath, QWidget* parent)
    : ChildWindow(QStringLiteral("backupWindow"), 43, parent), context_(context), folder_(context.dataFolder()) {
    setWindowTitle(QStringLiteral("バックアップの奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    // sizeHint already clamps to minimumWidth, but that minimum is only known after the columns
    // are measured below, so the width is checked again there.
    resize(sizeHint());
    setMinimumSize(320, 200);
    setFitsChildArea();

    titleLabel = new QLabel(QStringLiteral("台帳と名前の一覧のバックアップ（新しい順）"), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));

    yearChooser = new QComboBox(this);
    yearChooser->setObjectName(QStringLiteral("yearChooser"));
    yearChooser->setFont(fonts::Pixel(fonts::kGothic, 14));
    yearChooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    yearLabel = new QLabel(QStringLiteral("年度(&Y)"), this);
    yearLabel->setObjectName(QStringLiteral("yearLabel"));
    yearLabel->setBuddy(yearChooser);

    versionList = new QTreeWidget(this);
    versionList->setObjectName(QStringLiteral("versionList"));
    versionList->setColumnCount(ColumnCount);
    versionList->setHeaderLabels({QStringLiteral("ファイル"), QStringLiteral("日時"), QStringLiteral("理由"),
                                  QStringLiteral("件数"), QStringLiteral("サイズ")});
    versionList->setRootIsDecorated(false);
    versionList->setUniformRowHeights(true);
    versionList->setAllColumnsShowFocus(true);
    versionList->setSelectionMode(QAbstractItemView::SingleSelection);
    versionList->setSelectionBehavior(QAbstractItemView::SelectRows);
    versionList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    versionList->setTextElideMode(Qt::ElideNone);
    versionList->header()->setSectionsMovable(false);
    versionList->header()->setStretchLastSection(false);
    versionList->headerItem()->setTextAlignment(VisitsColumn, Qt::AlignRight | Qt::AlignVCenter);
    versionList->headerItem()->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for the longest texts the list shows; the torn ledger's
    // note is rare and may need the window widened.
    const QFontMetrics fm(versionList->font());
    constexpr int kPadding = 14;
    const auto wide = [&](const QString& text) { return fm.horizontalAdvance(text) + kPadding; };
    // Each width is the measured advance of a sample of the widest expected text plus 14 pixels,
    // so the columns follow the list's font.
    versionList->setColumnWidth(FileColumn, wide(QStringLiteral("9999度成績.TLR")));
    versionList->setColumnWidth(TimeColumn, wide(QStringLiteral("9999/99/99 99:99:99-9")));
    versionList->setColumnWidth(ReasonColumn, wide(QStringLiteral("ボーダー表の保存")));
    versionList->setColumnWidth(VisitsColumn, wide(QStringLiteral("99,999 件")));
    versionList->setColumnWidth(SizeColumn, wide(QStringLiteral("99,999,999 バイト")));
    // The file names take what is left when the window is widened.
    versionList->header()->setSectionResizeMode(FileColumn, QHeaderView::Stretch);
    // The stretched file column cannot shrink below its sample width; this minimum applies to
    // every section of the header.
    versionList->header()->setMinimumSectionSize(wide(QStringLiteral("9999度成績.TLR")));
    int columns = versionList->header()->minimumSectionSize();
    for (int c = TimeColumn; c < ColumnCount; ++c) columns += versionList->columnWidth(c);
    // The window's minimum width is the file column's minimum plus the four fixed columns, both
    // list frames, a vertical scroll bar and 20 further pixels, so no column is cut off.
    setMinimumWidth(columns + 2 * versionList->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 20);
    // Widens the window now if the new minimum exceeds the width taken from sizeHint.
    resize(std::max(width(), minimumWidth()), height());
    // The filter lets Return or Enter restore the chosen version; see eventFilter.
    versionList->installEventFilter(this);

    emptyLabel = new QLabel(QStringLiteral("バックアップはまだありません"), this);
    emptyLabel->setObjectName(QStringLiteral("emptyLabel"));
    emptyLabel->setFont(fonts::Pixel(fonts::kPGothic, 16, true));
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setAutoFillBackground(true);
    QPalette pal = emptyLabel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    emptyLabel->setPalette(pal);
    emptyLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    restoreButton = Button(this, "restoreButton", QStringLiteral("元に戻す"), Qt::blue);
    closeButton = makeLaidOutCloseButton();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(titleLabel);
    top->addStretch(1);
    top->addWidget(yearLabel);
    top->addWidget(yearChooser);
    layout->addLayout(top);
    layout->addWidget(versionList, 1);
    // refreshList shows exactly one of versionList and emptyLabel, so the two share the stretching
    // slot.
    layout->addWidget(emptyLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(restoreButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    setTabOrder(yearChooser, versionList);
    setTabOrder(versionList, restoreButton);
    setTabOrder(restoreButton, closeButton);

    connect(restoreButton, &QPushButton::clicked, this, &BackupWindow::restoreChosenVersion);
    connect(versionList, &QTreeWidget::itemDoubleClicked, this, &BackupWindow::restoreChosenVersion);
    connect(versionList, &QTreeWidget::currentItemChanged, this, &BackupWindow::enableRestore);
    // activated fires only on a choice by the user; the programmatic index changes in fillYears
    // and setLedger are made under QSignalBlocker as well.
    connect(yearChooser, &QComboBox::activated, this, &BackupWindow::refreshList);

    // setLedger ends in refreshList, so the list is filled before the window is first shown.
    setLedger(ledgerPath);
    versionList->setFocus();
}

std::string BackupWindow::ledgerFolder() const { return FolderOf(ledgerPath_); }

void BackupWindow::fillYears() {
    // Keeps the chosen year across the rebuild; -1 while the chooser is still empty, which
    // findData never matches.
    const int shown = yearChooser->count() > 0 ? yearChooser->currentData().toInt() : -1;
    std::vector<int> years = backup::YearsWithVersions(ledgerFolder());
    // The open ledger's year joins even when it has no versions yet; the descending sort then
    // unique drops the duplicate when it has, e.g. {5, 3} plus 5 becomes {5, 5, 3} and then {5,
    // 3}.
    if (const std::optional<int> year = LedgerYearOf(FileNameOf(ledgerPath_)); year) years.push_back(*year);
    std::sort(years.begin(), years.end(), std::greater<>());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    // Signals stay blocked while the chooser is cleared and refilled, so no connected slot sees
    // the empty or half-filled state.
    const QSignalBlocker quiet(yearChooser);
    yearChooser->clear();
    yearChooser->addItem(QStringLiteral("すべての年"), kAllYears);
    for (int year : years) yearChooser->addItem(QStringLiteral("%1年").arg(year), year);
    const int at = yearChooser->findData(shown);
    // A year no longer present (findData gives -1) falls back to index 0, the all-years item.
    yearChooser->setCurrentIndex(std::max(at, 0));
}

void BackupWindow::setLedger(const std::string& ledgerPath) {
    ledgerPath_ = ledgerPath;
    fillYears();
    // The ledger's own year is shown; a ledger of another name lists alone.
    const std::optional<int> year = LedgerYearOf(FileNameOf(ledgerPath_));
    {
        const QSignalBlocker quiet(yearChooser);
        // A ledger whose name carries no year selects the all-years item, the only view in which
        // refreshList lists such a ledger.
        yearChooser->setCurrentIndex(std::max(yearChooser->findData(year ? *year : kAllYears), 0));
    }
    refreshList();
}

void BackupWindow::refreshList() {
    // The chosen version's file name is copied before the tree is cleared, because clearing
    // deletes the item chosenEntry reads and entries_ is replaced below.
    const backup::ListedVersion* chosen = chosenEntry();
    const std::string chosenVersion = chosen ? chosen->Version.FileName : std::string();

    // Refilling first lets a year that gained its first version appear, while the chosen year
    // stays selected.
    fillYears();
    // The ledgers' versions are kept in their own folder, the name lists' in the data folder.
    const std::string ledgerFolder = this->ledgerFolder();
    std::vector<backup::KeptFile> files;
    const int year = yearChooser->currentData().toInt();
    if (year == kAllYears) {
        std::vector<int> years = backup::YearsWithVersions(ledgerFolder);
        // Every year with versions, walked from the end of the list YearsWithVersions returns; the
        // open ledger is added only when its name has no year.
        for (auto it = years.rbegin(); it != years.rend(); ++it) files.push_back({ledgerFolder, LedgerFileName(*it)});
        if (!LedgerYearOf(FileNameOf(ledgerPath_))) files.push_back({ledgerFolder, FileNameOf(ledgerPath_)});
    } else if (FileNameOf(ledgerPath_) == LedgerFileName(year)) {
        files.push_back({ledgerFolder, FileNameOf(ledgerPath_)});
    } else {
        files.push_back({ledgerFolder, LedgerFileName(year)});
    }
    // The name lists and the machine table live in the data folder and are listed whatever year is
    // chosen.
    for (NameField list : kNameFields) files.push_back({folder_, NameListFileName(list)});
    files.push_back({folder_, kBorderTableFile});  // the machine table, whatever the year
    // entries_ is replaced here, so a pointer taken from chosenEntry before this line no longer
    // points into it.
    entries_ = backup::ListNewestFirst(files);

    versionList->clear();
    QTreeWidgetItem* current = nullptr;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const backup::ListedVersion& e = entries_[i];
        auto* item = new QTreeWidgetItem(versionList);
        item->setText(FileColumn, Utf8(e.File));
        item->setText(TimeColumn, TimeText(e.Version));
        item->setText(ReasonColumn, Utf8(backup::ReasonText(e.Version.Reason)));
        item->setText(VisitsColumn, VisitsText(e.File, e.Version.Size));
        item->setText(SizeColumn, SizeText(e.Version.Size));
        item->setTextAlignment(VisitsColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(FileColumn, Utf8(e.Version.FileName));
        item->setData(FileColumn, kEntryRole, static_cast<int>(i));
        // The first row is chosen by default and replaced by the row whose version file matches
        // the earlier choice; if that version is gone, the newest row stays chosen.
        if (!current || e.Version.FileName == chosenVersion) current = item;
    }
    if (current) versionList->setCurrentItem(current);
    const bool empty = entries_.empty();
    versionList->setVisible(!empty);
    emptyLabel->setVisible(empty);
    // Called directly so the button is right even when no current-item signal fires, e.g. for an
    // empty list.
    enableRestore();
}

void BackupWindow::enableRestore() { restoreButton->setEnabled(chosenEntry() != nullptr); }

const backup::ListedVersion* BackupWindow::chosenEntry() const {
    const QTreeWidgetItem* item = versionList->currentItem();
    if (!item) return nullptr;
    const int i = item->data(FileColumn, kEntryRole).toInt();
    // The bounds check returns nullptr for a stored index that does not fit entries_.
    return i >= 0 && static_cast<std::size_t>(i) < entries_.size() ? &entries_[static_cast<std::size_t>(i)] : nullptr;
}

void BackupWindow::restoreChosenVersion() {
    const backup::ListedVersion* chosen = chosenEntry();
    if (!chosen) return;
    // Copied: the list is read again below.
    const backup::ListedVersion entry = *chosen;
    const QString visits = VisitsText(entry.File, entry.Version.Size);
    QString question = QStringLiteral("「%1」を %2 のバックアップ（%3）に戻します。\n")
                           .arg(Utf8(entry.File), TimeText(entry.Version),
                                visits.isEmpty() ? SizeText(entry.Version.Size) : visits);
    // For a ledger, what the current file would lose; a file that cannot be
    // read for it gets the plain question (the restore says what fails).
    std::string unread;
    // Loss figures are asked for ledgers only; a nullopt result falls back to the plain question
    // about keeping the current file.
    const std::optional<backup::RestoreLoss> loss =
        IsLedgerFileName(entry.File)
            ? backup::LossOfRestore(entry.Folder, entry.File, entry.Version.FileName, unread)
            : std::nullopt;
    if (loss)
        question += Utf8(backup::RestoreQuestion(*loss)) + QStringLiteral("\nよろしいですか");
    else
        question += QStringLiteral("今の「%1」もバックアップに残します。よろしいですか").arg(Utf8(entry.File));
    // The window may be closed while the question waits (the program ends).
    QPointer<BackupWindow> alive(this);
    // alive is checked after the modal question returns, so the method stops before touching
    // members if the window was destroyed while it waited.
    if (!context_.askYesNo(this, question, QStringLiteral("【確認】")) || !alive) return;
    const backup::Result result = backup::RestoreVersion(entry.Folder, entry.File, entry.Version.FileName);
    // The list is read again whether or not the restore succeeded, so it shows the versions as
    // they now are on disk.
    refreshList();
    if (!result.Ok) {
        context_.errorMessage(this, Utf8(result.Message), QStringLiteral("【ファイルＩ／Ｏエラー】"));
        return;
    }
    // On disk, though perhaps not for good: restored, and the player is told.
    if (!result.Warning.empty()) context_.errorMessage(this, Utf8(result.Warning), QStringLiteral("【復元】"));
    // Folder and file are joined by plain concatenation, so entry.Folder is expected to end with a
    // separator.
    emit versionRestored(Utf8(entry.Folder + entry.File));
}

bool BackupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == versionList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            restoreChosenVersion();
            // Returning true consumes the key so the tree does not act on it as well.
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

}  // namespace solbeck
