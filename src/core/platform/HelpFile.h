#pragma once
// The help file the program reads: CP932 text in which a line "[HID00000002]"
// starts the topic of help context 2 and the lines up to the next such heading
// are its text. A file of another kind simply holds no topics.
#include <optional>
#include <string>

namespace solbeck {

namespace help {

// "HID%8.8d" of a help context.
std::string TopicId(int helpContext);

// The text (CP932 bytes, CR LF kept as LF) of the topic topicId in the file at
// path; nullopt when the file cannot be read or has no such topic.
std::optional<std::string> ReadTopic(const std::string& path, const std::string& topicId);

}  // namespace help

}  // namespace solbeck
