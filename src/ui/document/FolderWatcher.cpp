/*
 * Watches one data folder and reports which kinds of file changed: the year ledgers as a group,
 * each of the three name lists, and the machine table. Notifications from QFileSystemWatcher only
 * restart a 300 ms single-shot timer. When it fires, checkNow compares fresh stamps with the
 * stored ones, stores the new ones, renews the watched paths and emits one signal for each kind
 * that differs. A burst of notifications thus yields one check, and a notification without a stamp
 * change emits nothing.
 */
#include "ui/document/FolderWatcher.h"

#include <dirent.h>

#include <memory>

namespace solbeck {

namespace {

constexpr NameField kLists[] = {NameField::Shop, NameField::Machine, NameField::Event};

// The year ledgers of folder by file name, with their stamps.
std::map<std::string, FileStamp> LedgerStamps(const std::string& folder) {
    std::map<std::string, FileStamp> stamps;
    // closedir is the deleter, so the handle is closed on every return; a folder that cannot be
    // opened gives an empty map.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return stamps;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        // The path is folder plus name by concatenation, so the folder string is expected to end
        // with a separator.
        if (IsLedgerFileName(name)) stamps[name] = StampOf(folder + name);
    }
    return stamps;
}

}  // namespace

FolderWatcher::FolderWatcher(std::string folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(300);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &quiet_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &quiet_, qOverload<>(&QTimer::start));
    connect(&quiet_, &QTimer::timeout, this, &FolderWatcher::checkNow);
    ledgers_ = LedgerStamps(folder_);
    for (std::size_t i = 0; i < 3; ++i) nameLists_[i] = StampOf(folder_ + NameListFileName(kLists[i]));
    borderTable_ = StampOf(folder_ + kBorderTableFile);
    rewatch();
}

void FolderWatcher::rewatch() {
    // A file replaced by a rename is no longer the one watched: watch the
    // names anew. Appends in place show only on the file itself.
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    // The folder itself is added only once; the files are removed and added again on every call.
    if (watcher_.directories().isEmpty()) watcher_.addPath(QString::fromStdString(folder_));
    QStringList files;
    for (const auto& [name, stamp] : ledgers_)
        if (stamp.Exists) files << QString::fromStdString(folder_ + name);
    for (std::size_t i = 0; i < 3; ++i)
        if (nameLists_[i].Exists) files << QString::fromStdString(folder_ + NameListFileName(kLists[i]));
    if (borderTable_.Exists) files << QString::fromStdString(folder_ + kBorderTableFile);
    if (!files.isEmpty()) watcher_.addPaths(files);
}

void FolderWatcher::checkNow() {
    quiet_.stop();
    std::map<std::string, FileStamp> ledgers = LedgerStamps(folder_);
    // Comparing whole maps catches added, removed and restamped ledgers alike, all folded into one
    // ledgersChanged.
    const bool ledgersDiffer = ledgers != ledgers_;
    ledgers_ = std::move(ledgers);
    std::array<bool, 3> listDiffers{};
    for (std::size_t i = 0; i < 3; ++i) {
        const FileStamp now = StampOf(folder_ + NameListFileName(kLists[i]));
        listDiffers[i] = !(now == nameLists_[i]);
        nameLists_[i] = now;
    }
    const FileStamp border = StampOf(folder_ + kBorderTableFile);
    const bool borderDiffers = !(border == borderTable_);
    borderTable_ = border;
    // Paths are renewed before the signals go out, so a file that appeared or was replaced is
    // watched before any slot runs.
    rewatch();
    if (ledgersDiffer) emit ledgersChanged();
    if (borderDiffers) emit borderTableChanged();
    for (std::size_t i = 0; i < 3; ++i)
        if (listDiffers[i]) emit nameListChanged(kLists[i]);
}

}  // namespace solbeck
