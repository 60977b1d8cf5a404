#pragma once
// An import's changes to a ledger applied onto the ledger as it is now,
// when the ledger was changed after the import read it (an import cut off
// between its renames and finished at a later start, with visits entered in
// between). The import's changes are what its new ledger holds that differs
// from the ledger as it read it: records added after the old ones, records
// changed in place, records taken away.
#include <optional>
#include <string>
#include <string_view>

namespace solbeck {

struct MergeResult {
    std::string Bytes;     // the ledger with the import's changes
    int Added = 0;         // visits added
    int Duplicates = 0;    // added visits the ledger holds already (skipped)
    int Changed = 0;       // records changed in place
    int Removed = 0;       // records taken away
    int Superseded = 0;    // changed or taken-away records no longer in the ledger (left as they are)
};

// Applies onto now the changes that turned asRead into staged. A record
// added by the import is added unless now holds that visit already: one of
// its VisitId, or one equal by VisitMatch.h (counted as often as it occurs); a record changed or taken
// away is found in now by its old bytes wherever it is, and left alone when
// it is not there any more (a later change wins). Without asRead (it could
// not be known), every record of staged that now does not hold is added:
// nothing of now is lost. Only whole records of each are taken.
MergeResult MergeLedgerChanges(std::string_view now, const std::optional<std::string_view>& asRead,
                               std::string_view staged);

}  // namespace solbeck
