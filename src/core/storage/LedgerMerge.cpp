/*
 * Merges an import's new ledger onto the ledger as it is now. It first compares staged against
 * what the import read, position by position, then replays those differences onto now. Changed and
 * removed records are found in now by their exact old bytes through a multimap. Added records are
 * checked against now's visit identities and PresentVisits. The result is now's records in their
 * order, minus the removed ones, followed by the new ones.
 */
#include "core/storage/LedgerMerge.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/storage/ResultRecord.h"
#include "core/storage/VisitMatch.h"

namespace solbeck {

namespace {

// Drops a trailing partial record: 1250 bytes of 600-byte records gives 1200 bytes, two records.
std::string_view Whole(std::string_view bytes) { return bytes.substr(0, bytes.size() / kRecordSize * kRecordSize); }

std::string_view At(std::string_view bytes, std::size_t i) { return bytes.substr(i * kRecordSize, kRecordSize); }

ResultRecord RecordOf(std::string_view bytes) {
    ResultRecord r;
    std::memcpy(&r, bytes.data(), kRecordSize);
    return r;
}

}  // namespace

MergeResult MergeLedgerChanges(std::string_view now, const std::optional<std::string_view>& asRead,
                               std::string_view staged) {
    MergeResult result;
    now = Whole(now);
    staged = Whole(staged);
    // Without asRead, old stays empty, so changed and removed stay empty and firstAdded stays 0:
    // every staged record is a candidate addition.
    const std::string_view old = asRead ? Whole(*asRead) : std::string_view();
    const std::size_t oldCount = old.size() / kRecordSize;
    const std::size_t stagedCount = staged.size() / kRecordSize;

    // What the import did, position by position against what it read.
    std::vector<std::pair<std::string_view, std::string_view>> changed;  // old bytes, new bytes
    std::vector<std::string_view> removed;
    std::size_t firstAdded = 0;
    if (asRead) {
        for (std::size_t i = 0; i < oldCount && i < stagedCount; ++i)
            if (At(old, i) != At(staged, i)) changed.emplace_back(At(old, i), At(staged, i));
        for (std::size_t i = stagedCount; i < oldCount; ++i) removed.push_back(At(old, i));
        // Staged records beyond the shorter length count as added. Old 5 and staged 7 gives
        // additions at 5 and 6; old 7 and staged 5 gives removals of old 5 and 6 and no additions.
        firstAdded = std::min(oldCount, stagedCount);
    }

    // Records of now by their bytes, so that a changed one is found wherever
    // a deletion since has moved it; each taken once.
    const std::size_t nowCount = now.size() / kRecordSize;
    std::unordered_multimap<std::string_view, std::size_t> where;
    where.reserve(nowCount);
    // The index is built only when something must be found in now.
    if (!changed.empty() || !removed.empty())
        for (std::size_t i = 0; i < nowCount; ++i) where.emplace(At(now, i), i);
    // Erasing the found entry makes two identical old records match two different copies in now,
    // never the same one twice.
    const auto take = [&](std::string_view bytes) -> std::optional<std::size_t> {
        const auto it = where.find(bytes);
        if (it == where.end()) return std::nullopt;
        const std::size_t i = it->second;
        where.erase(it);
        return i;
    };

    std::vector<std::string_view> records;
    records.reserve(nowCount + stagedCount);
    for (std::size_t i = 0; i < nowCount; ++i) records.push_back(At(now, i));
    std::vector<bool> gone(nowCount, false);
    for (const auto& [before, after] : changed) {
        if (const std::optional<std::size_t> i = take(before)) {
            records[*i] = after;
            ++result.Changed;
        } else {
            ++result.Superseded;
        }
    }
    for (const std::string_view before : removed) {
        if (const std::optional<std::size_t> i = take(before)) {
            gone[*i] = true;
            ++result.Removed;
        } else {
            ++result.Superseded;
        }
    }

    // Visits added: by the import's own rule, a visit the ledger holds is
    // not added again, whether it has the same identity (corrected since,
    // say) or, without one, the same fields.
    std::unordered_set<std::uint64_t> identities;
    // Identities come from now only, so two staged additions sharing one identity both pass this
    // part of the test.
    for (std::size_t i = 0; i < nowCount; ++i)
        if (const std::uint64_t id = RecordOf(At(now, i)).VisitId; id != 0) identities.insert(id);
    PresentVisits present(now);
    std::vector<std::string_view> added;
    for (std::size_t i = firstAdded; i < stagedCount; ++i) {
        const std::string_view bytes = At(staged, i);
        const ResultRecord record = RecordOf(bytes);
        if ((record.VisitId != 0 && identities.count(record.VisitId) > 0) || present.TakeOne(record)) {
            ++result.Duplicates;
            continue;
        }
        added.push_back(bytes);
        ++result.Added;
    }

    // Removed records are skipped here rather than erased earlier, so the indices take returned
    // stay valid throughout.
    result.Bytes.reserve(now.size() + added.size() * kRecordSize);
    for (std::size_t i = 0; i < nowCount; ++i)
        if (!gone[i]) result.Bytes.append(records[i]);
    for (const std::string_view bytes : added) result.Bytes.append(bytes);
    return result;
}

}  // namespace solbeck
