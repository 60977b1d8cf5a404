#include "ExportKinds.h"

bool ExportList(LoadedYear&, const ExportOptions&, const std::string&) { return false; }
