#include "ExportKinds.h"

bool ExportShop(LoadedYear&, const ExportOptions&, const std::string&) { return false; }
bool ExportStan(LoadedYear&, const ExportOptions&, const std::string&) { return false; }
bool ExportEven(LoadedYear&, const ExportOptions&, const std::string&) { return false; }
