#include "core/platform/HelpFile.h"

#include "core/platform/FileHead.h"

#include <cstdio>

namespace solbeck {

namespace help {

std::string TopicId(int helpContext) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "HID%8.8d", helpContext);
    return buf;
}

std::optional<std::string> ReadTopic(const std::string& path, const std::string& topicId) {
    // Help files are small; a huge one is read only up to a bound.
    const std::optional<std::string> head = ReadFileHead(path, 1024 * 1024);
    if (!head) return std::nullopt;
    const std::string& text = *head;

    const std::string heading = "[" + topicId + "]";
    std::optional<std::string> topic;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool isHeading = line.size() == heading.size() && line.compare(0, 4, "[HID") == 0 && line.back() == ']';
        if (topic) {
            if (isHeading) break;
            *topic += line;
            *topic += '\n';
        } else if (line == heading) {
            topic.emplace();
        }
    }
    if (topic) {
        while (!topic->empty() && (topic->back() == '\n' || topic->back() == ' ')) topic->pop_back();
    }
    return topic;
}

}  // namespace help

}  // namespace solbeck
