/*
 * Decides when two records are one visit, and counts a ledger's visits in an open-addressing hash
 * table with linear probing. The constructor adds one to a key's Count for each record carrying
 * it. TakeKey spends one per call, so a visit held twice in the ledger matches two incoming rows
 * of it but not a third. A slot keeps only the hash and the index of the first record of its key.
 * Keys are rebuilt through keyAt_ whenever two must be compared.
 */
#include "core/storage/VisitMatch.h"

#include <cstring>
#include <string_view>

#include "core/storage/VisitIdentity.h"

namespace solbeck {

namespace {

std::size_t KeyHash(const ResultRecord& key) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(&key), sizeof key));
}

bool SameKey(const ResultRecord& a, const ResultRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

ResultRecord VisitKey(ResultRecord r) {
    r.FileIndex = 0;
    r.Weekday = 0;
    r.VisitId = 0;
    r.Reserved1 = r.Reserved2 = 0;
    std::memset(r.Reserved3, 0, sizeof r.Reserved3);
    r.Spins = SpinsOf(r);  // out of range is no entry, as the CSV shows it
    ZeroTextTails(r);
    return r;
}

PresentVisits::PresentVisits(std::size_t count, std::function<ResultRecord(std::size_t)> keyAt,
                             const std::function<bool(std::size_t)>& skip)
    : keyAt_(std::move(keyAt)) {
    // The size is a power of two, at least 16 and at least twice count, so the mask in Find works
    // and the table stays at most half full; count 20 gives 16 → 32 → 64.
    std::size_t n = 16;
    while (n < count * 2) n *= 2;
    slots_.assign(n, Slot{});
    for (std::size_t i = 0; i < count; ++i) {
        if (skip && skip(i)) continue;
        const ResultRecord key = keyAt_(i);
        const std::size_t hash = KeyHash(key);
        Slot* slot = Find(key, hash);
        if (!slot) {
            slot = &FreeSlot(hash);
            *slot = Slot{hash, i, 0, true};
        }
        ++slot->Count;
        empty_ = false;
    }
}

PresentVisits::PresentVisits(std::string_view ledger)
    : PresentVisits(ledger.size() / kRecordSize, [ledger](std::size_t i) {
          ResultRecord r;
          std::memcpy(&r, ledger.data() + i * kRecordSize, kRecordSize);
          return VisitKey(r);
      }) {}

bool PresentVisits::TakeKey(const ResultRecord& key) {
    // An empty table matches nothing, and this skips even hashing the key.
    if (empty_) return false;
    Slot* slot = Find(key, KeyHash(key));
    if (!slot || slot->Count <= 0) return false;
    --slot->Count;
    return true;
}

PresentVisits::Slot* PresentVisits::Find(const ResultRecord& key, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    // The probe stops only at an unused slot, which exists because the table is never more than
    // half full.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (!slot.Used) return nullptr;
        if (slot.Hash == hash && SameKey(keyAt_(slot.Record), key)) return &slot;
    }
}

// Where a key not yet there goes (the table is never more than half full).
PresentVisits::Slot& PresentVisits::FreeSlot(std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].Used) i = (i + 1) & mask;
    return slots_[i];
}

}  // namespace solbeck
