#pragma once
// The loaded year as the statistics windows read it when they are shown: the
// year list's records, or none when no year list is open.
#include <vector>

#include "storage/ResultRecord.h"

const std::vector<ResultRecord>& LoadedRecords();
