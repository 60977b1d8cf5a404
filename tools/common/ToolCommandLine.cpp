/*
 * Parses a tool's argv with getopt_long over the shared --folder, --help and --version plus the
 * tool's own options. Help and version print to stdout and return 0, each mistake returns
 * UsageError's 2, and otherwise out is filled and -1 means run.
 */
#include "ToolCommandLine.h"

#include <cstdio>
#include <cstring>
#include <getopt.h>

#ifndef SOLBECK_VERSION
#define SOLBECK_VERSION "?"
#endif

namespace solbeck::tools {

namespace {

// Own option i gets code 1000 + i and --folder gets 999, both above any char, so none clashes with
// 'h', 'V', ':' or '?'.
constexpr int kFirstOwn = 1000;
constexpr int kFolder = 999;

}  // namespace

int UsageError(const ToolText& text, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n使い方: %s\n詳しくは「%s --help」を実行してください。\n", text.name, why.c_str(),
                 text.synopsis, text.name);
    return 2;
}

int ReadToolCommandLine(int argc, char** argv, const ToolText& text, const std::vector<ToolOption>& own,
                        ToolCommandLine& out) {
    std::vector<option> longOptions = {
        {"folder", required_argument, nullptr, kFolder},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
    };
    for (std::size_t i = 0; i < own.size(); ++i)
        longOptions.push_back({own[i].name, own[i].valueName ? required_argument : no_argument, nullptr,
                               kFirstOwn + static_cast<int>(i)});
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // Maps a code back to what the user sees: a table entry gives "--name" (so -h shows as
    // "--help"), and anything else gives "-" plus the letter.
    auto nameOf = [&](int val) -> std::string {
        for (const option& o : longOptions)
            if (o.name && o.val == val) return std::string("--") + o.name;
        return std::string("-") + static_cast<char>(val);
    };
    // The words of these messages are the program's own (ui/frame/CommandLine.cpp).
    opterr = 0;
    optind = 0;  // a fresh scan, also when called twice in one process
    int c;
    // The leading ':' makes a missing value come back as ':' rather than '?', so the two mistakes
    // get different messages.
    while ((c = getopt_long(argc, argv, ":hV", longOptions.data(), nullptr)) != -1) {
        if (c == 'h') {
            std::printf("使い方: %s\n%s", text.synopsis, text.help);
            return 0;
        }
        if (c == 'V') {
            std::printf("%s (ソルベック) %s\n", text.name, SOLBECK_VERSION);
            return 0;
        }
        if (c == ':') {
            if (optopt == kFolder) return UsageError(text, "--folder の後にフォルダを指定してください。");
            const std::size_t i = static_cast<std::size_t>(optopt - kFirstOwn);
            const char* what = i < own.size() && own[i].valueName ? own[i].valueName : "値";
            // For example, a bare trailing --month in solbeck-export gives optopt 1000, index 0
            // and valueName 月, so the message asks for 月 after --month.
            return UsageError(text, nameOf(optopt) + " の後に" + what + "を指定してください。");
        }
        // A letter other than h or V is unknown; any other code in optopt is a flag given a value,
        // as in --help=x.
        if (c == '?') {
            if (optopt != 0 && optopt != '?')  // a flag given a value, or an unknown letter
                return UsageError(text, optopt < 128 && !std::strchr("hV", optopt)
                                            ? "不明なオプションです: " + nameOf(optopt)
                                            : nameOf(optopt) + " は値をとりません。");
            // An unknown long option leaves optopt 0, so the word getopt just passed is shown, cut
            // at '=': --colour=red reports --colour.
            std::string given = argv[optind - 1];
            given = given.substr(0, given.find('='));
            return UsageError(text, "不明なオプションです: " + given);
        }
        if (c == kFolder) {
            if (!*optarg) return UsageError(text, "--folder のフォルダが空です。");
            out.folder = optarg;
            continue;
        }
        // Any other code is an own option: a flag gets nullptr, and the first error that take
        // answers stops the scan.
        const ToolOption& o = own[static_cast<std::size_t>(c - kFirstOwn)];
        if (const std::string error = o.take(o.valueName ? optarg : nullptr); !error.empty())
            return UsageError(text, error);
    }
    for (int i = optind; i < argc; ++i) out.operands.emplace_back(argv[i]);
    return -1;
}

}  // namespace solbeck::tools
