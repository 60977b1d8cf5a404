// Per-name figures and their text file.
#include <gtest/gtest.h>

#include "core/platform/Sjis.h"
#include "core/stats/NameStats.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// Converts UTF-8 literals with sjis::S, so the listed names have the same encoding as the record
// fields they are compared with.
std::vector<std::string> Names(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* n : utf8) out.push_back(sjis::S(n));
    return out;
}

// Every record gets the same date, machine and empty event, so only the shop name and the money
// differ.
ResultRecord Shop(const char* shop, int investment, int exchange) {
    return MakeRecord(2026, 5, 10, shop, "台", investment, exchange, "");
}

// Checks all five aggregated fields of one group in a single call.
void ExpectGroup(const GroupStats& g, int visits, int inv, int exch, int bal, int wins) {
    EXPECT_EQ(g.Visits, visits);
    EXPECT_EQ(g.InvestmentSum, inv);
    EXPECT_EQ(g.ExchangeSum, exch);
    EXPECT_EQ(g.BalanceSum, bal);
    EXPECT_EQ(g.Wins, wins);
}

}  // namespace

TEST(NameStats, RecordsGoToTheFirstEqualListedName) {
    // Listed twice, listed in another case or width, unlisted, empty.
    std::vector<std::string> names = Names({"Ａ店", "B店", "Ａ店", "abc", "ｱｲ"});
    std::vector<ResultRecord> year = {
        Shop("Ａ店", 1000, 6000),   // +5000
        Shop("B店", 1000, 1000),    // 0: no win
        Shop("Ａ店", 3000, 1000),   // -2000
        Shop("ABC", 500, 900),      // letter case differs: unlisted
        Shop("アイ", 500, 900),     // full-width kana differs from half-width: unlisted
        Shop("", 200, 0),           // empty name
        Shop("Z店", 100, 400),      // not in the list
    };
    NameStatsResult s = ComputeNameStats(year, names, NameField::Shop);
    ASSERT_EQ(s.Names.size(), 5u);
    // Only the first listed "Ａ店" receives records: 1000+3000 = 4000 invested, 6000+1000 = 7000
    // exchanged, 5000-2000 = 3000 balance, and one win.
    ExpectGroup(s.Names[0], 2, 4000, 7000, 3000, 1);
    ExpectGroup(s.Names[1], 1, 1000, 1000, 0, 0);
    // The repeated "Ａ店" at index 2 stays empty. So do "abc" and "ｱｲ", which match no record text.
    ExpectGroup(s.Names[2], 0, 0, 0, 0, 0);
    ExpectGroup(s.Names[3], 0, 0, 0, 0, 0);
    ExpectGroup(s.Names[4], 0, 0, 0, 0, 0);
    // The summary block counts every record, listed or not.
    EXPECT_EQ(s.Summary.Count, 7);
    // The wins are +5000, +400, +400 and +300. The zero balance and the empty name's -200 do not
    // count.
    EXPECT_EQ(s.Summary.Wins, 4);
    // 1000+1000+3000+500+500+200+100 = 6300, including the unlisted and empty-name records.
    EXPECT_EQ(s.Summary.Totals.Investment, 6300);
    EXPECT_EQ(s.Summary.Totals.Balance, 3000 + 400 + 400 - 200 + 300);
    // The average truncates: 3900 / 7 = 557.
    EXPECT_EQ(s.Summary.Averages.Balance, 3900 / 7);
}

TEST(NameStats, FieldChoosesTheRecordText) {
    ResultRecord r = MakeRecord(2026, 1, 2, "店X", "台Y", 100, 300, "イベZ");
    std::vector<std::string> names = Names({"店X", "台Y", "イベZ"});
    // Each NameField selects which text of the same record is matched. Only the listed name at
    // that field's row should get the visit.
    for (auto [field, row] : {std::pair{NameField::Shop, 0}, {NameField::Machine, 1}, {NameField::Event, 2}}) {
        NameStatsResult s = ComputeNameStats({r}, names, field);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Names[static_cast<std::size_t>(i)].Visits, i == row ? 1 : 0);
    }
}

TEST(NameStats, NamesAreEqualAsTextNotAsBytes) {
    // CP932 holds U+2252 twice (0x81E0 and the NEC row at 0x8790): the same
    // text under the locale comparison, different bytes.
    ResultRecord r = Shop("x", 100, 300);
    SetFieldText(r.ShopName, "\x81\xE0");
    // The list is passed as raw bytes without sjis::S, so the match depends on comparing the two
    // spellings as text.
    NameStatsResult s = ComputeNameStats({r}, {"\x87\x90"}, NameField::Shop);
    EXPECT_EQ(s.Names[0].Visits, 1);
}

