#pragma once
// Visits as CSV rows, both ways: every field of a ResultRecord in a column of
// its own, texts as the windows show them (UTF-8, the byte 0x5C as ¥).
//
//   record --VisitFields--> row of texts --csv::Document--> file
//   file --csv::Reader--> row --MapHeader / VisitFromFields--> record or reasons
//
// A row is taken only when the entry window could have stored it: a real date
// in 1990..2107, money of at most 7 characters, the balance equal to exchange
// minus investment, texts that Shift_JIS holds within the entry window's byte
// limits, times and counts from its lists, an evaluation phrase from its list.
// Reasons are Japanese UTF-8 texts naming the column and the value.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/storage/ResultRecord.h"
#include "core/year/LoadedYear.h"

namespace solbeck::csv {

enum class VisitColumn {
    Date,        // 日付 YYYY-MM-DD
    Weekday,     // 曜日 日..土
    Shop,        // 店名
    Machine,     // 台名
    Investment,  // 投資額
    Exchange,    // 換金額
    Balance,     // 収支額
    Event,       // イベント等
    Start,       // 開始 HH:MM
    End,         // 終了 HH:MM
    Big,         // ＢＩＧ回数
    Reg,         // ＲＥＧ回数
    Streak,      // 連ちゃん数
    Punk,        // パンク回数
    Coins,       // 交換コイン枚数
    BestOk,      // 今日一番ＯＫ出た台
    BestHot,     // 今日一番きてた台
    Played,      // プレイした台番号
    Suspect,     // あやしい台番号
    Blunder,     // やっちまった回数
    Evaluation,  // 評価
    Memo1,       // メモ1
    Memo2,       // メモ2
    Spins,       // 総回転数, empty when none; files written before it have no such column
    VisitId,     // 来店ID: "V" and the VisitId's 16 hex digits, or "F" and the fingerprint's; older files have none
};
constexpr std::size_t kVisitColumnCount = 25;

// The header names in the order the export writes them.
const std::array<const char*, kVisitColumnCount>& VisitColumnNames();
const char* ColumnName(VisitColumn column);

// ---- export ------------------------------------------------------------

// 来店ID of a record: "V" + 16 hex digits of its VisitId, or "F" + 16 hex
// digits of its fingerprint when it has none (VisitIdentity.h). A letter
// first, so that no spreadsheet takes it for a number.
std::string IdentityText(const ResultRecord& record);
void AppendIdentity(std::string& out, const ResultRecord& record);

// One record as the texts of a row, in column order. Fields that no item was
// chosen for are empty; values the windows could not have stored (a damaged
// file) are written as the numbers they are, and an import refuses them.
std::vector<std::string> VisitFields(const ResultRecord& record);

// The whole CSV file of records in the given order.
std::string VisitsCsv(const std::vector<ResultRecord>& records);

// Writes it (temporary file renamed over); false when it could not.
bool WriteVisitsCsv(const std::string& path, const std::vector<ResultRecord>& records);

// The visits of a loaded year in file order (by FileIndex), whatever order a
// sort of the year list left them in: what the exports of the year hold.
std::vector<const ResultRecord*> InFileOrder(const LoadedYear& year);

// Those visits as 「CSV書き出し」 writes them.
bool WriteLedgerCsv(const std::string& path, const LoadedYear& year);

// ---- import ------------------------------------------------------------

// Where each column stands in the rows of a file (-1 when the file has none).
struct ColumnMap {
    std::array<int, kVisitColumnCount> Index;
    std::size_t Width = 0;  // the number of columns of the header
};

// Maps a header row; false with the reasons when a required column is missing,
// a column is unknown (its data would be lost) or named twice.
bool MapHeader(const std::vector<std::string>& header, ColumnMap& map, std::vector<std::string>& reasons);

// What a row says beside its record: the identity it carries, and whether its
// 曜日 names another day than its date's (the record takes the date's).
struct RowIdentity {
    enum class Kind { None, Visit, Fingerprint };
    Kind Of = Kind::None;
    std::uint64_t Value = 0;  // the VisitId (also in the record) or the fingerprint
};
struct RowExtras {
    RowIdentity Identity;
    bool WeekdayDisagrees = false;
};
// A row's identity as the file writes it ("V…", "F…"; empty for none).
std::string IdentityText(const RowIdentity& identity);

// A row of a mapped file as a record: true with record filled (zero-filled
// first, like the entry window's; the weekday worked out from the date; a
// "V" identity in VisitId), or false with every reason it was refused.
bool VisitFromFields(const std::vector<std::string>& fields, const ColumnMap& map, ResultRecord& record,
                     std::vector<std::string>& reasons, RowExtras* extras = nullptr);

}  // namespace solbeck::csv
