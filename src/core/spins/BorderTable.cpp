/*
 * Reads, checks, writes and merges the machine table of borders. ParseBorderTable decodes the
 * bytes and demands the header. It then passes each row through NameOf, the kind test and
 * ParseBorder, keeping each good row once and giving every bad row, with its line, to a Problems
 * counter. ReadBorderTable adds handling for a missing file and read failures around that parse.
 * BorderTableBytes and SaveBorderTable go the other way, writing only rows that have a kind after
 * a version of the old file is kept, while BorderRows merges the name list, the records and the
 * table into the rows the editor shows.
 */
#include "core/spins/BorderTable.h"

#include <cerrno>
#include <sys/stat.h>

#include "core/csv/CsvReader.h"
#include "core/csv/CsvWriter.h"
#include "core/entry/EntryRules.h"
#include "core/platform/Digits.h"
#include "core/platform/FileHead.h"
#include "core/platform/Sjis.h"
#include "core/stats/NameIndex.h"
#include "core/storage/AtomicFile.h"

namespace solbeck::spins {

namespace {

// The header's cells in order; ParseBorderTable compares trimmed fields against them and
// BorderTableBytes writes them as its first line.
constexpr const char* kHeader[] = {"台名", "種別", "ボーダー"};

// Strips only spaces and tabs at both ends, so a full-width space or any other character stays
// part of the field.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Message for a row the CSV reader flagged; Cell and None fall through to the empty text.
const char* RowProblemText(csv::RowProblem p) {
    switch (p) {
        case csv::RowProblem::NulByte: return "NUL 文字（0x00）が含まれています";
        case csv::RowProblem::InvalidUtf8: return "UTF-8 として読めないバイトがあります（UTF-8 で保存してください）";
        case csv::RowProblem::ByteOrderMark: return "行の中に BOM（U+FEFF）があります";
        case csv::RowProblem::StrayQuote: return "引用符「\"」の使い方が正しくありません";
        case csv::RowProblem::Cell:
        case csv::RowProblem::None: break;
    }
    return "";
}

// Counts every problem in ProblemCount but keeps only the first kMaxListedBorderProblems in the
// list, so a file of thousands of bad rows keeps memory bounded while the total is still known.
class Problems {
public:
    explicit Problems(BorderTableRead& read) : read_(read) {}
    void Add(int line, std::string reason) {
        ++read_.ProblemCount;
        if (read_.Problems.size() < kMaxListedBorderProblems) read_.Problems.push_back({line, std::move(reason)});
    }

private:
    BorderTableRead& read_;
};

// The name as CP932 within the record's field, or the reason it cannot be.
bool NameOf(std::string_view utf8, std::string& cp932, std::string& reason) {
    if (utf8.empty()) {
        reason = "台名がありません";
        return false;
    }
    // Rejects control characters (below 0x20 and DEL) first, while noting whether every byte is
    // ASCII so the conversion can be skipped.
    bool ascii = true;
    for (char ch : utf8) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
            reason = "台名" + csv::QuoteValue(utf8, 30) + "に改行やタブなどの制御文字があります";
            return false;
        }
        ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    }
    // ASCII is its own Shift_JIS (the backslash being the byte 0x5C, as ¥ is).
    if (ascii) {
        cp932.assign(utf8);
    } else if (!sjis::FromUtf8(utf8, cp932)) {
        reason = "台名" + csv::QuoteValue(utf8, 30) + "に Shift_JIS で表せない文字があります";
        return false;
    }
    // The limit is on the CP932 bytes, not the UTF-8 text: ten kanji are 30 bytes of UTF-8 but 20
    // of CP932.
    if (cp932.size() > entry::kNameBytes) {
        reason = "台名" + csv::QuoteValue(utf8, 30) + "は " + std::to_string(cp932.size()) + " バイトで、上限の " +
                 std::to_string(entry::kNameBytes) + " バイトを超えています";
        return false;
    }
    return true;
}

}  // namespace

const char* KindText(MachineKind kind) {
    switch (kind) {
        case MachineKind::Pachinko: return "P";
        case MachineKind::Pachislot: return "S";
        case MachineKind::Unknown: break;
    }
    return "";
}

// 185 gives 18 and 5, so "18.5"; 70 gives "7.0"; zero or below, which is the pachislot and
// no-border case, gives the empty text.
std::string BorderText(int border10) {
    if (border10 <= 0) return {};
    return std::to_string(border10 / 10) + "." + std::to_string(border10 % 10);
}

// Accepts one or two whole digits and an optional single tenth digit after the dot: "18" is 180
// and "7.0" is 70, while "100", "18.", ".5" and "18.25" fail on shape and "0.5" (5) fails the 10
// to 999 range; border10 is left alone on failure.
bool ParseBorder(std::string_view text, int& border10) {
    text = Trimmed(text);
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view tenth = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || whole.size() > 2 || (dot != std::string_view::npos && tenth.size() != 1)) return false;
    const std::optional<unsigned long long> units = DigitsValue(whole);
    // No dot means zero tenths; an empty optional from DigitsValue for either part fails the
    // parse.
    const std::optional<unsigned long long> tenths = tenth.empty() ? 0ULL : DigitsValue(tenth);
    if (!units || !tenths) return false;
    const int v = static_cast<int>(*units * 10 + *tenths);
    if (v < kMinBorder10 || v > kMaxBorder10) return false;
    border10 = v;
    return true;
}

