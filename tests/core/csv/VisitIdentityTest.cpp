#include "core/storage/VisitIdentity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/backup/ChangeHistory.h"
#include "core/backup/Versions.h"
#include "core/csv/VisitCsv.h"
#include "core/platform/Clock.h"
#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"
#include "support/RecordBytes.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// A record built byte by byte, so the fingerprint below is that of a known
// byte string and not of whatever the struct happens to hold.
ResultRecord HandBuilt() {
    GoldenRecord g;
    g.U16(0, 2026);
    g.U16(2, 1);
    g.U16(4, 4);
    g.U16(6, 0);
    g.Text(8, "Shop");
    g.Text(72, "Machine");
    g.I32(136, 10000);
    g.I32(140, 15000);
    g.I32(144, 5000);
    g.I32(444, -1);
    g.I32(572, 2870);
    ResultRecord r;
    std::memcpy(&r, g.bytes.data(), sizeof r);
    return r;
}

}  // namespace

TEST(VisitIdentity, FingerprintIsFixedAndIgnoresPlaceIdentityAndStaleTextTails) {
    const ResultRecord r = HandBuilt();
    // FNV-1a 64 of those 600 bytes, worked out apart from this program.
    EXPECT_EQ(VisitFingerprint(r), 0xd219844afd081c8dull);
    EXPECT_EQ(csv::IdentityText(r), "FD219844AFD081C8D");

    ResultRecord placed = r;
    placed.FileIndex = 41;
    placed.VisitId = 0x1234;
    EXPECT_EQ(VisitFingerprint(placed), VisitFingerprint(r));

    // A shorter name written over a longer one by the earlier program leaves
    // the old tail after the NUL: the same visit to the player, and to us.
    ResultRecord stale = r;
    std::memcpy(stale.ShopName, "Shop\0ping", 9);
    std::memcpy(stale.MemoLines[1], "\0old memo", 9);
    EXPECT_EQ(VisitFingerprint(stale), VisitFingerprint(r));

    // Every other byte counts: a field, a reserved byte beyond the identity.
    ResultRecord changed = r;
    changed.Exchange = 15001;
    EXPECT_NE(VisitFingerprint(changed), VisitFingerprint(r));
    changed = r;
    changed.Reserved3[0] = 1;
    EXPECT_NE(VisitFingerprint(changed), VisitFingerprint(r));
}

TEST(VisitIdentity, NewIdentitiesAreNonZeroAndDistinct) {
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t id = NewVisitId();
        ASSERT_NE(id, 0u);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(VisitIdentity, CorrectionKeepsTheIdentityOrGivesOneAndKeepsTheReservedBytes) {
    ResultRecord before = HandBuilt();
    before.VisitId = 0xABCDEF0123456789ull;
    before.Reserved3[3] = 7;  // a later field the form does not show
    ResultRecord form = before;
    std::memset(form.Reserved3, 0, sizeof form.Reserved3);
    form.VisitId = 0;
    form.Exchange = 20000;

    ResultRecord fixed = CorrectedVisit(before, form);
    EXPECT_EQ(fixed.VisitId, before.VisitId);
    EXPECT_EQ(fixed.Reserved3[3], 7);
    EXPECT_EQ(fixed.Exchange, 20000);

    // A record of the earlier program gets its identity when first corrected.
    before.VisitId = 0;
    fixed = CorrectedVisit(before, form);
    EXPECT_NE(fixed.VisitId, 0u);
}

TEST(VisitIdentity, KeptThroughCorrectionUndoAndRestore) {
    clock_seam::SetFixedNow(clock_seam::LocalTime{{2026, 12, 16, 3}, 21, 0, 0});
    TempFolder dir;
    DataStore store(dir.Path());
    backup::ChangeHistory history;
    const std::string ledger = dir.File(LedgerFileName(2026));
    ResultRecord a = HandBuilt(), b = HandBuilt();
    a.VisitId = 0x1111222233334444ull;
    b.VisitId = 0;  // entered by the earlier program
    b.Day = 5;
    WriteLedger(ledger, {a, b});

    ResultRecord form = a;
    form.VisitId = 0;
    form.Exchange = 1;
    ASSERT_EQ(backup::CorrectVisit(store, history, ledger, 0, a, CorrectedVisit(a, form)).Change, LedgerChange::Done);
    ResultRecord formB = b;
    formB.Exchange = 2;
    ASSERT_EQ(backup::CorrectVisit(store, history, ledger, 1, b, CorrectedVisit(b, formB)).Change, LedgerChange::Done);
    std::vector<ResultRecord> now;
    const auto read = [&] {
        now.clear();
        return store.ReadLedger(ledger, now) && now.size() == 2;
    };
    ASSERT_TRUE(read());
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].VisitId, a.VisitId);
    EXPECT_EQ(now[0].Exchange, 1);
    const std::uint64_t givenB = now[1].VisitId;
    EXPECT_NE(givenB, 0u);

    // Undo puts the earlier bytes back, identity and all (0 for b again).
    ASSERT_EQ(history.UndoLast(ledger).Status, backup::UndoStatus::Done);
    ASSERT_TRUE(read());
    EXPECT_EQ(now[0].VisitId, a.VisitId);
    EXPECT_EQ(now[1].VisitId, 0u);
    EXPECT_EQ(now[1].Exchange, b.Exchange);

    // The oldest version holds both as first written; restoring it keeps them.
    const std::vector<backup::VersionInfo> versions = backup::ListVersions(dir.Path(), LedgerFileName(2026));
    ASSERT_FALSE(versions.empty());
    ASSERT_TRUE(backup::RestoreVersion(dir.Path(), LedgerFileName(2026), versions.back().FileName).Ok);
    ASSERT_TRUE(read());
    EXPECT_EQ(now[0].VisitId, a.VisitId);
    EXPECT_EQ(now[0].Exchange, a.Exchange);
    EXPECT_EQ(now[1].VisitId, 0u);
    clock_seam::SetFixedNow(std::nullopt);
}
