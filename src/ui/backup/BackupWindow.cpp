#include "ui/backup/BackupWindow.h"
#include "ui/document/ProgramContext.h"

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

#include "core/storage/ProgramFiles.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"

namespace solbeck {

namespace {

enum Column { FileColumn, TimeColumn, SizeColumn, ColumnCount };

constexpr int kEntryRole = Qt::UserRole + 1;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// "2026/12/16 18:52:54"; a second version of the same second gets "-1" as its
// name does.
QString TimeText(const backup::VersionInfo& v) {
    const auto& t = v.Time;
    QString text = QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d", t.Date.Year, t.Date.Month, t.Date.Day, t.Hour,
                                     t.Minute, t.Second);
    if (v.Sequence > 0) text += QStringLiteral("-%1").arg(v.Sequence);
    return text;
}

// "1,200 バイト".
QString SizeText(std::uint64_t bytes) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(static_cast<qulonglong>(bytes)) +
           QStringLiteral(" バイト");
}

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
    resize(sizeHint());
    setMinimumSize(320, 200);
    SetFitsChildArea();

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));
    titleLabel->setWordWrap(true);

    versionList = new QTreeWidget(this);
    versionList->setObjectName(QStringLiteral("versionList"));
    versionList->setColumnCount(ColumnCount);
    versionList->setHeaderLabels({QStringLiteral("ファイル"), QStringLiteral("日時"), QStringLiteral("サイズ")});
    versionList->setRootIsDecorated(false);
    versionList->setUniformRowHeights(true);
    versionList->setAllColumnsShowFocus(true);
    versionList->setSelectionMode(QAbstractItemView::SingleSelection);
    versionList->setSelectionBehavior(QAbstractItemView::SelectRows);
    versionList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    versionList->setTextElideMode(Qt::ElideNone);
    versionList->header()->setSectionsMovable(false);
    versionList->header()->setStretchLastSection(false);
    versionList->headerItem()->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for the longest name, time and size the list can show.
    const QFontMetrics fm(versionList->font());
    constexpr int kPadding = 16;
    versionList->setColumnWidth(FileColumn, fm.horizontalAdvance(QStringLiteral("9999度成績.TLR")) + kPadding);
    versionList->setColumnWidth(TimeColumn, fm.horizontalAdvance(QStringLiteral("9999/99/99 99:99:99-99")) + kPadding);
    versionList->setColumnWidth(SizeColumn, fm.horizontalAdvance(QStringLiteral("999,999,999 バイト")) + kPadding);
    // The file names take what is left when the window is widened.
    versionList->header()->setSectionResizeMode(FileColumn, QHeaderView::Stretch);
    versionList->header()->setMinimumSectionSize(fm.horizontalAdvance(QStringLiteral("9999度成績.TLR")) + kPadding);
    const int columns = versionList->header()->minimumSectionSize() + versionList->columnWidth(TimeColumn) +
                        versionList->columnWidth(SizeColumn);
    setMinimumWidth(columns + 2 * versionList->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24);
    resize(std::max(width(), minimumWidth()), height());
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
    closeButton = MakeLaidOutCloseButton();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(titleLabel);
    layout->addWidget(versionList, 1);
    layout->addWidget(emptyLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(restoreButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    connect(restoreButton, &QPushButton::clicked, this, &BackupWindow::restoreChosenVersion);
    connect(versionList, &QTreeWidget::itemDoubleClicked, this, &BackupWindow::restoreChosenVersion);
    connect(versionList, &QTreeWidget::currentItemChanged, this, &BackupWindow::enableRestore);

    SetLedger(ledgerPath);
}

void BackupWindow::SetLedger(const std::string& ledgerPath) {
    ledgerPath_ = ledgerPath;
    const std::size_t slash = ledgerPath_.rfind('/');
    titleLabel->setText(Utf8(slash == std::string::npos ? ledgerPath_ : ledgerPath_.substr(slash + 1)) +
                        QStringLiteral(" と名前の一覧のバックアップ（新しい順）"));
    refreshList();
}

void BackupWindow::refreshList() {
    const Entry* chosen = ChosenEntry();
    const std::string chosenVersion = chosen ? chosen->Version.FileName : std::string();

    entries_.clear();
    // The ledger's versions are kept in its own folder, the name lists' in the data folder.
    const std::size_t slash = ledgerPath_.rfind('/');
    std::vector<std::pair<std::string, std::string>> files{
        {slash == std::string::npos ? std::string("./") : ledgerPath_.substr(0, slash + 1),
         slash == std::string::npos ? ledgerPath_ : ledgerPath_.substr(slash + 1)}};
    for (NameField list : kNameFields) files.emplace_back(folder_, NameListFileName(list));
    for (const auto& [folder, file] : files)
        for (backup::VersionInfo& v : backup::ListVersions(folder, file))
            entries_.push_back({folder, file, std::move(v)});

    versionList->clear();
    QTreeWidgetItem* current = nullptr;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        auto* item = new QTreeWidgetItem(versionList);
        item->setText(FileColumn, Utf8(e.File));
        item->setText(TimeColumn, TimeText(e.Version));
        item->setText(SizeColumn, SizeText(e.Version.Size));
        item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(FileColumn, Utf8(e.Version.FileName));
        item->setData(FileColumn, kEntryRole, static_cast<int>(i));
        if (!current || e.Version.FileName == chosenVersion) current = item;
    }
    if (current) versionList->setCurrentItem(current);
    const bool empty = entries_.empty();
    versionList->setVisible(!empty);
    emptyLabel->setVisible(empty);
    enableRestore();
}

void BackupWindow::enableRestore() { restoreButton->setEnabled(ChosenEntry() != nullptr); }

const BackupWindow::Entry* BackupWindow::ChosenEntry() const {
    const QTreeWidgetItem* item = versionList->currentItem();
    if (!item) return nullptr;
    const int i = item->data(FileColumn, kEntryRole).toInt();
    return i >= 0 && static_cast<std::size_t>(i) < entries_.size() ? &entries_[static_cast<std::size_t>(i)] : nullptr;
}

void BackupWindow::restoreChosenVersion() {
    const Entry* chosen = ChosenEntry();
    if (!chosen) return;
    // Copied: the list is read again below.
    const Entry entry = *chosen;
    const QString question = QStringLiteral("「%1」を %2 のバックアップ（%3）に戻します。\n"
                                            "今の「%1」もバックアップに残します。よろしいですか")
                                 .arg(Utf8(entry.File), TimeText(entry.Version), SizeText(entry.Version.Size));
    // The window may be closed while the question waits (the program ends).
    QPointer<BackupWindow> alive(this);
    if (!context_.askYesNo(this, question, QStringLiteral("【確認】")) || !alive) return;
    const backup::Result result = backup::RestoreVersion(entry.Folder, entry.File, entry.Version.FileName);
    refreshList();
    if (!result.Ok) {
        context_.errorMessage(this, Utf8(result.Message), QStringLiteral("【ファイルＩ／Ｏエラー】"));
        return;
    }
    emit versionRestored(Utf8(entry.Folder + entry.File));
}

bool BackupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == versionList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            restoreChosenVersion();
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

}  // namespace solbeck
