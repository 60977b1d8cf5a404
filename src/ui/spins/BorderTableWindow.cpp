/*
 * Shows one editable row per machine, built by merging the machine name list, the loaded year's
 * records and the border file, and writes the rows back to that file on save. refresh rebuilds the
 * rows from those sources, fillTable and setRow put them into the table with a kind combo per row,
 * and rows() reads them back out of the widgets together with names_, which holds each row's name
 * in row order. The filling_ flag marks changes the code makes itself, so that only the player's
 * changes set edited_. edited_ decides whether refresh keeps the shown values and whether closing
 * asks to save. Sorting and the played-without-border filter both work on the rows as read back
 * from the table.
 */
#include "ui/spins/BorderTableWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/platform/Locale.h"
#include "core/spins/SpinFigures.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"

namespace solbeck {

namespace {

// Column indexes of machineTable; kBorder is also the last column sortByColumn accepts.
enum Column { kName, kKind, kBorder };
// Combo entries in index order: 0 is blank for no kind, 1 is P, 2 is S; KindIndex and KindOfIndex
// depend on this order.
const QStringList kKindItems = {QString(), QStringLiteral("P"), QStringLiteral("S")};

// Unknown, and any value the switch does not list, falls through to index 0, the blank entry.
int KindIndex(spins::MachineKind kind) {
    switch (kind) {
        case spins::MachineKind::Pachinko: return 1;
        case spins::MachineKind::Pachislot: return 2;
        case spins::MachineKind::Unknown: break;
    }
    return 0;
}

// Any index other than 1 or 2, including -1 for a combo with no current item, reads back as
// Unknown.
spins::MachineKind KindOfIndex(int index) {
    return index == 1 ? spins::MachineKind::Pachinko
           : index == 2 ? spins::MachineKind::Pachislot
                        : spins::MachineKind::Unknown;
}

// Names in the locale order, kinds P before S, borders by value; rows without
// a kind or border last either way.
void SortRows(std::vector<spins::MachineBorder>& rows, int column, bool descending) {
    // A negative column means no heading has been clicked yet, so the incoming order is kept.
    if (column < 0) return;
    auto key = [column](const spins::MachineBorder& m) -> std::pair<bool, std::string> {
        switch (column) {
            case kName: return {false, locale_jp::SortKey(m.Name)};
            case kKind: return {m.Kind == spins::MachineKind::Unknown, std::string(spins::KindText(m.Kind))};
            default: {
                char digits[16];
                // Five digits with leading zeros make text order match number order for values up
                // to 99999: 92 and 185 become 00092 and 00185, so 92 sorts first, whereas unpadded
                // "185" would come before "92".
                std::snprintf(digits, sizeof digits, "%05d", m.Border10);
                return {m.Border10 == 0, digits};
            }
        }
    };
    // Keys are worked out once per row and carried with the row's old index; the stable sort keeps
    // rows with equal keys in their current order, and the rows are then copied out in key order.
    std::vector<std::pair<std::pair<bool, std::string>, std::size_t>> keys;
    for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(key(rows[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
        if (a.first.first != b.first.first) return b.first.first;  // none last
        return descending ? b.first.second < a.first.second : a.first.second < b.first.second;
    });
    std::vector<spins::MachineBorder> sorted;
    for (const auto& k : keys) sorted.push_back(rows[k.second]);
    rows = std::move(sorted);
}

}  // namespace

BorderTableWindow::BorderTableWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("borderTableWindow"), 31, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("ボーダー表の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    resize(520, 520);
    setFitsChildArea();

    guideLabel = new QLabel(QStringLiteral("種別は P（パチンコ）か S（スロット）。パチンコのボーダーは千円あたりの回転数"
                                           "（1.0〜99.9、小数は1桁まで）です。"),
                            this);
    guideLabel->setObjectName(QStringLiteral("guideLabel"));
    guideLabel->setWordWrap(true);
    guideLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));
    guideLabel->setStyleSheet(QStringLiteral("color: #0000FF"));

    wantingBorderBox = new QCheckBox(QStringLiteral("総回転数があってボーダーのない台だけ(&F)"), this);
    wantingBorderBox->setObjectName(QStringLiteral("wantingBorderBox"));
    connect(wantingBorderBox, &QCheckBox::toggled, this, &BorderTableWindow::applyFilter);

