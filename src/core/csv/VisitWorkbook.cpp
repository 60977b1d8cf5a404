#include "core/csv/VisitWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unistd.h>

#include "core/csv/VisitCsv.h"
#include "core/csv/WorkbookCells.h"
#include "core/platform/Digits.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/Weekday.h"

namespace solbeck::csv {

namespace {

// The most rows a sheet holds, the header's among them.
constexpr std::size_t kSheetRows = 1048576;

enum class CellKind { Text, Date, Time, Money, Count };

// The kind of a column by its place: the names of VisitColumnNames() are in
// VisitColumn order; a column beyond those is text.
CellKind KindOf(std::size_t column) {
    if (column >= kVisitColumnCount) return CellKind::Text;
    switch (static_cast<VisitColumn>(column)) {
        case VisitColumn::Date: return CellKind::Date;
        case VisitColumn::Start:
        case VisitColumn::End: return CellKind::Time;
        case VisitColumn::Investment:
        case VisitColumn::Exchange:
        case VisitColumn::Balance: return CellKind::Money;
        case VisitColumn::Big:
        case VisitColumn::Reg:
        case VisitColumn::Streak:
        case VisitColumn::Punk:
        case VisitColumn::Coins:
        case VisitColumn::BestOk:
        case VisitColumn::BestHot:
        case VisitColumn::Spins: return CellKind::Count;
        default: return CellKind::Text;
    }
}

// "-123" and "45": an optional minus and up to 15 digits (exact in a double).
bool IntegerText(std::string_view text, double& value) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 15 || !AllDigits(text)) return false;
    const std::optional<unsigned long long> v = DigitsValue(text);
    if (!v) return false;
    value = negative ? -static_cast<double>(*v) : static_cast<double>(*v);
    return true;
}

int TwoDigits(std::string_view s) { return (s[0] - '0') * 10 + (s[1] - '0'); }

// "YYYY-MM-DD" of a real date the sheet can show (from 1900).
bool DateText(std::string_view text, lxw_datetime& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const std::string_view y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return false;
    const int year = static_cast<int>(DigitsValue(y).value_or(0));
    const int month = TwoDigits(m), day = TwoDigits(d);
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    date = {year, month, day, 0, 0, 0.0};
    return true;
}

// "HH:MM" with both parts chosen, as a fraction of a day.
bool TimeText(std::string_view text, double& dayFraction) {
    if (text.size() != 5 || text[2] != ':' || !AllDigits(text.substr(0, 2)) || !AllDigits(text.substr(3, 2)))
        return false;
    const int hour = TwoDigits(text.substr(0, 2)), minute = TwoDigits(text.substr(3, 2));
    if (hour > 23 || minute > 59) return false;
    dayFraction = (hour * 60 + minute) / 1440.0;
    return true;
}

// How many columns a text takes on screen: a narrow character (ASCII, the
// half-width katakana) one, every other two.
std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        len = std::min(len, utf8.size() - i);
        bool narrow = lead < 0x80;
        if (len == 3) {
            // U+FF61..U+FF9F: EF BD A1..BF, EF BE 80..9F.
            const auto b1 = static_cast<unsigned char>(utf8[i + 1]), b2 = static_cast<unsigned char>(utf8[i + 2]);
            narrow = lead == 0xEF && ((b1 == 0xBD && b2 >= 0xA1) || (b1 == 0xBE && b2 <= 0x9F));
        }
        width += narrow ? 1 : 2;
        i += len;
    }
    return width;
}

// The file libxlsxwriter writes goes to a private folder of its own (with its
// temporaries), and its bytes then through the atomic write path, so the
// target is never seen half written.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/solbeck-book-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        if (path_.empty()) return;
        ::unlink(File().c_str());
        ::rmdir(path_.c_str());
    }
    bool Made() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    std::string File() const { return path_ + "/book.xlsx"; }

private:
    std::string path_;
};