BorderTableRead ParseBorderTable(std::string_view bytes) {
    BorderTableRead read;
    Problems problems(read);
    // Checked before decoding, so an oversized file costs no parse; ReadBorderTable reads one byte
    // past the limit so that this test can see it.
    if (bytes.size() > kMaxBorderTableBytes) {
        problems.Add(0, "ファイルが大きすぎます（" + std::to_string(kMaxBorderTableBytes / 1024 / 1024) +
                            " MB まで）");
        return read;
    }
    // Read in Shift_JIS when the whole file is that, as the visits' CSV is (a
    // spreadsheet on a Japanese desktop saves either); otherwise as UTF-8,
    // where a row with a bad byte is left out and listed on its own.
    const csv::CsvText text = csv::DecodeCsvFile(bytes);
    // When the file decoded as CP932 the reader runs over the converted UTF-8 text; otherwise it
    // runs over the raw bytes, and rows with bad UTF-8 come back flagged.
    csv::Reader reader(text.Encoding == csv::CsvEncoding::Cp932 ? std::string_view(text.Utf8) : bytes);
    csv::Row row;
    // No first row: a clean end means an empty file and no problem, while any other stop is
    // reported at its line.
    if (!reader.Next(row)) {
        if (reader.Stop() != csv::StopReason::End) problems.Add(reader.StopLine(), "見出しの行が読めません");
        return read;  // an empty file is an empty table
    }
    // The header may omit the third column, as a data row may; each field present must match
    // kHeader after trimming.
    bool headerOk = row.Problem == csv::RowProblem::None && (row.Fields.size() == 3 || row.Fields.size() == 2);
    for (std::size_t i = 0; headerOk && i < row.Fields.size(); ++i) headerOk = Trimmed(row.Fields[i]) == kHeader[i];
    if (!headerOk) {
        problems.Add(row.Line, "見出しの行が「台名,種別,ボーダー」ではありません");
        return read;
    }

    // TextIds gives each name an id; lineOfId[id] holds the line of the row that first took it,
    // and the check below treats an id below lineOfId's size as a name already taken.
    TextIds ids(256);
    std::vector<int> lineOfId;  // the line each name was first taken on
    int rows = 0;
    while (reader.Next(row)) {
        // Every row counts toward the limit, good or bad, and the read stops there with the rows
        // taken so far.
        if (++rows > kMaxBorderRows) {
            problems.Add(row.Line, "行が多すぎます（" + std::to_string(kMaxBorderRows) +
                                       " 行まで。ここから後は読んでいません）");
            return read;
        }
        if (row.Problem != csv::RowProblem::None) {
            problems.Add(row.Line, RowProblemText(row.Problem));
            continue;
        }
        if (row.Fields.size() != 2 && row.Fields.size() != 3) {
            problems.Add(row.Line, "列が " + std::to_string(row.Fields.size()) + " 個あります（台名,種別,ボーダー の 3 個です）");
            continue;
        }
        MachineBorder m;
        std::string reason;
        if (!NameOf(row.Fields[0], m.Name, reason)) {
            problems.Add(row.Line, reason);
            continue;
        }
        const std::string_view kind = Trimmed(row.Fields[1]);
        // A two-field row has no border, the same as an empty third field.
        const std::string_view border = row.Fields.size() == 3 ? Trimmed(row.Fields[2]) : std::string_view();
        // Kinds are one letter in either case; a pachinko border is optional, but a pachislot row
        // may not carry one.
        if (kind == "P" || kind == "p") {
            m.Kind = MachineKind::Pachinko;
            if (!border.empty() && !ParseBorder(border, m.Border10)) {
                problems.Add(row.Line, "ボーダー" + csv::QuoteValue(border, 30) + "は 1.0〜99.9 の数（小数は 1 桁まで）ではありません");
                continue;
            }
        } else if (kind == "S" || kind == "s") {
            m.Kind = MachineKind::Pachislot;
            if (!border.empty()) {
                problems.Add(row.Line, "スロット（S）の台にボーダー" + csv::QuoteValue(border, 30) + "は書けません");
                continue;
            }
        } else {
            problems.Add(row.Line, "種別" + csv::QuoteValue(kind, 30) + "は P（パチンコ）か S（スロット）ではありません");
            continue;
        }
        // The duplicate test comes after every other check, so a rejected row never claims a name
        // and a later good row with that name is kept.
        const int id = ids.IdOf(m.Name);
        if (id < static_cast<int>(lineOfId.size())) {
            problems.Add(row.Line, "台名" + csv::QuoteValue(row.Fields[0], 30) + "は " + std::to_string(lineOfId[static_cast<std::size_t>(id)]) +
                                       " 行目にもあります");
            continue;
        }
        lineOfId.push_back(row.Line);
        read.Machines.push_back(std::move(m));
    }
    // The reader stops early on an open quote or an overlong row; those are reported here, since
    // the loop above only sees rows that the reader returned.
    if (reader.Stop() == csv::StopReason::UnterminatedQuote)
        problems.Add(reader.StopLine(), "引用符「\"」が閉じられていません（ここから後は読んでいません）");
    else if (reader.Stop() == csv::StopReason::RowTooLong)
        problems.Add(reader.StopLine(), "行が長すぎます（ここから後は読んでいません）");
    return read;
}

