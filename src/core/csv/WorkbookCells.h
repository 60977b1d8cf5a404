#pragma once
// The values of a workbook's cells as the CSV's texts: what the sheet's
// number formats say a number is (a date, a time of day, both, or a plain
// number), and each as the text a CSV would carry.
#include <cstdint>
#include <string>
#include <string_view>

namespace solbeck::csv::workbook {

enum class NumberKind { Plain, Date, Time, DateTime };

// What a number format code shows: "yyyy/mm/dd" a date, "h:mm" a time,
// "#,##0;[Red]-#,##0" a plain number. Quoted text, escaped characters and
// bracketed colours or locales are not format letters; "[h]" is a time.
NumberKind KindOfFormatCode(std::string_view code);
// The same for a built-in format number (no code in the file).
NumberKind KindOfBuiltInFormat(int id);

// A number as the CSV's text for its kind:
//   Plain     an integer "-1234"; any other number in its shortest form "1.5"
//   Date      "2026-03-15" (days counted in the workbook's date system; in the
//             1900 system day 60 is the 29th of February 1900 that never was)
//   Time      "09:05" ("09:05:30" with seconds), the time of day of the value
//   DateTime  a date when there is no time of day, a time when there is no
//             date, else both ("2026-03-15 09:05")
// A date outside the years 1..9999 is the number as a plain number.
std::string NumberText(double value, NumberKind kind, bool date1904);

// "2026-03-15T09:05:00" (a cell of ISO type) as the text for its kind.
std::string IsoDateText(std::string_view iso, NumberKind kind);

// A text's escapes of characters XML cannot hold, "_x000D_", undone
// ("_x005F_" being the underscore itself).
void UnescapeText(std::string& text);
// The text with every run that would read as such an escape escaped, so that
// it reads back as written.
std::string EscapeText(std::string_view text);

// "C12" as a column from 0 and a row from 1; false when it is not a cell name.
bool CellName(std::string_view name, std::uint32_t& column, std::uint32_t& row);

}  // namespace solbeck::csv::workbook
