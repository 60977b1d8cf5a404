#include "ExportKinds.h"

bool ExportAdvice(LoadedYear&, const ExportOptions&, const std::string&) { return false; }
