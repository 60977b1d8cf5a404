/*
 * Converts visits between ResultRecord and CSV rows of text, in both directions. For export,
 * VisitFields turns each record field into one text and places it at its VisitColumn index; the
 * 来店ID is written as "V" plus the VisitId or "F" plus the fingerprint. For import, MapHeader must
 * run first: it fills the ColumnMap that VisitFromFields uses to find cells and check the row
 * width. VisitFromFields then parses each row through a RowCheck. RowCheck appends every refusal
 * to the caller's reasons vector and keeps one ok flag, so a refused row reports all of its
 * problems, not just the first.
 */
#include "core/csv/VisitCsv.h"

#include "core/csv/CsvReader.h"

#include <algorithm>
#include <cstdio>

#include "core/csv/CsvWriter.h"
#include "core/entry/EntryRules.h"
#include "core/platform/Digits.h"
#include "core/platform/Sjis.h"
#include "core/storage/VisitIdentity.h"
#include "core/storage/Weekday.h"

namespace solbeck::csv {

namespace {

// The order of these names follows the VisitColumn enum, so At(c) indexes both this array and an
// export row.
constexpr std::array<const char*, kVisitColumnCount> kNames = {
    "日付",       "曜日",       "店名",          "台名",           "投資額",        "換金額",
    "収支額",     "イベント等", "開始",          "終了",           "ＢＩＧ回数",    "ＲＥＧ回数",
    "連ちゃん数", "パンク回数", "交換コイン枚数", "今日一番ＯＫ出た台", "今日一番きてた台", "プレイした台番号",
    "あやしい台番号", "やっちまった回数", "評価", "メモ1", "メモ2", "総回転数", "来店ID"};

// MapHeader refuses a header that lacks any of these columns.
constexpr VisitColumn kRequired[] = {VisitColumn::Date, VisitColumn::Shop, VisitColumn::Machine,
                                     VisitColumn::Investment, VisitColumn::Exchange};

constexpr std::uint16_t kNone16 = 0xFFFF;  // -1, no item chosen, in a 16-bit field

// Turns a column into its index in kNames, in ColumnMap::Index and in a row of fields.
std::size_t At(VisitColumn c) { return static_cast<std::size_t>(c); }

// ---- export pieces -----------------------------------------------------

std::string TimeText(std::uint16_t hour, std::uint16_t minuteStep) {
    // Minutes are stored as 5-minute steps. If only one part is unset, that part is written as
    // "--": hour 9 with step 7 gives "09:35", and hour 9 with no minute gives "09:--". If both
    // parts are unset, the cell is empty.
    if (hour == kNone16 && minuteStep == kNone16) return {};
    char buf[32];
    const std::string h = hour == kNone16 ? std::string("--") : (std::snprintf(buf, sizeof buf, "%02u", hour), buf);
    const std::string m =
        minuteStep == kNone16 ? std::string("--") : (std::snprintf(buf, sizeof buf, "%02u", minuteStep * 5u), buf);
    return h + ":" + m;
}

// -1 means no count was chosen, so the cell is empty rather than "-1".
std::string CountText(std::int32_t count) { return count == -1 ? std::string() : Integer(count); }

// The weekday's one-character name ("日" .. "土"): the first character of the
// entry window's item.
std::string WeekdayShort(std::size_t index) { return std::string(entry::kWeekdayNames[index], 3); }

// ---- import pieces -----------------------------------------------------

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The value of a short text already checked to be digits only.
int SmallValue(std::string_view digits) { return static_cast<int>(DigitsValue(digits).value_or(0)); }

// A plain integer: an optional minus sign and up to 10 digits.
bool ParseInteger(std::string_view text, long long& value) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // The sign has already been removed, so at most 10 digits remain. That keeps the value inside
    // long long before the range check in Money.
    if (text.size() > 10) return false;
    const std::optional<unsigned long long> v = DigitsValue(text);
    if (!v) return false;
    // The magnitude is cast first, then negated: "-1234567" gives -1234567.
    value = negative ? -static_cast<long long>(*v) : static_cast<long long>(*v);
    return true;
}

// Collects the reasons of one row.
class RowCheck {
public:
    // Holds references to the row, the map and the caller's reasons, so it must not outlive them.
    // Every check keeps going after a refusal, so one row can add several reasons.
    RowCheck(const std::vector<std::string>& fields, const ColumnMap& map, std::vector<std::string>& reasons)
        : fields_(fields), map_(map), reasons_(reasons) {}

