#include "ui/yearlist/YearListWindow.h"

#include "ui/advice/RecommendationWindow.h"
#include "core/settings/AppState.h"
#include "ui/frame/MainWindow.h"
#include "core/settings/Settings.h"
#include "ui/entry/EntryDialog.h"
#include "ui/graphs/MonthBarsWindow.h"
#include "ui/graphs/YearBarsWindow.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/widgets/FaceImages.h"
#include "core/year/YearList.h"
#include "core/year/YearListOutput.h"
#include "ui/options/PrintFont.h"
#include "core/platform/Clock.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/stats/EventStatsWindow.h"
#include "ui/stats/MonthStatsWindow.h"
#include "ui/stats/BalanceSearchWindow.h"
#include "ui/stats/ShopStatsWindow.h"
#include "ui/stats/MachineStatsWindow.h"
#include "ui/stats/WeekdayStatsWindow.h"
#include "ui/stats/YearStatsWindow.h"
#include "core/storage/FileIo.h"
#include "core/storage/NameLookup.h"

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
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace solbeck {

QPointer<YearListWindow> View;

const std::vector<ResultRecord>& LoadedRecords() {
    static const std::vector<ResultRecord> none;
    return View ? View->Records() : none;
}

// Grid lines and hot tracking, both switched by the settings file.
class ListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool GridLines = false;
    bool HotTrack = false;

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

// Item margins as narrow as a report list's, so the designed column widths
// hold their texts.
class NarrowItemStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin) return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void YearListView::mouseReleaseEvent(QMouseEvent* e) {
    QTreeView::mouseReleaseEvent(e);
    emit MouseReleased();
}

void YearListView::keyReleaseEvent(QKeyEvent* e) {
    QTreeView::keyReleaseEvent(e);
    if (!e->isAutoRepeat()) emit KeyReleased(e->key());
}

namespace {

const char* const kColumnCaptions[kListColumns] = {"日付", "店名", "台名", "投資額", "換金額", "収支額", "イベント等"};
const int kColumnWidths[kListColumns] = {88, 106, 106, 82, 82, 82, 106};
const int kPanelWidths[5] = {90, 190, 190, 190, 50};

bool RightAligned(int column) { return column >= 3 && column <= 5; }

Qt::Alignment AlignmentOf(int column) {
    return (RightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

YearListModel::YearListModel(const std::vector<ResultRecord>& records, const std::array<QIcon, 5>& faces,
                             QObject* parent)
    : QAbstractTableModel(parent), records_(records), faces_(faces) {}

void YearListModel::SetRows(std::vector<int> recordOfRow) {
    beginResetModel();
    recordOfRow_ = std::move(recordOfRow);
    cachedRow_ = -1;
    endResetModel();
}

int YearListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(recordOfRow_.size());
}

int YearListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kListColumns; }

const ResultRecord* YearListModel::RecordOf(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= recordOfRow_.size()) return nullptr;
    const int k = recordOfRow_[static_cast<std::size_t>(row)];
    // The loaded year may have been emptied before the rows were.
    if (k < 0 || static_cast<std::size_t>(k) >= records_.size()) return nullptr;
    return &records_[static_cast<std::size_t>(k)];
}

