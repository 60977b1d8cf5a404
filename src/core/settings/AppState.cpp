/*
 * Holds the program folder and the one DataStore as function-local statics. SetProgramFolder
 * replaces the store with one for the new folder, and Store makes one for "./" when no folder was
 * set first.
 */
#include "core/settings/AppState.h"

#include <memory>

namespace solbeck {

namespace {
std::string& Folder() {
    static std::string folder = "./";
    return folder;
}
std::unique_ptr<DataStore>& StorePtr() {
    static std::unique_ptr<DataStore> store;
    return store;
}
}  // namespace

const std::string& ProgramFolder() { return Folder(); }

void SetProgramFolder(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    Folder() = std::move(folder);
    StorePtr() = std::make_unique<DataStore>(Folder());
}

DataStore& Store() {
    if (!StorePtr()) StorePtr() = std::make_unique<DataStore>(Folder());
    return *StorePtr();
}

}  // namespace solbeck
