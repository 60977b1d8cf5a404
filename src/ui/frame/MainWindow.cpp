#include "ui/frame/MainWindow.h"

#include "ui/advice/RecommendationWindow.h"
#include "core/settings/AppState.h"
#include "ui/frame/TextExport.h"
#include "core/settings/Settings.h"
#include "ui/frame/TreeIcons.h"
#include "ui/entry/EntryDialog.h"
#include "ui/entry/NameListEditor.h"
#include "ui/graphs/MonthBarsWindow.h"
#include "ui/graphs/YearBarsWindow.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/yearlist/YearListWindow.h"
#include "ui/options/OptionsDialog.h"
#include "ui/options/AboutDialog.h"
#include "core/platform/Clock.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Help.h"
#include "ui/platform/QtText.h"
#include "ui/stats/EventStatsWindow.h"
#include "ui/stats/MonthStatsWindow.h"
#include "ui/stats/BalanceSearchWindow.h"
#include "ui/stats/ShopStatsWindow.h"
#include "ui/stats/MachineStatsWindow.h"
#include "ui/stats/WeekdayStatsWindow.h"
#include "ui/stats/YearStatsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPrinter>
#include <QProxyStyle>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace solbeck {

QPointer<MainWindow> Main;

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
    int image;
};

// The navigation tree: caption, parent node, image index (= command).
const NodeDef kNodes[] = {
    {"登録", -1, 1},         {"成績入力", 0, 2},   {"テーブル", 0, 1},   {"店の名前", 2, 3},
    {"台の名前", 2, 4},      {"ｲﾍﾞﾝﾄ等", 2, 5},    {"年間リスト", -1, 6}, {"年間情報", 6, 7},
    {"月間情報", 6, 8},      {"曜日情報", 6, 9},   {"店別情報", 6, 10},  {"台別情報", 6, 11},
    {"ｲﾍﾞﾝﾄ別情報", 6, 12},  {"お勧め", 6, 13},    {"収支検索", 6, 14},  {"グラフ", 6, 1},
    {"年間", 15, 15},        {"月間", 15, 16},     {"月間収支", 15, 17}, {"ﾃｷｽﾄ作成", 6, 18},
    {"印刷", -1, 19},        {"ｵﾌﾟｼｮﾝ", -1, 20},   {"ﾍﾙﾌﾟ", -1, 21},     {"ﾊﾞｰｼﾞｮﾝ", 22, 22},
    {"終了", -1, 23},
};

constexpr int kImageRole = Qt::UserRole + 1;

// The hint timings of the frame: shown after 100 ms.
class HintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 100;
        if (hint == SH_ToolTip_FallAsleepDelay) return 8000;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

}  // namespace

