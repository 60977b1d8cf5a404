/*
 * Computes per-name figures and writes them as a text file. ComputeNameStats walks the records
 * once, adding each record to the summary and to the row of its listed name, which it finds
 * through NameIndex. KindOf supplies the list file and the heading for each field. The heading and
 * line builders pad the name to 40 CP932 bytes, and WriteNameStatsFile writes to a temporary file
 * that is then renamed over the target.
 */
#include "stats/NameStats.h"

#include <cstdio>

#include "platform/Locale.h"
#include "platform/Sjis.h"
#include "storage/DataStore.h"
#include "storage/FileIo.h"

NameStatsResult ComputeNameStats(const std::vector<ResultRecord>& records, const std::vector<std::string>& names,
                                 NameField field) {
    NameStatsResult out;
    // Each name gets one zeroed row, so rows line up with list positions even for names that have
    // no records.
    out.Names.assign(names.size(), GroupStats{});
    NameIndex index(names);
    for (const ResultRecord& r : records) {
        out.Summary.Add(r);
        // A negative index means the text matched no listed name, so the record counts only in the
        // summary.
        int i = index.Find(NameFieldText(r, field));
        if (i >= 0) out.Names[static_cast<std::size_t>(i)].Add(r);
    }
    out.Summary.Finish();
    return out;
}

const NameWindowKind& KindOf(NameField field) {
    static const NameWindowKind kShop{NameField::Shop, kShopListFile, "店名"};
    static const NameWindowKind kMachine{NameField::Machine, kMachineListFile, "台名"};
    static const NameWindowKind kEvent{NameField::Event, kEventListFile, "ｲﾍﾞﾝﾄ名"};
    switch (field) {
        case NameField::Machine: return kMachine;
        case NameField::Event: return kEvent;
        // Shop and any value outside the enum both fall through to the shop kind.
        case NameField::Shop: break;
    }
    return kShop;
}

namespace {
// "%-40.40s" on CP932 bytes, except that a cut never splits a double-byte
// character (the half character would turn the rest of the line to garbage).
std::string NameField40(const std::string& name) {
    std::string s = sjis::Cut(name, 40);
    // Short names are padded with spaces to exactly 40 bytes. If a double-byte character would
    // straddle bytes 40 and 41, Cut stops at 39 bytes and one space fills the gap.
    s.resize(40, ' ');
    return s;
}
}  // namespace

std::string NameTableHeading(NameField field) {
    return NameField40(sjis::S(KindOf(field).FileHeading)) + sjis::S(",回数,    投資金額,    換金金額,    収支金額,  勝率");
}

std::string NameTableLine(const std::string& name, const GroupStats& g) {
    char buf[96];
    // Example: 5 visits and an investment of 10000 give ",   5,       10000,", followed by the
    // other two sums.
    std::snprintf(buf, sizeof buf, ",%4d,%12d,%12d,%12d,", g.Visits, g.InvestmentSum, g.ExchangeSum, g.BalanceSum);
    return NameField40(name) + buf + locale_jp::Fixed(g.WinRate(), 5, 1) + "%";
}

bool WriteNameStatsFile(const std::string& path, const NameStatsResult& stats, const std::vector<std::string>& names,
                        NameField field) {
    if (path.empty()) return false;
    FileIo io;
    // Written beside the target and renamed over it, so a failed export
    // leaves the old file as it was.
    const std::string tmp = path + ".tmp";
    FileHandle f = io.Open(tmp, ModeCreate);
    if (f == kInvalidHandle) return false;
    WriteSummaryLines(io, f, SummaryCaptions(stats.Summary.Count, stats.Summary.Wins), stats.Summary);
    io.WriteLine(f, "");
    io.WriteLine(f, NameTableHeading(field));
    for (std::size_t i = 0; i < names.size(); ++i)
        io.WriteLine(f, NameTableLine(names[i], i < stats.Names.size() ? stats.Names[i] : GroupStats{}));
    // The file is closed before the rename, so everything written is in the file that replaces the
    // target.
    io.Close(f);
    // If the rename fails, the temporary file is deleted and the target is left untouched.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