QVariant YearListModel::data(const QModelIndex& index, int role) const {
    const ResultRecord* r = RecordOf(index.row());
    const int c = index.column();
    if (!r || c < 0 || c >= kListColumns) return {};
    switch (role) {
        case Qt::DisplayRole:
            if (cachedRow_ != index.row()) {
                const auto texts = RowTexts(*r);
                for (int i = 0; i < kListColumns; ++i) cached_[static_cast<std::size_t>(i)] = Glass(texts[static_cast<std::size_t>(i)]);
                cachedRow_ = index.row();
            }
            return cached_[static_cast<std::size_t>(c)];
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(AlignmentOf(c));
        case Qt::DecorationRole:
            return c == 0 ? QVariant(faces_[static_cast<std::size_t>(BalanceClass(r->Balance))]) : QVariant();
        case Qt::UserRole:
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
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

YearListWindow::YearListWindow(QWidget* parent) : ChildWindow(QStringLiteral("View"), 4, parent) {
    // No size here: 680 x 578 is the outer size of the frame, set when shown.
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    for (int i = 0; i < 5; ++i) IL[static_cast<std::size_t>(i)] = QIcon(FaceImage(i));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(33);
    Panel2 = new QLabel(QStringLiteral("見たい月"), Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(4, 4, 89, 24);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    QPalette blue = Panel2->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Panel2->setPalette(blue);
    Mon = new QComboBox(Panel1);
    Mon->setObjectName(QStringLiteral("Mon"));
    Mon->setGeometry(92, 4, 61, 24);
    Mon->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    Mon->addItem(QStringLiteral("全て"));
    for (int m = 1; m <= 12; ++m) Mon->addItem(QString::asprintf("%2.2d", m));
    Mon->setMaxVisibleItems(13);
    connect(Mon, &QComboBox::currentIndexChanged, this, [this] { FillList(); });  // MonChange
    QPushButton* close = MakeCloseButton(QRect(168, 4, 75, 25), 15);
    close->setParent(Panel1);
    close->setObjectName(QStringLiteral("BitBtn1"));
    close->setGeometry(168, 4, 75, 25);
    close->show();
    layout->addWidget(Panel1);

    LV = new YearListView(this);
    LV->setObjectName(QStringLiteral("LV"));
    model_ = new YearListModel(year_.Records, IL, LV);
    LV->setModel(model_);
    LV->setRootIsDecorated(false);
    LV->setItemsExpandable(false);
    LV->setUniformRowHeights(true);
    LV->setAllColumnsShowFocus(true);
    LV->setSortingEnabled(false);  // rows are always added in the wanted order
    LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV->setIconSize(QSize(16, 16));
    LV->setTextElideMode(Qt::ElideNone);
    LV->setStyle(new NarrowItemStyle);
    LV->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    QPalette pal = LV->palette();
    pal.setColor(QPalette::Text, Qt::black);
    // The selection stays visible while the list lacks the focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    LV->setPalette(pal);
    for (int c = 0; c < kListColumns; ++c) LV->setColumnWidth(c, kColumnWidths[c]);
    LV->header()->setStretchLastSection(false);
    LV->header()->setSectionsMovable(false);
    LV->header()->setSectionsClickable(true);
    LV->header()->setSortIndicatorShown(false);
    delegate_ = new ListDelegate(LV);
    LV->setItemDelegate(delegate_);
    connect(LV->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortByColumn(c); });  // LVColumnClick
    connect(LV, &QTreeView::doubleClicked, this, [this] { LVDblClick(); });
    connect(LV, &YearListView::MouseReleased, this, [this] { UpdateTotals(); });  // LVMouseUp
    connect(LV, &YearListView::KeyReleased, this, [this](int key) { LVKeyUp(key); });
    layout->addWidget(LV, 1);

    PM = new QMenu(this);
    PM->setObjectName(QStringLiteral("PM"));
    P1 = PM->addAction(QStringLiteral("この行削除"));
    P1->setObjectName(QStringLiteral("P1"));
    connect(PM, &QMenu::aboutToShow, this, [this] { PMPopup(0); });
    connect(P1, &QAction::triggered, this, [this] { PMPopup(1); });
    LV->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PM->popup(LV->viewport()->mapToGlobal(pos)); });

    SB = new QWidget(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setFixedHeight(19);
    // Fixed panel widths; a narrow window cuts the last panels off at its edge.
    int x = 0;
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(SB);
        panel->setObjectName(QStringLiteral("SB%1").arg(i));
        panel->setFont(fonts::Pixel(fonts::kPGothic, 12));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(x, 1, kPanelWidths[i] - 2, 18);
        panel->setContentsMargins(1, 0, 0, 0);
        x += kPanelWidths[i];
        panels_[static_cast<std::size_t>(i)] = panel;
    }
    layout->addWidget(SB);
}

