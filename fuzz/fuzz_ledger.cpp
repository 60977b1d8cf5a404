// A year ledger file of any content, through loading and every computation and
// writer that a loaded year feeds.
#include "FuzzSupport.h"
#include "list/LoadedYear.h"
#include "stats/SummaryBlock.h"
#include "storage/DataStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string ledger = WriteScratch("2026度成績.TLR", data, size);
    DataStore store(ScratchFolder());
    LoadedYear year;
    int count = LoadYear(year, store, ledger);
    if (count != static_cast<int>(size / kRecordSize) || count != year.Count()) std::abort();

    SummaryBlock block = ComputeSummaryBlock(year.Records);
    SummaryCaptionTexts captions = SummaryCaptions(block.Count, block.Wins);
    FileIo io;
    FileHandle out = io.Open(ScratchFolder() + "out.txt", ModeCreate);
    WriteSummaryLines(io, out, captions, block);
    io.Close(out);
    return 0;
}