    std::string_view Cell(VisitColumn c) const {
        // A column the file lacks has index -1 and reads as an empty cell. Required columns never
        // hit this, because MapHeader refuses headers without them.
        const int i = map_.Index[At(c)];
        return i < 0 ? std::string_view() : std::string_view(fields_[static_cast<std::size_t>(i)]);
    }

    void Refuse(VisitColumn c, const std::string& why) { Refuse(std::string(ColumnName(c)) + why); }
    void Refuse(std::string reason) {
        reasons_.push_back(std::move(reason));
        ok_ = false;
    }
    bool Ok() const { return ok_; }

    // A required or optional text in CP932 within maxBytes.
    bool Text(VisitColumn c, std::size_t maxBytes, bool required, std::string& cp932) {
        // Cleared first, so a refused or empty text leaves cp932 empty.
        cp932.clear();
        const std::string_view utf8 = Cell(c);
        if (utf8.empty()) {
            if (required) Refuse(c, "がありません");
            // An empty optional text counts as success, and the caller stores it as an empty
            // field.
            return !required;
        }
        bool ascii = true;
        for (char ch : utf8) {
            // Control characters are refused before any conversion, so a tab or newline never
            // reaches the Shift_JIS encoder.
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
                Refuse(c, QuoteValue(utf8) + "に改行やタブなどの制御文字があります");
                return false;
            }
            ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
        }
        // ASCII is its own Shift_JIS (the backslash being the byte 0x5C).
        if (ascii) {
            // ASCII needs no conversion; only non-ASCII text goes through AppendCp932.
            cp932.assign(utf8);
        } else if (!sjis::AppendCp932(cp932, utf8)) {
            Refuse(c, QuoteValue(utf8) + "に Shift_JIS で表せない文字があります");
            return false;
        }
        // The limit is counted in CP932 bytes, not UTF-8 bytes: a kana is 3 bytes in the cell but
        // 2 bytes in the record.
        if (cp932.size() > maxBytes) {
            Refuse(c, QuoteValue(utf8) + "は " + std::to_string(cp932.size()) + " バイトで、上限の " +
                          std::to_string(maxBytes) + " バイトを超えています");
            return false;
        }
        return true;
    }

    // Money and the other 7-character numbers of the entry window.
    bool Money(VisitColumn c, bool required, std::int32_t& value) {
        // On an empty or refused cell, value is left at 0.
        value = 0;
        const std::string_view text = Trimmed(Cell(c));
        if (text.empty()) {
            if (required) Refuse(c, "がありません");
            return !required;
        }
        long long v = 0;
        if (!ParseInteger(text, v)) {
            Refuse(c, QuoteValue(text) + "は整数ではありません（桁区切りや単位は付けません）");
            return false;
        }
        // The range comes from the entry rules, so a number the entry window's field could not
        // hold is refused.
        if (v < entry::kNumberMin || v > entry::kNumberMax) {
            Refuse(c, QuoteValue(text) + "は " + std::to_string(entry::kNumberMin) + "〜" + std::to_string(entry::kNumberMax) +
                          " の範囲を超えています（入力欄は " + std::to_string(entry::kNumberChars) + " 桁まで）");
            return false;
        }
        value = static_cast<std::int32_t>(v);
        return true;
    }

    // A count chosen from "00".."99", empty when none was chosen.
    void Count(VisitColumn c, std::int32_t& value) {
        // Stays -1 when the cell is empty or refused.
        value = -1;
        const std::string_view text = Trimmed(Cell(c));
        if (text.empty()) return;
        // At most two digits: "7" and "07" give 7, while "007" and "1.5" are refused.
        if (!AllDigits(text) || text.size() > 2) {
            Refuse(c, QuoteValue(text) + "は 0〜99 の整数ではありません");
            return;
        }
        value = SmallValue(text);
    }

