// What the program's start-up is measured against (StartupBench.cpp): two
// small Qt programs that report their first frame as the program does.
//   startup_peers bare        a bare QMainWindow of the program's size
//   startup_peers peer ROWS   the fair peer: a main window with the program's
//                             navigation tree (same captions, same font, a
//                             16 x 16 picture per node) beside a child area
//                             holding one child window with a list of the
//                             rows in ROWS (UTF-8, tab-separated, the first
//                             line the column captions)
//   startup_peers toprow ROWS the same, with the program's row of controls
//                             above the list: a label, a month drop-down and
//                             a close button in the fixed-pitch face the
//                             program's layout gives them
// They link Qt Widgets and nothing of the program but the first-frame report.
#include "ui/frame/FirstFrame.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

namespace {

struct Node {
    const char* caption;
    int parent;
};

const Node kNodes[] = {
    {"登録", -1},        {"成績入力", 0},     {"テーブル", 0},     {"店の名前", 2},     {"台の名前", 2},
    {"ｲﾍﾞﾝﾄ等", 2},     {"年間リスト", -1},  {"年間情報", 6},     {"月間情報", 6},     {"曜日情報", 6},
    {"店別情報", 6},     {"台別情報", 6},     {"ｲﾍﾞﾝﾄ別情報", 6}, {"お勧め", 6},       {"収支検索", 6},
    {"グラフ", 6},       {"年間", 15},        {"月間", 15},        {"月間収支", 15},    {"ﾃｷｽﾄ作成", 6},
    {"便利機能", -1},    {"時間と時給", 20},  {"カレンダー", 20},  {"生涯収支", 20},    {"CSV書き出し", 20},
    {"CSV読み込み", 20}, {"バックアップ", 20}, {"期待値", 20},     {"ボーダー表", 20},  {"印刷", -1},
    {"ｵﾌﾟｼｮﾝ", -1},     {"ﾍﾙﾌﾟ", -1},        {"ﾊﾞｰｼﾞｮﾝ", 31},    {"終了", -1},
};

// Rows of text as a plain table model.
class Rows : public QAbstractTableModel {
public:
    explicit Rows(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return;
        const QString text = QString::fromUtf8(f.readAll());
        for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
            std::vector<QString> cells;
            for (const QStringView cell : line.split(u'\t')) cells.push_back(cell.toString());
            if (header_.empty())
                header_ = std::move(cells);
            else
                rows_.push_back(std::move(cells));
        }
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(header_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const auto& row = rows_[std::size_t(index.row())];
        return std::size_t(index.column()) < row.size() ? row[std::size_t(index.column())] : QString();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || std::size_t(section) >= header_.size()) return {};
        return header_[std::size_t(section)];
    }

private:
    std::vector<QString> header_;
    std::vector<std::vector<QString>> rows_;
};

QMainWindow* Peer(const QString& rowsFile, bool topRow) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QFont bold(QStringLiteral("IPAPGothic"));
    bold.setPointSize(10);
    bold.setBold(true);

    auto* w = new QMainWindow;
    w->setWindowTitle(QStringLiteral("ソルベック"));
    auto* splitter = new QSplitter(Qt::Horizontal);
    auto* tree = new QTreeWidget(splitter);
    tree->setHeaderHidden(true);
    tree->setFont(bold);
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setBrush(QColor(255, 220, 100));
        p.drawRect(1, 3, 13, 11);
    }
    const QIcon icon(picture);
    std::vector<QTreeWidgetItem*> items;
    for (const Node& n : kNodes) {
        auto* item = n.parent < 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(items[std::size_t(n.parent)]);
        item->setText(0, QString::fromUtf8(n.caption));
        item->setIcon(0, icon);
        items.push_back(item);
    }
    tree->expandAll();

    auto* area = new QMdiArea(splitter);
    area->setBackground(QColor(0x80, 0x80, 0x80));
    auto* child = new QWidget;
    auto* column = new QVBoxLayout(child);
    column->setContentsMargins(0, 0, 0, 0);
    if (topRow) {
        QFont fixed(QStringLiteral("IPAGothic"));
        fixed.setPixelSize(16);
        fixed.setBold(true);
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("見たい月"));
        auto* month = new QComboBox;
        month->addItem(QStringLiteral("全て"));
        for (int m = 1; m <= 12; ++m) month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        auto* close = new QPushButton(QStringLiteral("閉じる"));
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(month), static_cast<QWidget*>(close)}) {
            w->setFont(fixed);
            row->addWidget(w);
        }
        row->addStretch();
        column->addLayout(row);
    }
    auto* list = new QTreeView(child);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setFont(bold);
    list->setModel(new Rows(rowsFile));
    const int widths[] = {88, 106, 106, 82, 82, 82, 106};
    for (int c = 0; c < 7; ++c) list->setColumnWidth(c, widths[c]);
    column->addWidget(list);
    QMdiSubWindow* sub = area->addSubWindow(child);
    sub->setWindowTitle(QStringLiteral("年度一覧表"));
    sub->resize(680, 578);
    splitter->addWidget(tree);
    splitter->addWidget(area);
    splitter->setSizes({149, 692});
    w->setCentralWidget(splitter);
    w->statusBar();
    w->resize(843, 630);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const bool bare = std::strcmp(argv[1], "bare") == 0;
    const bool topRow = std::strcmp(argv[1], "toprow") == 0;
    if (!bare && ((std::strcmp(argv[1], "peer") != 0 && !topRow) || argc < 3)) return 2;
    QApplication app(argc, argv);
    QMainWindow* w = nullptr;
    if (bare) {
        w = new QMainWindow;
        w->resize(843, 630);
    } else {
        w = Peer(QString::fromLocal8Bit(argv[2]), topRow);
    }
    w->show();
    solbeck::ReportFirstFrameWhenAsked(w);
    const int rc = app.exec();
    delete w;
    return rc;
}
