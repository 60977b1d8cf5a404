#include "core/csv/VisitImport.h"

#include <cerrno>
#include <dirent.h>
#include <cstring>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/Versions.h"
#include "core/csv/CsvReader.h"
#include "core/csv/ImportPlan.h"
#include "core/csv/VisitCsv.h"
#include "core/csv/WorkbookReader.h"
#include "core/platform/FileHead.h"
#include "core/platform/HugePages.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/DataStore.h"
#include "core/storage/JointWrite.h"
#include "core/storage/LedgerBound.h"
#include "core/storage/LedgerLock.h"
#include "core/storage/ProgramFiles.h"

namespace solbeck::csv {

namespace {

const char* RowProblemText(RowProblem p) {
    switch (p) {
    case RowProblem::NulByte:
        return "NUL 文字（0x00）が含まれています";
    case RowProblem::InvalidUtf8:
        return "UTF-8 として読めないバイトがあります（UTF-8 で保存してください）";
    case RowProblem::ByteOrderMark:
        return "行の中に BOM（U+FEFF）があります（ファイルをつなげたときなどに入ります）";
    case RowProblem::StrayQuote:
        return "引用符「\"」の使い方が正しくありません（値の中の \" は \"\" と書き、値全体を \" で囲みます）";
    case RowProblem::Cell:
    case RowProblem::None:
        break;
    }
    return "";
}

// A workbook's source names the cell itself.
std::string RowProblemText(const Row& row) {
    return row.Problem == RowProblem::Cell ? row.Reason : RowProblemText(row.Problem);
}

std::string StopText(StopReason reason) {
    if (reason == StopReason::UnterminatedQuote)
        return "引用符「\"」が閉じられていません（ここから後は読んでいません）";
    return "行が長すぎます（1 行 " + std::to_string(Reader::kDefaultMaxRowBytes) +
           " バイトまで。ここから後は読んでいません）";
}

// A CSV file's rows.
class CsvRows final : public RowSource {
public:
    explicit CsvRows(std::string_view utf8) : reader_(utf8), bytes_(utf8) {}
    bool Next(Row& row) override { return reader_.Next(row); }
    std::optional<ImportProblem> Stopped() const override {
        if (reader_.Stop() == StopReason::End) return std::nullopt;
        return ImportProblem{reader_.StopLine(), StopText(reader_.Stop())};
    }
    // At most one row per line end.
    std::size_t RowsHint() const override {
        return static_cast<std::size_t>(std::count(bytes_.begin(), bytes_.end(), '\n'));
    }

private:
    Reader reader_;
    std::string_view bytes_;
};

// Step 1: every row read and checked; the visits when all are good.
std::vector<CheckedVisit> CheckRows(RowSource& source, ImportReport& report, ColumnMap& map) {
    std::vector<CheckedVisit> visits;
    visits.reserve(std::min<std::size_t>(source.RowsHint(), kMaxImportRows));
    AdviseHugePages(visits.data(), visits.capacity() * sizeof(CheckedVisit));
    Row row;
    if (!source.Next(row)) {
        if (const std::optional<ImportProblem> stop = source.Stopped())
            AddProblem(report, stop->Line, stop->Reason);
        else
            AddProblem(report, 0, "見出しの行がありません（空のファイルです）");
        report.RefusedRows = 1;
        return visits;
    }
    std::vector<std::string> reasons;
    if (row.Problem != RowProblem::None) {
        AddProblem(report, row.Line, std::string("見出しの行に") + RowProblemText(row));
        report.RefusedRows = 1;
        return visits;
    }
    if (!MapHeader(row.Fields, map, reasons)) {
        for (std::string& r : reasons) AddProblem(report, row.Line, std::move(r));
        report.RefusedRows = 1;
        return visits;
    }
    while (source.Next(row)) {
        if (report.Rows == kMaxImportRows) {
            AddProblem(report, row.Line,
                       "行が多すぎます（一度に読み込めるのは " + std::to_string(kMaxImportRows) +
                           " 行までです。ここから後は読んでいません）");
            ++report.RefusedRows;
            break;
        }
        ++report.Rows;
        ResultRecord record;
        RowExtras extras;
        reasons.clear();
        if (row.Problem != RowProblem::None) {
            AddProblem(report, row.Line, RowProblemText(row));
            ++report.RefusedRows;
        } else if (!VisitFromFields(row.Fields, map, record, reasons, &extras)) {
            for (std::string& r : reasons) AddProblem(report, row.Line, std::move(r));
            ++report.RefusedRows;
        } else if (report.ProblemCount == 0) {
            visits.push_back({row.Line, record, extras.Identity});
        }
        if (extras.WeekdayDisagrees) {
            ++report.WeekdayCount;
            if (report.WeekdayLines.size() < kMaxListedProblems) report.WeekdayLines.push_back(row.Line);
        }
        if (report.ProblemCount > 0 && !visits.empty()) {
            // Nothing will be written: keep only what the report needs.
            visits.clear();
            visits.shrink_to_fit();
        }
    }
    if (const std::optional<ImportProblem> stop = source.Stopped()) {
        AddProblem(report, stop->Line, stop->Reason);
        ++report.RefusedRows;
    }
    if (report.ProblemCount > 0) visits.clear();
    return visits;
}

// The years of the ledgers in folder.
std::vector<int> LedgerYears(const std::string& folder) {
    std::vector<int> years;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (const std::optional<int> year = LedgerYearOf(e->d_name)) years.push_back(*year);
        ::closedir(dir);
    }
    return years;
}

// Step 2: the ledgers read under their locks, then what each becomes. The
// ledgers of the rows' years are read, and when any row has an identity every
// ledger of the folder, since a visit may be corrected out of another year.
bool PlanLedgers(const std::vector<CheckedVisit>& visits, const ColumnMap& map, const std::string& folder,
                 bool dryRun, ImportReport& report, std::vector<LedgerPlan>& plans) {
    std::map<int, bool> years;  // year → a row is dated in it
    bool identities = false;
    for (const CheckedVisit& v : visits) {
        years[v.Record.Year] = true;
        identities = identities || v.Identity.Of != RowIdentity::Kind::None;
    }
    if (identities)
        for (int year : LedgerYears(folder)) years.try_emplace(year, false);
    plans.reserve(years.size());
    // Years are locked in order, so two importers never each hold a year the
    // other waits for.
    for (const auto& [year, rowYear] : years) {
        LedgerPlan& plan = plans.emplace_back();
        plan.Import.Year = year;
        plan.Import.LedgerFile = LedgerFileName(year);
        plan.RowYear = rowYear;
        plan.Path = folder + plan.Import.LedgerFile;
        struct stat st {};
        plan.Existed = ::stat(plan.Path.c_str(), &st) == 0;
        if (plan.Existed && !S_ISREG(st.st_mode)) {
            report.IoError = "台帳「" + plan.Path + "」を読めません";
            return false;
        }
        if (plan.Existed || (!dryRun && rowYear)) {
            // A ledger of another year is only read unless a visit moves out
            // of it, and then replaced by a rename: it need not be writable.
            const int flags = dryRun || !rowYear ? O_RDONLY : O_RDWR | O_CREAT;
            plan.Lock = std::make_unique<LedgerLock>(plan.Path, flags, dryRun ? LOCK_SH : LOCK_EX);
            if (!plan.Lock->IsOpen() || !WithinLedgerBound(plan.Lock->Fd()) ||
                !ReadToEnd(plan.Lock->Fd(), plan.OldBytes)) {
                report.IoError = LedgerReadProblem(plan.Path, errno);
                return false;
            }
            // Another writer may have made the ledger since stat looked.
            if (!plan.Existed && !plan.OldBytes.empty()) plan.Existed = true;
            plan.MadeEmpty = !plan.Existed;
        }
        plan.Import.Created = !plan.Existed;
        // Whole records only: a cut-off tail would shift every appended record.
        // The tail stays in the version kept before the write.
        plan.Whole = plan.OldBytes.size() / kRecordSize * kRecordSize;
    }
    PlanRows(visits, map, folder, plans, report);
    return true;
}

// Step 3: versions first, then every new ledger to its temporary, then all
// of them renamed in place together (JointWrite.h: a kill midway is finished
// or undone at the next start); the ledgers are locked throughout.
void WriteLedgers(std::vector<LedgerPlan>& plans, const std::string& folder, JointWrite& joint,
                  ImportReport& report) {
    for (LedgerPlan& p : plans) {
        if (!p.Changed() || !p.Existed) continue;
        const backup::Result kept = backup::KeepVersion(folder, p.Import.LedgerFile, backup::VersionReason::Import);
        if (!kept.Ok) {
            report.IoError = kept.Message + "。台帳は何も変わっていません";
            return;
        }
        p.Import.Version = kept.Version;
    }
    std::vector<LedgerPlan*> changed;
    for (LedgerPlan& p : plans) {
        if (!p.Changed()) continue;
        const std::string newBytes = p.NewBytes();
        if (newBytes.size() > kMaxLedgerBytes) {
            report.IoError = LedgerTooLargeMessage(p.Path) + "。台帳は何も変わっていません";
            return;
        }
        if (!joint.Stage(p.Path, newBytes, p.OldBytes, p.Import.Version)) {
            report.IoError = "台帳「" + p.Path + "」に書き込めません（" + std::strerror(errno) + "）。台帳は何も変わっていません";
            return;
        }
        changed.push_back(&p);
    }
    std::size_t renamed = 0;
    if (joint.Commit(&renamed)) {
        report.Written = !changed.empty();
        return;
    }
    report.IoError = "台帳に書き込めません（" + std::string(std::strerror(errno)) + "）";
    bool restored = true;
    for (std::size_t k = 0; k < renamed && k < changed.size(); ++k) {
        const LedgerPlan& w = *changed[k];
        restored = (w.Existed ? WriteFileAtomically(w.Path, w.OldBytes) : ::truncate(w.Path.c_str(), 0) == 0) &&
                   restored;
    }
    report.Written = !restored;
    report.IoError += restored ? "。台帳は何も変わっていません"
                               : "。書き込んだ台帳を元に戻せませんでした（バックアップから戻してください）";
}

}  // namespace

