/*
 * Shows the loaded year's visits as a list that can be narrowed to one month, with a status bar of
 * totals and a row menu for deleting and undoing. YearListModel maps each shown row to an index
 * into the document's records. The window computes those indexes in rows_ and hands the matching
 * records to the model; totals, export and printing also read rows_. Every deletion, undo, sort or
 * reread goes through the document, which emits changed; followChange then refills the list and
 * restores the selection and scroll position. The constructor leaves the list empty; setUp on
 * first show applies the settings and fills it, and closing stores the geometry and empties the
 * rows.
 */
#include "ui/yearlist/YearListWindow.h"

#include "core/backup/ChangeHistory.h"
#include "ui/document/ProgramContext.h"
#include "core/settings/Settings.h"
#include "ui/widgets/DropDown.h"
#include "ui/widgets/FaceImages.h"
#include "ui/widgets/StatusBar.h"
#include "core/year/YearList.h"
#include "core/year/YearListOutput.h"
#include "ui/options/PrintFont.h"
#include "core/platform/Clock.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/HeldKeys.h"
#include "ui/platform/LightPalette.h"
#include "ui/platform/QtText.h"
#include "core/platform/Paths.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProxyStyle>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstring>

#include <algorithm>

namespace solbeck {

// Grid lines and hot tracking, both switched by the settings file.
class ListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // When set, each cell gets a light gray line on its bottom and right edges, so neighbouring
    // cells form a grid; setUp sets it from the settings.
    bool GridLines = false;
    // When clear, the mouse-over state is removed before painting, so rows do not light up under
    // the pointer; setUp turns on mouse tracking and hover only when this is set.
    bool HotTrack = false;

    // The lines are drawn after the base paint so they lie over the cell's background; save and
    // restore keep the gray pen from reaching the next cell.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        if (!HotTrack) opt.state &= ~QStyle::State_MouseOver;
        QStyledItemDelegate::paint(p, opt, index);
        if (GridLines) {
            p->save();
            p->setPen(QColor(192, 192, 192));
            p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
            p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
            p->restore();
        }
    }
};

