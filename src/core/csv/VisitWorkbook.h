#pragma once
// Visits as a workbook for spreadsheets (.xlsx): the CSV's columns and header
// on one sheet named after the year, each cell typed so that no spreadsheet
// has to guess what it holds.
//
//   日付                 a date, shown yyyy/mm/dd
//   開始, 終了           a time of day, shown h:mm (a time with a part not
//                        chosen, "--:30", stays text)
//   投資額, 換金額, 収支額 an integer, shown with a thousands separator,
//                        negatives red
//   the counts           an integer when the CSV's text is one
//   every other column   text, exactly the CSV's text ("202,115,295",
//                        "0123" and "=1+1" stay what they are)
//   an empty field       no cell
//
// The values come from VisitFields, so a workbook read back (WorkbookReader.h)
// gives the rows of the CSV, and a column the writer does not know is text.
// The header row is frozen and carries an autofilter; the columns are as wide
// as their Japanese texts.
#include <string>
#include <vector>

#include "core/storage/ResultRecord.h"
#include "core/year/LoadedYear.h"

namespace solbeck::csv {

// Writes the records, in the given order, as a workbook whose sheet is named
// "<year>年" (through the atomic write path); false when it could not.
bool WriteVisitsWorkbook(const std::string& path, const std::vector<const ResultRecord*>& records, int year);

// The visits of a loaded year in file order: what 「Excel書き出し」 writes.
bool WriteLedgerWorkbook(const std::string& path, const LoadedYear& year);

}  // namespace solbeck::csv
