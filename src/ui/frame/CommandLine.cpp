/*
 * Arguments are parsed with QCommandLineParser into a CommandLine outcome, and ReadCommandLine
 * turns that outcome into printed text and an exit status. Checks run in a fixed order: parse
 * errors first, then help, version, the folder and finally the ledger argument. So "--help a b"
 * shows help despite the two ledgers, while an unknown option beats --help.
 */
#include "ui/frame/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

#ifndef SOLBECK_VERSION
// If the build does not define a version, "?" is printed instead.
#define SOLBECK_VERSION "?"
#endif

namespace solbeck {

namespace {

const char kHelp[] =
    "使い方: solbeck [オプション] [--] [帳簿ファイル]\n"
    "パチンコ・パチスロの収支帳簿ソルベックを起動します。帳簿ファイル（年度ごとの\n"
    "「2026度成績.TLR」など）を指定すると、その年の年間リストを開きます。同じデータ\n"
    "フォルダでソルベックがすでに動いているときは、そちらで開きます。\n"
    "\n"
    "オプション:\n"
    "  --folder=フォルダ  データフォルダ（帳簿、名前リスト、設定の置き場所）を指定します。\n"
    "                     既定は $SOLBECK_HOME、ポータブル版ならその実行ファイルのフォルダ、\n"
    "                     それ以外は ~/.local/share/solbeck です。\n"
    "  -h, --help         この説明を表示して終了します。\n"
    "  -V, --version      バージョンを表示して終了します。\n"
    "  --                 これより後の引数をオプションとして扱いません。\n"
    "\n"
    "例:\n"
    "  solbeck --folder=$HOME/収支 ~/収支/2026度成績.TLR\n"
    "\n"
    "終了コード: 0 正常終了、1 起動できない、2 使い方の誤り\n"
    "詳しくは man solbeck と、プログラムの「ﾍﾙﾌﾟ」を見てください。\n";

const char kTryHelp[] = "詳しくは「solbeck --help」を実行してください。";

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    QCommandLineParser parser;
    // With this mode a single-dash word such as -help is read as the long option, not as a bundle
    // of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption folder(QStringLiteral("folder"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("V"), QStringLiteral("version")});
    parser.addOptions({folder, help, version});
    parser.addPositionalArgument(QStringLiteral("ledger"), QString());

    // This marks the result Wrong with the reason and returns a copy, so each failure can exit in
    // one statement.
    auto wrong = [&result](const QString& why) {
        result.outcome = CommandLine::Outcome::Wrong;
        result.error = why;
        return result;
    };
    // The parser wants the program name first.
    if (!parser.parse(QStringList{QStringLiteral("solbeck")} + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // A one-letter name is shown with a single dash and a longer one with two: "x" becomes
        // "-x" and "foo" becomes "--foo".
        if (!unknown.isEmpty())
            return wrong(QStringLiteral("不明なオプションです: %1").arg(unknown.front().size() == 1 ? "-" + unknown.front()
                                                                                               : "--" + unknown.front()));
        return wrong(QStringLiteral("--folder の後にフォルダを指定してください。"));
    }
    if (parser.isSet(help)) {
        result.outcome = CommandLine::Outcome::ShowHelp;
        return result;
    }
    if (parser.isSet(version)) {
        result.outcome = CommandLine::Outcome::ShowVersion;
        return result;
    }
    if (parser.isSet(folder)) {
        const QStringList values = parser.values(folder);
        // When --folder is repeated, the last one wins: "--folder=a --folder=b" gives b.
        result.folder = values.back();
        // "--folder=" with no text is rejected rather than treated as not given.
        if (result.folder.isEmpty()) return wrong(QStringLiteral("--folder のフォルダが空です。"));
    }
    const QStringList rest = parser.positionalArguments();
    // More than one ledger is an error, and the message lists all of them, separated by spaces.
    if (rest.size() > 1) return wrong(QStringLiteral("開ける帳簿ファイルは一つです: %1").arg(rest.join(QLatin1Char(' '))));
    if (!rest.isEmpty()) {
        // An explicitly empty argument such as "" is rejected, because an empty ledgerFile means
        // none was given.
        if (rest.front().isEmpty()) return wrong(QStringLiteral("帳簿ファイルの名前が空です。"));
        result.ledgerFile = rest.front();
    }
    return result;
}

QString CommandLineHelp() { return QString::fromUtf8(kHelp); }

QString VersionText() { return QStringLiteral("solbeck (ソルベック) %1\n").arg(QLatin1String(SOLBECK_VERSION)); }

int ReadCommandLine(int argc, char** argv, CommandLine& out) {
    QStringList arguments;
    // argv[0] is skipped, and each argument is decoded from the local 8-bit encoding.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    out = ParseCommandLine(arguments);
    switch (out.outcome) {
        // -1 tells the caller to go on and start the program; help and version exit with 0, and
        // every Wrong outcome falls through to status 2.
        case CommandLine::Outcome::Start: return -1;
        case CommandLine::Outcome::ShowHelp: std::fputs(CommandLineHelp().toLocal8Bit().constData(), stdout); return 0;
        case CommandLine::Outcome::ShowVersion: std::fputs(VersionText().toLocal8Bit().constData(), stdout); return 0;
        case CommandLine::Outcome::Wrong: break;
    }
    std::fprintf(stderr, "solbeck: %s\n使い方: solbeck [オプション] [--] [帳簿ファイル]\n%s\n",
                 out.error.toLocal8Bit().constData(), QString::fromUtf8(kTryHelp).toLocal8Bit().constData());
    return 2;
}

}  // namespace solbeck