// Item margins as narrow as a report list's, so the default column widths
// hold their texts.
class NarrowItemStyle : public QProxyStyle {
public:
    NarrowItemStyle() : QProxyStyle(NewProgramStyle()) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // Only the horizontal focus-frame margin is narrowed, to 1 pixel; every other metric comes
        // from the wrapped style.
        if (metric == PM_FocusFrameHMargin) return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void YearListView::mouseReleaseEvent(QMouseEvent* e) {
    // The signal is emitted after the base handling, so the selection has already changed when
    // updateTotals reads it.
    QTreeView::mouseReleaseEvent(e);
    emit mouseReleased();
}

void YearListView::keyReleaseEvent(QKeyEvent* e) {
    QTreeView::keyReleaseEvent(e);
    // A key held since before the list got the focus never gets here
    // (HeldKeyGuard); the releases between repeats of a held key are not the
    // key's release.
    if (!e->isAutoRepeat()) emit keyReleased(e->key());
}

namespace {

// Indexed by column, like the texts RowTexts returns, which data() hands out by the same index.
const char* const kColumnCaptions[kListColumns] = {"日付", "店名", "台名", "投資額", "換金額", "収支額", "イベント等"};
// Default widths in pixels, kept unless setUp applies saved ones.
const int kColumnWidths[kListColumns] = {88, 106, 106, 82, 82, 82, 106};

// Columns 3 to 5 are the three amount columns, so their cells and headers are right-aligned.
bool RightAligned(int column) { return column >= 3 && column <= 5; }

Qt::Alignment AlignmentOf(int column) {
    return (RightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

YearListModel::YearListModel(const std::vector<ResultRecord>& records, const std::array<QIcon, 5>& faces,
                             QObject* parent)
    : QAbstractTableModel(parent), records_(records), faces_(faces) {}

// The reset tells the view that every row may now stand for a different record.
void YearListModel::setRows(std::vector<int> recordOfRow) {
    beginResetModel();
    recordOfRow_ = std::move(recordOfRow);
    // The cached texts belong to a row number that may now mean another record, so the next
    // DisplayRole request rebuilds them.
    cachedRow_ = -1;
    endResetModel();
}

int YearListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(recordOfRow_.size());
}

int YearListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kListColumns; }

// Returns null for a row outside the current rows or for a stored index that no longer points into
// the records.
const ResultRecord* YearListModel::recordOf(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= recordOfRow_.size()) return nullptr;
    const int k = recordOfRow_[static_cast<std::size_t>(row)];
    // The loaded year may have been emptied before the rows were.
    if (k < 0 || static_cast<std::size_t>(k) >= records_.size()) return nullptr;
    return &records_[static_cast<std::size_t>(k)];
}

QVariant YearListModel::data(const QModelIndex& index, int role) const {
    const ResultRecord* r = recordOf(index.row());
    const int c = index.column();
    if (!r || c < 0 || c >= kListColumns) return {};
    switch (role) {
        case Qt::DisplayRole:
            // The view asks for each column of a row in turn, so the whole row is converted once
            // and the other columns are served from cached_ until another row is asked for.
            if (cachedRow_ != index.row()) {
                const auto texts = RowTexts(*r);
                for (int i = 0; i < kListColumns; ++i) cached_[static_cast<std::size_t>(i)] = Glass(texts[static_cast<std::size_t>(i)]);
                cachedRow_ = index.row();
            }
            return cached_[static_cast<std::size_t>(c)];
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(AlignmentOf(c));
        case Qt::DecorationRole:
            // Only column 0 shows a face: BalanceClass of the balance picks one of the five icons.
            return c == 0 ? QVariant(faces_[static_cast<std::size_t>(BalanceClass(r->Balance))]) : QVariant();
        case Qt::UserRole:
            // Column 0 carries the visit's FileIndex, which deletion and correction read to find
            // the record.
            return c == 0 ? QVariant(r->FileIndex) : QVariant();
        default:
            return {};
    }
}

QVariant YearListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kListColumns) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kColumnCaptions[section]);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(section));
    return {};
}