TEST(NameStats, EmptyYearAndEmptyList) {
    // With no records, every listed name still gets a zeroed group, and the average is 0 rather
    // than a division by zero.
    NameStatsResult a = ComputeNameStats({}, Names({"A", "B"}), NameField::Machine);
    ASSERT_EQ(a.Names.size(), 2u);
    ExpectGroup(a.Names[1], 0, 0, 0, 0, 0);
    EXPECT_EQ(a.Summary.Count, 0);
    EXPECT_EQ(a.Summary.Averages.Balance, 0);

    // With an empty list, no name rows are made, but the record still counts in the summary: 0 -
    // 100 = -100.
    NameStatsResult b = ComputeNameStats({Shop("A", 100, 0)}, {}, NameField::Shop);
    EXPECT_TRUE(b.Names.empty());
    EXPECT_EQ(b.Summary.Count, 1);
    EXPECT_EQ(b.Summary.Totals.Balance, -100);
}

TEST(NameStats, ListsLongerThan400NamesAreKeptWhole) {
    std::vector<std::string> names;
    for (int i = 0; i < 450; ++i) names.push_back("Shop" + std::to_string(i));
    // Shop400 and Shop449 sit beyond index 399, so any limit on the list length would lose them.
    std::vector<ResultRecord> year = {Shop("Shop449", 100, 500), Shop("Shop400", 100, 0), Shop("Shop0", 1, 1)};
    NameStatsResult s = ComputeNameStats(year, names, NameField::Shop);
    ASSERT_EQ(s.Names.size(), 450u);
    // 500 - 100 = 400 is a win. Shop0's 1 - 1 = 0 is not.
    ExpectGroup(s.Names[449], 1, 100, 500, 400, 1);
    ExpectGroup(s.Names[400], 1, 100, 0, -100, 0);
    ExpectGroup(s.Names[0], 1, 1, 1, 0, 0);
}

TEST(NameStats, DamagedNameFieldIsReadWithinTheRecord) {
    // A field without its terminating zero is taken whole (64 bytes), never
    // read past.
    ResultRecord r = Shop("x", 10, 20);
    // All 64 bytes are 'A' with no terminating zero.
    std::memset(r.ShopName, 'A', sizeof r.ShopName);
    std::vector<std::string> names = {std::string(64, 'A'), std::string(63, 'A')};
    NameStatsResult s = ComputeNameStats({r}, names, NameField::Shop);
    // The 64-'A' name matches and the 63-'A' name does not, so the whole field is read and not cut
    // to 63.
    EXPECT_EQ(s.Names[0].Visits, 1);
    EXPECT_EQ(s.Names[1].Visits, 0);
}

// ---- the text file ---------------------------------------------------------

TEST(NameStatsFile, GoldenBytes) {
    TempFolder dir;
    // "A店" is listed at both index 0 and index 3. The file prints the second entry as a zero row
    // in its own place.
    std::vector<std::string> names = Names({"A店", "B店", "C店", "A店"});
    std::vector<ResultRecord> year = {Shop("A店", 1000, 6000), Shop("A店", 3000, 1000), Shop("B店", 1000, 1000)};
    NameStatsResult s = ComputeNameStats(year, names, NameField::Shop);
    std::string path = dir.File("店別.txt");
    ASSERT_TRUE(WriteNameStatsText(path, s, names, NameField::Shop));

    // Count 3, wins 1 (33.3); totals 5000 8000 3000; averages truncate.
    std::string expected = sjis::S(
        "今年回数,3\r\n"
        "勝　　率,33.3\r\n"
        "\r\n"
        "      ,    投資金額,    換金金額,    収支金額\r\n"
        "合計  ,        5000,        8000,        3000\r\n"
        "平均  ,        1666,        2666,        1000\r\n"
        "日最大,        3000,        6000,        5000\r\n"
        "\r\n"
        "店名                                    ,回数,    投資金額,    換金金額,    収支金額,  勝率\r\n"
        "A店                                     ,   2,        4000,        7000,        3000, 50.0%\r\n"
        "B店                                     ,   1,        1000,        1000,           0,  0.0%\r\n"
        "C店                                     ,   0,           0,           0,           0,  0.0%\r\n"
        "A店                                     ,   0,           0,           0,           0,  0.0%\r\n");
    // The whole file is compared byte for byte, including the CRLF line ends and each name padded
    // to 40 bytes. The maximum row takes each column's largest single record (3000, 6000, 5000),
    // not the sum of the date all three records share.
    EXPECT_EQ(ReadAll(path), expected);
}

TEST(NameStatsFile, HeadingsOfTheOtherKinds) {
    // Only the label of the name column changes with the field. It is padded to 40 bytes like the
    // names below it.
    EXPECT_EQ(NameTableHeading(NameField::Machine),
              sjis::S("台名                                    ,回数,    投資金額,    換金金額,    収支金額,  勝率"));
    EXPECT_EQ(NameTableHeading(NameField::Event),
              sjis::S("ｲﾍﾞﾝﾄ名                                 ,回数,    投資金額,    換金金額,    収支金額,  勝率"));
}

