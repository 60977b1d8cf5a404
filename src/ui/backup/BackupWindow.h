#pragma once
// The versions kept of one year's ledger and of the three name lists, newest
// first per file, with their time and size; a chosen one replaces its file
// after a question (the file as it was becomes a version itself, so the
// restore can be undone from here too).
#include <QSize>
#include <algorithm>
#include <QString>
#include <string>
#include <vector>

#include "core/backup/Versions.h"
#include "ui/widgets/ChildWindow.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace solbeck {
class ProgramContext;

class BackupWindow : public ChildWindow {
    Q_OBJECT
public:
    // The data folder (context's) holds the name lists; ledgerPath is the
    // ledger whose versions are listed, kept beside it in its own folder.
    BackupWindow(ProgramContext& context, const std::string& ledgerPath, QWidget* parent = nullptr);

    const std::string& LedgerPath() const { return ledgerPath_; }
    // Lists the versions of another ledger (and of the name lists, read again).
    void SetLedger(const std::string& ledgerPath);

    QSize sizeHint() const override { return QSize(std::max(440, minimumWidth()), 340); }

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
    // A row of the list: a version and the program file it belongs to.
    struct Entry {
        std::string Folder;
        std::string File;
        backup::VersionInfo Version;
    };
    // The entry of the chosen row, or nullptr.
    const Entry* ChosenEntry() const;

    ProgramContext& context_;
    std::string folder_;
    std::string ledgerPath_;
    std::vector<Entry> entries_;

    QLabel* titleLabel = nullptr;
    QTreeWidget* versionList = nullptr;
    QLabel* emptyLabel = nullptr;
    QPushButton* restoreButton = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
