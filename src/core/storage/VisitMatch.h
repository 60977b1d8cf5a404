#pragma once
// When two records are the same visit: every field equal, nothing else (not
// the position in memory, the reserved bytes or what lies after a text's
// end). The import skips a row that a ledger already holds by this rule, and
// finishing a cut-off import (JointWrite.h) applies its visits by it too.
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/storage/ResultRecord.h"

namespace solbeck {

// The record reduced to what makes two visits the same.
ResultRecord VisitKey(ResultRecord r);

// The visits a ledger holds, each with how many times it is there, looked up
// by the hash of its key; records of equal hash are compared whole, so that
// two different visits are never taken for one. The records stay in the
// ledger's bytes (which must outlive this) and are keyed again only for that
// comparison.
class PresentVisits {
public:
    explicit PresentVisits(std::string_view ledger);

    // True, counting one fewer, when the ledger holds one more of this visit.
    bool TakeOne(const ResultRecord& record);

private:
    struct Slot {
        std::size_t Hash = 0;
        std::size_t Record = 0;  // the first record of this key, by its place in the ledger
        int Count = 0;           // of this key not yet taken
        bool Used = false;
    };

    ResultRecord KeyAt(std::size_t i) const;
    Slot* Find(const ResultRecord& key, std::size_t hash);
    Slot& FreeSlot(std::size_t hash);

    std::string_view ledger_;
    std::vector<Slot> slots_;
    bool empty_ = true;
};

}  // namespace solbeck
