#pragma once
// What a CSV import found: the refused rows by line with their reasons (and
// then nothing was written), or what was added to and corrected in each
// ledger (each correction with its changed fields) and how many rows were
// already there.
#include <QSize>
#include <QString>

#include "core/csv/VisitImport.h"
#include "ui/widgets/ChildWindow.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace solbeck {

class ImportReportWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit ImportReportWindow(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(520, 300); }

    // Shows the report of importing the file at csvPath, in place of the last one.
    void showReport(const QString& csvPath, const csv::ImportReport& report);

private:
    QLabel* fileLabel = nullptr;
    QLabel* outcomeLabel = nullptr;
    QListWidget* reportList = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
