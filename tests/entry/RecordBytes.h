#pragma once
// Hand-built record bytes: little-endian integers and NUL-padded texts at the
// record's offsets, for comparing what the entry window writes.
#include <cstdint>
#include <string>

#include "storage/ResultRecord.h"

struct GoldenRecord {
    std::string bytes = std::string(600, '\0');
    void U16(std::size_t at, unsigned v) {
        bytes[at] = static_cast<char>(v & 0xFF);
        bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
    void I32(std::size_t at, std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    void Text(std::size_t at, const std::string& cp932) { bytes.replace(at, cp932.size(), cp932); }
};

inline std::string RecordBytes(const ResultRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}
