/*
 * Splits a help file into topics. Each heading line starts a topic, and every later line up to the
 * next heading is added to that topic's text with its CR removed.
 */
#include "core/platform/HelpFile.h"

#include "core/platform/FileHead.h"

#include <cstdio>

namespace solbeck {

namespace help {

std::string TopicId(int helpContext) {
    char buf[32];
    // A precision of eight pads with zeros, so context 2 gives "HID00000002".
    std::snprintf(buf, sizeof buf, "HID%8.8d", helpContext);
    return buf;
}

namespace {

// "[HID" + eight characters + "]".
bool IsHeading(const std::string& line) {
    // Thirteen is four bytes for "[HID", eight for the number and one for "]". The eight middle
    // bytes are not checked to be digits.
    return line.size() == 13 && line.compare(0, 4, "[HID") == 0 && line.back() == ']';
}

void Trim(std::string& text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
}

}  // namespace

std::vector<Topic> ReadTopics(const std::string& path) {
    // Help files are small; a huge one is read only up to a bound.
    const std::optional<std::string> head = ReadFileHead(path, 1024 * 1024);
    std::vector<Topic> topics;
    if (!head) return topics;
    const std::string& text = *head;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsHeading(line)) {
            // The id drops the brackets. Lines before the first heading belong to no topic and are
            // skipped.
            topics.push_back(Topic{line.substr(1, 11), {}});
        } else if (!topics.empty()) {
            topics.back().text += line;
            topics.back().text += '\n';
        }
    }
    for (Topic& t : topics) Trim(t.text);
    return topics;
}

std::optional<std::string> ReadTopic(const std::string& path, const std::string& topicId) {
    // The whole file is read and split again on every call, and the loop stops at the first topic
    // with that id.
    for (Topic& t : ReadTopics(path))
        if (t.id == topicId) return std::move(t.text);
    return std::nullopt;
}

}  // namespace help

}  // namespace solbeck
