/*
 * Builds the CSV text this program gives spreadsheets: a field is quoted only when it must be,
 * records are joined by commas and ended by CR LF, and CP932 text turns into UTF-8. Document
 * starts its bytes with a UTF-8 byte-order mark and the header row, adds rows in memory, and
 * writes everything in one save.
 */
#include "core/csv/CsvWriter.h"

#include "core/platform/Sjis.h"
#include "core/storage/AtomicFile.h"

namespace solbeck::csv {

void AppendField(std::string& out, std::string_view utf8) {
    // A field with no comma, quote, CR or LF goes out as it is; a"b becomes "a""b".
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += utf8;
        return;
    }
    out += '"';
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string Field(std::string_view utf8) {
    std::string out;
    AppendField(out, utf8);
    return out;
}

std::string Line(const std::vector<std::string>& utf8Fields) {
    std::string out;
    for (std::size_t i = 0; i < utf8Fields.size(); ++i) {
        if (i) out += ',';
        out += Field(utf8Fields[i]);
    }
    return out + "\r\n";
}

std::string Integer(std::int64_t value) { return std::to_string(value); }

void AppendTextOf(std::string& out, std::string_view cp932Field) {
    const auto nul = cp932Field.find('\0');
    if (nul != std::string_view::npos) cp932Field = cp932Field.substr(0, nul);
    // start marks where this call's text begins, so a backslash already in out is left alone.
    const std::size_t start = out.size();
    sjis::AppendUtf8(out, cp932Field);
    // The code page's 0x5C is the yen sign on screen; so it is here.
    std::size_t at = out.find('\\', start);
    if (at == std::string::npos) return;
    // Only the tail from the first backslash is rebuilt, each 0x5C becoming the two bytes of
    // U+00A5.
    std::string tail = out.substr(at);
    out.resize(at);
    for (char c : tail) {
        if (c == '\\')
            out += "\xC2\xA5";
        else
            out += c;
    }
}

std::string TextOf(std::string_view cp932Field) {
    std::string out;
    AppendTextOf(out, cp932Field);
    return out;
}

Document::Document(const std::vector<std::string>& header) : bytes_("\xEF\xBB\xBF") { Row(header); }

void Document::Row(const std::vector<std::string>& utf8Fields) { bytes_ += Line(utf8Fields); }

bool Document::Save(const std::string& path) const { return WriteFileAtomically(path, bytes_); }

}  // namespace solbeck::csv