    machineTable = new QTableWidget(0, 3, this);
    machineTable->setObjectName(QStringLiteral("machineTable"));
    machineTable->setFont(fonts::Pixel(fonts::kGothic, 14));
    machineTable->setHorizontalHeaderLabels({QStringLiteral("台名"), QStringLiteral("種別"), QStringLiteral("ボーダー")});
    machineTable->horizontalHeader()->setFont(fonts::Pixel(fonts::kGothic, 14, true));
    machineTable->horizontalHeader()->setStyleSheet(QStringLiteral("color: #008000"));
    machineTable->verticalHeader()->setVisible(false);
    machineTable->verticalHeader()->setDefaultSectionSize(22);
    machineTable->setColumnWidth(kName, 300);
    machineTable->setColumnWidth(kKind, 64);
    machineTable->horizontalHeader()->setStretchLastSection(true);
    machineTable->setSelectionMode(QAbstractItemView::SingleSelection);
    machineTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
    // Changes made while filling_ is set come from fillTable or kindChanged, not from the player,
    // so they do not count as edits.
    connect(machineTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) {
        if (!filling_) edited_ = true;
    });
    connect(machineTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &BorderTableWindow::sortByColumn);

    problemsLabel = new QLabel(this);
    problemsLabel->setObjectName(QStringLiteral("problemsLabel"));
    problemsLabel->setWordWrap(true);
    problemsLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));
    problemsLabel->setStyleSheet(QStringLiteral("color: #C00000"));
    problemsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));

    saveButton = new QPushButton(QStringLiteral("保 存"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    saveButton->setFixedSize(105, 25);
    QPalette pal = saveButton->palette();
    pal.setColor(QPalette::ButtonText, Qt::blue);
    saveButton->setPalette(pal);
    connect(saveButton, &QPushButton::clicked, this, &BorderTableWindow::saveTable);
    closeButton = makeLaidOutCloseButton();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(guideLabel);
    layout->addWidget(wantingBorderBox);
    layout->addWidget(machineTable, 1);
    layout->addWidget(problemsLabel);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(statusLabel, 1);
    bottom->addWidget(saveButton);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);

    // Filled once before the follow hooks are attached; after that, a change of year, of the name
    // lists or of the border table each rebuilds the rows.
    refresh();
    FollowYear(document_, this, [this] { refresh(); });
    FollowNameLists(context_, this, [this] { refresh(); });
    connect(&context_, &ProgramContext::borderTableChanged, this, &BorderTableWindow::refresh);
}

void BorderTableWindow::refresh() {
    const spins::BorderTableRead read = spins::ReadBorderTable(context_.dataFolder());
    const std::vector<std::string> list = context_.loadNameList(NameField::Machine);
    std::vector<spins::MachineBorder> rows = spins::BorderRows(list, document_.records(), read.Machines);
    if (edited_) {
        // Unsaved edits stay on their rows.
        const std::vector<spins::MachineBorder> shown = this->rows();
        // Each fresh row whose name matches a shown row takes the shown values wholesale. A
        // machine that is shown but is no longer among the fresh rows is dropped, and a fresh
        // machine that was not shown keeps its file values.
        for (spins::MachineBorder& row : rows)
            for (const spins::MachineBorder& s : shown)
                if (s.Name == row.Name) row = s;
    }
    // The last clicked heading and direction are applied again, so a refresh does not undo the
    // player's sort.
    SortRows(rows, sortColumn_, descending_);
    fillTable(rows);
    applyFilter();

    QStringList problems;
    for (const spins::BorderProblem& p : read.Problems) problems << QString::fromStdString(spins::ProblemText(p));
    // The listed problems may be cut short while ProblemCount counts all of them: with 12 counted
    // and 10 listed, one extra line reports the other 2.
    if (read.ProblemCount > static_cast<int>(read.Problems.size()))
        problems << QStringLiteral("ほかに %1 件").arg(read.ProblemCount - static_cast<int>(read.Problems.size()));
    // The heading line is added only when there is something under it; with no problems the label
    // is hidden.
    if (!problems.isEmpty())
        problems.prepend(QStringLiteral("ボーダー.csv の次の行は読めないため表にありません（保存すると消えます）:"));
    problemsLabel->setText(problems.join(QLatin1Char('\n')));
    problemsLabel->setVisible(!problems.isEmpty());
}

void BorderTableWindow::fillTable(const std::vector<spins::MachineBorder>& rows) {
    // Everything set from here to the end is the code's own doing; filling_ keeps itemChanged and
    // kindChanged from marking it as an edit.
    filling_ = true;
    const int current = machineTable->currentRow();
    // Shrinking drops the surplus rows; rows that remain keep their combo, which setRow reuses.
    machineTable->setRowCount(static_cast<int>(rows.size()));
    // names_ is rebuilt in step with the rows, one push per setRow, so index r names table row r.
    names_.clear();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) setRow(i, rows[static_cast<std::size_t>(i)]);
    // The previous current row is selected again if it still exists, with the focus on the kind
    // column.
    if (current >= 0 && current < machineTable->rowCount()) machineTable->setCurrentCell(current, kKind);
    filling_ = false;
}