void MainWindow::SetScreenSizeForTests(std::optional<QSize> size) { ScreenOverride() = size; }

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    Main = this;
    // Before any control exists: a style set later re-polishes every widget.
    InstallHintLook();
    setWindowTitle(QStringLiteral("ソルベック"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setWindowIcon(Icon(6));

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Splitter = new QSplitter(Qt::Horizontal, central);
    Splitter->setHandleWidth(kSplitterWidth);
    Splitter->setChildrenCollapsible(false);
    Panel = new QWidget(Splitter);
    Panel->setMinimumWidth(1);
    // The tree is docked to the top of the pane with a height of its own; a
    // tree taller than the pane is cut off by it, never stretches the window.
    Panel->installEventFilter(this);
    TV = new QTreeWidget(Panel);
    TV->setHeaderHidden(true);
    TV->setIndentation(19);
    TV->setIconSize(QSize(16, 16));
    TV->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    SetTreeHeight(405);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Captions are never cut short: a caption wider than the pane scrolls.
    TV->setTextElideMode(Qt::ElideNone);
    TV->header()->setStretchLastSection(false);
    TV->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TV->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TV->installEventFilter(this);
    mdi_ = new QMdiArea(Splitter);
    mdi_->setBackground(QColor(0x80, 0x80, 0x80));
    Splitter->addWidget(Panel);
    Splitter->addWidget(mdi_);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({kTreePaneWidth, 692});
    row->addWidget(Splitter);
    setCentralWidget(central);
    statusBar()->setSizeGripEnabled(true);
    BuildTree();
    connect(TV, &QTreeWidget::itemClicked, this, [this] { TVClick(); });

    // The dialogs the frame owns.
    od_.title = QStringLiteral("年間データを開く");
    od_.filter = QStringLiteral("年間成績ファイル|????度成績.TLR|全てのファイル|*.*");
    od_.defaultExt = QStringLiteral("TLR");
    od_.mustExist = true;
    sd_.defaultExt = QStringLiteral("TXT");
    sd_.filter = QStringLiteral(
        "通常ﾃｷｽﾄ(*.txt)|*.txt|ｴｸｾﾙ ｶﾝﾏﾃｷｽﾄ(*.csv)|*.csv|ﾜｰﾄﾞ文章(*.doc)|*.doc|全てのﾌｧｲﾙ(*.*)|*.*");
    sd_.overwritePrompt = true;

    // FormCreate: settings, position, size, tree width, hints.
    RemoveStaleTemporaries(ProgramFolder());
    Sys() = ReadSystemSettings(ProgramFolder());
    const SystemSettings& s = Sys();
    const QSize screen = ScreenSize();
    const QRect primary = PrimaryArea();
    int width = kDesignedWidth, height = kDesignedHeight;
    bool maximise = false;
    if (s.KeepMainSize == 1) {
        width = s.MainWidth;
        height = s.MainHeight;
    } else if (screen.width() > 802 && screen.height() > 602) {
        width = kTreePaneWidth + kSplitterWidth + 692;
        height = 630;
    } else {
        maximise = true;
    }
    // A damaged or foreign block must not make the window unusable.
    width = std::clamp(width, kDesignedWidth, std::max(kDesignedWidth, primary.width()));
    height = std::clamp(height, 200, std::max(200, primary.height()));
    resize(width, height);
    if (s.KeepMainPosition == 1)
        move(KeepOnScreen(QPoint(s.MainLeft, s.MainTop), QSize(width, height)));
    else
        move(primary.left() + (primary.width() - width) / 2, primary.top() + (primary.height() - height) / 2);
    if (maximise) setWindowState(windowState() | Qt::WindowMaximized);
    if (s.KeepTreeWidth == 1) {
        int tree = std::clamp(s.TreeWidth, 1, std::max(1, width - 20));
        Splitter->setSizes({tree, std::max(1, width - tree - kSplitterWidth)});
    }
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildTree() {
    std::vector<QTreeWidgetItem*> items;
    const QPixmap selected = TreePixmap(0);
    for (const NodeDef& n : kNodes) {
        QTreeWidgetItem* item = n.parent < 0 ? new QTreeWidgetItem(TV) : new QTreeWidgetItem(items[n.parent]);
        item->setText(0, QString::fromUtf8(n.caption));
        item->setData(0, kImageRole, n.image);
        // A node shows its own picture, and picture 0 while it is selected.
        QIcon icon;
        icon.addPixmap(TreePixmap(n.image), QIcon::Normal);
        icon.addPixmap(selected, QIcon::Selected);
        item->setIcon(0, icon);
        items.push_back(item);
    }
}

int MainWindow::ImageIndexOf(const QTreeWidgetItem* item) { return item ? item->data(0, kImageRole).toInt() : -1; }

void MainWindow::InstallHintLook() {
    // Hints: lime background, shown after 100 ms, for 8 seconds.
    QPalette tip = QToolTip::palette();
    tip.setColor(QPalette::ToolTipBase, QColor(0, 255, 0));
    tip.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tip);
    if (!dynamic_cast<HintStyle*>(QApplication::style())) QApplication::setStyle(new HintStyle);
}

QIcon MainWindow::Icon(int index) const { return TreeIcon(index); }

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void MainWindow::FormShow() {
    IniSettings& ini = Ini();
    ReadIniSettings(ini, ProgramFolder());
    if (ini.Main.TreeFullExpand != 0) TV->expandAll();
    QFont f = TV->font();
    f.setPointSize(std::clamp(ini.Main.TreeFontSize, 1, 200));
    if (ini.Main.TreeFontStyle == 0) f.setBold(false);
    TV->setFont(f);
    // A junk height (0 or negative) must not make the tree vanish.
    SetTreeHeight(std::clamp(ini.Main.TreeHeight, kMinTreeHeight, 10000));
    TV->setRootIsDecorated(ini.Main.TreeShowRoot != 0);
    if (ini.Main.TreeShowIcons == 0) TV->setIconSize(QSize(0, 0));
    if (ini.Main.TreeShowIcons == 0)
        for (QTreeWidgetItemIterator it(TV); *it; ++it) (*it)->setIcon(0, QIcon());
    if (ini.Main.TreeHideSelection == 0) {
        // Without the focus the selection is not shown.
        QPalette pal = TV->palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Inactive, QPalette::Base));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Inactive, QPalette::Text));
        TV->setPalette(pal);
    }
    TV->setFocus();
    od_.initialDir = QString::fromStdString(ProgramFolder());
    if (ini.Main.DefaultShowView == 0) return;
    od_.fileName = QString::fromStdString(ProgramFolder() + LedgerFileName(clock_seam::Today().Year));
    ShowChild(View, 6);
}

