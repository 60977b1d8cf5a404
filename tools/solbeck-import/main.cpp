// solbeck-import: reads the visits of a CSV file (as solbeck-export csv
// writes it) into the year ledger files of the folder: new visits are added,
// visits already there counted, and visits the file corrects (known by their
// 来店ID) corrected only with --correct. Every row is checked first; when any
// is refused nothing is written.
#include "core/csv/VisitImport.h"
#include "core/settings/DataFolder.h"
#include "core/storage/JointWrite.h"
#include "ToolCommandLine.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace solbeck;

namespace {

const tools::ToolText kText = {
    "solbeck-import",
    "solbeck-import [オプション] [--] CSVファイル",
    "solbeck-export csv が書く列の CSV ファイル（UTF-8、または表計算ソフトが書く Shift_JIS）\n"
    "の来店を、データフォルダの年ごとの帳簿ファイルに読み込みます。先にすべての行を調べ、\n"
    "一行でも受け付けられなければ何も書きません。行ごとに、来店ID（最後の列）で帳簿の\n"
    "来店と照らし合わせます。同じなら重複として数えて飛ばし、値が違えばその来店の修正\n"
    "（--correct を付けたときだけ）、帳簿にない来店は追加です。ファイルにない来店は消しません。\n"
    "帳簿を変える前に、元のファイルを「バックアップ」フォルダに残します。\n"
    "solbeck-export xlsx が書く Excel ブック（.xlsx）も、表計算ソフトで保存し直したものも同じに読めます。\n"
    "\n"
    "オプション:\n"
    "  --folder=フォルダ  データフォルダ（帳簿、名前リスト、設定の置き場所）を指定します。\n"
    "                     既定は $SOLBECK_HOME、ポータブル版ならその実行ファイルのフォルダ、\n"
    "                     それ以外は ~/.local/share/solbeck です。\n"
    "  --dry-run          調べて数えるだけで、何も書きません。修正する来店も一覧にします。\n"
    "  --correct          ファイルが直した来店を修正します。付けないと、修正する来店が\n"
    "                     あるときは一覧にするだけで何も書きません。\n"
    "  -h, --help         この説明を表示して終了します。\n"
    "  -V, --version      バージョンを表示して終了します。\n"
    "  --                 これより後の引数をオプションとして扱いません。\n"
    "\n"
    "例:\n"
    "  solbeck-import --dry-run 来店.csv\n"
    "  solbeck-import --correct 来店.csv\n"
    "  solbeck-import --folder=$HOME/収支 -- -来店.csv\n"
    "\n"
    "終了コード: 0 読み込んだ（--dry-run では読み込める）、1 受け付けない行がある（標準エラーに\n"
    "行ごとの理由）か、--correct なしで修正する来店がある（標準エラーに一覧）、\n"
    "2 使い方の誤り、または読めない・書けないファイルがある\n"
    "詳しくは man solbeck-import を見てください。\n",
};

}  // namespace

int main(int argc, char** argv) {
    csv::ImportOptions options;
    const std::vector<tools::ToolOption> own = {
        {"dry-run", nullptr, [&options](const char*) -> std::string {
             options.DryRun = true;
             return {};
         }},
        {"correct", nullptr, [&options](const char*) -> std::string {
             options.Correct = true;
             return {};
         }},
    };
    tools::ToolCommandLine line;
    if (const int status = tools::ReadToolCommandLine(argc, argv, kText, own, line); status >= 0) return status;
    ::umask(077);  // what is written from a player's record stays the player's: new files 0600
    const std::string& givenFolder = line.folder;
    const std::vector<std::string>& rest = line.operands;
    if (rest.size() != 1) return tools::UsageError(kText, "CSV ファイルを一つ指定してください。");
    // The folder the program itself works in, unless one is given.
    const std::string folder = ToolDataFolder(givenFolder);
    if (folder.empty() || (!options.DryRun && !MakeDataFolder(folder))) {
        if (folder.empty())
            std::fputs("solbeck-import: データフォルダの場所が決まりません。--folder で指定してください。\n", stderr);
        else
            std::fprintf(stderr, "solbeck-import: データフォルダ %s を作れません。\n", folder.c_str());
        return 2;
    }

    // An import cut off midway is finished first, as every writer does, and
    // what its journal named outside the folder is told once.
    if (!options.DryRun) {
        std::vector<std::string> notes;
        FinishJointWrites(folder, &notes);
        for (const std::string& note : notes) std::fprintf(stderr, "solbeck-import: %s\n", note.c_str());
    }
    const csv::ImportReport report = csv::ImportVisitsFile(rest[0], folder, options);
    const std::string text = csv::ReportText(report);
    if (report.Refused() || report.CorrectionsHeld) {
        std::fputs(text.c_str(), stderr);
        return 1;
    }
    if (!report.IoError.empty()) {
        std::fputs(text.c_str(), stderr);
        return 2;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}