// Only a stat failure with ENOENT means missing; any other stat error falls through to the read,
// which then reports a file that cannot be read.
BorderTableRead ReadBorderTable(const std::string& folder) {
    const std::string path = folder + kBorderTableFile;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        BorderTableRead read;
        read.Missing = true;
        return read;
    }
    // Reads at most one byte more than the limit, enough for ParseBorderTable to see that the file
    // is too large without loading all of it.
    const std::optional<std::string> bytes = ReadFileHead(path, kMaxBorderTableBytes + 1);
    if (!bytes) {
        BorderTableRead read;
        Problems(read).Add(0, std::string("「") + kBorderTableFile + "」を読めません");
        return read;
    }
    return ParseBorderTable(*bytes);
}

// Rows of unknown kind are dropped; a pachislot row's border is written as 0, which BorderText
// turns into the empty field that ParseBorderTable demands for S rows.
std::string BorderTableBytes(const std::vector<MachineBorder>& machines) {
    csv::Document doc({kHeader[0], kHeader[1], kHeader[2]});
    for (const MachineBorder& m : machines) {
        if (m.Kind == MachineKind::Unknown) continue;
        const int border = m.Kind == MachineKind::Pachinko ? m.Border10 : 0;
        doc.Row({csv::TextOf(m.Name), KindText(m.Kind), BorderText(border)});
    }
    return doc.Bytes();
}

backup::Result SaveBorderTable(const std::string& folder, const std::vector<MachineBorder>& machines) {
    // The old file is kept as a version first; if that fails, nothing is written.
    backup::Result result = backup::KeepVersion(folder, kBorderTableFile, backup::VersionReason::BorderTable);
    if (!result.Ok) return result;
    bool inPlace = false;
    if (!WriteFileAtomically(folder + kBorderTableFile, BorderTableBytes(machines), {}, &inPlace)) {
        // inPlace tells that the bytes reached the file even though the atomic path failed, so the
        // save counts as done, with a warning instead of a failure.
        if (inPlace) {  // on disk: saved, with a warning
            result.Warning = NotDurableWarning(folder + kBorderTableFile);
            return result;
        }
        result.Ok = false;
        result.Message = "「" + folder + kBorderTableFile + "」に書き込めません";
    }
    return result;
}

std::vector<MachineBorder> BorderRows(const std::vector<std::string>& machineNames,
                                      const std::vector<ResultRecord>& records,
                                      const std::vector<MachineBorder>& table) {
    TextIds ids(machineNames.size() + records.size() / 4 + table.size() + 64);
    // Built first so each later name finds its kind and border in one id lookup; when the table
    // lists a name twice, the first row wins.
    std::vector<int> tableOfId;  // by id: the table's first row of that name, -1 none
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto id = static_cast<std::size_t>(ids.IdOf(table[i].Name));
        if (id >= tableOfId.size()) tableOfId.resize(id + 1, -1);
        if (tableOfId[id] < 0) tableOfId[id] = static_cast<int>(i);
    }
    std::vector<MachineBorder> rows;
    std::vector<bool> listed;  // by id
    // Adds a name the first time its id is seen, with the table's kind and border when the table
    // has it, else Unknown and 0; empty names are skipped.
    auto add = [&](std::string_view name) {
        if (name.empty()) return;
        const auto id = static_cast<std::size_t>(ids.IdOf(name));
        if (id >= listed.size()) listed.resize(id + 1, false);
        if (listed[id]) return;
        listed[id] = true;
        MachineBorder row{std::string(name), MachineKind::Unknown, 0};
        if (id < tableOfId.size() && tableOfId[id] >= 0) {
            const MachineBorder& t = table[static_cast<std::size_t>(tableOfId[id])];
            row.Kind = t.Kind;
            row.Border10 = t.Border10;
        }
        rows.push_back(std::move(row));
    };
    // The three passes set the order the editor shows; table names come last so that names found
    // in neither the list nor the records survive a save.
    for (const std::string& name : machineNames) add(name);
    for (const ResultRecord& r : records) add(FieldText(r.MachineName));
    for (const MachineBorder& m : table) add(m.Name);
    return rows;
}

std::string ProblemText(const BorderProblem& problem) {
    return (problem.Line > 0 ? std::to_string(problem.Line) + " 行目: " : std::string("ファイル: ")) + problem.Reason;
}

}  // namespace solbeck::spins
