/*
 * Chooses a short remark and its colour from a record count and a total balance. Counts up to 4
 * give a neutral text with the colour unchanged, and 5 to 9 give one fixed text per side. From 10
 * records on, the total picks a band from the loss or win table, and the count then picks one of
 * that band's texts by its column thresholds. Totals of 0 or less are losses and shown in red; the
 * others are wins in blue. CommentColourValue turns the colour into a value, with -1 for
 * unchanged.
 */
#include "core/advice/Recommendation.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "core/platform/Sjis.h"

namespace solbeck {

namespace {

// The lower ends of a band's count columns, ascending; the last column is open
// upwards. Counts below 10 never reach the bands.
constexpr int kNine[] = {10, 20, 30, 40, 50, 60, 70, 80, 100};
constexpr int kSeven[] = {10, 20, 30, 50, 70, 100, 200};
constexpr int kEight[] = {10, 20, 30, 40, 50, 60, 70, 80};
constexpr int kSix[] = {10, 20, 30, 80, 150, 300};
constexpr int kOne[] = {10};

// These are the open ends of the lowest loss band and the highest win band.
constexpr std::int32_t kMinTotal = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxTotal = std::numeric_limits<std::int32_t>::max();

// Columns and Texts line up by index: a band with N thresholds uses its first N texts, and the
// unused slots of the nine-entry array are null.
struct Band {
    std::int32_t Low;   // total, inclusive
    std::int32_t High;  // total, inclusive
    std::span<const int> Columns;
    std::array<const char*, 9> Texts;  // one per column
};

// Ten or more records, a total of 0 or less. Look-alike texts are distinct
// entries ("結構負けが少ない" and "結構負けが少ない？").
const Band kLossBands[] = {
    {-9999, 0, kNine, {"これからです", "う～む、もうちょっと", "ファイト！", "１発！", "負けが少ない", "まだ、負けが少ない", "結構負けが少ない", "１回交換したら？", "もう打つの止めたら？"}},
    {-29999, -10000, kNine, {"これから？", "うぅ、かわいそう", "ファイト！", "１発！", "負けが少ない", "まだ、負けが少ない", "結構負けが少ない", "１回交換したら？", "もう打つの止めたら？"}},
    {-59999, -30000, kNine, {"これからか？", "すみません", "大丈夫？", "気分転換したら？", "きてるね", "疲れてない？", "結構負けが少ない？", "１回交換したら？", "もう打つの止めたら？"}},
    {-99999, -60000, kSeven, {"やばいね", "ごめんなさい", "気分転換したら？", "疲れてない？", "向いてない？", "しばらく止めれば？", "もう打つの止めたら？"}},
    {-179999, -100000, kSeven, {"きまくってるね", "ごめんなさい", "気分転換したら？", "疲れてない？", "向いてない？", "しばらく止めれば？", "もう打つの止めたら？"}},
    {-299999, -180000, kSeven, {"言葉がありません", "ほどほどに", "気分転換したら？", "疲れてない？", "向いてない？", "しばらく止めれば？", "もう打つの止めたら？"}},
    {-499999, -300000, kOne, {"ほどほどにして下さい"}},
    {-999999, -500000, kOne, {"・・・・・・止めて下さい"}},
    {-1999999, -1000000, kOne, {"車買えたね・・・ゴメン"}},
    {-2999999, -2000000, kOne, {"いい車買えたね・・・ゴメン"}},
    {kMinTotal, -3000000, kOne, {"・・・・・・・・"}},
};

// Ten or more records, a total of 1 or more ("いーんぢゃない？" and
// "いーんぢゃない" are distinct entries).
const Band kWinBands[] = {
    {1, 9999, kNine, {"これからです", "う～む、もうちょっと", "やってる割にはヘボいね", "やってる割にはきてるね", "やってる割にはど～だろ？", "暇つぶし？", "時間つぶし？", "１回交換したら？", "取り合えず勝ったらやめれば？"}},
    {10000, 29999, kEight, {"よしとすれば？", "負けてないからね", "やる台を絞れば？", "やってるね～", "やってる割にはヘボい？", "やってる割にはきてる？", "ま、時間つぶし程度に", "う～む、やりすぎ？"}},
    {30000, 59999, kEight, {"まーまーぁ？", "負けてないね", "波が激しい？", "やってますね～", "もっと、ガンバ！", "やってる割にはヘボい？", "やってる割にはきてる？", "何て言っていいやら・・・"}},
    {60000, 99999, kEight, {"勝ってるやん！", "いいんじゃな～い", "そろそろエンジンかけて！", "もっとがんばれ！", "ファイト！", "勝ってるけど、ヘボい？", "勝ってるけど、きてる？", "勝ってるうちにやめれば？"}},
    {100000, 159999, kEight, {"うん、いい", "そろそろ、くるね", "そろそろ、きてるね", "もっとがんばれ！", "ファイト！", "勝ってるけど、ヘボい？", "勝ってるけど、きてる？", "勝ってるうちにやめれば？"}},
    {160000, 219999, kEight, {"いいペース", "ペースが落ち気味", "ペースが落ちてるよ", "ペースが落ちたね", "勝ってるけど、やばいね", "巻き返せ！", "勝ってるけど、ふんばれ！", "勝ってるうちにやめれば？"}},
    {220000, 299999, kEight, {"うん、いいペース", "このペースを守れ！", "ペースが落ち気味", "ペースが落ちるーー", "ペースが落ちちゃった", "がんばれ、がんばれ", "勝ってるけど、がんばれ！", "勝ってるうちにやめれば？"}},
    {300000, 499999, kEight, {"まーまーいいペース", "いーよー", "まだまだ大丈夫", "多分大丈夫", "がんばれば大丈夫", "ちきしょー", "腕の見せ所", "勝ってるうちにやめれば？"}},
    {500000, 799999, kEight, {"かなりいいペースだよ", "いーねー、ラララ・・・", "ぜんぜん大丈夫", "余裕余裕", "まだ余裕あるね", "ちょっち余裕あるね", "腕の見せ所", "勝ってるうちにやめれば？"}},
    {800000, 1199999, kSix, {"プロだろ？君", "すごいね", "平均いいよ", "平均？よりいいか？", "いーんぢゃない？", "君は、うまい！"}},
    {1200000, 1799999, kSix, {"プロだ、君は", "すごすぎ", "平均すごくいいよ", "平均？より結構いいか", "いーんぢゃない", "君は、うまい！"}},
    {1800000, 2799999, kSix, {"これで飯食え！", "貯金してる？", "車買った？", "何か買えるね", "何買おうか？", "君は、うまい！"}},
    {2800000, kMaxTotal, kOne, {"すごすぎて言葉無し"}},
};

const char* FromBands(std::span<const Band> bands, std::int32_t count, std::int32_t total) {
    for (const Band& b : bands) {
        // The bands of each side are contiguous and do not overlap, so the first band holding the
        // total is the only one.
        if (total < b.Low || total > b.High) continue;
        // The column is the last threshold not above the count; with kSeven, a count of 55 passes
        // 10, 20, 30 and 50 and stops before 70, giving column 3.
        std::size_t col = 0;
        while (col + 1 < b.Columns.size() && count >= b.Columns[col + 1]) ++col;
        return b.Texts[col];
    }
    return "";  // unreachable: the bands cover every total of their side
}

}  // namespace

Comment ChooseComment(std::int32_t count, std::int32_t total) {
    if (count <= 4) return Comment{sjis::S("まだ、何とも言えん！"), CommentColour::Unchanged};
    // A total of exactly 0 counts as a loss and falls in the first loss band.
    const bool loss = total <= 0;
    Comment c;
    c.Colour = loss ? CommentColour::Red : CommentColour::Blue;
    if (count <= 9)
        c.Text = sjis::S(loss ? "がんばろうや" : "あんた、プロかい？");
    else
        c.Text = sjis::S(loss ? FromBands(kLossBands, count, total) : FromBands(kWinBands, count, total));
    return c;
}

// Unchanged falls through to the -1 return, and so would any value outside the three enumerators.
int CommentColourValue(CommentColour c) {
    switch (c) {
        case CommentColour::Red: return kRed;
        case CommentColour::Blue: return kBlue;
        case CommentColour::Unchanged: break;
    }
    return -1;
}

}  // namespace solbeck
