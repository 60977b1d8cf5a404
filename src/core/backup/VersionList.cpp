/*
 * Lists the kept versions of ledgers newest first, finds the years whose ledgers have versions in
 * a folder's backups, and works out what restoring a version would take away or bring back.
 * ListNewestFirst sorts each folder's versions with NewerThan, then merges those runs by time.
 * CompareForRestore counts whole records as multisets and pairs records that are gone with records
 * that come back on the same day. RestoreQuestion turns that count into the Japanese question, and
 * LossOfRestore reads both files before comparing them.
 */
#include "core/backup/VersionList.h"

#include <algorithm>
#include <dirent.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unordered_map>

#include "core/storage/ResultRecord.h"
#include "core/year/Lifetime.h"

namespace solbeck::backup {

namespace {

// The merge key: date, then time of day, then Sequence, so two versions made in the same second
// still order by their sequence; the larger key is the newer version.
auto TimeKey(const VersionInfo& v) {
    const auto& t = v.Time;
    return std::make_tuple(t.Date.Year, t.Date.Month, t.Date.Day, t.Hour, t.Minute, t.Second, v.Sequence);
}

// The whole records of bytes, each counted.
std::unordered_map<std::string_view, std::size_t> Records(std::string_view bytes) {
    std::unordered_map<std::string_view, std::size_t> records;
    // A trailing partial record is never counted, and equal records add to one count: three whole
    // records plus five stray bytes give at most three entries.
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) ++records[bytes.substr(at, kRecordSize)];
    return records;
}

// The day a record names: its Year, Month and Day fields as they are.
std::string_view DayOf(std::string_view record) { return record.substr(0, 6); }

}  // namespace

std::vector<ListedVersion> ListNewestFirst(const std::vector<KeptFile>& files) {
    // One run per folder, in the folder's own order.
    std::vector<std::vector<ListedVersion>> runs;
    std::vector<std::string> folders;
    for (const KeptFile& f : files) {
        const auto at = std::find(folders.begin(), folders.end(), f.Folder);
        // The run index is the folder's position in first-seen order; a folder not seen before
        // gets a new, empty run at the end.
        const std::size_t run = static_cast<std::size_t>(at - folders.begin());
        if (at == folders.end()) {
            folders.push_back(f.Folder);
            runs.emplace_back();
        }
        for (VersionInfo& v : ListVersions(f.Folder, f.File)) runs[run].push_back({f.Folder, f.File, std::move(v)});
    }
    for (auto& run : runs)
        std::stable_sort(run.begin(), run.end(),
                         [](const ListedVersion& a, const ListedVersion& b) { return NewerThan(a.Version, b.Version); });
    // Merged by time, each run keeping its order.
    std::vector<ListedVersion> merged;
    std::vector<std::size_t> next(runs.size(), 0);
    // Each round takes the run head with the largest TimeKey; on equal keys the lower run index
    // wins because the test is a strict >. The loop ends once every run is used up.
    for (;;) {
        std::size_t best = runs.size();
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (next[r] < runs[r].size() &&
                (best == runs.size() || TimeKey(runs[r][next[r]].Version) > TimeKey(runs[best][next[best]].Version)))
                best = r;
        if (best == runs.size()) break;
        merged.push_back(std::move(runs[best][next[best]++]));
    }
    return merged;
}

