// Year ledgers of any content in a folder, through the lifetime figures, their
// notes, grid cells, spreadsheet file and graph geometry; and the same bytes
// as a loaded year through the play-time figures, their sorting and file.
#include "FuzzSupport.h"
#include "core/graphs/LifetimeGraph.h"
#include "core/stats/PlayTime.h"
#include "core/storage/DataStore.h"
#include "core/year/LoadedYear.h"
#include "core/year/Lifetime.h"

using namespace solbeck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is cut in two ledgers, so records of one year meet another's.
    const std::size_t half = size / 2 / kRecordSize * kRecordSize;
    WriteScratch(LedgerFileName(2024), data, half);
    const std::string second = WriteScratch(LedgerFileName(2025), data + half, size - half);

    const LifetimeFigures f = ComputeLifetime(ScratchFolder());
    for (const std::string& line : LifetimeNotes(f)) (void)line;
    for (int row = 0; row < LifetimeGridRows(f); ++row)
        for (int col = 0; col < kLifetimeColumns; ++col) (void)LifetimeCell(col, row, f);
    (void)LifetimeCsv(f).Bytes();
    for (int w : {0, 30, 400}) {
        graphs::LifetimeGraphMetrics m;
        m.Width = w;
        m.Height = w * 3 / 4;
        m.MoneyWidth = 78;
        m.YearWidth = 24;
        (void)graphs::LayOutLifetimeGraph(f, m);
    }

    DataStore store(ScratchFolder());
    LoadedYear year;
    LoadYear(year, store, second);
    const TimeStats stats = ComputeTimeStats(year.Records);
    (void)TimeStatsCsv(stats).Bytes();
    for (TimeGroup g : {TimeGroup::Month, TimeGroup::Weekday, TimeGroup::StartHour, TimeGroup::Shop,
                        TimeGroup::Machine, TimeGroup::Event}) {
        std::vector<TimeRow> rows = TimeRows(stats, g);
        for (int col = 0; col <= 5; ++col) SortTimeRows(rows, col, col % 2 == 1);
        for (int row = 0; row <= static_cast<int>(rows.size()) + 1; ++row)
            for (int col = 0; col < 6; ++col) (void)TimeCell(col, row, rows, g);
    }
    return 0;
}
