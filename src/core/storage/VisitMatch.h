#pragma once
// When two records are the same visit: every field equal, nothing else (not
// the position, the identity, the reserved bytes, the weekday, which comes
// from the date, or what lies after a text's end). The import skips a row
// that a ledger already holds by this rule, and finishing a cut-off import
// (JointWrite.h) applies its visits by it too.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "core/storage/ResultRecord.h"

namespace solbeck {

// The record reduced to what makes two visits the same.
ResultRecord VisitKey(ResultRecord r);

// The visits of a ledger, each with how many times it is there, looked up by
// the hash of its key; records of equal hash are compared whole, so that two
// different visits are never taken for one. The records stay where they are
// and are keyed again only for that comparison.
class PresentVisits {
public:
    // keyAt(i): the key of record i of count (VisitKey, or a narrower rule of
    // the caller's); the records that skip(i) names are left out.
    PresentVisits(std::size_t count, std::function<ResultRecord(std::size_t)> keyAt,
                  const std::function<bool(std::size_t)>& skip = {});
    // The whole records of a ledger's bytes (which must outlive this), by VisitKey.
    explicit PresentVisits(std::string_view ledger);

    // True, counting one fewer, when one more record of this key is there;
    // the key made by the same rule as the table's.
    bool TakeKey(const ResultRecord& key);
    // The same for a table keyed by VisitKey.
    bool TakeOne(const ResultRecord& record) { return TakeKey(VisitKey(record)); }

private:
    struct Slot {
        std::size_t Hash = 0;
        std::size_t Record = 0;  // the first record of this key, by its place in the ledger
        int Count = 0;           // of this key not yet taken
        bool Used = false;
    };

    Slot* Find(const ResultRecord& key, std::size_t hash);
    Slot& FreeSlot(std::size_t hash);

    std::function<ResultRecord(std::size_t)> keyAt_;
    std::vector<Slot> slots_;
    bool empty_ = true;
};

}  // namespace solbeck