Qt::ItemFlags YearListModel::flags(const QModelIndex& index) const {
    // Rows can be selected but never edited or expanded.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

YearListWindow::YearListWindow(ProgramContext& context, YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("yearListWindow"), 4, parent), context_(context), document_(document) {
    // No size here: 680 x 578 is the outer size of the frame, set when shown.
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    // One icon per face image 0 to 4, kept in faces_ for the model's decoration role.
    for (int i = 0; i < 5; ++i) faces_[static_cast<std::size_t>(i)] = QIcon(FaceImage(i));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The bar has a fixed height and its children are placed by absolute geometry.
    filterBar = new QWidget(this);
    filterBar->setObjectName(QStringLiteral("filterBar"));
    filterBar->setFixedHeight(33);
    monthLabel = new QLabel(QStringLiteral("見たい月"), filterBar);
    monthLabel->setObjectName(QStringLiteral("monthLabel"));
    monthLabel->setGeometry(4, 4, 89, 24);
    monthLabel->setAlignment(Qt::AlignCenter);
    monthLabel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    monthLabel->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    QPalette blue = monthLabel->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    monthLabel->setPalette(blue);
    monthBox = new QComboBox(filterBar);
    monthBox->setObjectName(QStringLiteral("monthBox"));
    monthBox->setGeometry(92, 4, 61, 24);
    monthBox->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    // Item 0 means every month; items 1 to 12 read 01 to 12, so an item's index is its month
    // number.
    monthBox->addItem(QStringLiteral("全て"));
    for (int m = 1; m <= 12; ++m) monthBox->addItem(QString::asprintf("%2.2d", m));
    LimitDropDown(monthBox, 13);
    // A user's pick refills the list at once; setUp blocks this signal when it sets the start
    // month.
    connect(monthBox, &QComboBox::currentIndexChanged, this, &YearListWindow::fillList);
    closeButton = makeCloseButton(QRect(168, 4, 75, 25), 15);
    closeButton->setParent(filterBar);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(168, 4, 75, 25);
    // A widget given a new parent is hidden, so it has to be shown again.
    closeButton->show();
    layout->addWidget(filterBar);

    list = new YearListView(this);
    list->setObjectName(QStringLiteral("list"));
    MarkFreshFocus(list);
    // The list becomes the model's parent; the model reads the document's records and the window's
    // faces.
    model_ = new YearListModel(document_.records(), faces_, list);
    list->setModel(model_);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSortingEnabled(false);  // rows are always added in the wanted order
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several rows can be selected for the totals; deletion and correction act only on the topmost
    // selected row.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setIconSize(QSize(16, 16));
    list->setTextElideMode(Qt::ElideNone);
    list->setStyle(new NarrowItemStyle);
    list->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    QPalette pal = list->palette();
    pal.setColor(QPalette::Text, Qt::black);
    // The selection stays visible while the list lacks the focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(pal);
    for (int c = 0; c < kListColumns; ++c) list->setColumnWidth(c, kColumnWidths[c]);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    // Header clicks are handled by sortByColumn, which has the document sort; the list is refilled
    // through the document's changed signal, not sorted by the view.
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    delegate_ = new ListDelegate(list);
    list->setItemDelegate(delegate_);
    connect(list->header(), &QHeaderView::sectionClicked, this, &YearListWindow::sortByColumn);
    connect(list, &QTreeView::doubleClicked, this, &YearListWindow::correctSelectedVisit);
    // Totals follow each mouse or key release, once the selection has settled.
    connect(list, &YearListView::mouseReleased, this, &YearListWindow::updateTotals);
    connect(list, &YearListView::keyReleased, this, &YearListWindow::listKeyReleased);
    layout->addWidget(list, 1);

    rowMenu = new QMenu(this);
    rowMenu->setObjectName(QStringLiteral("rowMenu"));
    deleteRowAction = rowMenu->addAction(QStringLiteral("この行削除"));
    deleteRowAction->setObjectName(QStringLiteral("deleteRowAction"));
    // The items are enabled and captioned afresh each time the menu opens.
    connect(rowMenu, &QMenu::aboutToShow, this, &YearListWindow::enableRowActions);
    connect(deleteRowAction, &QAction::triggered, this, &YearListWindow::deleteSelectedVisit);
    undoAction = rowMenu->addAction(QStringLiteral("元に戻す"));
    undoAction->setObjectName(QStringLiteral("undoAction"));
    undoAction->setShortcut(QKeySequence::Undo);
    // Scoped to this window and its children, so Ctrl+Z does not fire while another child window
    // has the focus.
    undoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(undoAction);  // Ctrl+Z works without the menu too
    connect(undoAction, &QAction::triggered, this, &YearListWindow::undoLastChange);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { rowMenu->popup(list->viewport()->mapToGlobal(pos)); });

    // Five panels with their widths; updateTotals fills them by index from StatusTexts.
    statusBar = new StatusBar(this, fonts::Pixel(fonts::kPGothic, 12), Qt::black,
                              {{"statusPanel0", 90},
                               {"statusPanel1", 190},
                               {"statusPanel2", 190},
                               {"statusPanel3", 190},
                               {"statusPanel4", 50}});
    statusBar->setObjectName(QStringLiteral("statusBar"));
    layout->addWidget(statusBar);
    connect(&document_, &YearDocument::changed, this, &YearListWindow::followChange);
    // Copies of the selected visits, taken while the rows still show them.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Rebuilt on every selection change; the records are kept as values so they outlast a
        // reread of the year that replaces the document's records.
        selectedVisits_.clear();
        const auto& records = document_.records();
        for (int row : selectedRows())
            if (static_cast<std::size_t>(row) < rows_.size()) {
                const int k = rows_[static_cast<std::size_t>(row)];
                if (k >= 0 && static_cast<std::size_t>(k) < records.size())
                    selectedVisits_.push_back(records[static_cast<std::size_t>(k)]);
            }
    });
}

