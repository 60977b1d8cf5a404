// A help file of any content: every topic lookup stops, stays inside the text
// and gives a topic only when its heading line is there.
#include "FuzzSupport.h"
#include "core/platform/HelpFile.h"

#include <cstdlib>
#include <string>

using namespace solbeck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratch("help.HLP", data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The contexts the windows use, and one taken from the input.
    int contexts[] = {0, 1, 2, 5, 20, 24, 29, 99999999, size >= 2 ? data[0] * 256 + data[1] : 3};
    for (int context : contexts) {
        const std::string id = help::TopicId(context);
        const std::optional<std::string> topic = help::ReadTopic(path, id);
        if (!topic) continue;
        const bool headed = text.rfind("[" + id + "]", 0) == 0 || text.find("\n[" + id + "]") != std::string::npos;
        if (!headed || topic->size() > size) std::abort();
        if (!topic->empty() && (topic->back() == '\n' || topic->back() == ' ')) std::abort();
    }
    return 0;
}