void MainWindow::SetTreeHeight(int height) {
    treeHeight_ = height;
    TV->setGeometry(0, 0, Panel->width(), treeHeight_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel && event->type() == QEvent::Resize) TV->setGeometry(0, 0, Panel->width(), treeHeight_);
    if (watched == TV && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            TVClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::TVClick() {
    QTreeWidgetItem* item = TV->currentItem();
    if (!item) return;
    RunCommand(ImageIndexOf(item));
}

bool MainWindow::NeedYearList() {
    if (View) return true;
    FileDialogSpec spec = od_;
    if (!TheDialogs().OpenFile(this, spec)) return false;
    od_.fileName = spec.fileName;
    ShowChild(View, 6);
    return true;
}

void MainWindow::AddChild(ChildWindow* w) {
    // A window that set its own size keeps it as its client area.
    const bool sized = w->testAttribute(Qt::WA_Resized);
    const QSize client = w->size();
    // Every child window has a system menu and a minimise box, never a
    // maximise box.
    QMdiSubWindow* sub = mdi_->addSubWindow(w, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                   Qt::WindowCloseButtonHint);
    if (sized) {
        sub->show();  // lays the frame out around the window
        sub->resize(client + (sub->size() - w->size()));
    }
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon());
}

void MainWindow::RaiseChild(ChildWindow* w) {
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (!sub) return;
    sub->showNormal();
    sub->raise();
    mdi_->setActiveSubWindow(sub);
}

ChildWindow* MainWindow::ActiveChild() const {
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    return sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
}

void MainWindow::RunCommand(int image) {
    switch (image) {
        case 2: {
            auto* w = new EntryDialog(this);
            w->setWindowIcon(Icon(2));
            w->RecordIndex = -1;
            QPointer<EntryDialog> alive(w);
            w->exec();
            delete alive.data();  // created anew for every use
            break;
        }
        case 3:
        case 4:
        case 5: {
            auto* w = new NameListEditor(this);
            w->setWindowIcon(Icon(image));
            w->Kind = static_cast<NameField>(image - 3);
            QPointer<NameListEditor> alive(w);
            w->exec();
            delete alive.data();
            break;
        }
        case 6:
            if (NeedYearList()) RaiseChild(View);
            break;
        case 7: if (NeedYearList()) ShowChild(Year, image); break;
        case 8: if (NeedYearList()) ShowChild(Mont, image); break;
        case 9: if (NeedYearList()) ShowChild(Week, image); break;
        case 10: if (NeedYearList()) ShowChild(Shop, image); break;
        case 11: if (NeedYearList()) ShowChild(Stan, image); break;
        case 12: if (NeedYearList()) ShowChild(Even, image); break;
        case 13: if (NeedYearList()) ShowChild(Syou, image); break;
        case 14: if (NeedYearList()) ShowChild(Sear, image); break;
        case 15: if (NeedYearList()) ShowChild(GYea, image); break;
        case 16: if (NeedYearList()) ShowChild(GMon, image); break;
        case 17: if (NeedYearList()) ShowChild(HMon, image); break;
        case 18:
            if (NeedYearList()) ExportText(*this);
            break;
        case 19: PrintActive(); break;
        case 20: ShowChild(Opti, image); break;
        case 21: ShowHelp(); break;
        case 22: ShowChild(Vers, image); break;
        case 23: close(); break;
        default: break;
    }
}

void MainWindow::PrintActive() {
    ChildWindow* w = ActiveChild();
    if (!w) return;
    QPrinter printer;
    if (!TheDialogs().Print(this, printer)) return;
    w->PrintTo(printer);
}

void MainWindow::ShowHelp() {
    ChildWindow* w = ActiveChild();
    int context = w && w->HelpContext() != 0 ? w->HelpContext() : 2;
    help::ShowTopic(this, QString::fromStdString(ProgramFolder()), context);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QMainWindow::closeEvent(e);
}

void MainWindow::FormClose() {
    SystemSettings& s = Sys();
    // Stored as move() and resize() take them back: the frame's top left and
    // the window's own size; a maximised window stores its normal place.
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    QRect g = geometry();
    if ((isMaximized() || isFullScreen()) && normalGeometry().isValid()) g = normalGeometry();
    s.MainLeft = g.left() - frameOffset.x();
    s.MainTop = g.top() - frameOffset.y();
    s.MainHeight = g.height();
    s.MainWidth = g.width();
    s.TreeWidth = Panel->width();
    if (View) View->StoreListGeometry();
    WriteSystemSettings(s, ProgramFolder());
    mdi_->closeAllSubWindows();
}

}  // namespace solbeck