    // HH:MM (H:MM, and :SS of 00, as spreadsheets write it), "--" for a part
    // not chosen, empty for neither.
    void Time(VisitColumn c, std::uint16_t& hour, std::uint16_t& minuteStep) {
        // Both parts start unset, and "--:--" is treated the same as an empty cell.
        hour = minuteStep = kNone16;
        std::string_view text = Trimmed(Cell(c));
        if (text.empty() || text == "--:--") return;
        const std::size_t colon = text.find(':');
        std::string_view h = text.substr(0, colon);
        std::string_view m = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
        // Accepts a ":00" seconds part only: "12:35:00" becomes minute text "35", while "12:35:30"
        // keeps the five-character "35:30" and is refused.
        if (m.size() == 5 && m.substr(2) == ":00") m = m.substr(0, 2);
        // The hour may be one or two digits, up to 23. The minute must be exactly two digits and a
        // multiple of 5, so "9:05" is accepted and "9:5" is not.
        const bool hourOk = h == "--" || (AllDigits(h) && h.size() <= 2 && SmallValue(h) <= 23);
        const bool minuteOk = m == "--" || (AllDigits(m) && m.size() == 2 && SmallValue(m) % 5 == 0 && SmallValue(m) <= 55);
        // A time with no colon is refused, for example "0930".
        if (colon == std::string_view::npos || !hourOk || !minuteOk) {
            Refuse(c, QuoteValue(text) + "は時刻ではありません（HH:MM、時は 0〜23、分は 5 分刻みの 00〜55）");
            return;
        }
        if (h != "--") hour = static_cast<std::uint16_t>(SmallValue(h));
        // The minute is stored as its 5-minute step: 35 gives 7.
        if (m != "--") minuteStep = static_cast<std::uint16_t>(SmallValue(m) / 5);
    }

private:
    const std::vector<std::string>& fields_;
    const ColumnMap& map_;
    std::vector<std::string>& reasons_;
    // Once false, ok_ never turns true again for this row.
    bool ok_ = true;
};

// Checks the form only; VisitVisitFromFields checks the year range and whether the day exists. The
// year must be exactly four characters because text[4] must be the separator, and the second
// separator must match the first. So "2024/3/7" is accepted and "2024-3/7" is not.
bool ParseDate(std::string_view text, int& y, int& m, int& d) {
    // YYYY-MM-DD, or YYYY/M/D as spreadsheets rewrite it; one separator kind.
    if (text.size() < 8 || (text[4] != '-' && text[4] != '/')) return false;
    const char sep = text[4];
    const std::size_t second = text.find(sep, 5);
    if (second == std::string_view::npos) return false;
    const std::string_view ys = text.substr(0, 4), ms = text.substr(5, second - 5), ds = text.substr(second + 1);
    if (!AllDigits(ys) || !AllDigits(ms) || !AllDigits(ds) || ms.size() > 2 || ds.size() > 2) return false;
    y = SmallValue(ys);
    m = SmallValue(ms);
    d = SmallValue(ds);
    return true;
}

// "V" or "F" and 16 hex digits (either case); a VisitId is never 0.
bool ParseIdentity(std::string_view text, RowIdentity& id) {
    // Exactly one kind letter and 16 hex digits, for example "V000000000000001F".
    if (text.size() != 17) return false;
    const char kind = text[0];
    if (kind != 'V' && kind != 'F' && kind != 'v' && kind != 'f') return false;
    std::uint64_t value = 0;
    for (char c : text.substr(1)) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return false;
        // Sixteen hex digits fill all 64 bits, so nothing is shifted out.
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    const bool visit = kind == 'V' || kind == 'v';
    // A "V" of zero is refused; an "F" of zero is accepted as a fingerprint.
    if (visit && value == 0) return false;
    id.Of = visit ? RowIdentity::Kind::Visit : RowIdentity::Kind::Fingerprint;
    id.Value = value;
    return true;
}

}  // namespace

const std::array<const char*, kVisitColumnCount>& VisitColumnNames() { return kNames; }

namespace {

// Writes the kind letter, then the nibbles from most significant to least (buf[16] holds the
// lowest). It appends exactly 17 characters with no terminator: 0x1F with 'V' gives
// "V000000000000001F".
void AppendHexIdentity(std::string& out, char kind, std::uint64_t value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char buf[17];
    buf[0] = kind;
    for (int i = 0; i < 16; ++i) buf[16 - i] = kHex[(value >> (4 * i)) & 0xF];
    out.append(buf, sizeof buf);
}

}  // namespace

void AppendIdentity(std::string& out, const ResultRecord& record) {
    // A VisitId of 0 means the record has none, so its fingerprint identifies it instead.
    if (record.VisitId != 0)
        AppendHexIdentity(out, 'V', record.VisitId);
    else
        AppendHexIdentity(out, 'F', VisitFingerprint(record));
}