// The list is left with no rows before its controls go.
YearListWindow::~YearListWindow() { model_->setRows({}); }

// The outer MDI subwindow when the window sits in one, otherwise the window itself; sizes and
// positions are applied to this.
QWidget* YearListWindow::frame() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? static_cast<QWidget*>(sub) : this;
}

void YearListWindow::firstShown() { setUp(); }

void YearListWindow::setUp() {
    const IniSettings& ini = context_.ini();
    const SystemSettings& sys = context_.sys();
    QWidget* frame = this->frame();
    frame->resize(680, 578);
    if (ini.YearList.Position != 0 && frame != this) frame->move(0, 0);
    // Sizes from a damaged block must not make the window unusable.
    if (sys.KeepListSize == 1)
        frame->resize(std::clamp(sys.ListWidth, 160, 8000), std::clamp(sys.ListHeight, 120, 8000));
    if (sys.KeepColumnWidths == 1)
        for (int c = 0; c < kListColumns; ++c) list->setColumnWidth(c, std::clamp(sys.ColumnWidths[c], 0, 2000));
    if (frame != this) frame->setWindowIcon(windowIcon());

    setWindowTitle(document_.caption());
    if (ini.YearList.MonVisible == 0) filterBar->hide();

    // Item 0 is every month, items 1 to 12 the months.
    int month = 0;
    // A nonzero setting starts on the current month; a month outside 1 to 12 from the clock falls
    // back to every month.
    if (ini.YearList.MonIndex != 0) {
        const int today = clock_seam::Today().Month;
        if (today >= 1 && today <= 12) month = today;
    }
    {
        const QSignalBlocker quiet(monthBox);  // not a change by the user
        monthBox->setCurrentIndex(month);
    }

    QFont f = list->font();
    // The size is held to 1 to 72 points; style 0 removes the bold the list was given in the
    // constructor.
    f.setPointSize(std::clamp(ini.YearList.ListFontSize, 1, 72));
    if (ini.YearList.ListFontStyle == 0) f.setBold(false);
    list->setFont(f);
    delegate_->GridLines = ini.YearList.ListGridLines != 0;
    delegate_->HotTrack = ini.YearList.ListHotTrack != 0;
    // The mouse-over state only reaches the delegate when mouse tracking and the viewport's hover
    // attribute are both on.
    list->setMouseTracking(delegate_->HotTrack);
    list->viewport()->setAttribute(Qt::WA_Hover, delegate_->HotTrack);

    fillList();
    // The rows are laid out now, not when the list first paints: the scroll
    // bar they need then shows in the window's first frame, not a frame later.
    list->doItemsLayout();
}

