/*
 * Exercises IniFile::ReadInt on files written into a TempFolder: how values and section names are
 * parsed, the fallback to the caller's default when the file is missing, binary or a folder, and
 * the reading of large files in pieces up to a size limit. Each test writes its file with WriteAll
 * before constructing the IniFile on that path, then only queries it.
 */
#include <gtest/gtest.h>

#include "core/platform/IniFile.h"
#include "support/TempFolder.h"

using namespace solbeck;

TEST(IniFile, ReadsLeadingDecimalIntegersIgnoringCase) {
    TempFolder tmp;
    WriteAll(tmp.File("t.ini"),
             "; comment\r\n"
             "[Main]\r\n"
             "TreeFontSize=20\r\n"
             "treeheight = 300 pixels\r\n"
             "Neg=-15\r\n"
             "Plus=+7\r\n"
             "Junk=abc\r\n"
             "Empty=\r\n"
             "Huge=99999999999999999999\r\n"
             "HugeNeg=-99999999999999999999\r\n"
             "Twice=1\r\n"
             "Twice=2\r\n"
             "[ view ]\n"
             "Position=0\n"
             "NoEquals\n"
             "[broken\n"
             "X=5\n");
    IniFile ini(tmp.File("t.ini"));
    // The default 42 marks a miss. The table pins down these rules: section and key match ignoring
    // case and surrounding spaces; a value is its leading decimal digits with an optional sign;
    // text after the digits is ignored; no digits reads as 0; out-of-range values clamp to the int
    // limits; the first of two equal keys wins; an unclosed "[broken" header still opens section
    // "broken".
    struct Case {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"Main", "TreeFontSize", 20}, {"MAIN", "TREEFONTSIZE", 20}, {"main", "TreeHeight", 300},
        {"Main", "Neg", -15},         {"Main", "Plus", 7},          {"Main", "Junk", 0},
        {"Main", "Empty", 0},         {"Main", "Huge", 2147483647}, {"Main", "HugeNeg", -2147483647 - 1},
        {"Main", "Twice", 1},         {"View", "Position", 0},      {"Main", "Missing", 42},
        {"Other", "TreeFontSize", 42}, {"broken", "X", 5},
    };
    // The streamed section and key name the failing case, since the loop alone would not say which
    // row broke.
    for (const Case& c : cases) EXPECT_EQ(ini.ReadInt(c.section, c.key, 42), c.expected) << c.section << "." << c.key;
}

TEST(IniFile, MissingOrBinaryFileGivesDefaults) {
    TempFolder tmp;
    IniFile missing(tmp.File("none.ini"));
    EXPECT_EQ(missing.ReadInt("Main", "UtilizationINIFile", 7), 7);
    std::string junk;
    // Multiplying by 7919 and taking the remainder by 256 spreads the bytes over every value,
    // including NUL and line ends, so the reader meets arbitrary line breaks and control bytes and
    // must still find nothing.
    for (int i = 0; i < 100000; ++i) junk += static_cast<char>((i * 7919) % 256);
    WriteAll(tmp.File("junk.ini"), junk);
    IniFile bin(tmp.File("junk.ini"));
    EXPECT_EQ(bin.ReadInt("Main", "UtilizationINIFile", 7), 7);
    // A folder given as the file name must read as no file, not as an error.
    IniFile folder(tmp.Path());
    EXPECT_EQ(folder.ReadInt("Main", "UtilizationINIFile", 3), 3);
}

// The file is read a piece at a time: a line split between pieces is whole,
// and of a file past four megabytes only the first four count.
TEST(IniFile, LinesAcrossPiecesAndNothingPastFourMegabytes) {
    TempFolder tmp;
    std::string text = "[Main]\r\n";
    // The padding length is chosen so "Split" ends exactly at 64 KiB: 8 bytes of header, plus 2 +
    // 65519 + 2 for the comment line, make 65531, and the five bytes of "Split" reach 65536, so
    // the line starts in one piece and ends in the next.
    text += "; " + std::string(64 * 1024 - text.size() - 2 - 2 - 5, 'x') + "\r\n";
    text += "Split=12345\r\n";  // its first bytes end the first piece
    while (text.size() < 4 * 1024 * 1024 - 4) text += "; padding padding padding padding\r\n";
    // Resizing to 4 MiB minus 4 leaves room for exactly "\r\n" and "La" before the limit, which is
    // how the expected cut arises.
    text.resize(4 * 1024 * 1024 - 4, ';');
    text += "\r\nLast=7\r\n";  // "Last=7" ends past the limit
    text += "After=9\r\n";
    WriteAll(tmp.File("big.ini"), text);
    IniFile f(tmp.File("big.ini"));
    EXPECT_EQ(f.ReadInt("Main", "Split", 0), 12345);
    EXPECT_EQ(f.ReadInt("Main", "Last", 0), 0) << "Last=7 is cut to \"La\" by the limit";
    // "After" lies wholly beyond the limit, so it must not be read either.
    EXPECT_EQ(f.ReadInt("Main", "After", 0), 0);
}
