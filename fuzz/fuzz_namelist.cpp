// A name list file of any content: reading must stop, stay inside its buffers
// and give names without trailing control bytes.
#include "FuzzSupport.h"
#include "core/storage/DataStore.h"

#include <cstdlib>

using namespace solbeck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = WriteScratch("店名.TBL", data, size);
    DataStore store(ScratchFolder());
    std::vector<std::string> names = store.LoadNameList(path);
    for (const std::string& n : names) {
        if (n.empty() || n.size() > 200 || static_cast<unsigned char>(n.back()) <= 32) std::abort();
    }
    // What was read can be written back and reads the same.
    if (store.SaveNameList(path, names) && store.LoadNameList(path) != names) std::abort();
    return 0;
}