// The list outlives the loaded year it shows (controls go after the members):
// it is left with no rows first.
YearListWindow::~YearListWindow() { model_->SetRows({}); }

QWidget* YearListWindow::Frame() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? static_cast<QWidget*>(sub) : this;
}

void YearListWindow::FormShow() {
    const IniSettings& ini = Ini();
    const SystemSettings& sys = Sys();
    QWidget* frame = Frame();
    frame->resize(680, 578);
    if (ini.View.Position != 0 && frame != this) frame->move(0, 0);
    // Sizes from a damaged block must not make the window unusable.
    if (sys.KeepListSize == 1)
        frame->resize(std::clamp(sys.ListWidth, 160, 8000), std::clamp(sys.ListHeight, 120, 8000));
    if (sys.KeepColumnWidths == 1)
        for (int c = 0; c < kListColumns; ++c) LV->setColumnWidth(c, std::clamp(sys.ColumnWidths[c], 0, 2000));
    if (Main) setWindowIcon(Main->Icon(6));
    if (frame != this) frame->setWindowIcon(windowIcon());

    const std::string path = Main ? PathBytes(Main->OpenDialogFileName()) : std::string();
    year_.LedgerPath = path;
    year_.Records.clear();
    setWindowTitle(PathText(FileIo::FileNameOf(path)).left(4) + QStringLiteral("年度一覧表"));
    if (ini.View.MonVisible == 0) Panel1->hide();

    int month = 0;
    if (ini.View.MonIndex != 0) {
        std::vector<std::string> items;
        for (int i = 0; i < Mon->count(); ++i) items.push_back(Bytes(Mon->itemText(i)));
        char today[16];
        std::snprintf(today, sizeof today, "%2.2d", clock_seam::Today().Month);
        month = std::max(0, FindName(items, today));
    }
    {
        const QSignalBlocker quiet(Mon);  // not a change by the user
        Mon->setCurrentIndex(month);
    }

    QFont f = LV->font();
    f.setPointSize(std::clamp(ini.View.ListFontSize, 1, 72));
    if (ini.View.ListFontStyle == 0) f.setBold(false);
    LV->setFont(f);
    delegate_->GridLines = ini.View.ListGridLines != 0;
    delegate_->HotTrack = ini.View.ListHotTrack != 0;
    LV->setMouseTracking(delegate_->HotTrack);
    LV->viewport()->setAttribute(Qt::WA_Hover, delegate_->HotTrack);

    LoadYear(path);
}

int YearListWindow::LoadYear(const std::string& path) {
    solbeck::LoadYear(year_, Store(), path);
    FillList();
    return year_.Count();
}

void YearListWindow::FillList() {
    const int m = std::clamp(Mon->currentIndex(), 0, 12);
    rows_ = ListRows(year_.Records, m);
    model_->SetRows(RowRecords(year_.Records, rows_));
    UpdateTotals();
}

void YearListWindow::SortByColumn(int column) {
    if (column < 0 || column >= kListColumns) return;
    solbeck::SortByColumn(year_, column, ProgramSortDirections());
    FillList();
}

void YearListWindow::UpdateTotals() {
    std::vector<bool> selected(rows_.size(), false);
    for (int row : SelectedRows())
        if (static_cast<std::size_t>(row) < selected.size()) selected[static_cast<std::size_t>(row)] = true;
    const auto texts = StatusTexts(ComputeTotals(year_.Records, rows_, selected));
    for (std::size_t i = 0; i < texts.size(); ++i) panels_[i]->setText(Glass(texts[i]));
}

