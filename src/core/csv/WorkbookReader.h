#pragma once
// Reads the visits sheet of a workbook (.xlsx) as rows in the CSV's forms, for
// the import (VisitImport.h): the header row first, then the data rows, each
// with its sheet row number as its line.
//
//   bytes --libzip--> parts --expat--> the workbook's sheets, date system,
//   number formats, shared strings --> the first sheet whose first row is a
//   header of visit columns --> its rows, one piece at a time
//
// A cell gives the text the CSV would carry: a text as it is (shared or
// inline), a number by its number format (a date "2026-03-15", a time
// "09:05", else an integer "-1200"), in the workbook's date system (1900 or
// 1904). A formula, a truth value or an error is no value: the row is refused
// with its cell named.
//
// The bytes are never trusted: the parts read are bounded in size and in how
// far they inflate beyond their compressed size (a zip bomb stops early), a
// sheet in rows, columns and row size, and the XML may declare no entities.
// Memory stays within the shared strings and one piece of the sheet.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/csv/VisitImport.h"

namespace solbeck::csv {

// The bounds of what a workbook may make the reader read.
inline constexpr std::size_t kMaxWorkbookPartBytes = 16u * 1024 * 1024;      // workbook, styles, relations
inline constexpr std::size_t kMaxSharedStringBytes = 128u * 1024 * 1024;    // the shared strings part
inline constexpr std::size_t kMaxSharedStrings = 2u * 1024 * 1024;
inline constexpr std::size_t kMaxSheetBytes = 512u * 1024 * 1024;         // one sheet's XML
inline constexpr std::size_t kMaxInflateRatio = 200;  // beyond kInflateFreeBytes, bytes out per byte in
inline constexpr std::size_t kInflateFreeBytes = 4u * 1024 * 1024;
inline constexpr std::size_t kMaxWorkbookEntries = 10000;
inline constexpr std::size_t kMaxSheetColumns = 256;
inline constexpr std::size_t kMaxSheetRowBytes = 64u * 1024;

// Whether a file is read as a workbook: it starts as a zip file does, or its
// name ends in ".xlsx" (any case).
bool IsWorkbookFile(std::string_view head, std::string_view path);

class WorkbookRows final : public RowSource {
public:
    // bytes must outlive the reader. A workbook that cannot be read gives no
    // row and says why in Stopped().
    explicit WorkbookRows(std::string_view bytes);
    ~WorkbookRows() override;
    WorkbookRows(const WorkbookRows&) = delete;
    WorkbookRows& operator=(const WorkbookRows&) = delete;

    bool Next(Row& row) override;
    std::optional<ImportProblem> Stopped() const override;
    std::size_t RowsHint() const override;

    // The name of the sheet read (UTF-8), empty when none was found.
    const std::string& SheetName() const;

private:
    class Book;
    std::unique_ptr<Book> book_;
};

}  // namespace solbeck::csv