void BorderTableWindow::setRow(int row, const spins::MachineBorder& m) {
    names_.push_back(m.Name);
    auto* name = new QTableWidgetItem(Glass(m.Name));
    // Names cannot be edited; the name held in names_ stays the key that rows() and refresh's
    // matching use.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    name->setForeground(QColor(0, 0, 255));
    machineTable->setItem(row, kName, name);

    // A combo already in this row from an earlier fill is reused, so its connection is made only
    // once.
    auto* kind = qobject_cast<QComboBox*>(machineTable->cellWidget(row, kKind));
    if (!kind) {
        kind = new QComboBox;
        kind->setObjectName(QStringLiteral("kindBox%1").arg(row));
        kind->addItems(kKindItems);
        machineTable->setCellWidget(row, kKind, kind);
        // The row is found when the signal fires, by scanning the table for this combo, rather
        // than fixed when the combo is made.
        connect(kind, &QComboBox::currentIndexChanged, this, [this, kind] {
            for (int r = 0; r < machineTable->rowCount(); ++r)
                if (machineTable->cellWidget(r, kKind) == kind) kindChanged(r);
        });
    }
    // On a reused combo this can fire currentIndexChanged and run kindChanged against the previous
    // fill's border item; the explicit kindChanged call below then applies the new kind to the new
    // border item.
    kind->setCurrentIndex(KindIndex(m.Kind));

    auto* border = new QTableWidgetItem(QString::fromStdString(spins::BorderText(m.Border10)));
    border->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    machineTable->setItem(row, kBorder, border);
    kindChanged(row);
}