std::string IdentityText(const RowIdentity& identity) {
    std::string out;
    // A row without an identity gives empty text.
    if (identity.Of != RowIdentity::Kind::None)
        AppendHexIdentity(out, identity.Of == RowIdentity::Kind::Visit ? 'V' : 'F', identity.Value);
    return out;
}

std::string IdentityText(const ResultRecord& record) {
    std::string out;
    AppendIdentity(out, record);
    return out;
}

const char* ColumnName(VisitColumn column) { return kNames[At(column)]; }

std::vector<std::string> VisitFields(const ResultRecord& r) {
    std::vector<std::string> f(kVisitColumnCount);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", r.Year, r.Month, r.Day);
    f[At(VisitColumn::Date)] = buf;
    // A weekday outside 0..6 is written as its number. On import it only counts as a disagreement
    // with the date.
    f[At(VisitColumn::Weekday)] = r.Weekday < 7 ? WeekdayShort(r.Weekday) : Integer(r.Weekday);
    f[At(VisitColumn::Shop)] = TextOf(std::string_view(r.ShopName, sizeof r.ShopName));
    f[At(VisitColumn::Machine)] = TextOf(std::string_view(r.MachineName, sizeof r.MachineName));
    f[At(VisitColumn::Investment)] = Integer(r.Investment);
    f[At(VisitColumn::Exchange)] = Integer(r.Exchange);
    f[At(VisitColumn::Balance)] = Integer(r.Balance);
    f[At(VisitColumn::Event)] = TextOf(std::string_view(r.EventName, sizeof r.EventName));
    f[At(VisitColumn::Start)] = TimeText(r.StartHour, r.StartMinute);
    f[At(VisitColumn::End)] = TimeText(r.EndHour, r.EndMinute);
    f[At(VisitColumn::Big)] = CountText(r.BigCount);
    f[At(VisitColumn::Reg)] = CountText(r.RegCount);
    f[At(VisitColumn::Streak)] = CountText(r.StreakCount);
    f[At(VisitColumn::Punk)] = CountText(r.PunkCount);
    f[At(VisitColumn::Coins)] = Integer(r.CoinCount);
    f[At(VisitColumn::BestOk)] = Integer(r.BestOkMachine);
    f[At(VisitColumn::BestHot)] = Integer(r.BestHotMachine);
    f[At(VisitColumn::Played)] = TextOf(std::string_view(r.PlayedMachines, sizeof r.PlayedMachines));
    f[At(VisitColumn::Suspect)] = TextOf(std::string_view(r.SuspectMachines, sizeof r.SuspectMachines));
    f[At(VisitColumn::Blunder)] = TextOf(std::string_view(r.BlunderCount, sizeof r.BlunderCount));
    // -1 is written as empty and an index in the phrase list as its phrase. Any other value is
    // written as a number, which the import's phrase lookup refuses.
    f[At(VisitColumn::Evaluation)] =
        r.Evaluation == -1 ? std::string()
        : r.Evaluation >= 0 && r.Evaluation < static_cast<std::int32_t>(entry::kEvaluationPhrases.size())
            ? std::string(entry::kEvaluationPhrases[static_cast<std::size_t>(r.Evaluation)])
            : Integer(r.Evaluation);
    f[At(VisitColumn::Memo1)] = TextOf(std::string_view(r.MemoLines[0], sizeof r.MemoLines[0]));
    f[At(VisitColumn::Memo2)] = TextOf(std::string_view(r.MemoLines[1], sizeof r.MemoLines[1]));
    // Zero spins gives an empty cell, so on import zero and "no spins" read back the same.
    f[At(VisitColumn::Spins)] = SpinsOf(r) == 0 ? std::string() : Integer(SpinsOf(r));
    f[At(VisitColumn::VisitId)] = IdentityText(r);
    return f;
}

