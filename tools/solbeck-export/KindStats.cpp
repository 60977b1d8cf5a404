#include "ExportKinds.h"

bool ExportYear(LoadedYear&, const ExportOptions&, const std::string&) { return false; }
bool ExportMonth(LoadedYear&, const ExportOptions&, const std::string&) { return false; }
bool ExportWeek(LoadedYear&, const ExportOptions&, const std::string&) { return false; }
