#pragma once
// Program-wide state that is not a window: the program folder and the shared
// DataStore. The main window sets the folder at start; tests point it at a
// temporary folder.
#include <string>

#include "core/storage/DataStore.h"

namespace solbeck {

// The program folder, ending in '/'.
const std::string& ProgramFolder();
void SetProgramFolder(std::string folder);

// The one DataStore, working in the program folder.
DataStore& Store();

}  // namespace solbeck
