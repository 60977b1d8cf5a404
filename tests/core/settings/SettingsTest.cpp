/*
 * Checks how the settings code reads the text file Tolmira.INI and the fixed 328-byte binary
 * block. The INI checks write a file into a TempFolder and read it with ReadIniSettings. They then
 * compare the whole IniSettings struct as a run of ints, so a change in any field shows up, not
 * only in the fields named. The binary checks compare SystemSettings byte for byte with a block
 * built by hand at known offsets. They also confirm that writing gives those bytes back, that a
 * file of any other size falls back to the defaults, and that a failed write leaves the old file
 * whole.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <sys/resource.h>

#include "core/settings/Settings.h"
#include "core/storage/FileIo.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// Every key of Tolmira.INI, section by section, as the settings file knows them.
std::vector<std::pair<std::string, std::string>> AllIniKeys() {
    // Keys come out grouped by section, in the order the first check writes them, so a key's index
    // here is also the value that check gives it; the 29 plain keys take indices 0 to 28 and the
    // grid keys follow from 29.
    std::vector<std::pair<std::string, std::string>> keys;
    for (const char* k : {"UtilizationINIFile", "DefaultShowView", "TreeFullExpand", "TreeFontSize", "TreeFontStyle",
                          "TreeHeight", "TreeShowRoot", "TreeShowIcons", "TreeHideSelection"})
        keys.push_back({"Main", k});
    for (const char* k : {"InputAgainMessage", "DefaultShop", "DefaultStan", "DefaultEven", "DefaultCursorPosition",
                          "DefaultInvestmentMoney", "TabHotTrack"})
        keys.push_back({"Inpt", k});
    for (const char* k : {"EditFontColor", "EditFontSize", "EditFontStyle", "ListFontColor", "ListFontSize", "ListFontStyle"})
        keys.push_back({"Tabl", k});
    for (const char* k : {"Position", "MonIndex", "MonVisible", "ListFontSize", "ListFontStyle", "ListGridLines", "ListHotTrack"})
        keys.push_back({"View", k});
    // Each grid adds four keys named "Grid", its number from 1, and a suffix: 16 grids give 64
    // keys, which with the 29 above make the 93 the first check asserts.
    const std::pair<const char*, int> grids[] = {{"Year", 3}, {"Mont", 2}, {"Week", 2}, {"Shop", 2},
                                                 {"Stan", 2}, {"Even", 2}, {"Syou", 2}, {"Sear", 1}};
    for (auto [section, n] : grids)
        for (int g = 1; g <= n; ++g)
            for (const char* k : {"TopColor", "LeftColor", "FontSize", "FontStyle"})
                keys.push_back({section, "Grid" + std::to_string(g) + k});
    return keys;
}

// Reads the struct's bytes as ints, so two settings compare field by field in one EXPECT_EQ and
// every field can be scanned for a value without naming it.
std::vector<int> Ints(const IniSettings& ini) {
    std::vector<int> v(sizeof ini / sizeof(int));
    std::memcpy(v.data(), &ini, sizeof ini);
    return v;
}

// The block of a fresh start, written by hand from the layout.
std::string DefaultBlockBytes() {
    // The block is zero apart from the fields set below, each placed at a fixed byte offset.
    std::string b(328, '\0');
    auto i32 = [&](std::size_t off, std::uint32_t v) {
        // Stores v low byte first: 10 at offset 284 makes byte 284 0x0A and leaves bytes 285 to
        // 287 at 0.
        for (int i = 0; i < 4; ++i) b[off + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b.replace(76, 13, "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");  // ＭＳ ゴシック
    // Offset 284 is PrintFontSize, which the field check further down reads as 12 after writing 12
    // there.
    i32(284, 10);
    // Offsets 292, 312 and 324 hold the Graph fields that the field check reads back:
    // GraphBackColor, GraphLineWidth and GraphPointColor.
    i32(292, 32896);
    i32(296, 255);
    i32(300, 12632256);
    i32(304, 16776960);
    i32(308, 65280);
    i32(316, 1);
    i32(324, 16777215);
    return b;
}

}  // namespace

// Each key gets its own value, 1000000 plus its index. A key read into the wrong field, or two
// keys read into one field, leaves fewer than 93 distinct values in the struct.
TEST(IniSettings, NinetyThreeKeysEachReadIntoItsOwnPlace) {
    TempFolder tmp;
    auto keys = AllIniKeys();
    ASSERT_EQ(keys.size(), 93u);
    std::string text;
    std::string section;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A header is written only when the section changes, and AllIniKeys keeps each section
        // together, so each header appears once; lines end in CRLF.
        if (keys[i].first != section) text += "[" + (section = keys[i].first) + "]\r\n";
        // UtilizationINIFile must be non-zero for the others to count.
        text += keys[i].second + "=" + std::to_string(1000000 + static_cast<int>(i)) + "\r\n";
    }
    WriteAll(tmp.File("Tolmira.INI"), text);
    IniSettings ini;
    ReadIniSettings(ini, tmp.Path());
    std::set<int> seen;
    // Every int of the struct is scanned, so a key counts wherever it lands; values outside the
    // range are defaults and are skipped.
    for (int v : Ints(ini))
        if (v >= 1000000 && v < 1000093) seen.insert(v);
    EXPECT_EQ(seen.size(), 93u);
    // TreeFontSize is index 3 of Main; the Tabl keys feed NameEditor (its ListFontSize is index
    // 20) and the View keys feed YearList (index 25).
    EXPECT_EQ(ini.Frame.TreeFontSize, 1000003);
    EXPECT_EQ(ini.NameEditor.ListFontSize, 1000020);
    EXPECT_EQ(ini.YearList.ListFontSize, 1000025);
    // Year starts at index 29, and Grid3 is Grid[2]; its FontStyle is the fourth key of the third
    // grid, so 29 + 2 × 4 + 3 = 40.
    EXPECT_EQ(ini.YearStats.Grid[2].FontStyle, 1000000 + 29 + 11);
    // Year, Mont, Week, Shop, Stan, Even and Syou take 12 + 6 × 8 = 60 keys from index 29, so
    // Search's Grid1TopColor is index 89.
    EXPECT_EQ(ini.Search.Grid[0].TopColor, 1000000 + 89);
}

// With no file the reader gives the built-in defaults. A file that only switches itself on gives
// the per-key defaults, which differ from the built-in set in NameEditor.ListFontSize (11 against
// 12) and in the switch itself.
TEST(IniSettings, BuiltInDefaultsWithoutTheFileAndKeyDefaultsWithIt) {
    TempFolder tmp;
    IniSettings builtIn;
    ReadIniSettings(builtIn, tmp.Path());  // no Tolmira.INI
    EXPECT_EQ(builtIn.NameEditor.ListFontSize, 11);
    EXPECT_EQ(builtIn.Frame.DefaultShowView, 1);
    EXPECT_EQ(builtIn.Frame.TreeHeight, 405);
    EXPECT_EQ(builtIn.ShopStats.Grid[1].FontSize, 9);
    EXPECT_EQ(builtIn.YearStats.Grid[1].FontSize, 12);
    EXPECT_EQ(builtIn.WeekdayStats.Grid[0].TopColor, 32768);
    EXPECT_EQ(builtIn.WeekdayStats.Grid[0].LeftColor, 16711680);

    // Section and key are written in lower case, so the reader has to match names regardless of
    // case to see the switch.
    WriteAll(tmp.File("Tolmira.INI"), "[main]\r\nutilizationinifile=1\r\n");
    IniSettings keyDefaults;
    ReadIniSettings(keyDefaults, tmp.Path());
    EXPECT_EQ(keyDefaults.NameEditor.ListFontSize, 12);
    EXPECT_EQ(keyDefaults.Frame.UtilizationINIFile, 1);
    // Everything else is the same in both cases.
    IniSettings a = builtIn, b = keyDefaults;
    // Zeroing the two known differences in both copies leaves every other field to compare.
    a.NameEditor.ListFontSize = b.NameEditor.ListFontSize = 0;
    a.Frame.UtilizationINIFile = b.Frame.UtilizationINIFile = 0;
    EXPECT_EQ(Ints(a), Ints(b));

    IniSettings reset = keyDefaults;
    // SetIniDefaults has to overwrite every field, including the two that differ, to give back the
    // built-in set.
    SetIniDefaults(reset);
    EXPECT_EQ(Ints(reset), Ints(builtIn));
}

// The file counts only when UtilizationINIFile reads as non-zero. A 0, a missing key, a text that
// is no number, or bytes that are no INI at all each leave the built-in defaults, TreeFontSize 10
// among them.
TEST(IniSettings, UnusedFileIsIgnoredWhateverItHolds) {
    TempFolder tmp;
    IniSettings builtIn;
    SetIniDefaults(builtIn);
    for (const char* text : {"[Main]\r\nUtilizationINIFile=0\r\nTreeFontSize=20\r\n",
                             "[Main]\r\nTreeFontSize=20\r\n", "[Main]\r\nUtilizationINIFile=abc\r\nTreeFontSize=20\r\n",
                             "\xFF\xFE\x00garbage"}) {
        WriteAll(tmp.File("Tolmira.INI"), text);
        IniSettings ini;
        ReadIniSettings(ini, tmp.Path());
        EXPECT_EQ(ini.Frame.TreeFontSize, 10) << text;
        EXPECT_EQ(Ints(ini), Ints(builtIn)) << text;
    }
    // -1 is non-zero, so this file is used; a number past the int range is held at 2147483647
    // rather than wrapped.
    WriteAll(tmp.File("Tolmira.INI"), "[Main]\r\nUtilizationINIFile=-1\r\nTreeFontSize=99999999999\r\nTreeHeight=x\r\n");
    IniSettings ini;
    ReadIniSettings(ini, tmp.Path());
    EXPECT_EQ(ini.Frame.TreeFontSize, 2147483647);
    EXPECT_EQ(ini.Frame.TreeHeight, 0) << "a text that is no number reads as 0";
}

// A missing file gives the default block without creating the file, and writing that block gives
// exactly the hand-made bytes.
TEST(SystemSettings, FreshBlockIsTheDefaultsByteForByte) {
    TempFolder tmp;
    SystemSettings s = ReadSystemSettings(tmp.Path());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&s), sizeof s), DefaultBlockBytes());
    EXPECT_FALSE(std::filesystem::exists(tmp.File(kSystemSettingsFile))) << "reading never writes";
    ASSERT_TRUE(WriteSystemSettings(s, tmp.Path()));
    EXPECT_EQ(ReadAll(tmp.File(kSystemSettingsFile)), DefaultBlockBytes());
}

// Each field gets a value unlike its default at its own offset, so a field read from the wrong
// offset fails its check.
TEST(SystemSettings, ReadsEveryFieldFromItsOffsetAndKeepsReservedBytes) {
    TempFolder tmp;
    std::string b = DefaultBlockBytes();
    b[0] = 1;
    b[1] = 1;
    b[2] = 2;
    b[3] = '\x55';  // reserved: carried through
    auto i32 = [&](std::size_t off, std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) b[off + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    };
    i32(4, -30);
    i32(8, 40);
    i32(12, 700);
    i32(16, 900);
    i32(20, 180);
    b[24] = 1;
    b[25] = 1;
    // Byte 26 is read into no checked field; only the round trip at the end shows that it is kept.
    b[26] = '\x77';
    i32(28, 500);
    i32(32, 640);
    // Seven widths from offset 36 get 50 to 56, and ColumnWidths[7] keeps its default 0.
    for (int c = 0; c < 7; ++c) i32(36 + 4 * static_cast<std::size_t>(c), 50 + c);
    i32(280, 255);
    i32(284, 12);
    b[288] = 0x0B;
    i32(312, 2);
    WriteAll(tmp.File(kSystemSettingsFile), b);

    SystemSettings s = ReadSystemSettings(tmp.Path());
    EXPECT_EQ(s.KeepMainPosition, 1);
    EXPECT_EQ(s.KeepMainSize, 1);
    EXPECT_EQ(s.KeepTreeWidth, 2);
    EXPECT_EQ(s.MainLeft, -30);
    EXPECT_EQ(s.MainTop, 40);
    EXPECT_EQ(s.MainHeight, 700);
    EXPECT_EQ(s.MainWidth, 900);
    EXPECT_EQ(s.TreeWidth, 180);
    EXPECT_EQ(s.KeepListSize, 1);
    EXPECT_EQ(s.KeepColumnWidths, 1);
    EXPECT_EQ(s.ListHeight, 500);
    EXPECT_EQ(s.ListWidth, 640);
    EXPECT_EQ(s.ColumnWidths[6], 56);
    EXPECT_EQ(s.ColumnWidths[7], 0);
    EXPECT_EQ(s.PrintFontColor, 255);
    EXPECT_EQ(s.PrintFontSize, 12);
    EXPECT_EQ(s.PrintFontStyle, 0x0B);
    EXPECT_EQ(s.Graph.GraphBackColor, 32896);
    EXPECT_EQ(s.Graph.GraphLineWidth, 2);
    EXPECT_EQ(s.Graph.GraphPointColor, 16777215);

    // Removing the file first means the bytes compared below come only from the write, not from
    // the file already there.
    std::filesystem::remove(tmp.File(kSystemSettingsFile));
    ASSERT_TRUE(WriteSystemSettings(s, tmp.Path()));
    EXPECT_EQ(ReadAll(tmp.File(kSystemSettingsFile)), b);
}

// Only a file of exactly 328 bytes is read. Sizes 0, 1, 327, 329, 656 and 100000 each give the
// defaults, and the next write replaces the file with one whole block.
TEST(SystemSettings, AnyOtherSizeGivesTheDefaults) {
    TempFolder tmp;
    const SystemSettings defaults = DefaultSystemSettings();
    for (std::size_t size : {0u, 1u, 327u, 329u, 656u, 100000u}) {
        WriteAll(tmp.File(kSystemSettingsFile), std::string(size, '\x01'));
        SystemSettings s = ReadSystemSettings(tmp.Path());
        EXPECT_EQ(std::memcmp(&s, &defaults, sizeof s), 0) << size;
        ASSERT_TRUE(WriteSystemSettings(s, tmp.Path()));
        EXPECT_EQ(FileIo::FileSize(tmp.File(kSystemSettingsFile)), 328u) << "replaced by a whole block";
    }
    std::filesystem::remove(tmp.File(kSystemSettingsFile));
    // A folder at the file's path cannot be read as a block, so reading falls back to the defaults
    // here too.
    std::filesystem::create_directory(tmp.File(kSystemSettingsFile));  // a folder of that name
    SystemSettings s = ReadSystemSettings(tmp.Path());
    EXPECT_EQ(std::memcmp(&s, &defaults, sizeof s), 0);
}

// A write that fails part way through has to leave the previous file whole and no other file in
// the folder.
TEST(SystemSettings, FailedWriteKeepsTheOldBlock) {
    TempFolder tmp;
    SystemSettings old = DefaultSystemSettings();
    old.MainLeft = 123;
    ASSERT_TRUE(WriteSystemSettings(old, tmp.Path()));
    const std::string before = ReadAll(tmp.File(kSystemSettingsFile));
    SystemSettings changed = old;
    changed.MainLeft = 456;
    {
        // With SIGXFSZ ignored, going past the file size limit makes the write call fail with an
        // error instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        rlimit small = lim;
        // 100 bytes is below the 328 of a block, so the write stops part way.
        small.rlim_cur = 100;  // the disk fills in the middle of the block
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The old limit is restored straight after this call and before any check, so a failing
        // expectation cannot leave later writes in this process capped.
        bool written = WriteSystemSettings(changed, tmp.Path());
        ::setrlimit(RLIMIT_FSIZE, &lim);
        EXPECT_FALSE(written);
    }
    EXPECT_EQ(ReadAll(tmp.File(kSystemSettingsFile)), before);
    // The folder holds exactly one entry, the settings file, so any temporary file made for the
    // write was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1) << "no temporary file left";

    WriteAll(tmp.File("notafolder"), "");
    // A regular file where a folder should be makes the path unwritable, and the write reports
    // false rather than throwing.
    EXPECT_FALSE(WriteSystemSettings(changed, tmp.File("notafolder") + "/"));
}
