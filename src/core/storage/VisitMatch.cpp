#include "core/storage/VisitMatch.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace solbeck {

namespace {

template <std::size_t N>
void ZeroAfterText(char (&field)[N]) {
    const std::size_t n = FieldText(field).size();
    if (n < N) std::memset(field + n, 0, N - n);
}

std::size_t KeyHash(const ResultRecord& key) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(&key), sizeof key));
}

bool SameKey(const ResultRecord& a, const ResultRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

ResultRecord VisitKey(ResultRecord r) {
    r.FileIndex = 0;
    r.Reserved1 = r.Reserved2 = 0;
    std::memset(r.Reserved3, 0, sizeof r.Reserved3);
    r.Spins = SpinsOf(r);  // out of range is no entry, as the CSV shows it
    ZeroAfterText(r.ShopName);
    ZeroAfterText(r.MachineName);
    ZeroAfterText(r.EventName);
    ZeroAfterText(r.PlayedMachines);
    ZeroAfterText(r.SuspectMachines);
    ZeroAfterText(r.BlunderCount);
    ZeroAfterText(r.MemoLines[0]);
    ZeroAfterText(r.MemoLines[1]);
    return r;
}

PresentVisits::PresentVisits(std::string_view ledger) : ledger_(ledger) {
    const std::size_t count = ledger.size() / kRecordSize;
    std::size_t n = 16;
    while (n < count * 2) n *= 2;
    slots_.assign(n, Slot{});
    for (std::size_t i = 0; i < count; ++i) {
        const ResultRecord key = KeyAt(i);
        const std::size_t hash = KeyHash(key);
        Slot* slot = Find(key, hash);
        if (!slot) {
            slot = &FreeSlot(hash);
            *slot = Slot{hash, i, 0, true};
        }
        ++slot->Count;
    }
    empty_ = count == 0;
}

bool PresentVisits::TakeOne(const ResultRecord& record) {
    if (empty_) return false;
    const ResultRecord key = VisitKey(record);
    Slot* slot = Find(key, KeyHash(key));
    if (!slot || slot->Count <= 0) return false;
    --slot->Count;
    return true;
}

ResultRecord PresentVisits::KeyAt(std::size_t i) const {
    ResultRecord r;
    std::memcpy(&r, ledger_.data() + i * kRecordSize, kRecordSize);
    return VisitKey(r);
}

PresentVisits::Slot* PresentVisits::Find(const ResultRecord& key, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (!slot.Used) return nullptr;
        if (slot.Hash == hash && SameKey(KeyAt(slot.Record), key)) return &slot;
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
