#include "ui/spins/BorderTableWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"

namespace solbeck {

namespace {

enum Column { kName, kKind, kBorder };
const QStringList kKindItems = {QString(), QStringLiteral("P"), QStringLiteral("S")};

int KindIndex(spins::MachineKind kind) {
    switch (kind) {
        case spins::MachineKind::Pachinko: return 1;
        case spins::MachineKind::Pachislot: return 2;
        case spins::MachineKind::Unknown: break;
    }
    return 0;
}

spins::MachineKind KindOfIndex(int index) {
    return index == 1 ? spins::MachineKind::Pachinko
           : index == 2 ? spins::MachineKind::Pachislot
                        : spins::MachineKind::Unknown;
}

}  // namespace

BorderTableWindow::BorderTableWindow(const LoadedYear& year, const std::string& dataFolder, Dialogs& dialogs,
                                     QWidget* parent)
    : ChildWindow(QStringLiteral("borderTableWindow"), 31, parent), year_(year), folder_(dataFolder), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("ボーダー表の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    resize(520, 520);

    guideLabel = new QLabel(QStringLiteral("種別は P（パチンコ）か S（スロット）。パチンコのボーダーは千円あたりの回転数"
                                           "（1.0〜99.9、小数は1桁まで）です。"),
                            this);
    guideLabel->setObjectName(QStringLiteral("guideLabel"));
    guideLabel->setWordWrap(true);
    guideLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));
    guideLabel->setStyleSheet(QStringLiteral("color: #0000FF"));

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
    connect(machineTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) {
        if (!filling_) edited_ = true;
    });

    problemsLabel = new QLabel(this);
    problemsLabel->setObjectName(QStringLiteral("problemsLabel"));
    problemsLabel->setWordWrap(true);
    problemsLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));
    problemsLabel->setStyleSheet(QStringLiteral("color: #C00000"));
    problemsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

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
    layout->addWidget(machineTable, 1);
    layout->addWidget(problemsLabel);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(saveButton);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);

    refresh();
}

void BorderTableWindow::refresh() {
    const spins::BorderTableRead read = spins::ReadBorderTable(folder_);
    const std::vector<std::string> list = DataStore(folder_).LoadNameList(folder_ + NameListFileName(NameField::Machine));
    std::vector<spins::MachineBorder> rows = spins::BorderRows(list, year_.Records, read.Machines);
    if (edited_) {
        // Unsaved edits stay on their rows.
        const std::vector<spins::MachineBorder> shown = this->rows();
        for (spins::MachineBorder& row : rows)
            for (const spins::MachineBorder& s : shown)
                if (s.Name == row.Name) row = s;
    }
    fillTable(rows);

    QStringList problems;
    for (const spins::BorderProblem& p : read.Problems) problems << QString::fromStdString(spins::ProblemText(p));
    if (read.ProblemCount > static_cast<int>(read.Problems.size()))
        problems << QStringLiteral("ほかに %1 件").arg(read.ProblemCount - static_cast<int>(read.Problems.size()));
    if (!problems.isEmpty())
        problems.prepend(QStringLiteral("ボーダー.csv の次の行は読めないため表にありません（保存すると消えます）:"));
    problemsLabel->setText(problems.join(QLatin1Char('\n')));
    problemsLabel->setVisible(!problems.isEmpty());
}

void BorderTableWindow::fillTable(const std::vector<spins::MachineBorder>& rows) {
    filling_ = true;
    const int current = machineTable->currentRow();
    machineTable->setRowCount(static_cast<int>(rows.size()));
    names_.clear();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) setRow(i, rows[static_cast<std::size_t>(i)]);
    if (current >= 0 && current < machineTable->rowCount()) machineTable->setCurrentCell(current, kKind);
    filling_ = false;
}

void BorderTableWindow::setRow(int row, const spins::MachineBorder& m) {
    names_.push_back(m.Name);
    auto* name = new QTableWidgetItem(Glass(m.Name));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    name->setForeground(QColor(0, 0, 255));
    machineTable->setItem(row, kName, name);

    auto* kind = qobject_cast<QComboBox*>(machineTable->cellWidget(row, kKind));
    if (!kind) {
        kind = new QComboBox;
        kind->setObjectName(QStringLiteral("kindBox%1").arg(row));
        kind->addItems(kKindItems);
        machineTable->setCellWidget(row, kKind, kind);
        connect(kind, &QComboBox::currentIndexChanged, this, [this, kind] {
            for (int r = 0; r < machineTable->rowCount(); ++r)
                if (machineTable->cellWidget(r, kKind) == kind) kindChanged(r);
        });
    }
    kind->setCurrentIndex(KindIndex(m.Kind));

    auto* border = new QTableWidgetItem(QString::fromStdString(spins::BorderText(m.Border10)));
    border->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    machineTable->setItem(row, kBorder, border);
    kindChanged(row);
}

void BorderTableWindow::kindChanged(int row) {
    const bool wasFilling = filling_;
    filling_ = true;
    auto* kind = qobject_cast<QComboBox*>(machineTable->cellWidget(row, kKind));
    QTableWidgetItem* border = machineTable->item(row, kBorder);
    if (kind && border) {
        // Only pachinko machines have a border.
        const bool pachinko = kind->currentIndex() == 1;
        border->setFlags(pachinko ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                  : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (!pachinko) border->setText(QString());
    }
    filling_ = wasFilling;
    if (!filling_) edited_ = true;
}

std::vector<spins::MachineBorder> BorderTableWindow::rows() const {
    std::vector<spins::MachineBorder> rows;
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
        if (text.isEmpty() || spins::ParseBorder(text.toStdString(), border10)) continue;
        machineTable->setCurrentCell(r, kBorder);
        dialogs_.Message(this,
                     QStringLiteral("「%1」のボーダー「%2」は 1.0〜99.9 の数（小数は1桁まで）で入れてください")
                         .arg(machineTable->item(r, kName)->text(), text),
                     QStringLiteral("【操作エラー】"), MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    const backup::Result saved = spins::SaveBorderTable(folder_, rows());
    if (!saved.Ok) {
        dialogs_.Message(this, QStringLiteral("ボーダー表を保存できませんでした\n") + QString::fromStdString(saved.Message),
                     QStringLiteral("【ファイルＩ／Ｏエラー】"), MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    if (!saved.Warning.empty())
        dialogs_.Message(this, QString::fromStdString(saved.Warning), QStringLiteral("【ボーダー表】"), MsgIcon::Warning,
                         MsgButtons::Ok);
    edited_ = false;
    refresh();
    emit tableSaved();
    return true;
}

}  // namespace solbeck