ImportReport ImportVisits(std::string_view csvBytes, const std::string& folder, const ImportOptions& options) {
    ImportReport report;
    report.DryRun = options.DryRun;
    if (csvBytes.size() > kMaxImportBytes) {
        AddProblem(report, 0,
                   "ファイルが大きすぎます（" + std::to_string(kMaxImportBytes / (1024 * 1024)) + " MB まで）");
        report.RefusedRows = 1;
        return report;
    }
    const CsvText text = DecodeCsvFile(csvBytes);
    if (text.Encoding == CsvEncoding::Unknown) {
        AddProblem(report, text.BadLine,
                   text.MarkedUtf8
                       ? "UTF-8 として読めないバイトがあります（UTF-8 の印 BOM で始まるファイルです）"
                       : "UTF-8 としても Shift_JIS としても読めないバイトがあります（UTF-8 か Shift_JIS で保存してください）");
        report.RefusedRows = 1;
        return report;
    }
    CsvRows rows(text.Utf8);
    return ImportVisitRows(rows, folder, options);
}

ImportReport ImportVisitRows(RowSource& rows, const std::string& folder, const ImportOptions& options) {
    ImportReport report;
    report.DryRun = options.DryRun;
    ColumnMap map;
    const std::vector<CheckedVisit> visits = CheckRows(rows, report, map);
    if (report.Refused() || visits.empty()) return report;
    // The journal names the ledgers the locks will make, so that a kill never
    // leaves one of them empty; it outlives the locks (declared first).
    std::unique_ptr<JointWrite> joint;
    if (!options.DryRun) {
        // An earlier write cut off midway is finished first, as every writer does.
        FinishJointWrites(folder);
        std::vector<std::string> created;
        std::map<int, bool> years;
        for (const CheckedVisit& v : visits) years[v.Record.Year] = true;
        for (const auto& [year, unused] : years) {
            const std::string path = folder + LedgerFileName(year);
            struct stat st {};
            if (::lstat(path.c_str(), &st) != 0) created.push_back(path);
        }
        joint = std::make_unique<JointWrite>(folder, created);
        if (!joint->IsOpen()) {
            report.IoError = "「" + folder + "」に書き込めません（" + std::strerror(errno) + "）。台帳は何も変わっていません";
            return report;
        }
    }
    std::vector<LedgerPlan> plans;
    const bool planned = PlanLedgers(visits, map, folder, options.DryRun, report, plans);
    // A correction is written only when asked for: the caller shows them first.
    report.CorrectionsHeld = planned && !report.Refused() && !options.DryRun && !options.Correct && report.Corrected > 0;
    if (planned && !report.Refused() && !report.CorrectionsHeld && !options.DryRun)
        WriteLedgers(plans, folder, *joint, report);
    for (LedgerPlan& p : plans) {
        // An empty ledger made only to be locked goes again when nothing came of it.
        if (p.MadeEmpty && (!report.Written || !p.Changed())) ::unlink(p.Path.c_str());
        if (p.RowYear || p.Changed()) report.Ledgers.push_back(p.Import);
    }
    return report;
}

ImportReport ImportVisitsFile(const std::string& csvPath, const std::string& folder, const ImportOptions& options) {
    ImportReport report;
    report.DryRun = options.DryRun;
    struct stat st {};
    if (::stat(csvPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        report.IoError = "「" + csvPath + "」を読めません";
        return report;
    }
    std::optional<std::string> bytes = ReadFileHead(csvPath, kMaxImportBytes + 1);
    if (!bytes) {
        report.IoError = "「" + csvPath + "」を読めません";
        return report;
    }
    // The one place that tells a workbook from a CSV file.
    if (IsWorkbookFile(*bytes, csvPath)) {
        if (bytes->size() > kMaxImportBytes) {
            AddProblem(report, 0, "ファイルが大きすぎます（" + std::to_string(kMaxImportBytes / (1024 * 1024)) + " MB まで）");
            report.RefusedRows = 1;
            return report;
        }
        WorkbookRows rows(*bytes);
        return ImportVisitRows(rows, folder, options);
    }
    return ImportVisits(*bytes, folder, options);
}

}  // namespace solbeck::csv
