/*
 * Returns the year list's records, or a static empty vector when no list is open.
 */
#include "stats/LoadedRecords.h"

#include "list/KiroView.h"

const std::vector<ResultRecord>& LoadedRecords() {
    static const std::vector<ResultRecord> none;
    return View ? View->Records() : none;
}