namespace {
// Two visits are the same when every byte but their place in the file is.
bool SameVisit(ResultRecord a, ResultRecord b) {
    // Both are copies, so FileIndex is zeroed in each and a visit that moved within the file still
    // matches byte for byte.
    a.FileIndex = b.FileIndex = 0;
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void YearListWindow::followChange(YearChange what) {
    // A closing document needs no refill, and nothing is done once the list is gone.
    if (what == YearChange::Closed || !list) return;
    if (what == YearChange::Opened) setWindowTitle(document_.caption());
    // Taken before the refill, since the model reset moves the list back to the top.
    const int scroll = list->verticalScrollBar()->value();
    // The visits selected before, as they were: a sort keeps them all; after
    // a deletion or a reread, those still in the file.
    const std::vector<ResultRecord> selected = selectedVisits_;
    fillList();
    const auto& records = document_.records();
    QItemSelection keep;
    // Each row matches at most one kept visit: with two identical visits selected, the first takes
    // row 3 and the second skips it and finds row 7, instead of both landing on row 3.
    std::vector<bool> taken(rows_.size(), false);
    for (const ResultRecord& visit : selected)
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            const int k = rows_[row];
            if (taken[row] || k < 0 || static_cast<std::size_t>(k) >= records.size() ||
                !SameVisit(records[static_cast<std::size_t>(k)], visit))
                continue;
            taken[row] = true;
            keep.select(model_->index(static_cast<int>(row), 0), model_->index(static_cast<int>(row), kListColumns - 1));
            break;
        }
    // When no selected visit is left, the selection stays as the reset left it.
    if (!keep.isEmpty()) list->selectionModel()->select(keep, QItemSelectionModel::ClearAndSelect);
    // The scroll bar holds the value to its range, so a shorter list simply scrolls to its end.
    list->verticalScrollBar()->setValue(scroll);
    // Run after the selection is back, so the selected totals match it.
    updateTotals();
    // Said once the list shows what is left: nothing.
    if (what == YearChange::ChangedOutside && !document_.ledgerExists())
        context_.dialogs().Message(this,
                                   QStringLiteral("年間成績ファイル「%1」が他で削除されたか名前を変えられました。一覧は空になります")
                                       .arg(PathText(FileNameOf(document_.ledgerPath()))),
                                   QStringLiteral("【確認】"), MsgIcon::Information, MsgButtons::Ok);
}

void YearListWindow::fillList() {
    // An empty box reports -1, which becomes 0, every month.
    const int m = std::clamp(monthBox->currentIndex(), 0, 12);
    const auto& records = document_.records();
    // rows_ holds record indexes in display order; it is the source for the totals, the CSV and
    // printing as well as the model.
    rows_ = ListRows(records, m);
    model_->setRows(RowRecords(records, rows_));
    updateTotals();
}

void YearListWindow::sortByColumn(int column) {
    if (column < 0 || column >= kListColumns) return;
    document_.sortByColumn(column);
}

void YearListWindow::updateTotals() {
    // One flag per shown row; ComputeTotals gets every shown row and which of them are selected.
    std::vector<bool> selected(rows_.size(), false);
    for (int row : selectedRows())
        if (static_cast<std::size_t>(row) < selected.size()) selected[static_cast<std::size_t>(row)] = true;
    const auto texts = StatusTexts(ComputeTotals(document_.records(), rows_, selected));
    for (std::size_t i = 0; i < texts.size(); ++i) statusBar->setText(static_cast<int>(i), Glass(texts[i]));
}

std::vector<int> YearListWindow::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : list->selectionModel()->selectedRows()) rows.push_back(i.row());
    // The selection model returns rows in the order they were selected; sorting puts the topmost
    // row first for firstSelectedRow.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int YearListWindow::firstSelectedRow() const {
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? -1 : rows.front();
}

void YearListWindow::enableRowActions() {
    deleteRowAction->setEnabled(firstSelectedRow() >= 0);
    // The item says what it would take back, and is offered only when it
    // can be done: after a restore or a change by another door, only
    // 「バックアップ」 can go back, and the item says so.
    const backup::LedgerStep* step = document_.lastChange();
    // The step is offered only while StillApplies holds for it.
    const bool applies = step && backup::StillApplies(*step);
    undoAction->setEnabled(applies);
    if (!step)
        undoAction->setText(QStringLiteral("元に戻す"));
    else if (applies)
        undoAction->setText(QStringLiteral("元に戻す（%1）").arg(stepText(*step)));
    else
        undoAction->setText(QStringLiteral("元に戻す（%1：その後ファイルが変わったため「バックアップ」から）").arg(stepText(*step)));
}

