#include "ui/frame/MainWindow.h"

#include "core/platform/Clock.h"
#include "ui/document/ProgramContext.h"
#include "core/settings/Settings.h"
#include "ui/advice/RecommendationWindow.h"
#include "ui/backup/BackupWindow.h"
#include "ui/backup/ImportReportWindow.h"
#include "ui/entry/EntryDialog.h"
#include "ui/entry/NameListEditor.h"
#include "ui/frame/TreeIcons.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/graphs/GraphColoursDialog.h"
#include "ui/stats/LifetimeWindow.h"
#include "ui/stats/TimeStatsWindow.h"
#include "ui/spins/SpinsWindow.h"
#include "ui/yearlist/CalendarWindow.h"
#include "ui/graphs/MonthBarsWindow.h"
#include "ui/graphs/YearBarsWindow.h"
#include "ui/options/AboutDialog.h"
#include "ui/options/OptionsDialog.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Help.h"
#include "ui/platform/LightPalette.h"
#include "ui/platform/QtText.h"
#include "ui/stats/BalanceSearchWindow.h"
#include "ui/stats/MonthStatsWindow.h"
#include "ui/stats/NameStatsWindow.h"
#include "ui/stats/WeekdayStatsWindow.h"
#include "ui/stats/YearStatsWindow.h"
#include "ui/yearlist/YearListWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QSplitter>
#include <QStatusBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace solbeck {

