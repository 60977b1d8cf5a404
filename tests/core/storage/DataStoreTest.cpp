/*
 * Tests DataStore's ledger handling (record layout, reading, appending, replacing and deleting)
 * and the helpers LedgerFileName, SpinsOf, FieldText and SetFieldText. Expected bytes are built by
 * hand from offsets by RecordBytes and Visit, while VisitRecord builds the same visit through
 * ResultRecord fields, so any gap between the struct and the on-disk layout shows up in byte
 * comparisons. Each DataStoreTest gets a fresh temporary folder, a DataStore on it and a ledger
 * path inside it. Tests set ScriptedFileCalls callbacks to change the file or fail calls by name,
 * and FileSizeLimit makes writes run out of room.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "core/platform/Sjis.h"
#include "core/storage/DataStore.h"
#include "core/storage/FileIo.h"
#include "support/TempFolder.h"
#include "ScriptedFileCalls.h"

using namespace solbeck;

namespace {

// Bytes of a record written by hand from the layout: offsets, widths,
// little-endian integers.
class RecordBytes {
public:
    // Starts as 600 zero bytes, one record's size, so every field Visit does not set stays zero,
    // as the store writes it.
    RecordBytes() : b_(600, '\0') {}
    // Low byte first: 1999 (0x07CF) is stored as CF then 07.
    RecordBytes& U16(std::size_t off, unsigned v) {
        b_[off] = static_cast<char>(v & 0xFF);
        b_[off + 1] = static_cast<char>((v >> 8) & 0xFF);
        return *this;
    }
    RecordBytes& I32(std::size_t off, std::int32_t v) {
        // Casting to unsigned first gives negatives their two's-complement bytes, so -1 becomes FF
        // FF FF FF.
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) b_[off + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    RecordBytes& Text(std::size_t off, const std::string& bytes) {
        // Replacing the same count of bytes overwrites in place, so the string stays 600 bytes; no
        // zero is appended, and the zeros already there end the text.
        b_.replace(off, bytes.size(), bytes);
        return *this;
    }
    const std::string& Str() const { return b_; }

private:
    std::string b_;
};

// The first visit of the fixtures: 1999-01-01 (Friday), 店 "Ａ店", 台 "Ｘ"...
RecordBytes Visit(int day, std::int32_t investment, std::int32_t exchange) {
    // Only day, investment and exchange vary. The balance at 144 is derived as exchange minus
    // investment, so Visit(2, 2000, 9000) stores 7000.
    RecordBytes r;
    r.U16(0, 1999).U16(2, 1).U16(4, static_cast<unsigned>(day)).U16(6, 5);
    r.Text(8, "\x82\x60\x93\x58").Text(72, "\x82\x77");  // Ａ店, Ｘ
    r.I32(136, investment).I32(140, exchange).I32(144, exchange - investment);
    r.Text(148, "\x83\x43\x83\x78\x83\x93\x83\x67");  // イベント
    r.U16(212, 10).U16(214, 6).U16(218, 22).U16(220, 11);
    r.I32(224, 3).I32(228, 2).I32(232, 4).I32(236, 1).I32(240, 1234).I32(244, 101).I32(248, 202);
    r.Text(252, "101,102").Text(316, "77").Text(380, "2");
    // A negative value checks that signed fields round-trip as four FF bytes.
    r.I32(444, -1);
    r.Text(448, "memo1").Text(508, "memo2");
    return r;
}

ResultRecord VisitRecord(int day, std::int32_t investment, std::int32_t exchange) {
    // Starting from EmptyRecord keeps every unset field zero, matching the untouched bytes of
    // Visit; each value set here must equal Visit's value for byte comparisons to hold.
    ResultRecord r = EmptyRecord();
    r.Year = 1999;
    r.Month = 1;
    r.Day = static_cast<std::uint16_t>(day);
    r.Weekday = 5;
    SetFieldText(r.ShopName, "\x82\x60\x93\x58");
    SetFieldText(r.MachineName, "\x82\x77");
    r.Investment = investment;
    r.Exchange = exchange;
    r.Balance = exchange - investment;
    SetFieldText(r.EventName, "\x83\x43\x83\x78\x83\x93\x83\x67");
    r.StartHour = 10;
    r.StartMinute = 6;
    r.EndHour = 22;
    r.EndMinute = 11;
    r.BigCount = 3;
    r.RegCount = 2;
    r.StreakCount = 4;
    r.PunkCount = 1;
    r.CoinCount = 1234;
    r.BestOkMachine = 101;
    r.BestHotMachine = 202;
    SetFieldText(r.PlayedMachines, "101,102");
    SetFieldText(r.SuspectMachines, "77");
    SetFieldText(r.BlunderCount, "2");
    r.Evaluation = -1;
    SetFieldText(r.MemoLines[0], "memo1");
    SetFieldText(r.MemoLines[1], "memo2");
    return r;
}

// Raw bytes of the struct. The comparisons against Visit strings rely on ResultRecord being 600
// bytes laid out as on disk.
std::string Bytes(const ResultRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

// Limits the size of files this process may write, for simulating a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // With SIGXFSZ ignored, a write past the limit fails or comes up short instead of killing
        // the test process.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit is lowered. The hard limit is kept so the destructor can raise the
        // soft one back.
        rlimit l = old_;
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    // Restores the old limits; SIGXFSZ stays ignored for the rest of the process.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

class DataStoreTest : public ::testing::Test {
protected:
    // Declared first so the folder exists before store and ledger are built from it; members are
    // initialised in declaration order.
    TempFolder tmp;
    DataStore store{tmp.Path()};
    std::string ledger = tmp.File("1999度成績.TLR");

    // The records of the ledger as it is on disk.
    std::vector<ResultRecord> Records() const {
        std::vector<ResultRecord> out;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning a
        // value. A failed read is recorded and whatever was read is returned.
        EXPECT_TRUE(store.ReadLedger(ledger, out));
        return out;
    }
};

}  // namespace

TEST(LedgerFileName, YearInFourDigitsAndSuffix) {
    EXPECT_EQ(LedgerFileName(1999), "1999度成績.TLR");
    EXPECT_EQ(LedgerFileName(2026), "2026度成績.TLR");
    // Year 0 is padded with zeros to four digits.
    EXPECT_EQ(LedgerFileName(0), "0000度成績.TLR") << "never a name starting with blanks";
}

TEST_F(DataStoreTest, RecordIsWrittenByteForByteAsTheLayout) {
    ResultRecord r = VisitRecord(1, 5000, 12000);
    // The expected bytes carry no index, so the write must leave FileIndex out.
    r.FileIndex = 7;  // a position in memory is never stored
    ASSERT_TRUE(store.AppendRecord(ledger, r));
    EXPECT_EQ(ReadAll(ledger), Visit(1, 5000, 12000).Str());
}

TEST_F(DataStoreTest, SpinsAreStoredAtOffset572AndTheRestOfTheTailStaysZero) {
    ResultRecord r = VisitRecord(1, 5000, 12000);
    // Stored little-endian at offsets 572 to 575 as CD 81 01 00.
    r.Spins = 98765;  // 0x0181CD
    ASSERT_TRUE(store.AppendRecord(ledger, r));
    RecordBytes expected = Visit(1, 5000, 12000);
    expected.Text(572, std::string("\xCD\x81\x01\x00", 4));
    const std::string written = ReadAll(ledger);
    EXPECT_EQ(written, expected.Str());
    // Bytes 576 to 599 end the 600-byte record and must stay zero.
    EXPECT_EQ(written.substr(576), std::string(24, '\0'));

    std::vector<ResultRecord> records;
    ASSERT_TRUE(store.ReadLedger(ledger, records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Spins, 98765);
    EXPECT_EQ(SpinsOf(records[0]), 98765);
}

// Only 0 to 99999 come back unchanged; 100000, negatives and the int32 extremes all give 0.
TEST(SpinsOf, AValueOutsideTheEnteredRangeCountsAsNotEntered) {
    const struct {
        std::int32_t stored, entered;
    } cases[] = {{0, 0}, {1, 1}, {99999, 99999}, {100000, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}};
    for (const auto& c : cases) {
        ResultRecord r = EmptyRecord();
        r.Spins = c.stored;
        EXPECT_EQ(SpinsOf(r), c.entered) << c.stored;
    }
}

TEST_F(DataStoreTest, ReadsWholeRecordsInFileOrderAndIgnoresAShortTail) {
    // 600 + 600 + 300 = 1500 bytes. Whole records are floor(1500 / 600) = 2, and the 300 tail
    // bytes are dropped.
    WriteAll(ledger, Visit(1, 1000, 0).Str() + Visit(2, 2000, 9000).Str() + std::string(300, 'Z'));
    std::vector<ResultRecord> records;
    ASSERT_TRUE(store.ReadLedger(ledger, records));
    ASSERT_EQ(records.size(), 2u) << "the 300-byte tail is not a record";
    EXPECT_EQ(Bytes(records[0]), Visit(1, 1000, 0).Str());
    EXPECT_EQ(Bytes(records[1]), Visit(2, 2000, 9000).Str());
    const ResultRecord& r = records[1];
    EXPECT_EQ(r.Day, 2);
    EXPECT_EQ(r.Balance, 7000);
    EXPECT_EQ(FieldText(r.ShopName), "\x82\x60\x93\x58");
    EXPECT_EQ(FieldText(r.MemoLines[1]), "memo2");

    std::vector<ResultRecord> none;
    // A missing file and a directory both fail, and reading must not create the missing file.
    EXPECT_FALSE(store.ReadLedger(tmp.File("missing.TLR"), none));
    EXPECT_FALSE(store.ReadLedger(tmp.Path(), none)) << "a folder is no ledger";
    // Failed opens leave the output vector as it was.
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(std::filesystem::exists(tmp.File("missing.TLR")));
}

TEST_F(DataStoreTest, DamagedLedgersGiveWholeRecordsOrNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t records;
    } cases[] = {
        {"empty", "", 0},
        {"short", std::string(599, '\xFF'), 0},
        {"odd-sized", std::string(1201, '\x81'), 2},
        {"garbage", std::string(1800, '\xFF'), 3},
        {"more than one read block", std::string(2500 * 600 + 17, '\x33'), 2500},
    };
    for (const Case& c : cases) {
        // WriteAll replaces the whole ledger for each case.
        WriteAll(ledger, c.bytes);
        std::vector<ResultRecord> records;
        ASSERT_TRUE(store.ReadLedger(ledger, records)) << c.what;
        EXPECT_EQ(records.size(), c.records) << c.what;
        // Fill bytes of 0xFF, 0x81 and 0x33 are never zero, so no text field is terminated inside
        // the record.
        for (const ResultRecord& r : records) {
            // Texts without a terminating zero stop at the field's end.
            EXPECT_LE(FieldText(r.ShopName).size(), 64u);
            EXPECT_LE(FieldText(r.MemoLines[0]).size(), 60u);
        }
    }
}

TEST_F(DataStoreTest, ALedgerChangingOrFailingWhileReadGivesTheWholeRecordsRead) {
    // Three whole records, 1800 bytes.
    const std::string three = Visit(1, 1, 0).Str() + Visit(2, 2, 0).Str() + Visit(3, 3, 0).Str();
    {
        // Grown after its size was taken: what was added is read too.
        WriteAll(ledger, three);
        ScriptedFileCalls calls;
        bool grown = false;
        // Fires once, before the first read call, after the store has seen the 1800-byte size. It
        // appends two records and a 4-byte tail, and the expected 5 records show the store reads
        // on to the real end and drops the tail.
        calls.before = [&](const ScriptedFileCalls::Call& c) {
            if (c.name == "read" && !grown) {
                grown = true;
                std::ofstream(ledger, std::ios::binary | std::ios::app) << Visit(4, 4, 0).Str() + Visit(5, 5, 0).Str() + "tail";
            }
        };
        std::vector<ResultRecord> records;
        ASSERT_TRUE(store.ReadLedger(ledger, records));
        ASSERT_EQ(records.size(), 5u);
        EXPECT_EQ(Bytes(records[4]), Visit(5, 5, 0).Str());
    }
    {
        // A read that fails after the first keeps what came before it.
        WriteAll(ledger, three + "tail");
        ScriptedFileCalls calls;
        int reads = 0;
        // The first read succeeds and every later one fails.
        calls.fail = [&](const ScriptedFileCalls::Call& c) { return c.name == "read" && ++reads > 1; };
        // Starts with one record in the vector, so 4 afterwards means the first read brought all
        // three records and they were appended, not replaced.
        std::vector<ResultRecord> records(1, EmptyRecord());
        EXPECT_FALSE(store.ReadLedger(ledger, records));
        ASSERT_EQ(records.size(), 4u) << "appended after what the vector held";
        EXPECT_EQ(Bytes(records[3]), Visit(3, 3, 0).Str());
    }
    {
        // A size not backed by data (a sparse file) takes no memory before
        // anything is read.
        WriteAll(ledger, three);
        // Sets a logical size of 2^40 bytes over 1800 bytes of data. Sizing a buffer from this
        // would need about 1.8 billion 600-byte records.
        std::filesystem::resize_file(ledger, std::uintmax_t{1} << 40);
        ScriptedFileCalls calls;
        // Every read fails, so nothing at all is read and the vector must stay empty.
        calls.fail = [](const ScriptedFileCalls::Call& c) { return c.name == "read"; };
        std::vector<ResultRecord> records;
        EXPECT_FALSE(store.ReadLedger(ledger, records));
        EXPECT_TRUE(records.empty());
    }
}

TEST(FieldText, StopsAtTheFieldEndWithoutNul) {
    ResultRecord r = EmptyRecord();
    // Fills the field with no terminating zero.
    std::memset(r.ShopName, 'A', sizeof r.ShopName);
    std::memset(r.MachineName, 'B', sizeof r.MachineName);
    std::memset(r.MemoLines, 'M', sizeof r.MemoLines);
    EXPECT_EQ(FieldText(r.ShopName), std::string(64, 'A'));
    EXPECT_EQ(FieldText(r.MemoLines[0]), std::string(60, 'M'));
    EXPECT_EQ(FieldText(r.MemoLines[1]), std::string(60, 'M'));
}

// The stored text is cut to leave room for a terminating zero: 63 of the 64 shop-name bytes, 59 of
// the 60 memo-line bytes.
TEST(SetFieldText, CutsToTheFieldNeverInsideADoubleByteCharacter) {
    ResultRecord r = EmptyRecord();
    SetFieldText(r.ShopName, std::string(70, 'S'));
    EXPECT_EQ(FieldText(r.ShopName), std::string(63, 'S'));
    EXPECT_EQ(r.ShopName[63], '\0');
    // One single byte, then 店 (93 58) repeatedly: exactly 63 bytes fit.
    std::string mixed = "a";
    while (mixed.size() < 70) mixed += "\x93\x58";
    SetFieldText(r.ShopName, mixed);
    EXPECT_EQ(FieldText(r.ShopName), mixed.substr(0, 63));
    // Only 店: the 32nd character would need bytes 62 and 63, so 62 bytes stay.
    std::string dbcs;
    while (dbcs.size() < 70) dbcs += "\x93\x58";
    SetFieldText(r.ShopName, dbcs);
    EXPECT_EQ(FieldText(r.ShopName), dbcs.substr(0, 62));
    // 80 bytes are cut to 59, with the zero in the line's last byte.
    SetFieldText(r.MemoLines[0], std::string(80, 'm'));
    EXPECT_EQ(FieldText(r.MemoLines[0]), std::string(59, 'm'));
    EXPECT_EQ(r.MemoLines[1][0], '\0') << "the second memo line is untouched";
}

TEST_F(DataStoreTest, ReadRecordReadsOnlyWholeRecordsInsideTheFile) {
    // Three records plus a 100-byte tail. Index 3 would start at byte 1800, where only 100 bytes
    // remain.
    WriteAll(ledger, Visit(1, 1, 0).Str() + Visit(2, 2, 0).Str() + Visit(3, 3, 0).Str() + std::string(100, 'x'));
    for (int i = 0; i < 3; ++i) {
        const std::optional<ResultRecord> r = store.ReadRecord(ledger, i);
        ASSERT_TRUE(r) << i;
        EXPECT_EQ(Bytes(*r), Visit(i + 1, i + 1, 0).Str());
    }
    // Index 3 starts in the tail, 4 is beyond it, and -1 is negative. 0x7FFFFFFF times 600 is far
    // beyond the int32 range, yet must still yield no record.
    for (int bad : {3, 4, -1, 0x7FFFFFFF}) EXPECT_FALSE(store.ReadRecord(ledger, bad)) << bad;
    EXPECT_FALSE(store.ReadRecord(tmp.File("missing.TLR"), 0));
    EXPECT_FALSE(std::filesystem::exists(tmp.File("missing.TLR")));
}

TEST_F(DataStoreTest, AppendCreatesTheLedgerAndAddsAfterTheLastRecord) {
    ASSERT_TRUE(store.AppendRecord(ledger, VisitRecord(1, 100, 0)));
    // A missing ledger is created holding just the appended record.
    EXPECT_EQ(FileIo::FileSize(ledger), 600u) << "created with exactly one record";
    ASSERT_TRUE(store.AppendRecord(ledger, VisitRecord(2, 200, 0)));
    ASSERT_TRUE(store.AppendRecord(ledger, VisitRecord(3, 300, 0)));
    EXPECT_EQ(ReadAll(ledger), Visit(1, 100, 0).Str() + Visit(2, 200, 0).Str() + Visit(3, 300, 0).Str());
}

TEST_F(DataStoreTest, AppendAfterAPartialTailStaysInStep) {
    // 600 + 250 bytes. The new record lands at byte 600, right after the last whole record, so the
    // 250-byte tail is overwritten and the file ends at 1200.
    WriteAll(ledger, Visit(1, 1, 0).Str() + std::string(250, '\x7F'));
    ASSERT_TRUE(store.AppendRecord(ledger, VisitRecord(2, 2, 0)));
    EXPECT_EQ(ReadAll(ledger), Visit(1, 1, 0).Str() + Visit(2, 2, 0).Str());
}

TEST_F(DataStoreTest, ShortAppendIsCutBackAndReported) {
    WriteAll(ledger, Visit(1, 1, 0).Str());
    {
        // The ledger already holds 600 bytes, so only 300 of the new record's 600 fit. The append
        // must fail and cut the file back to 600.
        FileSizeLimit fullDisk(900);  // room for half a record
        EXPECT_FALSE(store.AppendRecord(ledger, VisitRecord(2, 2, 0)));
    }
    EXPECT_EQ(ReadAll(ledger), Visit(1, 1, 0).Str());
    // The limit is lifted at the end of the scope above.
    ASSERT_TRUE(store.AppendRecord(ledger, VisitRecord(3, 3, 0)));
    EXPECT_EQ(ReadAll(ledger), Visit(1, 1, 0).Str() + Visit(3, 3, 0).Str()) << "the next append is in step";
}

TEST_F(DataStoreTest, ReplaceOverwritesOnlyTheRecordItWasShown) {
    const std::string a = Visit(1, 1, 0).Str(), b = Visit(2, 2, 0).Str(), c = Visit(3, 3, 0).Str();
    WriteAll(ledger, a + b + c);
    // ReplaceRecord writes only when the record now at the index equals the one given as shown.
    std::vector<ResultRecord> shown = Records();
    ResultRecord corrected = VisitRecord(9, 900, 0);
    corrected.FileIndex = 1;
    EXPECT_EQ(store.ReplaceRecord(ledger, 1, shown[1], corrected), LedgerChange::Done);
    // The corrected record had FileIndex 1, yet the bytes match Visit, whose index field is zero.
    EXPECT_EQ(ReadAll(ledger), a + Visit(9, 900, 0).Str() + c) << "same place, FileIndex stored as 0";

    // Past the end, or a record other than the one shown: nothing is written.
    EXPECT_EQ(store.ReplaceRecord(ledger, 3, shown[2], corrected), LedgerChange::FileChanged);
    EXPECT_EQ(store.ReplaceRecord(ledger, -1, shown[0], corrected), LedgerChange::FileChanged);
    // Record 1 now holds the corrected visit, so the old shown[1] no longer matches it.
    EXPECT_EQ(store.ReplaceRecord(ledger, 1, shown[1], VisitRecord(5, 5, 0)), LedgerChange::FileChanged)
        << "record 1 is no longer what was shown";
    EXPECT_EQ(ReadAll(ledger), a + Visit(9, 900, 0).Str() + c);

    // The position held in memory (FileIndex) does not count as a difference.
    ResultRecord inMemory = shown[0];
    inMemory.FileIndex = 0x12345;
    EXPECT_EQ(store.ReplaceRecord(ledger, 0, inMemory, VisitRecord(4, 4, 0)), LedgerChange::Done);

    const std::string missing = tmp.File("1998度成績.TLR");
    // A missing ledger gives Failed, not FileChanged.
    EXPECT_EQ(store.ReplaceRecord(missing, 0, shown[0], corrected), LedgerChange::Failed);
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a correction creates nothing";
}

TEST_F(DataStoreTest, DeleteClosesTheGap) {
    const std::string a = Visit(1, 1, 0).Str(), b = Visit(2, 2, 0).Str(), c = Visit(3, 3, 0).Str();
    struct Case {
        std::string before;
        int index;
        std::string after;
    } cases[] = {
        {a + b + c, 0, b + c},
        {a + b + c, 1, a + c},
        {a + b + c + std::string(10, 'x'), 2, a + b},  // the short tail is dropped
    };
    // Each case rewrites the ledger, so the cases are independent.
    for (const Case& k : cases) {
        WriteAll(ledger, k.before);
        // Taken from disk just before the delete, so the shown record matches.
        const ResultRecord shown = Records()[static_cast<std::size_t>(k.index)];
        ASSERT_EQ(store.DeleteRecord(ledger, k.index, shown), LedgerChange::Done) << k.index;
        EXPECT_EQ(ReadAll(ledger), k.after) << k.index;
    }
    // Only what the folder held before: no temporary is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1);
}

TEST_F(DataStoreTest, DeletingTheOnlyRecordRemovesTheLedger) {
    WriteAll(ledger, Visit(1, 1, 0).Str());
    // The record given must still match what is stored before the file is removed.
    ASSERT_EQ(store.DeleteRecord(ledger, 0, VisitRecord(1, 1, 0)), LedgerChange::Done);
    EXPECT_FALSE(std::filesystem::exists(ledger));
    ASSERT_TRUE(store.AppendRecord(ledger, VisitRecord(5, 5, 0)));
    EXPECT_EQ(ReadAll(ledger), Visit(5, 5, 0).Str()) << "a later write creates it anew";
}

TEST_F(DataStoreTest, DeleteOfARecordNotThereChangesNothing) {
    const std::string old = Visit(1, 1, 0).Str() + Visit(2, 2, 0).Str();
    WriteAll(ledger, old);
    EXPECT_EQ(store.DeleteRecord(ledger, 7, VisitRecord(1, 1, 0)), LedgerChange::FileChanged) << "past the end";
    EXPECT_EQ(store.DeleteRecord(ledger, -1, VisitRecord(1, 1, 0)), LedgerChange::FileChanged);
    // Index 1 holds day 2, not the day-1 record given.
    EXPECT_EQ(store.DeleteRecord(ledger, 1, VisitRecord(1, 1, 0)), LedgerChange::FileChanged) << "another record";
    EXPECT_EQ(ReadAll(ledger), old);

    const std::string missing = tmp.File("1998度成績.TLR");
    EXPECT_EQ(store.DeleteRecord(missing, 0, VisitRecord(1, 1, 0)), LedgerChange::Failed);
    EXPECT_FALSE(std::filesystem::exists(missing)) << "creates nothing";
}

TEST_F(DataStoreTest, FailedDeleteLeavesTheLedgerAsItWas) {
    const std::string old = Visit(1, 1, 0).Str() + Visit(2, 2, 0).Str() + Visit(3, 3, 0).Str();
    WriteAll(ledger, old);
    {
        // After deleting record 0, the remaining 1200 bytes do not fit under 700, so the rewrite
        // fails. The original 1800 bytes must be kept.
        FileSizeLimit fullDisk(700);  // the copy cannot be completed
        EXPECT_EQ(store.DeleteRecord(ledger, 0, VisitRecord(1, 1, 0)), LedgerChange::Failed);
    }
    EXPECT_EQ(ReadAll(ledger), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1) << "no temporary left";
}

TEST_F(DataStoreTest, WritingIntoAFolderThatCannotBeWrittenFails) {
    // A plain file takes the place of the ledger's folder, so every call on the path below it
    // fails.
    WriteAll(tmp.File("notafolder"), "");
    const std::string path = tmp.File("notafolder") + "/1999度成績.TLR";
    EXPECT_FALSE(store.AppendRecord(path, VisitRecord(1, 1, 0)));
    EXPECT_FALSE(store.ReadRecord(path, 0));
    EXPECT_EQ(store.DeleteRecord(path, 0, VisitRecord(1, 1, 0)), LedgerChange::Failed);
}
