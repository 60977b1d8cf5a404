#pragma once
// The CSV files this program writes for spreadsheets: UTF-8 with a byte-order
// mark, CR LF line ends, a header row, a field quoted only when it holds a
// comma, a double quote or a line end (quotes doubled), integers plain.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solbeck::csv {

// One field as it stands in the file (quoted when it needs to be).
std::string Field(std::string_view utf8);

// The same appended to out.
void AppendField(std::string& out, std::string_view utf8);

// One record: the fields joined by commas, ended by CR LF.
std::string Line(const std::vector<std::string>& utf8Fields);

// A plain integer: minus sign, no separators.
std::string Integer(std::int64_t value);

// A CP932 text field up to its first NUL byte (or the whole field), as the
// windows show it: the byte 0x5C becomes the yen sign.
std::string TextOf(std::string_view cp932Field);
// The same appended to out.
void AppendTextOf(std::string& out, std::string_view cp932Field);

// Builds a whole file in memory, then writes it.
class Document {
public:
    explicit Document(const std::vector<std::string>& header);
    void Row(const std::vector<std::string>& utf8Fields);
    // Room for a file of about this many bytes, so a large file grows in one step.
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    const std::string& Bytes() const { return bytes_; }
    // Writes the file (temporary file renamed over); false when it could not.
    bool Save(const std::string& path) const;

private:
    std::string bytes_;
};

}  // namespace solbeck::csv