namespace {

std::optional<QSize>& ScreenOverride() {
    static std::optional<QSize> size;
    return size;
}

QSize ScreenSize() {
    if (ScreenOverride()) return *ScreenOverride();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

// The usable areas of every screen (one pretended screen in tests).
QList<QRect> AvailableAreas() {
    if (ScreenOverride()) return {QRect(QPoint(0, 0), *ScreenOverride())};
    QList<QRect> areas;
    for (QScreen* s : QGuiApplication::screens()) areas << s->availableGeometry();
    if (areas.isEmpty()) areas << QRect(0, 0, 1024, 768);
    return areas;
}

QRect PrimaryArea() {
    if (ScreenOverride()) return QRect(QPoint(0, 0), *ScreenOverride());
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// A stored position is kept when enough of the window's top (its caption)
// lies on some screen; otherwise it is pulled onto the screen it touches most,
// or the primary one. A block from another machine or a damaged file must not
// put the window out of reach.
QPoint KeepOnScreen(QPoint pos, QSize size) {
    constexpr int kGrip = 40;  // visible pixels of the caption that still let the user grab it
    // Far-off values would overflow the rectangle arithmetic below.
    constexpr int kFar = 1 << 20;
    pos = QPoint(std::clamp(pos.x(), -kFar, kFar), std::clamp(pos.y(), -kFar, kFar));
    const QRect top(pos, QSize(size.width(), kGrip));
    QRect best;
    long long bestArea = -1;
    for (const QRect& a : AvailableAreas()) {
        QRect common = a.intersected(top);
        long long area = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
        if (common.width() >= std::min(kGrip * 2, size.width()) && common.height() >= std::min(kGrip, a.height()) &&
            pos.y() >= a.top())
            return pos;
        if (area > bestArea) {
            bestArea = area;
            best = a;
        }
    }
    if (bestArea <= 0) best = PrimaryArea();
    // Pulled in just far enough for the whole window to fit, when it can.
    int left = std::clamp(pos.x(), best.left(), std::max(best.left(), best.right() + 1 - size.width()));
    int topY = std::clamp(pos.y(), best.top(), std::max(best.top(), best.bottom() + 1 - size.height()));
    return QPoint(left, topY);
}

struct NodeDef {
    const char* caption;
    int parent;  // index into kNodes, -1 for top level
    int icon;    // picture in the tree's image list
    Command command;
};

// The navigation tree, top to bottom.
const NodeDef kNodes[] = {
    {"登録", -1, 1, Command::None},
    {"成績入力", 0, 2, Command::EnterResult},
    {"テーブル", 0, 1, Command::None},
    {"店の名前", 2, 3, Command::EditShopNames},
    {"台の名前", 2, 4, Command::EditMachineNames},
    {"ｲﾍﾞﾝﾄ等", 2, 5, Command::EditEventNames},
    {"年間リスト", -1, 6, Command::ShowYearList},
    {"年間情報", 6, 7, Command::ShowYearStats},
    {"月間情報", 6, 8, Command::ShowMonthStats},
    {"曜日情報", 6, 9, Command::ShowWeekdayStats},
    {"店別情報", 6, 10, Command::ShowShopStats},
    {"台別情報", 6, 11, Command::ShowMachineStats},
    {"ｲﾍﾞﾝﾄ別情報", 6, 12, Command::ShowEventStats},
    {"お勧め", 6, 13, Command::ShowRecommendation},
    {"収支検索", 6, 14, Command::ShowBalanceSearch},
    {"グラフ", 6, 1, Command::None},
    {"年間", 15, 15, Command::ShowYearBars},
    {"月間", 15, 16, Command::ShowMonthBars},
    {"月間収支", 15, 17, Command::ShowBalanceGraph},
    {"ﾃｷｽﾄ作成", 6, 18, Command::ExportText},
    // What this program adds to the classic tree, in a group of its own that
    // starts closed when the open tree would not fit its pane.
    {"便利機能", -1, 1, Command::None},
    {"時間と時給", 20, 24, Command::ShowTimeStats},
    {"カレンダー", 20, 25, Command::ShowCalendar},
    {"生涯収支", 20, 26, Command::ShowLifetime},
    {"CSV書き出し", 20, 27, Command::ExportCsv},
    {"Excel書き出し", 20, 30, Command::ExportWorkbook},  // a workbook; the longer name would not fit the pane
    {"CSV読み込み", 20, 28, Command::ImportCsv},
    {"バックアップ", 20, 29, Command::ShowBackups},
    {"期待値", 20, 7, Command::ShowSpins},
    {"ボーダー表", 20, 11, Command::ShowBorderTable},
    {"印刷", -1, 19, Command::Print},
    {"ｵﾌﾟｼｮﾝ", -1, 20, Command::ShowOptions},
    {"ﾍﾙﾌﾟ", -1, 21, Command::ShowHelp},
    {"ﾊﾞｰｼﾞｮﾝ", 32, 22, Command::ShowAbout},
    {"終了", -1, 23, Command::Exit},
};

constexpr const char* kExtrasGroup = "便利機能";

// Rows as high as a picture, or as the font and a little more when that is
// higher: the classic tree's 25 rows fit its 405 pixels.
class TreeRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(parent());
        const int picture = view ? view->iconSize().height() : 0;
        size.setHeight(std::max(picture, QFontInfo(option.font).pixelSize() + 3));
        return size;
    }
};


constexpr int kCommandRole = Qt::UserRole + 1;
constexpr int kIconRole = Qt::UserRole + 2;

// The hint timings of the frame: shown after 100 ms.
class HintStyle : public QProxyStyle {
public:
    HintStyle() : QProxyStyle(NewProgramStyle()) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 100;
        if (hint == SH_ToolTip_FallAsleepDelay) return 8000;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

}  // namespace

void MainWindow::setScreenSizeForTests(std::optional<QSize> size) { ScreenOverride() = size; }

MainWindow::MainWindow(ProgramContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), document_(context), watcher_(context.dataFolder()) {
    // Before any control exists: a style set later re-polishes every widget.
    installHintLook();
    setWindowTitle(QStringLiteral("ソルベック"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setWindowIcon(TreeIcon(iconOf(Command::ShowYearList)));

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setHandleWidth(kSplitterWidth);
    splitter->setChildrenCollapsible(false);
    treePane = new QWidget(splitter);
    treePane->setObjectName(QStringLiteral("treePane"));
    treePane->setMinimumWidth(1);
    // The tree is docked to the top of the pane with a height of its own, and
    // fills a taller pane; a tree taller than the pane is cut off by it, never
    // stretches the window.
    treePane->installEventFilter(this);
    tree = new QTreeWidget(treePane);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    tree->setIconSize(QSize(16, 16));
    tree->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    tree->setItemDelegate(new TreeRowDelegate(tree));
    tree->setUniformRowHeights(true);
    setTreeHeight(kUsualTreeHeight);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Captions are never cut short: a caption wider than the pane scrolls.
    tree->setTextElideMode(Qt::ElideNone);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->installEventFilter(this);
    mdiArea = new QMdiArea(splitter);
    // Closing a window activates the one the player used before it.
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    // A narrow window narrows the child area, not the tree's pane.
    mdiArea->setMinimumSize(1, 1);
    splitter->addWidget(treePane);
    splitter->addWidget(mdiArea);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kTreePaneWidth, 692});
    row->addWidget(splitter);
    setCentralWidget(central);
    statusBar()->setSizeGripEnabled(true);
    buildTree();
    setUpFrameKeys();
    connect(tree, &QTreeWidget::itemClicked, this, &MainWindow::openSelectedNode);
    setAcceptDrops(true);  // a CSV file dropped here is imported

    // The dialogs the frame owns.
    openDialog_.title = QStringLiteral("年間データを開く");
    openDialog_.filter = QStringLiteral("年間成績ファイル|????度成績.TLR|全てのファイル|*.*");
    openDialog_.defaultExt = QStringLiteral("TLR");
    openDialog_.mustExist = true;
    saveDialog_.defaultExt = QStringLiteral("TXT");
    saveDialog_.filter = QStringLiteral(
        "通常ﾃｷｽﾄ(*.txt)|*.txt|ｴｸｾﾙ ｶﾝﾏﾃｷｽﾄ(*.csv)|*.csv|ﾜｰﾄﾞ文章(*.doc)|*.doc|全てのﾌｧｲﾙ(*.*)|*.*");
    saveDialog_.overwritePrompt = true;

    // Settings, position, size, tree width.
    std::vector<std::string> recoveryNotes;
    RemoveStaleTemporaries(context_.dataFolder(), &recoveryNotes);
    if (!recoveryNotes.empty()) {
        // Told once the window is up: the journal that named it is gone.
        std::string text;
        for (const std::string& note : recoveryNotes) text += note + "\n";
        QTimer::singleShot(0, this, [this, text] {
            context_.errorMessage(this, QString::fromStdString(text), QStringLiteral("【ファイルＩ／Ｏエラー】"));
        });
    }
    context_.readSystemSettings();
    const SystemSettings& s = context_.sys();
    const QSize screen = ScreenSize();
    const QRect primary = PrimaryArea();
    int width = kDefaultWidth, height = kDefaultHeight;
    bool maximise = false;
    if (s.KeepMainSize == 1) {
        width = s.MainWidth;
        height = s.MainHeight;
    } else if (screen.width() > 802 && screen.height() > 602) {
        width = kTreePaneWidth + kSplitterWidth + 692;
        height = 646;  // the whole open tree fits its pane
    } else {
        maximise = true;
    }
    // A damaged or foreign block must not make the window unusable.
    width = std::clamp(width, kDefaultWidth, std::max(kDefaultWidth, primary.width()));
    height = std::clamp(height, 200, std::max(200, primary.height()));
    resize(width, height);
    if (s.KeepMainPosition == 1)
        move(KeepOnScreen(QPoint(s.MainLeft, s.MainTop), QSize(width, height)));
    else
        move(primary.left() + (primary.width() - width) / 2, primary.top() + (primary.height() - height) / 2);
    if (maximise) setWindowState(windowState() | Qt::WindowMaximized);
    if (s.KeepTreeWidth == 1) {
        int treeWidth = std::clamp(s.TreeWidth, 1, std::max(1, width - 20));
        splitter->setSizes({treeWidth, std::max(1, width - treeWidth - kSplitterWidth)});
    }
    connect(&watcher_, &FolderWatcher::ledgersChanged, this, &MainWindow::followFolder);
    connect(&watcher_, &FolderWatcher::nameListChanged, &context_, &ProgramContext::announceNameList);
    connect(&watcher_, &FolderWatcher::borderTableChanged, &context_, &ProgramContext::announceBorderTable);
    // A ledger this program wrote reaches the windows over the whole folder at
    // once, not only when the watcher notices it.
    connect(&document_, &YearDocument::changed, this, [this](YearChange what) {
        if (what != YearChange::Opened && what != YearChange::Reloaded && what != YearChange::Sorted &&
            what != YearChange::Closed)
            watcher_.checkNow();
    });
}

// The child windows read the year document: they go before it does.
MainWindow::~MainWindow() { delete mdiArea; }

void MainWindow::buildTree() {
    std::vector<QTreeWidgetItem*> items;
    const QPixmap selected = TreePixmap(0);
    for (const NodeDef& n : kNodes) {
        QTreeWidgetItem* item = n.parent < 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(items[n.parent]);
        item->setText(0, QString::fromUtf8(n.caption));
        item->setData(0, kCommandRole, static_cast<int>(n.command));
        item->setData(0, kIconRole, n.icon);
        // A node shows its own picture, and picture 0 while it is selected.
        QIcon icon;
        icon.addPixmap(TreePixmap(n.icon), QIcon::Normal);
        icon.addPixmap(selected, QIcon::Selected);
        item->setIcon(0, icon);
        items.push_back(item);
    }
}

Command MainWindow::commandOf(const QTreeWidgetItem* item) {
    return item ? static_cast<Command>(item->data(0, kCommandRole).toInt()) : Command::None;
}

int MainWindow::iconIndexOf(const QTreeWidgetItem* item) { return item ? item->data(0, kIconRole).toInt() : -1; }

int MainWindow::iconOf(Command command) {
    for (const NodeDef& n : kNodes)
        if (n.command == command) return n.icon;
    return -1;
}

void MainWindow::installHintLook() {
    // Hints: lime background, shown after 100 ms, for 8 seconds.
    QPalette tip = QToolTip::palette();
    tip.setColor(QPalette::ToolTipBase, QColor(0, 255, 0));
    tip.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tip);
    if (!dynamic_cast<HintStyle*>(QApplication::style())) QApplication::setStyle(new HintStyle);
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shown_) {
        shown_ = true;
        applyIniSettings();
        foldExtrasWhenTheTreeIsCut();
        openThisYearsList();
    }
}