bool MapHeader(const std::vector<std::string>& header, ColumnMap& map, std::vector<std::string>& reasons) {
    // -1 marks every column the header does not name.
    map.Index.fill(-1);
    // The width is kept so that VisitFromFields can refuse rows whose cell count differs from the
    // header's.
    map.Width = header.size();
    bool ok = true;
    for (std::size_t i = 0; i < header.size(); ++i) {
        std::size_t found = kVisitColumnCount;
        // Names must match exactly, with no trimming or case folding.
        for (std::size_t c = 0; c < kVisitColumnCount; ++c)
            if (header[i] == kNames[c]) found = c;
        // Checking continues after an unknown or repeated name, so every header problem is
        // reported. A repeated name keeps its first position.
        if (found == kVisitColumnCount) {
            reasons.push_back("見出しの" + QuoteValue(header[i]) + "は知らない列です（その列の値は読み込めません）");
            ok = false;
        } else if (map.Index[found] >= 0) {
            reasons.push_back(std::string("見出しの「") + kNames[found] + "」が2回あります");
            ok = false;
        } else {
            map.Index[found] = static_cast<int>(i);
        }
    }
    // Required columns are checked only after the whole header has been mapped.
    for (VisitColumn c : kRequired) {
        if (map.Index[At(c)] < 0) {
            reasons.push_back(std::string("必ず要る列「") + ColumnName(c) + "」が見出しにありません");
            ok = false;
        }
    }
    return ok;
}

