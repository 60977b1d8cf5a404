// solbeck-export: writes the text file of one window kind from a year ledger
// file, byte for byte as the window's own export does.
#include "ExportKinds.h"
#include "ToolCommandLine.h"
#include "core/platform/Paths.h"
#include "core/settings/DataFolder.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/DataStore.h"
#include "core/storage/LedgerBound.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace solbeck;

namespace {

const tools::ToolText kText = {
    "solbeck-export",
    "solbeck-export [オプション] [--] 種類 帳簿ファイル 出力ファイル\n"
    "       solbeck-export [オプション] [--] lifetime 出力ファイル",
    "ソルベックの帳簿ファイル（「2026度成績.TLR」など）から、ウィンドウの「ﾃｷｽﾄ作成」や\n"
    "CSV の書き出しと同じファイルを書きます。\n"
    "\n"
    "種類:\n"
    "  list      年間リスト（テキスト）\n"
    "  year      年間情報（テキスト）\n"
    "  month     月間情報（テキスト）\n"
    "  week      曜日情報（テキスト）\n"
    "  shop      店別情報（テキスト）\n"
    "  stan      台別情報（テキスト）\n"
    "  even      ｲﾍﾞﾝﾄ別情報（テキスト）\n"
    "  advice    お勧め（テキスト）\n"
    "  calendar  カレンダー（CSV、一日一行）\n"
    "  time      時間と時給（CSV）\n"
    "  csv       来店ごとの全項目（CSV。solbeck-import で読み戻せます）\n"
    "  xlsx      csv と同じ列の Excel ブック（日付・時刻・金額は型付きのセル。表計算ソフトで\n"
    "            編集して solbeck-import で読み戻せます）\n"
    "  spins     回転率と期待値（CSV）: データフォルダの ボーダー.csv を使います\n"
    "  lifetime  生涯収支（CSV）: データフォルダのすべての帳簿を一年一行で。読めない帳簿は\n"
    "            除いて書き、終了コード 1 で知らせます\n"
    "\n"
    "オプション:\n"
    "  --folder=フォルダ  データフォルダ（帳簿、名前リスト、設定の置き場所）を指定します。\n"
    "                     既定は $SOLBECK_HOME、ポータブル版ならその実行ファイルのフォルダ、\n"
    "                     それ以外は ~/.local/share/solbeck です。\n"
    "  --month=月         list, calendar: 01 から 12 の月、または all（既定 all）\n"
    "  --sort=列          list: 列 0 から 6 の見出しを一回クリックした並べ替え。繰り返せます\n"
    "  -h, --help         この説明を表示して終了します。\n"
    "  -V, --version      バージョンを表示して終了します。\n"
    "  --                 これより後の引数をオプションとして扱いません。\n"
    "\n"
    "出力ファイルに帳簿、名前リスト、設定のファイルは指定できません（上書きしません）。\n"
    "\n"
    "例:\n"
    "  solbeck-export --month=03 --sort=2 list 2026度成績.TLR 2026年3月.txt\n"
    "  solbeck-export --folder=$HOME/収支 year 2026度成績.TLR 年間情報.txt\n"
    "  solbeck-export lifetime 生涯収支.csv\n"
    "  solbeck-export -- csv 2026度成績.TLR -2026.csv\n"
    "  solbeck-export xlsx 2026度成績.TLR 2026年.xlsx\n"
    "\n"
    "終了コード: 0 書き出した、1 読めない・書けないファイルがある、2 使い方の誤り\n"
    "詳しくは man solbeck-export を見てください。\n",
};

bool ParseInt(const char* text, int lo, int hi, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Refuses an OUT that is a file the program keeps, in the data folder or in
// the ledger's own folder; says so and returns true.
bool RefusedOut(const std::string& out, const std::string& folder, const std::string& ledger) {
    if (!IsKeptFile(out, folder) && (ledger.empty() || !IsKeptFile(out, FolderOf(ledger)))) return false;
    std::fprintf(stderr, "solbeck-export: %s\n", KeptFileMessage(out).c_str());
    return true;
}

struct Kind {
    const char* name;
    bool (*write)(LoadedYear&, const ExportOptions&, const std::string&);
};

const Kind kKinds[] = {
    {"list", ExportList}, {"year", ExportYear}, {"month", ExportMonth}, {"week", ExportWeek},
    {"shop", ExportShop}, {"stan", ExportStan}, {"even", ExportEven},   {"advice", ExportAdvice},
    {"calendar", ExportCalendar},
    {"time", ExportTime},
    {"csv", ExportCsv},
    {"xlsx", ExportXlsx},
    {"spins", ExportSpins},
};

}  // namespace

int main(int argc, char** argv) {
    ExportOptions opt;
    const std::vector<tools::ToolOption> own = {
        {"month", "月",
         [&opt](const char* v) -> std::string {
             if (std::strcmp(v, "all") == 0)
                 opt.month = 0;
             else if (std::strlen(v) != 2 || !ParseInt(v, 1, 12, opt.month))
                 return std::string("--month は 01 から 12、または all です: ") + v;
             return {};
         }},
        {"sort", "列",
         [&opt](const char* v) -> std::string {
             int col = 0;
             if (!ParseInt(v, 0, 6, col)) return std::string("--sort の列は 0 から 6 です: ") + v;
             opt.sorts.push_back(col);
             return {};
         }},
    };
    tools::ToolCommandLine line;
    if (const int status = tools::ReadToolCommandLine(argc, argv, kText, own, line); status >= 0) return status;
    ::umask(077);  // what is written from a player's record stays the player's: new files 0600
    const std::string& givenFolder = line.folder;
    const std::vector<std::string>& rest = line.operands;
    // The folder the program itself works in, unless one is given.
    opt.folder = ToolDataFolder(givenFolder);
    if (opt.folder.empty()) {
        std::fputs("solbeck-export: データフォルダの場所が決まりません。--folder で指定してください。\n", stderr);
        return 2;
    }
    if (!rest.empty() && rest[0] == "lifetime") {
        if (rest.size() != 2) return tools::UsageError(kText, "lifetime の後には出力ファイルだけを指定します。");
        if (RefusedOut(rest[1], opt.folder, "")) return 2;
        return ExportLifetime(opt, rest[1]);
    }
    if (rest.size() != 3) return tools::UsageError(kText, "種類、帳簿ファイル、出力ファイルの三つを指定してください。");
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (rest[0] == k.name) kind = &k;
    if (!kind) return tools::UsageError(kText, "不明な種類です: " + rest[0]);

    // A bare ledger name, as the usage shows it, is the data folder's when it
    // is not in the current folder.
    std::string ledger = rest[1];
    if (ledger.find('/') == std::string::npos && ::access(ledger.c_str(), F_OK) != 0 &&
        ::access((opt.folder + ledger).c_str(), F_OK) == 0)
        ledger = opt.folder + ledger;
    if (RefusedOut(rest[2], opt.folder, ledger)) return 2;
    // The window takes a missing file for an empty year; a script asking for
    // a file that is not there (or that is no regular file) wants to hear
    // about it. The ledger is read under a shared lock: never half a write.
    DataStore store(opt.folder);
    LoadedYear year;
    if (!ReadYear(year, store, ledger)) {
        const int err = errno;
        std::fprintf(stderr, "solbeck-export: 帳簿ファイルを読めません: %s\n", LedgerReadProblem(ledger, err).c_str());
        return 1;
    }
    if (!kind->write(year, opt, rest[2])) {
        std::fprintf(stderr, "solbeck-export: 出力ファイル %s に書き込めません。\n", rest[2].c_str());
        return 1;
    }
    return opt.incomplete ? 1 : 0;
}