std::vector<int> YearsWithVersions(const std::string& folder) {
    std::set<std::string> ledgers;
    const std::string versions = BackupFolder(folder);
    struct stat st {};
    // lstat gets the backup path without its last character and does not follow a link, so a
    // missing folder, or anything that is not a directory itself, gives no years.
    if (::lstat(versions.substr(0, versions.size() - 1).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    if (DIR* dir = ::opendir(versions.c_str())) {
        constexpr std::string_view kLedgerEnd = "度成績.TLR.";
        while (const dirent* e = ::readdir(dir)) {
            const std::string_view name = e->d_name;
            const std::size_t end = name.find(kLedgerEnd);
            // Keeps the name up to, but not including, the final "." of kLedgerEnd, so every
            // version of one ledger gives the same entry, and the set keeps each ledger once.
            if (end != std::string_view::npos) ledgers.emplace(name.substr(0, end + kLedgerEnd.size() - 1));
        }
        ::closedir(dir);
    }
    std::vector<int> years;
    for (const std::string& ledger : ledgers)
        if (const std::optional<int> year = LedgerYearOf(ledger); year && !ListVersions(folder, ledger).empty())
            years.push_back(*year);
    std::sort(years.begin(), years.end());
    return years;
}

// With records of R bytes, a size of 3R+5 gives three visits and five left-over bytes.
VisitCount VisitsOf(std::uint64_t size) { return {size / kRecordSize, size % kRecordSize}; }

RestoreLoss CompareForRestore(std::string_view current, std::string_view version) {
    RestoreLoss loss;
    // Only the current file's torn tail is counted, because only the current file is lost.
    loss.TornBytes = current.size() % kRecordSize;
    const auto now = Records(current);
    const auto then = Records(version);
    // The multiset differences, counted per day.
    std::map<std::string_view, std::size_t> goneByDay, backByDay;
    for (const auto& [record, n] : now) {
        const auto it = then.find(record);
        const std::size_t have = it == then.end() ? 0 : it->second;
        if (n > have) goneByDay[DayOf(record)] += n - have;
    }
    for (const auto& [record, n] : then) {
        const auto it = now.find(record);
        const std::size_t have = it == now.end() ? 0 : it->second;
        if (n > have) backByDay[DayOf(record)] += n - have;
    }
    // A visit gone and one back on the same day: one visit corrected.
    for (const auto& [day, gone] : goneByDay) {
        const auto it = backByDay.find(day);
        // Example: on one day 3 records are gone and 1 comes back, so 1 counts as Changed and 2 as
        // Entered; the loop below then counts 0 Returning for that day.
        const std::size_t paired = it == backByDay.end() ? 0 : std::min(gone, it->second);
        loss.Changed += paired;
        loss.Entered += gone - paired;
    }
    for (const auto& [day, back] : backByDay) {
        const auto it = goneByDay.find(day);
        loss.Returning += back - (it == goneByDay.end() ? 0 : std::min(back, it->second));
    }
    return loss;
}

std::string RestoreQuestion(const RestoreLoss& loss) {
    std::string text;
    if (loss.Nothing()) {
        text = "この版に戻しても、今のファイルから消える記録はありません（今のファイルはバックアップに残ります）。";
    } else {
        std::vector<std::string> parts;
        if (loss.Entered > 0) parts.push_back("この版のあとに入力した " + std::to_string(loss.Entered) + " 件");
        if (loss.Changed > 0) parts.push_back("修正した " + std::to_string(loss.Changed) + " 件の今の内容");
        if (loss.TornBytes > 0) parts.push_back("末尾の壊れた " + std::to_string(loss.TornBytes) + " バイト");
        text = "この版に戻すと、";
        // The parts are joined with "と、" in the fixed order of entered, changed, torn.
        for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : "と、") + parts[i];
        text += "が今のファイルから消えます（今のファイルはバックアップに残ります）。";
    }
    // Returning records are added on a line of their own, even when nothing is lost.
    if (loss.Returning > 0)
        text += "\nこの版にあって今のファイルにない " + std::to_string(loss.Returning) + " 件が戻ります。";
    return text;
}

std::optional<RestoreLoss> LossOfRestore(const std::string& folder, const std::string& fileName,
                                         const std::string& versionFileName, std::string& message) {
    const std::optional<std::string> current = ReadCurrentFile(folder, fileName, message);
    // If either file cannot be read, nothing is returned, and message holds what that read
    // reported.
    if (!current) return std::nullopt;
    const std::optional<VersionContent> version = ReadVersion(folder, versionFileName, message);
    if (!version) return std::nullopt;
    return CompareForRestore(*current, version->Bytes);
}

}  // namespace solbeck::backup
