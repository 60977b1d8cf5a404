// The visit CSV written straight into one string: each field appended as it
// is formatted, no row of strings in between, and each distinct name (shop,
// machine, event) converted from Shift_JIS and quoted once. The bytes are
// those of csv::Line(VisitFields(record)) for every record.
#include "core/csv/VisitCsv.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>

#include "core/csv/CsvWriter.h"
#include "core/entry/EntryRules.h"
#include "core/storage/AtomicFile.h"

namespace solbeck::csv {

namespace {

constexpr std::uint16_t kNone16 = 0xFFFF;  // no item chosen, in a 16-bit field

// A row with names, times and a memo line, for reserving the file at once.
constexpr std::size_t kTypicalRowBytes = 256;

void AppendInteger(std::string& out, std::int64_t value) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

// printf's "%0<width>u" of a value that fits in 32 bits.
void AppendPadded(std::string& out, std::uint32_t value, int width) {
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    for (int n = static_cast<int>(end - buf); n < width; ++n) out += '0';
    out.append(buf, end);
}

void AppendTime(std::string& out, std::uint16_t hour, std::uint16_t minuteStep) {
    if (hour == kNone16 && minuteStep == kNone16) return;
    if (hour == kNone16)
        out += "--";
    else
        AppendPadded(out, hour, 2);
    out += ':';
    if (minuteStep == kNone16)
        out += "--";
    else
        AppendPadded(out, minuteStep * 5u, 2);
}

void AppendCount(std::string& out, std::int32_t count) {
    if (count != -1) AppendInteger(out, count);
}

// A text field: converted and quoted as TextOf and Field do.
template <std::size_t N>
void AppendText(std::string& out, const char (&field)[N], std::string& scratch) {
    scratch.clear();
    AppendTextOf(scratch, std::string_view(field, N));
    AppendField(out, scratch);
}

// The names of a year repeat from visit to visit: each distinct one is
// converted and quoted once. Keys look into the records, which outlive the
// writer.
class NameFields {
public:
    template <std::size_t N>
    void Append(std::string& out, const char (&field)[N]) {
        const std::string_view key = FieldText(field);
        auto it = fields_.find(key);
        if (it == fields_.end()) {
            std::string text;
            AppendTextOf(text, key);
            std::string quoted;
            AppendField(quoted, text);
            it = fields_.emplace(key, std::move(quoted)).first;
        }
        out += it->second;
    }

private:
    std::unordered_map<std::string_view, std::string> fields_;
};

class VisitRowWriter {
public:
    explicit VisitRowWriter(std::string& out) : out_(out) {}

    void Header() {
        const auto& names = VisitColumnNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i) out_ += ',';
            AppendField(out_, names[i]);
        }
        out_ += "\r\n";
    }

    void Row(const ResultRecord& r) {
        std::string& o = out_;
        AppendPadded(o, r.Year, 4);
        o += '-';
        AppendPadded(o, r.Month, 2);
        o += '-';
        AppendPadded(o, r.Day, 2);
        o += ',';
        if (r.Weekday < 7)
            o.append(entry::kWeekdayNames[r.Weekday], 3);  // its first character
        else
            AppendInteger(o, r.Weekday);
        o += ',';
        names_.Append(o, r.ShopName);
        o += ',';
        names_.Append(o, r.MachineName);
        o += ',';
        AppendInteger(o, r.Investment);
        o += ',';
        AppendInteger(o, r.Exchange);
        o += ',';
        AppendInteger(o, r.Balance);
        o += ',';
        names_.Append(o, r.EventName);
        o += ',';
        AppendTime(o, r.StartHour, r.StartMinute);
        o += ',';
        AppendTime(o, r.EndHour, r.EndMinute);
        o += ',';
        AppendCount(o, r.BigCount);
        o += ',';
        AppendCount(o, r.RegCount);
        o += ',';
        AppendCount(o, r.StreakCount);
        o += ',';
        AppendCount(o, r.PunkCount);
        o += ',';
        AppendInteger(o, r.CoinCount);
        o += ',';
        AppendInteger(o, r.BestOkMachine);
        o += ',';
        AppendInteger(o, r.BestHotMachine);
        o += ',';
        AppendText(o, r.PlayedMachines, scratch_);
        o += ',';
        AppendText(o, r.SuspectMachines, scratch_);
        o += ',';
        AppendText(o, r.BlunderCount, scratch_);
        o += ',';
        if (r.Evaluation >= 0 && r.Evaluation < static_cast<std::int32_t>(entry::kEvaluationPhrases.size()))
            AppendField(o, entry::kEvaluationPhrases[static_cast<std::size_t>(r.Evaluation)]);
        else if (r.Evaluation != -1)
            AppendInteger(o, r.Evaluation);
        o += ',';
        AppendText(o, r.MemoLines[0], scratch_);
        o += ',';
        AppendText(o, r.MemoLines[1], scratch_);
        o += ',';
        if (SpinsOf(r) != 0) AppendInteger(o, SpinsOf(r));
        o += ',';
        AppendIdentity(o, r);
        o += "\r\n";
    }

private:
    std::string& out_;
    NameFields names_;
    std::string scratch_;
};

