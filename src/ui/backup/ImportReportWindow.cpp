/*
 * Shows the outcome of one CSV import: the file name, a one-line verdict in red, blue or black,
 * and the report text split into list rows. The constructor only builds the layout; showReport
 * overwrites all three parts on each call, so the window always reflects the latest import alone.
 */
#include "ui/backup/ImportReportWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/Fonts.h"

namespace solbeck {

ImportReportWindow::ImportReportWindow(QWidget* parent)
    : ChildWindow(QStringLiteral("importReportWindow"), 44, parent) {
    setWindowTitle(QStringLiteral("CSV読み込みの奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    resize(sizeHint());
    setMinimumSize(320, 200);
    setFitsChildArea();

    fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    fileLabel->setWordWrap(true);
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    outcomeLabel = new QLabel(this);
    outcomeLabel->setObjectName(QStringLiteral("outcomeLabel"));
    outcomeLabel->setFont(fonts::Pixel(fonts::kPGothic, 14, true));
    outcomeLabel->setWordWrap(true);

    reportList = new QListWidget(this);
    reportList->setObjectName(QStringLiteral("reportList"));
    reportList->setSelectionMode(QAbstractItemView::SingleSelection);
    reportList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long reason wraps inside the window instead of running out of it.
    reportList->setWordWrap(true);
    // Adjust lays the items out again on resize, so wrapped rows re-flow with the window width.
    reportList->setResizeMode(QListView::Adjust);
    reportList->setTextElideMode(Qt::ElideNone);
    reportList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    closeButton = makeLaidOutCloseButton();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(fileLabel);
    layout->addWidget(outcomeLabel);
    layout->addWidget(reportList, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);
}

void ImportReportWindow::showReport(const QString& csvPath, const csv::ImportReport& report) {
    fileLabel->setText(QStringLiteral("「%1」").arg(csvPath));
    QString outcome;
    QColor colour = Qt::blue;
    // Refusal is checked first, so a refused import reads as unchanged even when an I/O error is
    // also set; red marks failure, blue a written ledger, black the rest.
    if (report.Refused()) {
        outcome = QStringLiteral("読み込めない行があります。台帳は何も変わっていません");
        colour = Qt::red;
    } else if (!report.IoError.empty()) {
        outcome = QStringLiteral("ファイルの読み書きに失敗しました");
        colour = Qt::red;
    } else if (report.Written && report.Corrected > 0) {
        outcome = QStringLiteral("%1 件を追加し、%2 件を修正しました").arg(report.Added).arg(report.Corrected);
    } else if (report.Written) {
        outcome = QStringLiteral("%1 件を追加しました").arg(report.Added);
    } else if (report.DryRun && report.Corrected > 0) {
        outcome = QStringLiteral("読み込みをやめました。台帳は何も変わっていません");
        colour = Qt::black;
    } else {
        outcome = QStringLiteral("追加する成績はありません");
        colour = Qt::black;
    }
    outcomeLabel->setText(outcome);
    QPalette pal = outcomeLabel->palette();
    pal.setColor(QPalette::WindowText, colour);
    outcomeLabel->setPalette(pal);

    reportList->clear();
    // SkipEmptyParts drops blank lines and the trailing newline, so "a\n\nb\n" gives two rows, not
    // four.
    const QStringList lines = QString::fromStdString(csv::ReportText(report)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    reportList->addItems(lines);
    // The first row is selected only when the report produced one.
    if (reportList->count() > 0) reportList->setCurrentRow(0);
    reportList->setFocus();
}

}  // namespace solbeck