std::vector<int> YearListWindow::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : LV->selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int YearListWindow::FirstSelectedRow() const {
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

void YearListWindow::PMPopup(int tag) {
    if (tag == 0) {
        P1->setEnabled(FirstSelectedRow() >= 0);
        return;
    }
    if (tag != 1) return;
    const int r = FirstSelectedRow();
    if (r < 0) return;
    auto cell = [&](int c, int role = Qt::DisplayRole) { return model_->index(r, c).data(role); };
    const QString text = QStringLiteral("上から %1 行目の %2 の【%3】の【%4】をファイルから削除してもいいですか")
                             .arg(r + 1)
                             .arg(cell(0).toString(), cell(1).toString(), cell(2).toString());
    if (!AskYesNo(this, text, QStringLiteral("【削除確認】"))) return;
    const int fileIndex = cell(0, Qt::UserRole).toInt();
    const auto shown = std::find_if(year_.Records.begin(), year_.Records.end(),
                                    [&](const ResultRecord& rec) { return rec.FileIndex == fileIndex; });
    if (shown == year_.Records.end()) return;
    switch (Store().DeleteRecord(year_.LedgerPath, fileIndex, *shown)) {
        case LedgerChange::Done: LoadYear(year_.LedgerPath); break;
        case LedgerChange::FileChanged:
            if (AskYesNo(this, QStringLiteral("データファイルが他で変更されているため削除できません。読み直しますか"),
                         QStringLiteral("【確認】")))
                LoadYear(year_.LedgerPath);
            break;
        case LedgerChange::Failed:
            ErrorMessage(this, QStringLiteral("データファイルの削除処理に失敗しました"), QStringLiteral("【ファイルＩ／Ｏエラー】"));
            break;
    }
}

void YearListWindow::LVDblClick() {
    const int r = FirstSelectedRow();
    if (r < 0) return;
    QPointer<EntryDialog> w = new EntryDialog(Main ? static_cast<QWidget*>(Main) : this);
    if (Main) w->setWindowIcon(Main->Icon(2));
    w->RecordYear = YearOfLedger(year_.LedgerPath);
    w->RecordIndex = model_->index(r, 0).data(Qt::UserRole).toInt();
    w->exec();
    delete w.data();  // whether or not it freed itself on close
}

void YearListWindow::LVKeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LVDblClick();
    else
        UpdateTotals();
}

bool YearListWindow::WriteTextFile(const std::string& path) { return WriteYearListFile(path, year_.Records, rows_); }

void YearListWindow::PrintTo(QPrinter& printer) { PrintYearList(printer); }

void YearListWindow::PrintYearList(QPrinter& printer) {
    const SystemSettings& sys = Sys();
    const QFont font = PrintFontOf(sys);
    printer.setDocName(windowTitle());
    QPainter p;
    if (!p.begin(&printer)) {
        TheDialogs().Message(this, QStringLiteral("印刷を開始できませんでした。"), QStringLiteral("【印刷】"),
                             MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    p.setFont(font);
    p.setPen(PrintColorOf(sys));
    // The font's height in printer pixels, no spacing added.
    const int lineHeight = std::max(1, (font.pointSize() * printer.resolution() + 36) / 72);
    const int pageHeight = p.viewport().height();
    const int ascent = p.fontMetrics().ascent();
    const auto lines = YearListPrintLines(year_.Records, rows_, Bytes(windowTitle()), lineHeight, pageHeight);
    int page = 1;
    for (const PrintLine& line : lines) {
        if (line.Page != page) {
            printer.newPage();
            page = line.Page;
        }
        p.drawText(QPointF(0, static_cast<double>(line.Y) + ascent), Glass(line.Text));
    }
    p.end();
}

void YearListWindow::StoreListGeometry() {
    SystemSettings& s = Sys();
    const QWidget* frame = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    s.ListHeight = frame->height();
    s.ListWidth = frame->width();
    for (int c = 0; c < kListColumns; ++c) s.ColumnWidths[c] = LV->columnWidth(c);
}

void YearListWindow::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    ChildWindow::closeEvent(e);
}

void YearListWindow::FormClose() {
    StoreListGeometry();
    // The windows that read the loaded year go with it.
    QWidget* dependents[] = {Year, Mont, Week, Shop, Stan, Even, Syou, Sear, GYea, GMon, HMon};
    for (QWidget* w : dependents)
        if (auto* c = qobject_cast<ChildWindow*>(w)) c->CloseWindow();
    model_->SetRows({});
    year_.Records.clear();
    rows_.clear();
}

}  // namespace solbeck
