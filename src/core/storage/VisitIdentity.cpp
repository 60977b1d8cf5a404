/*
 * Gives each record an identity. NewVisitId draws random bits for records made here.
 * VisitFingerprint hashes a copy of a record with FileIndex, VisitId and every text tail zeroed.
 * CorrectedVisit carries the earlier record's identity and reserved bytes into the corrected one.
 * ZeroTextTails is also used by the visit matching.
 */
#include "core/storage/VisitIdentity.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/random.h>

#include "core/platform/FixedHash.h"

namespace solbeck {

namespace {

template <std::size_t N>
void ZeroAfterText(char (&field)[N]) {
    const std::size_t n = FieldText(field).size();
    if (n < N) std::memset(field + n, 0, N - n);
}

}  // namespace

std::uint64_t NewVisitId() {
    // Eight tries at most: a short read, an EINTR interruption or a drawn 0 each try again, while
    // any other getrandom error stops at once and yields 0.
    for (int tries = 0; tries < 8; ++tries) {
        std::uint64_t id = 0;
        const ssize_t n = ::getrandom(&id, sizeof id, 0);
        if (n == static_cast<ssize_t>(sizeof id) && id != 0) return id;
        if (n < 0 && errno != EINTR) break;
    }
    return 0;
}

void ZeroTextTails(ResultRecord& r) {
    ZeroAfterText(r.ShopName);
    ZeroAfterText(r.MachineName);
    ZeroAfterText(r.EventName);
    ZeroAfterText(r.PlayedMachines);
    ZeroAfterText(r.SuspectMachines);
    ZeroAfterText(r.BlunderCount);
    ZeroAfterText(r.MemoLines[0]);
    ZeroAfterText(r.MemoLines[1]);
}

std::uint64_t VisitFingerprint(const ResultRecord& record) {
    ResultRecord r = record;
    r.FileIndex = 0;
    r.VisitId = 0;
    ZeroTextTails(r);
    return FixedHash(std::string_view(reinterpret_cast<const char*>(&r), kRecordSize));
}

ResultRecord CorrectedVisit(const ResultRecord& before, ResultRecord after) {
    // A record that had no identity gets a fresh one when it is corrected.
    after.VisitId = before.VisitId != 0 ? before.VisitId : NewVisitId();
    std::memcpy(after.Reserved3, before.Reserved3, sizeof after.Reserved3);
    return after;
}

}  // namespace solbeck