void BorderTableWindow::kindChanged(int row) {
    // The flag is saved and restored rather than cleared, so a call made during fillTable leaves
    // filling_ set for the rest of the fill.
    const bool wasFilling = filling_;
    filling_ = true;
    auto* kind = qobject_cast<QComboBox*>(machineTable->cellWidget(row, kKind));
    QTableWidgetItem* border = machineTable->item(row, kBorder);
    if (kind && border) {
        // Only pachinko machines have a border.
        const bool pachinko = kind->currentIndex() == 1;
        border->setFlags(pachinko ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                  : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Clearing the text fires itemChanged, which filling_ keeps from counting as an edit; a
        // border typed for a P row is lost once the row is switched to blank or S.
        if (!pachinko) border->setText(QString());
    }
    filling_ = wasFilling;
    if (!filling_) edited_ = true;
}

std::vector<spins::MachineBorder> BorderTableWindow::rows() const {
    std::vector<spins::MachineBorder> rows;
    // Bounded by both the table and names_, so a mismatch between them cannot index past the end
    // of names_.
    for (int r = 0; r < machineTable->rowCount() && r < static_cast<int>(names_.size()); ++r) {
        spins::MachineBorder m;
        m.Name = names_[static_cast<std::size_t>(r)];
        if (auto* kind = qobject_cast<QComboBox*>(machineTable->cellWidget(r, kKind)))
            m.Kind = KindOfIndex(kind->currentIndex());
        if (const QTableWidgetItem* border = machineTable->item(r, kBorder))
            spins::ParseBorder(border->text().toStdString(), m.Border10);
        rows.push_back(std::move(m));
    }
    return rows;
}

bool BorderTableWindow::saveTable() {
    for (int r = 0; r < machineTable->rowCount(); ++r) {
        const QTableWidgetItem* border = machineTable->item(r, kBorder);
        const QString text = border ? border->text().trimmed() : QString();
        int border10 = 0;
        // An empty border is allowed; the first text that does not parse becomes the current cell
        // and stops the save.
        if (text.isEmpty() || spins::ParseBorder(text.toStdString(), border10)) continue;
        machineTable->setCurrentCell(r, kBorder);
        context_.dialogs().Message(this,
                     QStringLiteral("「%1」のボーダー「%2」は 1.0〜99.9 の数（小数は1桁まで）で入れてください")
                         .arg(machineTable->item(r, kName)->text(), text),
                     QStringLiteral("【操作エラー】"), MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    const std::vector<spins::MachineBorder> table = rows();
    const backup::Result saved = spins::SaveBorderTable(context_.dataFolder(), table);
    if (!saved.Ok) {
        statusLabel->setText(QString());
        context_.dialogs().Message(this, QStringLiteral("ボーダー表を保存できませんでした\n") + QString::fromStdString(saved.Message),
                     QStringLiteral("【ファイルＩ／Ｏエラー】"), MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    // A warning is shown, but the save still counts as done.
    if (!saved.Warning.empty())
        context_.dialogs().Message(this, QString::fromStdString(saved.Warning), QStringLiteral("【ボーダー表】"), MsgIcon::Warning,
                         MsgButtons::Ok);
    // Cleared before announcing, so a refresh reached from the announcement rebuilds the rows from
    // the file instead of laying the shown rows over them.
    edited_ = false;
    // The status line counts rows that have a kind: 40 rows of which 25 have P or S report 25.
    const auto kinds = std::count_if(table.begin(), table.end(),
                                     [](const spins::MachineBorder& m) { return m.Kind != spins::MachineKind::Unknown; });
    statusLabel->setText(QStringLiteral("%1 に保存しました（%2 台）")
                             .arg(QTime::currentTime().toString(QStringLiteral("HH:mm")))
                             .arg(kinds));
    // Every window that reads the table follows, this one too.
    context_.announceBorderTable();
    return true;
}

void BorderTableWindow::sortByColumn(int column) {
    if (column < 0 || column > kBorder) return;
    // Clicking the current sort column flips the direction; clicking another column starts
    // ascending. Clicking Name, Name, then Kind gives ascending, descending, then ascending.
    descending_ = sortColumn_ == column && !descending_;
    sortColumn_ = column;
    // Sorts the rows as shown, edits included, instead of reading the file again.
    std::vector<spins::MachineBorder> shown = rows();
    SortRows(shown, sortColumn_, descending_);
    // A re-sort is not an edit, so the flag is set back to its value before the refill.
    const bool wasEdited = edited_;
    fillTable(shown);
    edited_ = wasEdited;
    applyFilter();
    machineTable->horizontalHeader()->setSortIndicatorShown(true);
    machineTable->horizontalHeader()->setSortIndicator(column, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void BorderTableWindow::showWantingBorder() {
    // setChecked(true) on a box that is already checked emits no toggled signal, so in that case
    // the filter is run directly.
    if (wantingBorderBox->isChecked())
        applyFilter();
    else
        wantingBorderBox->setChecked(true);
}

void BorderTableWindow::applyFilter() {
    const bool only = wantingBorderBox->isChecked();
    std::set<std::string> played;
    if (only) {
        // The machines counted as played are those the year's spin figures list, computed with an
        // empty border table.
        const spins::SpinFigures f = spins::ComputeSpinFigures(document_.records(), NamesOf(document_.year()), {});
        for (const spins::SpinMachine& m : f.Machines) played.insert(m.Name);
    }
    const std::vector<spins::MachineBorder> shown = rows();
    for (int r = 0; r < static_cast<int>(shown.size()); ++r) {
        const spins::MachineBorder& m = shown[static_cast<std::size_t>(r)];
        // A blank kind counts as wanting, just as P does; only S rows and rows that already have a
        // border are excluded.
        const bool wanting = played.count(m.Name) > 0 && m.Kind != spins::MachineKind::Pachislot && m.Border10 == 0;
        // Row r of shown is table row r, since rows() reads the rows in table order; when the box
        // is unchecked, every row is shown.
        machineTable->setRowHidden(r, only && !wanting);
    }
}

std::vector<std::string> BorderTableWindow::shownNames() const {
    std::vector<std::string> names;
    for (int r = 0; r < machineTable->rowCount() && r < static_cast<int>(names_.size()); ++r)
        if (!machineTable->isRowHidden(r)) names.push_back(names_[static_cast<std::size_t>(r)]);
    return names;
}

void BorderTableWindow::closeEvent(QCloseEvent* event) {
    if (edited_) {
        const MsgResult answer = context_.dialogs().Message(
            this, QStringLiteral("ボーダー表の変更が保存されていません。保存しますか？"), QStringLiteral("【ボーダー表】"),
            MsgIcon::Question, MsgButtons::SaveDiscardCancel);
        // Cancel, or a Save whose save fails, keeps the window open; Discard and a successful save
        // both go on to close.
        if (answer == MsgResult::Cancel || (answer == MsgResult::Save && !saveTable())) {
            event->ignore();
            return;
        }
        edited_ = false;
    }
    ChildWindow::closeEvent(event);
}

}  // namespace solbeck
