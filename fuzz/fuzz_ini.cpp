// Tolmira.INI of any content.
#include "FuzzSupport.h"
#include "core/settings/Settings.h"

using namespace solbeck;

// Nothing read is checked; the run only has to finish, leaving faults to the fuzzer's own
// detection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteScratch("Tolmira.INI", data, size);
    IniSettings ini;
    ReadIniSettings(ini, ScratchFolder());
    return 0;
}