bool VisitFromFields(const std::vector<std::string>& fields, const ColumnMap& map, ResultRecord& r,
                     std::vector<std::string>& reasons, RowExtras* extras) {
    // The record is reset first, so any field with no column or a refused cell keeps the empty
    // record's value.
    r = EmptyRecord();
    if (extras) *extras = RowExtras{};
    // Returns at once, because with a different width the mapped indices would point at the wrong
    // cells.
    if (fields.size() != map.Width) {
        reasons.push_back("列が " + std::to_string(fields.size()) + " 個あります（見出しは " +
                          std::to_string(map.Width) + " 個）");
        return false;
    }
    RowCheck row(fields, map, reasons);

    // Date and weekday.
    const std::string_view dateText = Trimmed(row.Cell(VisitColumn::Date));
    int y = 0, m = 0, d = 0;
    bool dateOk = false;
    if (dateText.empty()) {
        row.Refuse(VisitColumn::Date, "がありません");
    } else if (!ParseDate(dateText, y, m, d)) {
        row.Refuse(VisitColumn::Date, QuoteValue(dateText) + "は日付ではありません（YYYY-MM-DD）");
    } else if (y < entry::kFirstYear || y > entry::kLastYear) {
        row.Refuse(VisitColumn::Date, QuoteValue(dateText) + "は " + std::to_string(entry::kFirstYear) + "〜" +
                                          std::to_string(entry::kLastYear) + " 年の範囲外です");
    } else if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) {
        row.Refuse(VisitColumn::Date, QuoteValue(dateText) + "はない日付です");
    } else {
        dateOk = true;
        r.Year = static_cast<std::uint16_t>(y);
        r.Month = static_cast<std::uint16_t>(m);
        r.Day = static_cast<std::uint16_t>(d);
    }
    // The weekday is the date's, as the entry window works it out; a 曜日 that
    // names another day (a date changed in a spreadsheet) is only reported.
    if (dateOk) r.Weekday = static_cast<std::uint16_t>(WeekdayOf(y, m, d));
    const std::string_view weekdayText = Trimmed(row.Cell(VisitColumn::Weekday));
    // The 曜日 cell may hold the entry window's full name or its first character. The check is
    // skipped when the caller passes no extras.
    if (dateOk && !weekdayText.empty() && extras &&
        weekdayText != entry::kWeekdayNames[r.Weekday] && weekdayText != WeekdayShort(r.Weekday))
        extras->WeekdayDisagrees = true;

    // Names.
    std::string text;
    // The text buffer is reused for each field: Text clears it before every check.
    if (row.Text(VisitColumn::Shop, entry::kNameBytes, true, text)) SetFieldText(r.ShopName, text);
    if (row.Text(VisitColumn::Machine, entry::kNameBytes, true, text)) SetFieldText(r.MachineName, text);
    if (row.Text(VisitColumn::Event, entry::kNameBytes, false, text)) SetFieldText(r.EventName, text);

    // Money.
    const bool investmentOk = row.Money(VisitColumn::Investment, true, r.Investment);
    const bool exchangeOk = row.Money(VisitColumn::Exchange, true, r.Exchange);
    const std::string_view balanceText = Trimmed(row.Cell(VisitColumn::Balance));
    // Computed in long long from the parsed values, for example 30000 − 45000 gives −15000. A
    // refused investment or exchange counts as 0 here.
    const long long balance = static_cast<long long>(r.Exchange) - r.Investment;
    if (balanceText.empty()) {
        r.Balance = static_cast<std::int32_t>(balance);
    } else {
        long long given = 0;
        if (!ParseInteger(balanceText, given)) {
            row.Refuse(VisitColumn::Balance, QuoteValue(balanceText) + "は整数ではありません");
        } else if (investmentOk && exchangeOk && given != balance) {
            row.Refuse(VisitColumn::Balance, QuoteValue(balanceText) + "が 換金額 − 投資額（" + std::to_string(balance) +
                                                 "）と合いません");
        } else {
            r.Balance = static_cast<std::int32_t>(balance);
        }
    }

    // Times and counts.
    row.Time(VisitColumn::Start, r.StartHour, r.StartMinute);
    row.Time(VisitColumn::End, r.EndHour, r.EndMinute);
    row.Count(VisitColumn::Big, r.BigCount);
    row.Count(VisitColumn::Reg, r.RegCount);
    row.Count(VisitColumn::Streak, r.StreakCount);
    row.Count(VisitColumn::Punk, r.PunkCount);
    row.Money(VisitColumn::Coins, false, r.CoinCount);
    row.Money(VisitColumn::BestOk, false, r.BestOkMachine);
    row.Money(VisitColumn::BestHot, false, r.BestHotMachine);

    // Memo page.
    if (row.Text(VisitColumn::Played, entry::kNumbersBytes, false, text)) SetFieldText(r.PlayedMachines, text);
    if (row.Text(VisitColumn::Suspect, entry::kNumbersBytes, false, text)) SetFieldText(r.SuspectMachines, text);
    if (row.Text(VisitColumn::Blunder, entry::kNumbersBytes, false, text)) SetFieldText(r.BlunderCount, text);
    const std::string_view evaluationText = Trimmed(row.Cell(VisitColumn::Evaluation));
    // Stays -1 unless a phrase from the list matches exactly.
    r.Evaluation = -1;
    if (!evaluationText.empty()) {
        for (std::size_t i = 0; i < entry::kEvaluationPhrases.size(); ++i)
            if (evaluationText == entry::kEvaluationPhrases[i]) r.Evaluation = static_cast<std::int32_t>(i);
        if (r.Evaluation < 0) row.Refuse(VisitColumn::Evaluation, QuoteValue(evaluationText) + "は評価の一覧にありません");
    }
    std::string memo2;
    // Each memo line is first checked against the line limit. Only if both pass is their combined
    // size checked against the memo limit.
    const bool memo1Ok = row.Text(VisitColumn::Memo1, entry::kMemoLineBytes, false, text);
    const bool memo2Ok = row.Text(VisitColumn::Memo2, entry::kMemoLineBytes, false, memo2);
    // Both memo lines are stored, or neither is.
    if (memo1Ok && memo2Ok) {
        if (text.size() + memo2.size() > entry::kMemoBytes) {
            row.Refuse("メモ1とメモ2は合わせて " + std::to_string(text.size() + memo2.size()) +
                       " バイトで、メモ欄の上限 " + std::to_string(entry::kMemoBytes) + " バイトを超えています");
        } else {
            SetFieldText(r.MemoLines[0], text);
            SetFieldText(r.MemoLines[1], memo2);
        }
    }
    const std::string_view spinsText = Trimmed(row.Cell(VisitColumn::Spins));
    if (!spinsText.empty()) {
        // Only the digit count is checked: at most five digits.
        if (!AllDigits(spinsText) || spinsText.size() > 5)
            row.Refuse(VisitColumn::Spins, QuoteValue(spinsText) + "は 0〜" + std::to_string(kMaxSpins) + " の整数ではありません");
        else
            r.Spins = SmallValue(spinsText);
    }
    // A "V" identity also goes into the record's VisitId. An "F" identity is kept only in extras,
    // so the record's VisitId stays as the empty record's.
    const std::string_view idText = Trimmed(row.Cell(VisitColumn::VisitId));
    if (!idText.empty()) {
        RowIdentity id;
        if (!ParseIdentity(idText, id)) {
            row.Refuse(VisitColumn::VisitId, QuoteValue(idText) +
                                                  "は来店IDではありません（V か F と 16 桁の 16 進数。空なら新しい来店）");
        } else {
            if (id.Of == RowIdentity::Kind::Visit) r.VisitId = id.Value;
            if (extras) extras->Identity = id;
        }
    }
    // The record may be partly filled even when this returns false, so only a true result makes it
    // usable.
    return row.Ok();
}

}  // namespace solbeck::csv