QString YearListWindow::stepText(const backup::LedgerStep& step) {
    // The description comes from the recorded visit: its date, the texts of columns 1 and 2, and
    // whether the step was a deletion or a correction.
    const auto cells = RowTexts(step.Visit);
    return QStringLiteral("%1 の【%2】の【%3】の%4")
        .arg(Glass(DateText(step.Visit)), Glass(cells[1]), Glass(cells[2]),
             step.Kind == backup::ChangeKind::Deletion ? QStringLiteral("削除") : QStringLiteral("修正"));
}

namespace {
const QString kChangedSince = QStringLiteral(
    "このあと年間成績ファイルが別に変更されているため元に戻せません。「バックアップ」から戻してください");
}  // namespace

void YearListWindow::undoLastChange() {
    const backup::LedgerStep* step = document_.lastChange();
    // With no recorded step, Ctrl+Z does nothing.
    if (!step) return;
    // Ctrl+Z when it cannot be done: the reason at once, no question first.
    if (!backup::StillApplies(*step)) {
        context_.dialogs().Message(this, kChangedSince, QStringLiteral("【元に戻す】"), MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    if (!context_.askYesNo(this, stepText(*step) + QStringLiteral("を元に戻します。いいですか"), QStringLiteral("【元に戻す】")))
        return;
    // On success the document rereads the year and the list follows through followChange.
    const backup::UndoOutcome undone = document_.undoLastChange();
    switch (undone.Status) {
        case backup::UndoStatus::Done:  // the document read the year again
            if (!undone.Warning.empty())
                context_.errorMessage(this, QString::fromStdString(undone.Warning), QStringLiteral("【元に戻す】"));
            break;
        case backup::UndoStatus::NothingToUndo: break;
        case backup::UndoStatus::ChangedSince:
            context_.dialogs().Message(this, kChangedSince, QStringLiteral("【元に戻す】"), MsgIcon::Warning,
                                       MsgButtons::Ok);
            document_.reload();  // the list shows the ledger as it now is
            break;
        case backup::UndoStatus::Failed:
            // The file is left as it was, and the document's message is shown below the fixed
            // text.
            context_.errorMessage(this, QStringLiteral("元に戻せませんでした。ファイルは変わっていません\n") +
                                   QString::fromStdString(undone.Message),
                         QStringLiteral("【ファイルＩ／Ｏエラー】"));
            break;
    }
}

void YearListWindow::deleteSelectedVisit() {
    const int r = firstSelectedRow();
    if (r < 0) return;
    auto cell = [&](int c, int role = Qt::DisplayRole) { return model_->index(r, c).data(role); };
    const QString text = QStringLiteral("上から %1 行目の %2 の【%3】の【%4】をファイルから削除してもいいですか")
                             .arg(r + 1)
                             .arg(cell(0).toString(), cell(1).toString(), cell(2).toString());
    if (!context_.askYesNo(this, text, QStringLiteral("【削除確認】"))) return;
    // The visit is looked up by its FileIndex in the current records; if it is gone by the time
    // the question is answered, nothing is deleted.
    const int fileIndex = cell(0, Qt::UserRole).toInt();
    const auto& records = document_.records();
    const auto shown = std::find_if(records.begin(), records.end(),
                                    [&](const ResultRecord& rec) { return rec.FileIndex == fileIndex; });
    if (shown == records.end()) return;
    const ResultRecord visit = *shown;  // the document's records change with the deletion
    const backup::ChangeOutcome deleted = document_.deleteVisit(fileIndex, visit);
    switch (deleted.Change) {
        case LedgerChange::Done:  // the document read the year again
            if (!deleted.Warning.empty())
                context_.errorMessage(this, QString::fromStdString(deleted.Warning), QStringLiteral("【削除】"));
            break;
        case LedgerChange::FileChanged:
            // Another program changed the file: the user may reread it, after which the list shows
            // the file as it now is.
            if (context_.askYesNo(this, QStringLiteral("データファイルが他で変更されているため削除できません。読み直しますか"),
                                  QStringLiteral("【確認】")))
                document_.reload();
            break;
        case LedgerChange::Failed:
            context_.errorMessage(this, QStringLiteral("データファイルの削除処理に失敗しました"), QStringLiteral("【ファイルＩ／Ｏエラー】"));
            break;
        case LedgerChange::NotKept:
            // The visit is not deleted when no backup could be made; the reason is added below the
            // message.
            context_.errorMessage(this,
                         QStringLiteral("バックアップを作れないため削除しませんでした\n") +
                             QString::fromStdString(deleted.Message),
                         QStringLiteral("【ファイルＩ／Ｏエラー】"));
            break;
    }
}

void YearListWindow::correctSelectedVisit() {
    const int r = firstSelectedRow();
    if (r < 0) return;
    // The correction request names the ledger's year and the visit's FileIndex.
    emit correctionRequested(document_.ledgerYear(), model_->index(r, 0).data(Qt::UserRole).toInt());
}

void YearListWindow::listKeyReleased(int key) {
    // Return and Enter open the selected visit for correction; any other key may have moved the
    // selection, so the totals are refreshed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        correctSelectedVisit();
    else
        updateTotals();
}

// Only the shown rows are written, in their display order.
bool YearListWindow::writeTextFile(const std::string& path) { return WriteYearListFile(path, document_.records(), rows_); }

void YearListWindow::printTo(QPrinter& printer) {
    const SystemSettings& sys = context_.sys();
    const QFont font = PrintFontOf(sys);
    printer.setDocName(windowTitle());
    QPainter p;
    if (!p.begin(&printer)) {
        context_.dialogs().Message(this, QStringLiteral("印刷を開始できませんでした。"), QStringLiteral("【印刷】"),
                             MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    p.setFont(font);
    p.setPen(PrintColorOf(sys));
    // The font's height in printer pixels, no spacing added.
    const int lineHeight = std::max(1, (font.pointSize() * printer.resolution() + 36) / 72);
    const int pageHeight = p.viewport().height();
    const int ascent = p.fontMetrics().ascent();
    // The lines come already split into pages, each with its page number and top Y on that page.
    const auto lines = YearListPrintLines(document_.records(), rows_, Bytes(windowTitle()), lineHeight, pageHeight);
    int page = 1;
    for (const PrintLine& line : lines) {
        // A new page starts whenever a line's page number differs from the current one.
        if (line.Page != page) {
            printer.newPage();
            page = line.Page;
        }
        // Y is the top of the line and drawText takes a baseline, hence the ascent added.
        p.drawText(QPointF(0, static_cast<double>(line.Y) + ascent), Glass(line.Text));
    }
    p.end();
}

void YearListWindow::storeListGeometry() {
    SystemSettings& s = context_.sys();
    // The same choice of outer frame as frame(), for the widths and heights that setUp reads back.
    const QWidget* frame = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    s.ListHeight = frame->height();
    // The player's width: not what the window grew by for its status texts.
    s.ListWidth = frame->width() - statusBar->addedWidth();
    for (int c = 0; c < kListColumns; ++c) s.ColumnWidths[c] = list->columnWidth(c);
}

void YearListWindow::closeEvent(QCloseEvent* e) {
    // closed_ makes the release run only once, even when close events repeat.
    if (!closed_) {
        closed_ = true;
        releaseLoadedYear();
    }
    ChildWindow::closeEvent(e);
}

void YearListWindow::releaseLoadedYear() {
    storeListGeometry();
    // The windows that read the loaded year go with it.
    emit aboutToClose();
    // With no rows, the model stops reading the document's records.
    model_->setRows({});
    rows_.clear();
    selectedVisits_.clear();
}

}  // namespace solbeck