TEST(NameStatsFile, NameLines) {
    // Brace order is visits, investment, exchange, balance, wins, matching the columns of the
    // line.
    GroupStats g16{16, 16000, 9000, -7000, 1};  // 6.25 shows 6.3
    // 1234 fills the four-wide visit column, and INT_MAX fills the twelve-wide balance column.
    // 1234/1234 gives "100.0%", which takes the full width with no leading blank.
    GroupStats big{1234, 1234567, -55, 2147483647, 1234};
    struct Case {
        std::string name;
        GroupStats g;
        std::string line;
    } cases[] = {
        {sjis::S("店"), g16, sjis::S("店                                      ,  16,       16000,        9000,       -7000,  6.3%")},
        {"x", big, "x                                       ,1234,     1234567,         -55,  2147483647,100.0%"},
        // 42 bytes: cut after the 40th.
        {sjis::S("あいうえおかきくけこさしすせそたちつてとな"), GroupStats{},
         sjis::S("あいうえおかきくけこさしすせそたちつてと,   0,           0,           0,           0,  0.0%")},
        // 41 bytes whose 40th byte starts a double-byte character: the whole
        // character goes and a blank fills the width.
        {sjis::S("xあいうえおかきくけこさしすせそたちつてと"), GroupStats{},
         sjis::S("xあいうえおかきくけこさしすせそたちつて ,   0,           0,           0,           0,  0.0%")},
    };
    for (const Case& c : cases) EXPECT_EQ(NameTableLine(c.name, c.g), c.line) << sjis::ToUtf8(c.name);
}

// An empty year with an empty list still writes the summary block and the table heading, with a
// 0.0 rate and zero figures.
TEST(NameStatsFile, EmptyListAndEmptyYear) {
    TempFolder dir;
    std::string path = dir.File("x.txt");
    ASSERT_TRUE(WriteNameStatsText(path, ComputeNameStats({}, {}, NameField::Event), {}, NameField::Event));
    EXPECT_EQ(ReadAll(path), sjis::S("今年回数,0\r\n"
                                     "勝　　率,0.0\r\n"
                                     "\r\n"
                                     "      ,    投資金額,    換金金額,    収支金額\r\n"
                                     "合計  ,           0,           0,           0\r\n"
                                     "平均  ,           0,           0,           0\r\n"
                                     "日最大,           0,           0,           0\r\n"
                                     "\r\n"
                                     "ｲﾍﾞﾝﾄ名                                 ,回数,    投資金額,    換金金額,    収支金額,  勝率\r\n"));
}

TEST(NameStatsFile, ReplacesAnOldFileAndRefusesBadNames) {
    TempFolder dir;
    std::string path = dir.File("old.txt");
    // The old content is longer than the new file, so any leftover 'z' means the file was
    // overwritten in place instead of replaced.
    WriteAll(path, std::string(5000, 'z'));
    NameStatsResult s = ComputeNameStats({}, {}, NameField::Shop);
    ASSERT_TRUE(WriteNameStatsText(path, s, {}, NameField::Shop));
    EXPECT_EQ(ReadAll(path).find("zzzz"), std::string::npos);

    // An empty path, a path into a missing folder, and a path naming a folder each make the writer
    // return false.
    EXPECT_FALSE(WriteNameStatsText("", s, {}, NameField::Shop));
    EXPECT_FALSE(WriteNameStatsText(dir.File("no/such/folder.txt"), s, {}, NameField::Shop));
    EXPECT_FALSE(WriteNameStatsText(dir.Path(), s, {}, NameField::Shop));
}

// ---- the grid cells -------------------------------------------------------

TEST(NameStats, GridCells) {
    std::vector<std::string> names = Names({"A店", "B店"});
    NameStatsResult s = ComputeNameStats({Shop("A店", 1000, 0)}, names, NameField::Shop);
    // Row 0 carries the column headings in top ink. Column 0 carries the names in left ink, not
    // centred, and row i shows names[i-1].
    EXPECT_EQ(NameCell(2, 0, names, s).Text, sjis::S("投資金額"));
    EXPECT_EQ(NameCell(2, 0, names, s).Ink, CellInk::Top);
    EXPECT_EQ(NameCell(0, 2, names, s).Text, sjis::S("B店"));
    EXPECT_EQ(NameCell(0, 2, names, s).Ink, CellInk::Left);
    EXPECT_FALSE(NameCell(0, 2, names, s).Centred);
    // "A店" invested 1000 and got 0 back, so its balance cell is red and its rate is 0/1.
    EXPECT_EQ(NameCell(4, 1, names, s).Colour, kRed);
    EXPECT_EQ(NameCell(5, 1, names, s).Text, "  0.0%");
    EXPECT_TRUE(NameCell(1, 2, names, s).Text.empty());  // a name without visits: its name only
    EXPECT_TRUE(NameCell(0, 3, names, s).Text.empty());  // past the list
    EXPECT_TRUE(NameCell(1, 3, names, s).Text.empty());
    // The grid keeps at least 14 rows. Beyond that it needs one heading row plus one row per name:
    // 14 names give 15 rows, 450 names give 451.
    for (auto [n, rows] : {std::pair{0, 14}, {13, 14}, {14, 15}, {400, 401}, {450, 451}})
        EXPECT_EQ(NameGridRows(static_cast<std::size_t>(n)), rows) << n;
}