// The file in memory.
std::string CsvOf(const std::vector<const ResultRecord*>& records) {
    std::string out = "\xEF\xBB\xBF";
    out.reserve(records.size() * kTypicalRowBytes + 512);
    VisitRowWriter writer(out);
    writer.Header();
    for (const ResultRecord* r : records) writer.Row(*r);
    return out;
}

// The same written through one buffer of bounded size, reused: a large year's
// file never stands whole in memory (fresh pages cost more than the rows).
bool WriteCsv(const std::string& path, const std::vector<const ResultRecord*>& records) {
    constexpr std::size_t kChunk = 1 << 20;
    AtomicFileWriter file(path);
    if (!file.IsOpen()) return false;
    std::string buffer = "\xEF\xBB\xBF";
    buffer.reserve(kChunk + 4096);
    VisitRowWriter writer(buffer);
    writer.Header();
    for (const ResultRecord* r : records) {
        writer.Row(*r);
        if (buffer.size() >= kChunk) {
            if (!file.Append(buffer)) return false;
            buffer.clear();
        }
    }
    return file.Append(buffer) && file.Commit();
}

std::vector<const ResultRecord*> InOrder(const std::vector<ResultRecord>& records) {
    std::vector<const ResultRecord*> out;
    out.reserve(records.size());
    for (const ResultRecord& r : records) out.push_back(&r);
    return out;
}

}  // namespace

std::string VisitsCsv(const std::vector<ResultRecord>& records) { return CsvOf(InOrder(records)); }

bool WriteVisitsCsv(const std::string& path, const std::vector<ResultRecord>& records) {
    return WriteCsv(path, InOrder(records));
}

std::vector<const ResultRecord*> InFileOrder(const LoadedYear& year) {
    // FileIndex numbers the records of a loaded year from 0 in file order, so
    // each record goes straight to its place. Records numbered otherwise (not
    // a permutation) keep the order of a stable sort by their numbers.
    const std::vector<ResultRecord>& records = year.Records;
    std::vector<const ResultRecord*> placed(records.size(), nullptr);
    bool permutation = true;
    for (const ResultRecord& r : records) {
        const auto at = static_cast<std::size_t>(static_cast<std::uint32_t>(r.FileIndex));
        if (r.FileIndex < 0 || at >= placed.size() || placed[at]) {
            permutation = false;
            break;
        }
        placed[at] = &r;
    }
    if (!permutation) {
        placed = InOrder(records);
        std::stable_sort(placed.begin(), placed.end(),
                         [](const ResultRecord* a, const ResultRecord* b) { return a->FileIndex < b->FileIndex; });
    }
    return placed;
}

bool WriteLedgerCsv(const std::string& path, const LoadedYear& year) { return WriteCsv(path, InFileOrder(year)); }

}  // namespace solbeck::csv