void MainWindow::applyIniSettings() {
    context_.readIniSettings();
    const IniSettings& ini = context_.ini();
    if (ini.Frame.TreeFullExpand != 0) tree->expandAll();
    QFont f = tree->font();
    f.setPointSize(std::clamp(ini.Frame.TreeFontSize, 1, 200));
    if (ini.Frame.TreeFontStyle == 0) f.setBold(false);
    tree->setFont(f);
    // A junk height (0 or negative) must not make the tree vanish.
    setTreeHeight(std::clamp(ini.Frame.TreeHeight, kMinTreeHeight, 10000));
    tree->setRootIsDecorated(ini.Frame.TreeShowRoot != 0);
    if (ini.Frame.TreeShowIcons == 0) tree->setIconSize(QSize(0, 0));
    if (ini.Frame.TreeShowIcons == 0)
        for (QTreeWidgetItemIterator it(tree); *it; ++it) (*it)->setIcon(0, QIcon());
    if (ini.Frame.TreeHideSelection == 0) {
        // Without the focus the selection is not shown.
        QPalette pal = tree->palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Inactive, QPalette::Base));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Inactive, QPalette::Text));
        tree->setPalette(pal);
    }
    tree->setFocus();
    openDialog_.initialDir = QString::fromStdString(context_.dataFolder());
}

