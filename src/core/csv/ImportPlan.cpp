#include "core/csv/ImportPlan.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/backup/Versions.h"
#include "core/platform/HugePages.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/VisitIdentity.h"
#include "core/storage/VisitMatch.h"

namespace solbeck::csv {

namespace {

// The columns a file may leave out; the others are required or worked out
// from other columns (曜日 from the date, 収支額 from the money).
constexpr VisitColumn kOptional[] = {
    VisitColumn::Event, VisitColumn::Start,   VisitColumn::End,     VisitColumn::Big,     VisitColumn::Reg,
    VisitColumn::Streak, VisitColumn::Punk,   VisitColumn::Coins,   VisitColumn::BestOk,  VisitColumn::BestHot,
    VisitColumn::Played, VisitColumn::Suspect, VisitColumn::Blunder, VisitColumn::Evaluation, VisitColumn::Memo1,
    VisitColumn::Memo2,  VisitColumn::Spins};

template <typename T>
void Take(T& to, const T& from) {
    std::memcpy(&to, &from, sizeof to);
}

// The record fields of an optional column, copied from one record to another.
void CopyColumn(VisitColumn c, const ResultRecord& from, ResultRecord& to) {
    switch (c) {
    case VisitColumn::Event: Take(to.EventName, from.EventName); break;
    case VisitColumn::Start: Take(to.StartHour, from.StartHour), Take(to.StartMinute, from.StartMinute); break;
    case VisitColumn::End: Take(to.EndHour, from.EndHour), Take(to.EndMinute, from.EndMinute); break;
    case VisitColumn::Big: Take(to.BigCount, from.BigCount); break;
    case VisitColumn::Reg: Take(to.RegCount, from.RegCount); break;
    case VisitColumn::Streak: Take(to.StreakCount, from.StreakCount); break;
    case VisitColumn::Punk: Take(to.PunkCount, from.PunkCount); break;
    case VisitColumn::Coins: Take(to.CoinCount, from.CoinCount); break;
    case VisitColumn::BestOk: Take(to.BestOkMachine, from.BestOkMachine); break;
    case VisitColumn::BestHot: Take(to.BestHotMachine, from.BestHotMachine); break;
    case VisitColumn::Played: Take(to.PlayedMachines, from.PlayedMachines); break;
    case VisitColumn::Suspect: Take(to.SuspectMachines, from.SuspectMachines); break;
    case VisitColumn::Blunder: Take(to.BlunderCount, from.BlunderCount); break;
    case VisitColumn::Evaluation: Take(to.Evaluation, from.Evaluation); break;
    case VisitColumn::Memo1: Take(to.MemoLines[0], from.MemoLines[0]); break;
    case VisitColumn::Memo2: Take(to.MemoLines[1], from.MemoLines[1]); break;
    case VisitColumn::Spins: Take(to.Spins, from.Spins); break;
    default: break;
    }
}

// The record as far as a file can say what a visit is: the fields of the
// columns the file has, nothing else (not the position, the identity, the
// reserved bytes, the weekday, which comes from the date, or what lies after
// a text's end).
class VisitKey {
public:
    explicit VisitKey(const ColumnMap& map) {
        for (VisitColumn c : kOptional)
            if (map.Index[static_cast<std::size_t>(c)] < 0) absent_.push_back(c);
        zero_ = EmptyRecord();
    }

    ResultRecord operator()(const ResultRecord& record) const {
        ResultRecord r = solbeck::VisitKey(record);
        for (VisitColumn c : absent_) CopyColumn(c, zero_, r);
        return r;
    }

