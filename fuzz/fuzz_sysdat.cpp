// システム.DAT of any size and content: read, then written back unchanged.
#include "FuzzSupport.h"
#include "core/settings/Settings.h"

#include <cstdlib>
#include <cstring>

using namespace solbeck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteScratch("システム.DAT", data, size);
    SystemSettings s = ReadSystemSettings(ScratchFolder());
    // A file of exactly the structure's size must be read back byte for byte; any other size only
    // has to yield some settings.
    if (size == sizeof s && std::memcmp(&s, data, size) != 0) std::abort();
    // A refused write ends the run; otherwise reading back must give identical bytes, padding
    // included.
    if (!WriteSystemSettings(s, ScratchFolder())) return 0;
    SystemSettings again = ReadSystemSettings(ScratchFolder());
    if (std::memcmp(&s, &again, sizeof s) != 0) std::abort();
    return 0;
}
