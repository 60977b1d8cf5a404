#pragma once
// The help file the program reads: CP932 text in which a line "[HID00000002]"
// starts the topic of help context 2 and the lines up to the next such heading
// are its text. A file of another kind simply holds no topics.
#include <optional>
#include <string>
#include <vector>

namespace solbeck {

namespace help {

// "HID%8.8d" of a help context.
std::string TopicId(int helpContext);

struct Topic {
    std::string id;    // "HID00000002"
    std::string text;  // CP932 bytes, CR LF kept as LF, trailing blank lines cut
};

// Every topic of the file at path, in file order; empty when the file cannot
// be read or holds none.
std::vector<Topic> ReadTopics(const std::string& path);

// The text of the topic topicId in the file at path (the first one when the
// file has it twice); nullopt when the file cannot be read or has no such topic.
std::optional<std::string> ReadTopic(const std::string& path, const std::string& topicId);

}  // namespace help

}  // namespace solbeck
