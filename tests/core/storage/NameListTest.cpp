/*
 * Tests how DataStore loads and saves name lists. A table of byte strings pins down the file
 * format, and ReadByteByByte serves as a reference reader for fixed and random inputs. A file-size
 * limit simulates a full disk, and ScriptedFileCalls counts the read calls made on a huge line.
 * Each test gets a fresh folder from the fixture.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include <cstring>
#include <fcntl.h>
#include <random>

#include "core/storage/DataStore.h"
#include "core/storage/FileIo.h"
#include "ScriptedFileCalls.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

using Names = std::vector<std::string>;

// The names as a reader taking one byte per system call finds them (FileIo's
// line reading): what a buffered reader must give too.
Names ReadByteByByte(const std::string& path) {
    Names names;
    FileIo io;
    const FileHandle h = io.Open(path, OpenMode::Read);
    if (h == kInvalidHandle) return names;
    bool midLine = false;
    for (;;) {
        // One byte more than ReadLine is asked for, so the buffer never fills completely.
        char buf[kNameLineLimit + 1];
        const int n = io.ReadLine(h, buf, kNameLineLimit);
        // Zero or less means end of file or a failed read; either one ends the list.
        if (n <= 0) break;
        const bool continued = midLine;
        // A read that fills the limit without ending in LF leaves the rest of its line for the
        // next read. For example, a 450-byte line comes back as 200, 200, and then 50 bytes plus
        // the line end.
        midLine = n == kNameLineLimit && buf[n - 1] != '\n';
        // strnlen stops at the first NUL, so a NUL cuts the name and the rest of that line is
        // dropped.
        std::string name(buf, ::strnlen(buf, static_cast<std::size_t>(n)));
        while (!name.empty() && static_cast<unsigned char>(name.back()) <= 32) name.pop_back();
        // After a name that exactly fills the limit, the next read returns only its "\r\n". That
        // is skipped rather than taken as an empty line. So for n200, "\r\n", "\r\n", the first
        // "\r\n" is skipped and the second ends the list.
        if (name.empty() && continued &&
            std::string_view(buf, static_cast<std::size_t>(n)).find_first_not_of(" \t\r\n") == std::string_view::npos)
            continue;
        // Any other empty name ends the list: an empty or blank line, or a NUL at the line start.
        if (name.empty()) break;
        names.push_back(name);
    }
    io.Close(h);
    return names;
}

// The list path is the shop list's file name inside the fixture's own folder.
class NameListTest : public ::testing::Test {
protected:
    TempFolder tmp;
    DataStore store{tmp.Path()};
    std::string list = tmp.File(NameListFileName(NameField::Shop));
};

}  // namespace

TEST_F(NameListTest, LoadsNamesAsTheFileFormatSays) {
    // n200 fills the 200-byte piece exactly; n199 falls one byte short, so its line end arrives in
    // the same read.
    const std::string n200(200, 'N'), n199(199, 'M');
    struct Case {
        const char* what;
        std::string bytes;
        Names names;
    } cases[] = {
        {"two lines", "A\r\nB\r\n", {"A", "B"}},
        {"an empty line ends the list", "A\r\n\r\nB\r\n", {"A"}},
        {"a blank line ends it too", "A\r\n \t\r\nB\r\n", {"A"}},
        {"last line without CR LF", "A\r\nB", {"A", "B"}},
        {"LF alone ends a line", "A\nB\n", {"A", "B"}},
        {"trailing blanks go, leading stay", "A  \r\n  B\r\n", {"A", "  B"}},
        {"control bytes at the end go", "A\t\x01\r\n", {"A"}},
        {"Ctrl-Z at a line start ends the list", "A\r\n\x1A" "B\r\n", {"A"}},
        {"Ctrl-Z inside a line ends that name", "A\x1A" "B\r\nC\r\n", {"A", "B", "C"}},
        {"NUL ends a name", std::string("AB\0CD\r\nE\r\n", 10), {"AB", "E"}},
        {"NUL at a line start ends the list", std::string("\0X\r\nE\r\n", 6), {}},
        {"a 450-byte line gives three names", std::string(450, 'L') + "\r\nZ\r\n",
         {std::string(200, 'L'), std::string(200, 'L'), std::string(50, 'L'), "Z"}},
        // A name filling the limit exactly leaves only its line end for the
        // next read; that is not an empty line and the list goes on.
        {"a 200-byte name", n200 + "\r\nZ\r\n", {n200, "Z"}},
        {"a 199-byte name", n199 + "\r\nZ\r\n", {n199, "Z"}},
        {"a 200-byte name then an empty line", n200 + "\r\n\r\nZ\r\n", {n200}},
        {"Shift_JIS names", "\x93\x58\x82\x60\r\n\x83\x5C\x83\x8B\r\n", {"\x93\x58\x82\x60", "\x83\x5C\x83\x8B"}},
        {"empty file", "", {}},
    };
    // Every case rewrites the same file before loading it.
    for (const Case& c : cases) {
        WriteAll(list, c.bytes);
        EXPECT_EQ(store.LoadNameList(list), c.names) << c.what;
    }
}

TEST_F(NameListTest, MissingFileLoadsNothing) {
    EXPECT_TRUE(store.LoadNameList(tmp.File("none.TBL")).empty());
    EXPECT_TRUE(store.LoadNameList("").empty());
    // A folder, an empty path and a missing file all give an empty list, not an error.
    EXPECT_TRUE(store.LoadNameList(tmp.Path()).empty()) << "a folder";
}

TEST_F(NameListTest, HugeFileWithOneEndlessLineIsReadInPieces) {
    std::string bytes(1 << 16, 'W');
    WriteAll(list, bytes);
    Names names = store.LoadNameList(list);
    // 65536 bytes make 327 full pieces of 200 plus one of 136, so 328 names.
    ASSERT_EQ(names.size(), static_cast<std::size_t>((1 << 16) / 200 + 1));
    EXPECT_EQ(names.back().size(), static_cast<std::size_t>((1 << 16) % 200));
}

TEST_F(NameListTest, WritesOneNamePerLine) {
    ASSERT_TRUE(store.SaveNameList(list, {"A", "\x93\x58", " B"}));
    EXPECT_EQ(ReadAll(list), "A\r\n\x93\x58\r\n B\r\n");
    ASSERT_TRUE(store.SaveNameList(list, {}));
    EXPECT_TRUE(std::filesystem::exists(list));
    // Saving an empty list still creates the file, with no bytes in it.
    EXPECT_EQ(ReadAll(list), "") << "an empty list is an empty file";
    ASSERT_TRUE(store.SaveNameList(list, {"Q"}));
    // Loading by field reads the data folder's shop list, which is the same file as list.
    EXPECT_EQ(store.LoadNameList(NameField::Shop), std::vector<std::string>{"Q"}) << "the list of the data folder";
}

TEST_F(NameListTest, FailedWriteKeepsTheOldList) {
    WriteAll(list, "OLD\r\n");
    {
        // With SIGXFSZ ignored, going over the size limit fails the write instead of killing the
        // test process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit l = old;
        l.rlim_cur = 8;  // a disk that fills after a few bytes
        ::setrlimit(RLIMIT_FSIZE, &l);
        bool saved = store.SaveNameList(list, {"NEW1", "NEW2", "NEW3"});
        ::setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(ReadAll(list), "OLD\r\n");
    // Only the old list may remain in the folder; a failed save must remove its temporary.
    for (const auto& e : std::filesystem::directory_iterator(tmp.Path()))
        EXPECT_EQ(e.path().filename().string(), NameListFileName(NameField::Shop)) << "no temporary file is left";

    WriteAll(tmp.File("notafolder"), "");
    // A regular file used as a folder makes the target path impossible to create.
    EXPECT_FALSE(store.SaveNameList(tmp.File("notafolder") + "/" + NameListFileName(NameField::Shop), {"A"}));
}

// Lists read through a buffer give exactly the names the byte-at-a-time
// reading gives: long lines cut at 200 bytes, Ctrl-Z and NUL anywhere, line
// ends split across the buffer's edge.
TEST_F(NameListTest, ReadingThroughABufferGivesTheSameNames) {
    // These lengths sit on the 200-byte limit and just below multiples of 65536.
    std::vector<std::string> inputs = {
        std::string(200, 'a') + "\r\n" + std::string(200, 'b'),
        std::string(400, 'c') + "\r\n\r\nZ",
        std::string(65535, 'd') + "\r\nE\r\n",
        std::string(65536 * 2 - 1, 'f') + "\x1A" + "G\r\n",
        std::string(199, 'h') + " \r\nI",
    };
    // A fixed seed makes the 300 random inputs the same in every run.
    std::mt19937 random(20260516);
    const char alphabet[] = {'A', 'B', '\r', '\n', ' ', '\t', '\0', '\x1A', '\x93', '\x58', '\x01'};
    for (int i = 0; i < 300; ++i) {
        std::string bytes;
        const int pieces = static_cast<int>(random() % 40);
        for (int p = 0; p < pieces; ++p) {
            const char c = alphabet[random() % sizeof alphabet];
            // Mostly runs of letters, so lines grow past the 200-byte limit.
            const std::size_t run = c == 'A' || c == 'B' ? random() % 450 : 1 + random() % 2;
            bytes.append(run, c);
        }
        inputs.push_back(bytes);
    }
    for (const std::string& bytes : inputs) {
        WriteAll(list, bytes);
        EXPECT_EQ(store.LoadNameList(list), ReadByteByByte(list)) << ::testing::PrintToString(bytes.substr(0, 80));
    }
}

// A name list of one endless line is read a block at a time, not one byte
// per system call.
TEST_F(NameListTest, AHugeLineTakesFewReads) {
    WriteAll(list, std::string(1 << 20, 'W'));
    ScriptedFileCalls calls;
    const Names names = store.LoadNameList(list);
    EXPECT_EQ(names.size(), static_cast<std::size_t>((1 << 20) / 200 + 1));
    int reads = 0;
    // ScriptedFileCalls records each call made while it is in scope.
    for (const auto& c : calls.Calls()) reads += c.name == "read";
    // 1 << 20 bytes give 5242 full names plus one of 176. Reading one byte per call would take
    // over a million reads.
    EXPECT_LT(reads, 100);
}