class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, int year) : book_(book) {
        const std::string name = std::to_string(year) + "年";
        sheet_ = workbook_add_worksheet(book, name.c_str());
        header_ = workbook_add_format(book);
        format_set_bold(header_);
        format_set_num_format(header_, "@");
        text_ = workbook_add_format(book);
        format_set_num_format(text_, "@");  // what a player types there stays text too
        date_ = workbook_add_format(book);
        format_set_num_format(date_, "yyyy/mm/dd");
        time_ = workbook_add_format(book);
        format_set_num_format(time_, "h:mm");
        money_ = workbook_add_format(book);
        format_set_num_format(money_, "#,##0;[Red]-#,##0");
        count_ = workbook_add_format(book);
        format_set_num_format(count_, "0");
    }

    bool Ok() const { return sheet_ != nullptr; }

    void Header(const std::vector<std::string>& names) {
        widths_.assign(names.size(), 0);
        for (std::size_t c = 0; c < names.size(); ++c) {
            Text(0, c, names[c], header_);
            Widen(c, DisplayWidth(names[c]) + 2);  // beside the filter's button
        }
    }

    void Row(lxw_row_t row, const std::vector<std::string>& fields) {
        if (fields.size() > widths_.size()) widths_.resize(fields.size(), 0);
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const std::string& f = fields[c];
            if (f.empty()) continue;
            const auto col = static_cast<lxw_col_t>(c);
            double value = 0;
            lxw_datetime date{};
            switch (KindOf(c)) {
                case CellKind::Date:
                    if (DateText(f, date)) {
                        worksheet_write_datetime(sheet_, row, col, &date, date_);
                        Widen(c, 10);
                        continue;
                    }
                    break;
                case CellKind::Time:
                    if (TimeText(f, value)) {
                        worksheet_write_number(sheet_, row, col, value, time_);
                        Widen(c, 5);
                        continue;
                    }
                    break;
                case CellKind::Money:
                case CellKind::Count:
                    if (IntegerText(f, value)) {
                        lxw_format* format = KindOf(c) == CellKind::Money ? money_ : count_;
                        worksheet_write_number(sheet_, row, col, value, format);
                        Widen(c, f.size() + f.size() / 3);  // with separators
                        continue;
                    }
                    break;
                case CellKind::Text: break;
            }
            Text(row, c, f, text_);
        }
    }

    // Frozen header, filter over every row, widths of the widest texts.
    void Finish(lxw_row_t lastRow) {
        const auto lastCol = static_cast<lxw_col_t>(widths_.empty() ? 0 : widths_.size() - 1);
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const double width = std::clamp<double>(static_cast<double>(widths_[c]) + 2.0, 8.0, 60.0);
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
        }
        worksheet_freeze_panes(sheet_, 1, 0);
        worksheet_autofilter(sheet_, 0, 0, lastRow, lastCol);
    }

private:
    // A text that reads as an escape ("_x0041_") is escaped itself, so that
    // it reads back as written; the library escapes control characters.
    void Text(lxw_row_t row, std::size_t c, const std::string& text, lxw_format* format) {
        const std::string stored = text.find("_x") == std::string::npos ? std::string() : workbook::EscapeText(text);
        worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(c), (stored.empty() ? text : stored).c_str(), format);
        Widen(c, DisplayWidth(text));
    }
    void Widen(std::size_t c, std::size_t width) { widths_[c] = std::max(widths_[c], width); }

    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format *header_, *text_, *date_, *time_, *money_, *count_;
    std::vector<std::size_t> widths_;
};

std::optional<std::string> Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

bool WriteVisitsWorkbook(const std::string& path, const std::vector<const ResultRecord*>& records, int year) {
    if (records.size() >= kSheetRows) return false;
    ScratchFolder scratch;
    if (!scratch.Made()) return false;
    // Constant memory: each row goes out as it is written, strings inline,
    // so a large year never stands whole in memory twice.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    std::string tmpdir = scratch.Path();
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(scratch.File().c_str(), &options);
    if (!book) return false;
    SheetWriter sheet(book, year);
    if (!sheet.Ok()) {
        workbook_close(book);
        return false;
    }
    const auto& names = VisitColumnNames();
    sheet.Header(std::vector<std::string>(names.begin(), names.end()));
    lxw_row_t row = 1;
    for (const ResultRecord* r : records) sheet.Row(row++, VisitFields(*r));
    sheet.Finish(row - 1);
    if (workbook_close(book) != LXW_NO_ERROR) return false;
    const std::optional<std::string> bytes = Slurp(scratch.File());
    return bytes && WriteFileAtomically(path, *bytes);
}

bool WriteLedgerWorkbook(const std::string& path, const LoadedYear& year) {
    const std::vector<const ResultRecord*> records = InFileOrder(year);
    int sheetYear = YearOfLedger(year.LedgerPath);
    if (sheetYear <= 0 && !records.empty()) sheetYear = records.front()->Year;
    return WriteVisitsWorkbook(path, records, sheetYear);
}

}  // namespace solbeck::csv