void MainWindow::openThisYearsList() {
    if (context_.ini().Frame.DefaultShowView == 0) return;
    openDialog_.fileName = PathText(context_.ledgerPath(clock_seam::Today().Year));
    openYearList();
}

void MainWindow::setTreeHeight(int height) {
    treeHeight_ = height;
    placeTree();
}

void MainWindow::placeTree() {
    // The usual height is a floor, so that this program's added nodes show
    // too; a height of the settings file's own is kept as given.
    const int height = treeHeight_ == kUsualTreeHeight ? std::max(treeHeight_, treePane->height()) : treeHeight_;
    tree->setGeometry(0, 0, treePane->width(), height);
}

void MainWindow::foldExtrasWhenTheTreeIsCut() {
    const QList<QTreeWidgetItem*> found = tree->findItems(QString::fromUtf8(kExtrasGroup), Qt::MatchExactly);
    if (found.isEmpty() || !found.front()->isExpanded()) return;
    centralWidget()->layout()->activate();
    placeTree();
    int rows = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        bool shown = true;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) shown = shown && up->isExpanded();
        rows += shown ? 1 : 0;
    }
    const int rowHeight = tree->visualItemRect(tree->topLevelItem(0)).height();
    if (rows * rowHeight > std::min(tree->height(), treePane->height()) - 2 * tree->frameWidth()) {
        found.front()->setExpanded(false);
        // The scroll bars the open tree needed are weighed again from none:
        // each alone would keep the other.
        tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tree->doItemsLayout();
        tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == treePane && event->type() == QEvent::Resize) placeTree();
    if (watched == tree && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // An Enter held since another window never gets here (HeldKeyGuard).
            openSelectedNode();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::openSelectedNode() {
    QTreeWidgetItem* item = tree->currentItem();
    if (!item) return;
    runCommand(commandOf(item));
}

void MainWindow::runCommand(Command command) {
    switch (command) {
        case Command::None: break;
        case Command::EnterResult: enterResult(); break;
        case Command::EditShopNames: editShopNames(); break;
        case Command::EditMachineNames: editMachineNames(); break;
        case Command::EditEventNames: editEventNames(); break;
        case Command::ShowYearList: showYearList(); break;
        case Command::ShowYearStats: showYearStats(); break;
        case Command::ShowMonthStats: showMonthStats(); break;
        case Command::ShowWeekdayStats: showWeekdayStats(); break;
        case Command::ShowShopStats: showShopStats(); break;
        case Command::ShowMachineStats: showMachineStats(); break;
        case Command::ShowEventStats: showEventStats(); break;
        case Command::ShowRecommendation: showRecommendation(); break;
        case Command::ShowBalanceSearch: showBalanceSearch(); break;
        case Command::ShowYearBars: showYearBars(); break;
        case Command::ShowMonthBars: showMonthBars(); break;
        case Command::ShowBalanceGraph: showBalanceGraph(); break;
        case Command::ShowTimeStats: showTimeStats(); break;
        case Command::ShowCalendar: showCalendar(); break;
        case Command::ShowLifetime: showLifetime(); break;
        case Command::ExportText: exportText(); break;
        case Command::ExportCsv: exportCsv(); break;
        case Command::ExportWorkbook: exportWorkbook(); break;
        case Command::ImportCsv: importCsv(); break;
        case Command::ShowBackups: showBackups(); break;
        case Command::ShowSpins: showSpins(); break;
        case Command::ShowBorderTable: showBorderTable(); break;
        case Command::Print: printActiveWindow(); break;
        case Command::ShowOptions: showOptions(); break;
        case Command::ShowHelp: showHelp(); break;
        case Command::ShowAbout: showAbout(); break;
        case Command::Exit: close(); break;
    }
}

bool MainWindow::needYearList() {
    if (yearListWindow) return true;
    FileDialogSpec spec = openDialog_;
    if (!context_.dialogs().OpenFile(this, spec)) return false;
    openDialog_.fileName = spec.fileName;
    openYearList();
    return !yearListWindow.isNull();  // not when the file was refused
}

void MainWindow::openYearList() {
    if (yearListWindow) {
        raiseChild(yearListWindow);
        return;
    }
    if (refusedAsLedger(PathBytes(openDialog_.fileName), false)) return;
    document_.open(PathBytes(openDialog_.fileName));
    showChild(yearListWindow, iconOf(Command::ShowYearList), context_, document_);
    connect(yearListWindow, &YearListWindow::aboutToClose, this, &MainWindow::closeYearWindows);
    connect(yearListWindow, &YearListWindow::correctionRequested, this, &MainWindow::correctRecord);
}

void MainWindow::closeYearWindows() {
    ChildWindow* const readers[] = {yearStatsWindow,      monthStatsWindow,    weekdayStatsWindow, shopStatsWindow,
                                    machineStatsWindow,   eventStatsWindow,    recommendationWindow,
                                    balanceSearchWindow,  yearBarsWindow,      monthBarsWindow,    balanceGraphWindow,
                                    timeStatsWindow,      calendarWindow,      spinsWindow};
    for (ChildWindow* w : readers)
        if (w) w->closeWindow();
    document_.close();
}

void MainWindow::addChild(ChildWindow* w, int iconIndex) {
    w->setWindowIcon(TreeIcon(iconIndex));
    // A window that set its own size keeps it as its client area.
    const bool sized = w->testAttribute(Qt::WA_Resized);
    const QSize client = w->size();
    // Every child window has a system menu and a minimise box, never a
    // maximise box.
    QMdiSubWindow* sub = mdiArea->addSubWindow(w, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                      Qt::WindowCloseButtonHint);
    if (sized) {
        sub->show();  // lays the frame out around the window
        const QSize frame = sub->size() - w->size();
        sub->resize(client + frame);
    }
    if (sized && w->fitsChildArea()) {
        const QSize frame = sub->size() - w->size();
        // The windows that fit the child area scroll where they cannot, and
        // are never placed out of its reach.
        w->fitInto(mdiArea->viewport()->size() - frame);
        sub->resize(w->size() + frame);
        const QSize area = mdiArea->viewport()->size();
        sub->move(std::clamp(sub->x(), 0, std::max(0, area.width() - sub->width())),
                  std::clamp(sub->y(), 0, std::max(0, area.height() - sub->height())));
    }
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon());
}

void MainWindow::raiseChild(ChildWindow* w) {
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (!sub) return;
    sub->showNormal();
    sub->raise();
    mdiArea->setActiveSubWindow(sub);
}

ChildWindow* MainWindow::activeChild() const {
    QMdiSubWindow* sub = mdiArea->currentSubWindow();
    return sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
}

// ---- closing ---------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        storeSystemSettings();
        mdiArea->closeAllSubWindows();
    }
    QMainWindow::closeEvent(e);
}

void MainWindow::storeSystemSettings() {
    SystemSettings& s = context_.sys();
    // Stored as move() and resize() take them back: the frame's top left and
    // the window's own size; a maximised window stores its normal place.
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    QRect g = geometry();
    if ((isMaximized() || isFullScreen()) && normalGeometry().isValid()) g = normalGeometry();
    s.MainLeft = g.left() - frameOffset.x();
    s.MainTop = g.top() - frameOffset.y();
    s.MainHeight = g.height();
    s.MainWidth = g.width();
    s.TreeWidth = treePane->width();
    if (yearListWindow) yearListWindow->storeListGeometry();
    context_.writeSystemSettings();
}

}  // namespace solbeck
