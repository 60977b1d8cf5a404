/*
 * Implements the shared context of one run. Each path is the data folder, which the constructor
 * ends with a slash, followed by a file name. Settings, name lists, messages and help are handed
 * on to the settings readers, the store, the dialog seam and the help viewer.
 */
#include "ui/document/ProgramContext.h"

#include "core/platform/Paths.h"
#include "ui/platform/Help.h"

namespace solbeck {

ProgramContext::ProgramContext(std::string dataFolder, Dialogs& dialogs, QString installedHelpFolder,
                               QObject* parent)
    : QObject(parent),
      folder_(WithSlash(std::move(dataFolder))),
      store_(folder_),
      sys_(DefaultSystemSettings()),
      dialogs_(dialogs),
      helpFolder_(std::move(installedHelpFolder)) {
    // The INI settings hold their defaults from construction until readIniSettings is called.
    SetIniDefaults(ini_);
}

ProgramContext::~ProgramContext() = default;

std::string ProgramContext::inDataFolder(std::string_view name) const { return folder_ + std::string(name); }
std::string ProgramContext::ledgerPath(int year) const { return folder_ + LedgerFileName(year); }
std::string ProgramContext::nameListPath(NameField kind) const { return folder_ + NameListFileName(kind); }

void ProgramContext::readIniSettings() {
    // Defaults are set again before each read, so a second read starts from the defaults rather
    // than from what an earlier read left in ini_.
    SetIniDefaults(ini_);
    ReadIniSettings(ini_, folder_);
}

void ProgramContext::readSystemSettings() { sys_ = ReadSystemSettings(folder_); }

bool ProgramContext::writeSystemSettings() const { return WriteSystemSettings(sys_, folder_); }

std::vector<std::string> ProgramContext::loadNameList(NameField kind) const {
    return store_.LoadNameList(nameListPath(kind));
}

void ProgramContext::errorMessage(QWidget* parent, const QString& text, const QString& caption) const {
    dialogs_.Message(parent, text, caption, MsgIcon::Error, MsgButtons::Ok);
}

bool ProgramContext::askYesNo(QWidget* parent, const QString& text, const QString& caption) const {
    return dialogs_.Message(parent, text, caption, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

void ProgramContext::showHelp(QWidget* parent, int helpContext) const {
    // The help is looked up in the data folder first and then in the installed help folder, in the
    // order of this list.
    help::ShowTopic(parent, dialogs_, {QString::fromStdString(folder_), helpFolder_}, helpContext);
}

}  // namespace solbeck
