// A machine table of any content through the reader: every row taken must
// come back the same after being written out and read again, the problems
// stay bounded, and the figures of a year over the table never fail.
#include "FuzzSupport.h"
#include "core/spins/BorderTable.h"
#include "core/spins/SpinFigures.h"

#include <cstdlib>
#include <string_view>

using namespace solbeck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const spins::BorderTableRead read = spins::ParseBorderTable(bytes);
    if (read.Problems.size() > spins::kMaxListedBorderProblems ||
        read.ProblemCount < static_cast<int>(read.Problems.size()))
        std::abort();
    for (const spins::BorderProblem& p : read.Problems)
        if (p.Line < 0 || p.Reason.empty()) std::abort();
    for (const spins::MachineBorder& m : read.Machines) {
        if (m.Name.empty() || m.Name.size() > 63 || m.Kind == spins::MachineKind::Unknown) std::abort();
        if (m.Border10 != 0 && (m.Kind != spins::MachineKind::Pachinko || m.Border10 < spins::kMinBorder10 ||
                                m.Border10 > spins::kMaxBorder10))
            std::abort();
    }
    const std::string written = spins::BorderTableBytes(read.Machines);
    const spins::BorderTableRead again = spins::ParseBorderTable(written);
    if (again.ProblemCount != 0 || again.Machines.size() != read.Machines.size()) std::abort();
    for (std::size_t i = 0; i < read.Machines.size(); ++i)
        if (again.Machines[i].Name != read.Machines[i].Name || again.Machines[i].Kind != read.Machines[i].Kind ||
            again.Machines[i].Border10 != read.Machines[i].Border10)
            std::abort();

    // A year whose visits play every machine of the table.
    std::vector<ResultRecord> records;
    for (std::size_t i = 0; i < read.Machines.size() && i < 64; ++i) {
        ResultRecord r = EmptyRecord();
        r.Year = 2026;
        r.Month = static_cast<std::uint16_t>(1 + i % 12);
        r.Day = static_cast<std::uint16_t>(1 + i % 28);
        SetFieldText(r.MachineName, read.Machines[i].Name);
        r.Investment = static_cast<std::int32_t>(i * 1000);
        r.Balance = -r.Investment;
        r.Spins = static_cast<std::int32_t>(1 + i * 97);
        r.BigCount = static_cast<std::int32_t>(i % 3);
        r.FileIndex = static_cast<std::int32_t>(i);
        records.push_back(r);
    }
    const spins::SpinFigures f = spins::ComputeSpinFigures(records, read.Machines);
    spins::SpinsCsv(f);
    return 0;
}
