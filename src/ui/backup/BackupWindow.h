#pragma once
// The versions kept of the year ledgers, of the three name lists and of the
// machine table ボーダー.csv, newest
// first across the files, each with its time, what made it, the visits it
// holds (a ledger's) and its size. A year chooser shows one year's ledger or
// every year's. A chosen version replaces its file after a question that
// says what the current file would lose (the file as it was becomes a
// version itself, so the restore can be undone from here too).
#include <QSize>
#include <algorithm>
#include <QString>
#include <string>
#include <vector>

#include "core/backup/VersionList.h"
#include "ui/widgets/ChildWindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace solbeck {
class ProgramContext;

class BackupWindow : public ChildWindow {
    Q_OBJECT
public:
    // The data folder (context's) holds the name lists; ledgerPath is the
    // ledger whose versions are listed first (its year is chosen), kept
    // beside it in its own folder with the other years' ledgers.
    BackupWindow(ProgramContext& context, const std::string& ledgerPath, QWidget* parent = nullptr);

    const std::string& ledgerPath() const { return ledgerPath_; }
    // Chooses another ledger's year (and reads the name lists again).
    void setLedger(const std::string& ledgerPath);

    QSize sizeHint() const override { return QSize(std::max(560, minimumWidth()), 360); }

    // Reads the versions again; the chosen row stays chosen when it is still there.
    void refreshList();
    // Asks, then puts the chosen version in place of its file.
    void restoreChosenVersion();

signals:
    // The file at path now holds one of its versions.
    void versionRestored(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void enableRestore();

private:
    // The entry of the chosen row, or nullptr.
    const backup::ListedVersion* chosenEntry() const;
    // The years in the chooser: every year with versions, and the ledger's.
    void fillYears();
    std::string ledgerFolder() const;

    ProgramContext& context_;
    std::string folder_;
    std::string ledgerPath_;
    std::vector<backup::ListedVersion> entries_;

    QLabel* titleLabel = nullptr;
    QLabel* yearLabel = nullptr;
    QComboBox* yearChooser = nullptr;
    QTreeWidget* versionList = nullptr;
    QLabel* emptyLabel = nullptr;
    QPushButton* restoreButton = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