    // The stored values of the columns the file lacks, into a row's record.
    void KeepAbsent(const ResultRecord& stored, ResultRecord& row) const {
        for (VisitColumn c : absent_) CopyColumn(c, stored, row);
    }

private:
    std::vector<VisitColumn> absent_;
    ResultRecord zero_;
};

bool SameKey(const ResultRecord& a, const ResultRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The visits of a ledger that no row has claimed by its identity, by the
// fields of the columns the file has.
PresentVisits UnclaimedVisits(const LedgerPlan& ledger, const std::vector<bool>& claimed, const VisitKey& key) {
    return PresentVisits(
        ledger.Count(), [&ledger, &key](std::size_t i) { return key(ledger.At(i)); },
        [&claimed](std::size_t i) { return static_cast<bool>(claimed[i]); });
}

// A kept version larger than the largest ledger an import reads is passed over.
constexpr std::uint64_t kMaxKeptLedgerBytes = 64u * 1024 * 1024;

struct Place {
    std::size_t Ledger;  // index into plans
    std::size_t Record;
};

class Planner {
public:
    Planner(const std::vector<CheckedVisit>& visits, const ColumnMap& map, const std::string& folder,
            std::vector<LedgerPlan>& plans, ImportReport& report)
        : visits_(visits), folder_(folder), plans_(plans), report_(report), key_(map) {
        for (std::size_t p = 0; p < plans_.size(); ++p) {
            byYear_[plans_[p].Import.Year] = p;
            claimed_.emplace_back(plans_[p].Count(), false);
        }
        taken_.assign(plans_.size(), 0);
        // Room for every row a ledger may take, at once: a year of new visits
        // grows no buffer step by step.
        std::vector<std::size_t> rows(plans_.size(), 0);
        for (const CheckedVisit& v : visits_) ++rows[byYear_.at(v.Record.Year)];
        for (std::size_t p = 0; p < plans_.size(); ++p) {
            plans_[p].Appended.reserve(rows[p]);
            AdviseHugePages(plans_[p].Appended.data(), rows[p] * sizeof(ResultRecord));
        }
    }

    void Run() {
        std::vector<std::optional<Place>> matched(visits_.size());
        MatchIdentities(matched);
        for (std::size_t v = 0; v < visits_.size(); ++v)
            if (matched[v]) Compare(visits_[v], *matched[v]);
        std::map<std::size_t, PresentVisits> present;
        for (std::size_t v = 0; v < visits_.size(); ++v)
            if (!matched[v]) AddOrDuplicate(visits_[v], present);
        // What no row named: neither claimed by identity nor taken as a duplicate.
        for (std::size_t p = 0; p < plans_.size(); ++p) {
            if (!plans_[p].RowYear) continue;
            int named = taken_[p];
            for (bool c : claimed_[p]) named += c ? 1 : 0;
            report_.Untouched += static_cast<int>(plans_[p].Count()) - named;
        }
    }

private:
    LedgerPlan& LedgerOf(int year) { return plans_[byYear_.at(year)]; }

    // Pass 1: the rows whose identity a ledger holds claim their visits.
    void MatchIdentities(std::vector<std::optional<Place>>& matched) {
        bool anyFingerprint = false;
        std::unordered_map<std::uint64_t, Place> byId;
        for (std::size_t p = 0; p < plans_.size(); ++p)
            for (std::size_t i = 0; i < plans_[p].Count(); ++i) {
                const std::uint64_t id = plans_[p].At(i).VisitId;
                if (id != 0) byId.emplace(id, Place{p, i});
            }
        std::unordered_map<std::uint64_t, int> seen;  // V identity → the line it was first on
        for (std::size_t v = 0; v < visits_.size(); ++v) {
            const CheckedVisit& row = visits_[v];
            if (row.Identity.Of == RowIdentity::Kind::Fingerprint) anyFingerprint = true;
            if (row.Identity.Of != RowIdentity::Kind::Visit) continue;
            const auto [first, fresh] = seen.emplace(row.Identity.Value, row.Line);
            if (!fresh) {
                Refuse(row, "来店ID " + IdentityOf(row) + " は " + std::to_string(first->second) +
                                " 行目にもあります（一つの来店が2行あります）");
                continue;
            }
            if (const auto it = byId.find(row.Identity.Value); it != byId.end()) {
                matched[v] = it->second;
                claimed_[it->second.Ledger][it->second.Record] = true;
            }
        }
        if (!anyFingerprint) return;
        // Records of the earlier program, by fingerprint; equal ones are the
        // same visit entered twice, and each row takes one of them.
        std::unordered_map<std::uint64_t, std::vector<Place>> byFingerprint;
        for (std::size_t p = 0; p < plans_.size(); ++p)
            for (std::size_t i = 0; i < plans_[p].Count(); ++i) {
                const ResultRecord r = plans_[p].At(i);
                if (r.VisitId == 0) byFingerprint[VisitFingerprint(r)].push_back(Place{p, i});
            }
        std::unordered_map<std::uint64_t, int> firstLine;
        for (std::size_t v = 0; v < visits_.size(); ++v) {
            const CheckedVisit& row = visits_[v];
            if (row.Identity.Of != RowIdentity::Kind::Fingerprint) continue;
            firstLine.emplace(row.Identity.Value, row.Line);
            const auto it = byFingerprint.find(row.Identity.Value);
            if (it == byFingerprint.end()) continue;
            if (it->second.empty()) {
                Refuse(row, "来店ID " + IdentityOf(row) + " は " + std::to_string(firstLine[row.Identity.Value]) +
                                " 行目にもあります（一つの来店が2行あります）");
                continue;
            }
            matched[v] = it->second.back();
            it->second.pop_back();
            claimed_[matched[v]->Ledger][matched[v]->Record] = true;
        }
    }

    // A row matched by identity: the same visit, or a correction of it.
    void Compare(const CheckedVisit& row, const Place& place) {
        LedgerPlan& from = plans_[place.Ledger];
        const ResultRecord stored = from.At(place.Record);
        if (SameKey(key_(stored), key_(row.Record))) {
            ++from.Import.Duplicates;
            ++report_.Duplicates;
            return;
        }
        ResultRecord fixed = row.Record;
        key_.KeepAbsent(stored, fixed);
        fixed = CorrectedVisit(stored, fixed);
        fixed.FileIndex = stored.FileIndex;
        fixed.Reserved1 = stored.Reserved1;
        fixed.Reserved2 = stored.Reserved2;
        if (fixed.Year == stored.Year && fixed.Month == stored.Month && fixed.Day == stored.Day)
            fixed.Weekday = stored.Weekday;  // the weekday a player chose for a date stays

        VisitCorrection c;
        c.Line = row.Line;
        c.Identity = IdentityOf(row);
        c.FromYear = from.Import.Year;
        c.ToYear = fixed.Year;
        const std::vector<std::string> before = VisitFields(stored), after = VisitFields(fixed);
        c.Date = before[static_cast<std::size_t>(VisitColumn::Date)];
        c.Shop = before[static_cast<std::size_t>(VisitColumn::Shop)];
        c.Machine = before[static_cast<std::size_t>(VisitColumn::Machine)];
        for (std::size_t k = 0; k < kVisitColumnCount; ++k)
            if (k != static_cast<std::size_t>(VisitColumn::VisitId) && before[k] != after[k])
                c.Changes.push_back({VisitColumnNames()[k], before[k], after[k]});
        ++report_.Corrected;
        if (report_.Corrections.size() < kMaxListedProblems) report_.Corrections.push_back(std::move(c));

        if (fixed.Year == from.Import.Year) {
            from.Replaced.emplace_back(place.Record, fixed);
            ++from.Import.Corrected;
            return;
        }
        LedgerPlan& to = LedgerOf(fixed.Year);
        from.Removed.push_back(place.Record);
        ++from.Import.MovedOut;
        to.Appended.push_back(fixed);
        ++to.Import.MovedIn;
    }

    // Pass 2: a row no ledger knows by its identity.
    void AddOrDuplicate(const CheckedVisit& row, std::map<std::size_t, PresentVisits>& present) {
        const std::size_t p = byYear_.at(row.Record.Year);
        LedgerPlan& ledger = plans_[p];
        auto it = present.find(p);
        if (it == present.end()) it = present.try_emplace(p, UnclaimedVisits(ledger, claimed_[p], key_)).first;
        if (it->second.TakeKey(key_(row.Record))) {
            ++taken_[p];
            ++ledger.Import.Duplicates;
            ++report_.Duplicates;
            return;
        }
        ResultRecord added = row.Record;
        switch (row.Identity.Of) {
        case RowIdentity::Kind::None:
            added.VisitId = NewVisitId();
            break;
        case RowIdentity::Kind::Visit:
            if (ledger.Count() > 0) {
                ++report_.UnknownIdentityCount;
                if (report_.UnknownIdentityLines.size() < kMaxListedProblems)
                    report_.UnknownIdentityLines.push_back(row.Line);
            }
            break;
        case RowIdentity::Kind::Fingerprint:
            if (KeptFingerprints(row.Record.Year).count(row.Identity.Value)) {
                Refuse(row, "この来店はファイルを書き出したあとに修正されています（来店ID " + IdentityOf(row) +
                                "。このフォルダで修正か削除をした来店です。書き出し直したファイルで直してください）");
                return;
            }
            break;
        }
        ledger.Appended.push_back(added);
        ++ledger.Import.Added;
        ++report_.Added;
    }

    // The fingerprints of the visits without identity that the kept versions
    // of a year's ledger hold: visits this folder had when a file may have
    // been written. Read once per year, only when a row needs it.
    const std::unordered_set<std::uint64_t>& KeptFingerprints(int year) {
        auto [it, fresh] = kept_.try_emplace(year);
        if (!fresh) return it->second;
        for (const backup::VersionInfo& v : backup::ListVersions(folder_, LedgerFileName(year))) {
            if (v.Size > kMaxKeptLedgerBytes) continue;  // not a ledger this program wrote
            std::string message;
            const std::optional<backup::VersionContent> content = backup::ReadVersion(folder_, v.FileName, message);
            if (!content) continue;
            const std::string& bytes = content->Bytes;
            for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
                ResultRecord r;
                std::memcpy(&r, bytes.data() + at, kRecordSize);
                if (r.VisitId == 0) it->second.insert(VisitFingerprint(r));
            }
        }
        return it->second;
    }

    void Refuse(const CheckedVisit& row, std::string reason) {
        AddProblem(report_, row.Line, std::move(reason));
        ++report_.RefusedRows;
    }

    static std::string IdentityOf(const CheckedVisit& row) { return IdentityText(row.Identity); }

    const std::vector<CheckedVisit>& visits_;
    const std::string& folder_;
    std::vector<LedgerPlan>& plans_;
    ImportReport& report_;
    VisitKey key_;
    std::map<int, std::size_t> byYear_;
    std::vector<std::vector<bool>> claimed_;  // by identity
    std::vector<int> taken_;                   // by all fields, per ledger
    std::map<int, std::unordered_set<std::uint64_t>> kept_;
};

}  // namespace

void AddProblem(ImportReport& report, int line, std::string reason) {
    ++report.ProblemCount;
    if (report.Problems.size() < kMaxListedProblems) report.Problems.push_back({line, std::move(reason)});
}

ResultRecord LedgerPlan::At(std::size_t i) const {
    ResultRecord r;
    std::memcpy(&r, OldBytes.data() + i * kRecordSize, kRecordSize);
    return r;
}

std::string LedgerPlan::NewBytes() const {
    std::string bytes;
    bytes.reserve(Whole + Appended.size() * kRecordSize);
    AdviseHugePages(bytes.data(), bytes.capacity());
    if (Removed.empty()) {
        bytes.assign(OldBytes, 0, Whole);
    } else {
        std::vector<bool> gone(Count(), false);
        for (std::size_t i : Removed) gone[i] = true;
        for (std::size_t i = 0; i < Count(); ++i)
            if (!gone[i]) bytes.append(OldBytes, i * kRecordSize, kRecordSize);
    }
    // Replaced records keep their place among those that stay.
    if (!Replaced.empty()) {
        std::vector<std::size_t> newIndex(Count(), 0);
        std::vector<bool> gone(Count(), false);
        for (std::size_t i : Removed) gone[i] = true;
        for (std::size_t i = 0, n = 0; i < Count(); ++i) newIndex[i] = gone[i] ? 0 : n++;
        for (const auto& [i, r] : Replaced) std::memcpy(bytes.data() + newIndex[i] * kRecordSize, &r, kRecordSize);
    }
    for (const ResultRecord& r : Appended) bytes.append(reinterpret_cast<const char*>(&r), kRecordSize);
    return bytes;
}

void PlanRows(const std::vector<CheckedVisit>& visits, const ColumnMap& map, const std::string& folder,
              std::vector<LedgerPlan>& plans, ImportReport& report) {
    Planner(visits, map, folder, plans, report).Run();
}

}  // namespace solbeck::csv
