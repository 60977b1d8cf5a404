#pragma once
// What every window of one run shares and that is not a year: the data folder,
// the store that reads and writes its files, the two kinds of settings, the
// dialog seam, the run's change history and the help file. main() makes one;
// tests make their own over a temporary folder. Windows get it through their
// constructors and learn of changes to what they draw with through its signals.
#include <QObject>
#include <QString>
#include <string>
#include <string_view>

#include "core/backup/ChangeHistory.h"
#include "core/settings/Settings.h"
#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"
#include "ui/platform/Dialogs.h"

class QWidget;

namespace solbeck {

class ProgramContext : public QObject {
    Q_OBJECT
public:
    // dataFolder: where every file of the program lives ('/' is added when
    // missing). dialogs: the dialog seam, not owned. installedHelpFolder: the
    // folder of the help file installed with the program (read after the data
    // folder's own copy); empty for none.
    ProgramContext(std::string dataFolder, Dialogs& dialogs, QString installedHelpFolder = {},
                   QObject* parent = nullptr);
    ~ProgramContext() override;

    const std::string& dataFolder() const { return folder_; }
    // A file of the data folder: dataFolder() + name.
    std::string inDataFolder(std::string_view name) const;
    std::string ledgerPath(int year) const;
    std::string nameListPath(NameField kind) const;

    DataStore& store() { return store_; }
    const DataStore& store() const { return store_; }
    IniSettings& ini() { return ini_; }
    const IniSettings& ini() const { return ini_; }
    SystemSettings& sys() { return sys_; }
    const SystemSettings& sys() const { return sys_; }
    Dialogs& dialogs() const { return dialogs_; }
    backup::ChangeHistory& history() { return history_; }
    const QString& installedHelpFolder() const { return helpFolder_; }

    // Reads Tolmira.INI (the windows' looks) and システム.DAT (positions,
    // options, print font, graph colours) from the data folder.
    void readIniSettings();
    void readSystemSettings();
    bool writeSystemSettings() const;

    // A name list as its file now holds it.
    std::vector<std::string> loadNameList(NameField kind) const;

    // The message kinds every window uses.
    void errorMessage(QWidget* parent, const QString& text, const QString& caption) const;
    bool askYesNo(QWidget* parent, const QString& text, const QString& caption) const;
    // The help topic of helpContext, in the viewer of parent's window.
    void showHelp(QWidget* parent, int helpContext) const;

    // Whoever changes something windows draw with says so here.
    void announceGraphColours() { emit graphColoursChanged(); }
    void announcePrintFont() { emit printFontChanged(); }
    void announceNameList(NameField kind) { emit nameListChanged(kind); }
    // The machine table ボーダー.csv was saved, restored or written outside.
    void announceBorderTable() { emit borderTableChanged(); }

signals:
    void graphColoursChanged();
    void printFontChanged();
    // A name list file was saved here or changed outside.
    void nameListChanged(NameField kind);
    void borderTableChanged();

private:
    std::string folder_;
    DataStore store_;
    IniSettings ini_;
    SystemSettings sys_;
    Dialogs& dialogs_;
    backup::ChangeHistory history_;
    QString helpFolder_;
};

// Runs redraw after a name list changed, for as long as receiver lives.
template <class Redraw>
void FollowNameLists(ProgramContext& context, QObject* receiver, Redraw redraw) {
    QObject::connect(&context, &ProgramContext::nameListChanged, receiver, [redraw](NameField) { redraw(); });
}

}  // namespace solbeck
