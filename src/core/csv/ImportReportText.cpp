// What an import found, as the report's lines and the question before it.
#include <string>

#include "core/csv/VisitImport.h"

namespace solbeck::csv {

namespace {

std::string Count(int n) { return std::to_string(n) + " 件"; }

// "3, 8, 12 行目" and how many more there are.
std::string LinesText(const std::vector<int>& lines, int count) {
    std::string out;
    for (int line : lines) {
        if (!out.empty()) out += ", ";
        out += std::to_string(line);
    }
    out += " 行目";
    // count is the total and lines holds only the listed ones: lines {3, 8, 12} with count 5 gives
    // "3, 8, 12 行目 ほか 2 行".
    const int unlisted = count - static_cast<int>(lines.size());
    if (unlisted > 0) out += " ほか " + std::to_string(unlisted) + " 行";
    return out;
}

// An empty value is shown as a visible placeholder, so a change to or from nothing can still be
// read.
std::string Shown(const std::string& text) { return text.empty() ? std::string("（空）") : text; }

std::string LedgerLine(const LedgerImport& li) {
    std::string out = li.LedgerFile + ": 追加 " + Count(li.Added);
    if (li.Corrected > 0) out += "、修正 " + Count(li.Corrected);
    if (li.MovedIn > 0) out += "、ほかの年から移す " + Count(li.MovedIn);
    if (li.MovedOut > 0) out += "、ほかの年へ移す " + Count(li.MovedOut);
    out += "、重複 " + Count(li.Duplicates);
    // The new-ledger note appears only when the created ledger actually receives visits, whether
    // added or moved in.
    if (li.Created && li.Added + li.MovedIn > 0) out += "（新しい台帳）";
    return out;
}

}  // namespace

std::string CorrectionText(const VisitCorrection& c) {
    std::string out = std::to_string(c.Line) + " 行目 " + c.Date + " " + c.Shop + " " + c.Machine + ": ";
    for (std::size_t i = 0; i < c.Changes.size(); ++i) {
        if (i) out += "、";
        out += c.Changes[i].Column + " " + Shown(c.Changes[i].Old) + " → " + Shown(c.Changes[i].New);
    }
    // The move note appears only when the correction changes which year's ledger holds the visit.
    if (c.FromYear != c.ToYear)
        out += "（" + std::to_string(c.FromYear) + "年の台帳から" + std::to_string(c.ToYear) + "年の台帳へ移します）";
    return out;
}

std::string ImportQuestion(const ImportReport& dryRun) {
    std::string years;
    for (const LedgerImport& ledger : dryRun.Ledgers) {
        // Ledgers with nothing added are left out of the per-year list.
        if (ledger.Added <= 0) continue;
        if (!years.empty()) years += "、";
        years += std::to_string(ledger.Year) + "年に " + Count(ledger.Added);
    }
    // If no ledger lists an addition but the total is positive, the plain total is used.
    if (years.empty() && dryRun.Added > 0) years = Count(dryRun.Added);
    std::string what;
    if (!years.empty()) what = years + "を追加";
    if (dryRun.Corrected > 0) what += (what.empty() ? "" : "し、") + Count(dryRun.Corrected) + "を修正";
    // The question is asked even when nothing is added or corrected.
    if (what.empty()) what = "何も追加";
    std::string out = what + "します（重複: " + Count(dryRun.Duplicates) + "）。よろしいですか";
    if (dryRun.Corrected > 0) {
        out += "\n\n修正する来店（台帳の値 → ファイルの値）:";
        std::size_t shown = 0;
        for (const VisitCorrection& c : dryRun.Corrections) {
            // Because of the post-increment, the loop breaks with shown one past the limit. With a
            // limit of 10 and 15 entries, shown ends at 11 and the min brings it back to 10.
            if (shown++ == kQuestionCorrections) break;
            out += "\n" + CorrectionText(c);
        }
        // Counted against Corrected, not Corrections.size(), so corrections missing from the list
        // are still counted.
        const int unlisted = dryRun.Corrected - static_cast<int>(std::min(shown, kQuestionCorrections));
        if (unlisted > 0) out += "\nほか " + Count(unlisted) + "（すべて「CSV読み込みの奴」に出ます）";
    }
    return out;
}

std::string ReportText(const ImportReport& report) {
    std::string out;
    // A refused import lists only its problems and ends there; no counts are shown.
    if (report.Refused()) {
        for (const ImportProblem& p : report.Problems)
            out += (p.Line > 0 ? std::to_string(p.Line) + " 行目: " : std::string("ファイル: ")) + p.Reason + "\n";
        const std::size_t unlisted = static_cast<std::size_t>(report.ProblemCount) - report.Problems.size();
        if (unlisted > 0) out += "ほかに " + std::to_string(unlisted) + " 件の問題があります\n";
        out += "読み込めない行: " + std::to_string(report.RefusedRows) + " 行（問題 " +
               std::to_string(report.ProblemCount) + " 件）。読み込みをやめました。台帳は何も変わっていません\n";
        return out;
    }
    // An I/O error replaces the whole summary.
    if (!report.IoError.empty()) return "【ファイルＩ／Ｏエラー】" + report.IoError + "\n";
    for (const LedgerImport& li : report.Ledgers) out += LedgerLine(li) + "\n";
    out += "追加: " + Count(report.Added) + "\n";
    if (report.Corrected > 0) out += "修正: " + Count(report.Corrected) + "\n";
    out += "重複: " + Count(report.Duplicates) + "\n";
    for (const VisitCorrection& c : report.Corrections) out += "修正 " + CorrectionText(c) + "\n";
    // Corrections may list fewer entries than Corrected; the rest are given as a count only.
    if (report.Corrected > static_cast<int>(report.Corrections.size()))
        out += "ほかの修正: " + Count(report.Corrected - static_cast<int>(report.Corrections.size())) + "\n";
    if (report.WeekdayCount > 0)
        out += "曜日が日付と合わない行: " + LinesText(report.WeekdayLines, report.WeekdayCount) +
               "（曜日は日付から決めます）\n";
    if (report.UnknownIdentityCount > 0)
        out += "このフォルダにない来店IDの行: " + LinesText(report.UnknownIdentityLines, report.UnknownIdentityCount) +
               "（新しい来店として追加します。前のプログラムで修正した来店は来店IDがなくなり、ここに入ります）\n";
    if (report.Untouched > 0)
        out += "ファイルにない来店 " + Count(report.Untouched) + "はそのままです（読み込みで来店を消すことはありません）\n";
    // CorrectionsHeld is checked before DryRun, so at most one closing note is written.
    if (report.CorrectionsHeld)
        out += "修正する来店があるため、何も書き込んでいません（修正するには --correct を付けます）\n";
    else if (report.DryRun)
        out += "確認だけです。何も書き込んでいません\n";
    return out;
}

}  // namespace solbeck::csv
