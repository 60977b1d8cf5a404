// The name list editor's list operations.
#include <gtest/gtest.h>

#include "core/entry/NameListEdit.h"
#include "core/platform/Sjis.h"

using namespace solbeck;

using names::NameList;

namespace {
// ListOf wraps the given names. The new list starts unchanged, as the Modify test checks.
NameList ListOf(std::vector<std::string> n) {
    NameList l;
    l.Names = std::move(n);
    return l;
}
}  // namespace

// Each kind has its own caption prefix, field label, help context and file name. The event label
// is written in half-width katakana.
TEST(NameListKinds, CaptionsLabelsHelpAndFiles) {
    const struct {
        NameField kind;
        const char *prefix, *label;
        int help;
        const char* file;
    } cases[] = {{NameField::Shop, "よく行く店", "店名", 24, "店名.TBL"},
                 {NameField::Machine, "よく打つ台", "台名", 20, "台名.TBL"},
                 {NameField::Event, "よくあるイベント", "ｲﾍﾞﾝﾄ", 21, "イベント.TBL"}};
    for (const auto& c : cases) {
        const names::ListKind& k = names::KindOf(c.kind);
        EXPECT_STREQ(k.CaptionPrefix, c.prefix);
        EXPECT_STREQ(k.FieldLabel, c.label);
        EXPECT_EQ(k.HelpContext, c.help);
        EXPECT_STREQ(NameListFileName(c.kind), c.file);
    }
}

// The duplicate test compares exact bytes, so any difference in case or script is a new name.
// Blank and whitespace-only names are refused. A refusal leaves Changed alone, and the last "ABC"
// is refused only because the list already gained "ABC" earlier in the loop.
TEST(NameListAdd, RefusesBlanksAndExactDuplicatesOnly) {
    NameList l = ListOf({"abc", sjis::S("アイ")});
    const struct {
        std::string name;
        bool added;
    } cases[] = {
        {"abc", false},                 // the same text
        {"ABC", true},                  // letter case counts
        {sjis::S("あい"), true},        // hiragana is not katakana
        {sjis::S("ｱｲ"), true},          // nor half-width katakana
        {"", false},
        {"  \t", false},                // only bytes a list file cannot keep
        {"  x", true},                  // leading blanks stay
        {"ABC", false},
    };
    for (const auto& c : cases) {
        bool changedBefore = l.Changed;
        std::size_t before = l.Names.size();
        EXPECT_EQ(l.Add(c.name), c.added) << c.name;
        EXPECT_EQ(l.Names.size(), before + (c.added ? 1 : 0));
        if (!c.added) {
            EXPECT_EQ(l.Changed, changedBefore);
        }
    }
    EXPECT_TRUE(l.Changed);
    EXPECT_EQ(l.Names.back(), "  x");
}

// Modify refuses a blank name and any index outside the list, but it allows a duplicate, which
// gives {"a", "a"}.
TEST(NameListModify, ReplacesWithoutDuplicateTest) {
    NameList l = ListOf({"a", "b"});
    EXPECT_FALSE(l.Modify(0, " "));
    EXPECT_FALSE(l.Modify(2, "c"));
    EXPECT_FALSE(l.Modify(-1, "c"));
    EXPECT_FALSE(l.Changed);
    EXPECT_TRUE(l.Modify(1, "a"));
    EXPECT_EQ(l.Names, (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(l.Changed);
    NameList empty;
    EXPECT_FALSE(empty.Modify(0, "x"));  // no entry at all: nothing happens
}

// SortDescending is one flag shared by every list, and each Sort flips it. The test resets it at
// both ends so it does not leak into other tests. Sorting leaves Changed false, and in ascending
// order a lowercase letter comes before its uppercase form.
TEST(NameListSort, DirectionAlternatesForTheWholeRun) {
    names::SortDescending() = false;  // as at program start
    NameList shops = ListOf({"b", "C", "a", "B", "c"});
    shops.Sort();
    EXPECT_EQ(shops.Names, (std::vector<std::string>{"a", "b", "B", "c", "C"}));
    EXPECT_FALSE(shops.Changed);
    // The flag now says the next sort, of any list, goes descending.
    EXPECT_TRUE(names::SortDescending());
    shops.Sort();
    EXPECT_EQ(shops.Names, (std::vector<std::string>{"C", "c", "B", "b", "a"}));
    // Another list (another opening of the editor) continues with ascending.
    NameList machines = ListOf({sjis::S("い"), sjis::S("あ")});
    machines.Sort();
    EXPECT_EQ(machines.Names, (std::vector<std::string>{sjis::S("あ"), sjis::S("い")}));
    // The machine list sorted ascending only because the shop list's second sort flipped the flag
    // back; that sort flipped it again.
    EXPECT_TRUE(names::SortDescending());
    names::SortDescending() = false;
}

// Indexes may come in any order. Duplicates, negatives and positions past the end are ignored. An
// empty selection returns false and leaves Changed unset.
TEST(NameListDelete, RemovesEverySelectedEntry) {
    NameList l = ListOf({"a", "b", "c", "d", "e"});
    EXPECT_TRUE(l.Delete({3, 0, 2, 2, 9, -1}));
    EXPECT_EQ(l.Names, (std::vector<std::string>{"b", "e"}));
    EXPECT_TRUE(l.Changed);
    NameList m = ListOf({"a"});
    EXPECT_FALSE(m.Delete({}));
    EXPECT_FALSE(m.Changed);
}
