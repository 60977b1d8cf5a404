#pragma once
// Watches the data folder for changes made by anyone (this program, the
// importer, a sync tool, the player's file manager): the year ledgers, the
// three name lists and the machine table ボーダー.csv. Changes come in bursts (a write, a rename, a sync), so
// they are reported once the folder has been quiet for a moment.
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <array>
#include <map>
#include <string>

#include "core/storage/FileStamp.h"
#include "core/storage/ProgramFiles.h"

namespace solbeck {

class FolderWatcher : public QObject {
    Q_OBJECT
public:
    // folder ends in '/'.
    explicit FolderWatcher(std::string folder, QObject* parent = nullptr);

    // How long the folder must be quiet before a change is reported.
    void setQuietTime(int milliseconds) { quiet_.setInterval(milliseconds); }
    // Looks at the folder now (tests, and after the program's own writes).
    void checkNow();

signals:
    // A year ledger was written, created, replaced or removed.
    void ledgersChanged();
    // A name list file was written, created, replaced or removed.
    void nameListChanged(NameField kind);
    // ボーダー.csv was written, created, replaced or removed.
    void borderTableChanged();

private:
    void rewatch();

    std::string folder_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
    std::map<std::string, FileStamp> ledgers_;  // file name -> stamp
    std::array<FileStamp, 3> nameLists_;
    FileStamp borderTable_;
};

}  // namespace solbeck
