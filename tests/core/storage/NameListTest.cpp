#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "core/storage/DataStore.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

using Names = std::vector<std::string>;

class NameListTest : public ::testing::Test {
protected:
    TempFolder tmp;
    DataStore store{tmp.Path()};
    std::string list = tmp.File(kShopListFile);
};

}  // namespace

TEST_F(NameListTest, LoadsNamesAsTheFileFormatSays) {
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
    for (const Case& c : cases) {
        WriteAll(list, c.bytes);
        EXPECT_EQ(store.LoadNameList(list), c.names) << c.what;
    }
}

TEST_F(NameListTest, MissingFileLoadsNothing) {
    EXPECT_TRUE(store.LoadNameList(tmp.File("none.TBL")).empty());
    EXPECT_EQ(store.ReadNameList(tmp.File("none.TBL"), 0), "");
    EXPECT_EQ(store.ReadNameList("", 1), "");
    EXPECT_EQ(store.ReadNameList("", 2), "");
}

TEST_F(NameListTest, StreamStepsReadNamesUntilTheEnd) {
    WriteAll(list, "A\r\nB\r\n");
    EXPECT_EQ(store.ReadNameList(list, 0), "OK");
    EXPECT_EQ(store.ReadNameList("ignored", 1), "A");
    EXPECT_EQ(store.ReadNameList("ignored", 1), "B");
    EXPECT_EQ(store.ReadNameList("ignored", 1), "");
    EXPECT_EQ(store.ReadNameList("ignored", 2), "");
    EXPECT_EQ(store.ReadNameList("ignored", 1), "") << "closed";
}

TEST_F(NameListTest, HugeFileWithOneEndlessLineIsReadInPieces) {
    std::string bytes(1 << 16, 'W');
    WriteAll(list, bytes);
    Names names = store.LoadNameList(list);
    ASSERT_EQ(names.size(), static_cast<std::size_t>((1 << 16) / 200 + 1));
    EXPECT_EQ(names.back().size(), static_cast<std::size_t>((1 << 16) % 200));
}

TEST_F(NameListTest, WritesOneNamePerLine) {
    ASSERT_TRUE(store.SaveNameList(list, {"A", "\x93\x58", " B"}));
    EXPECT_EQ(ReadAll(list), "A\r\n\x93\x58\r\n B\r\n");
    ASSERT_TRUE(store.SaveNameList(list, {}));
    EXPECT_TRUE(std::filesystem::exists(list));
    EXPECT_EQ(ReadAll(list), "") << "an empty list is an empty file";

    EXPECT_FALSE(store.WriteNameList("", "x", 1)) << "no stream open";
    ASSERT_TRUE(store.WriteNameList(list, "", 0));
    EXPECT_TRUE(store.WriteNameList("", "Q", 1));
    EXPECT_TRUE(store.WriteNameList("", "", 2));
    EXPECT_EQ(ReadAll(list), "Q\r\n");
    EXPECT_TRUE(store.WriteNameList("", "", 2)) << "closing twice";
}

TEST_F(NameListTest, FailedWriteKeepsTheOldList) {
    WriteAll(list, "OLD\r\n");
    {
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
    for (const auto& e : std::filesystem::directory_iterator(tmp.Path()))
        EXPECT_EQ(e.path().filename().string(), kShopListFile) << "no temporary file is left";

    WriteAll(tmp.File("notafolder"), "");
    EXPECT_FALSE(store.SaveNameList(tmp.File("notafolder") + "/" + kShopListFile, {"A"}));
    EXPECT_FALSE(store.WriteNameList(tmp.File("notafolder") + "/x", "", 0));
}
