#pragma once
// Hand-built record bytes: little-endian integers and NUL-padded texts at the
// record's offsets, for comparing what the entry window writes.
#include <cstdint>
#include <string>

#include "core/storage/ResultRecord.h"

namespace solbeck {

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

// The day that both the form test and the entry window test enter, as bytes.
// The two fields they fill differently (at offsets 248 and 444) are left to
// each test.
inline GoldenRecord SampleDay() {
    GoldenRecord g;
    g.U16(0, 1999);
    g.U16(2, 3);
    g.U16(4, 9);
    g.U16(6, 2);
    g.Text(8, "\x89\x77\x91\x4F\x83\x7A\x81\x5B\x83\x8B");  // 駅前ホール
    g.Text(72, "Beta");
    g.I32(136, 5000);
    g.I32(140, 12000);
    g.I32(144, 7000);
    g.Text(148, "\x90\x56\x91\x95\x8A\x4A\x93\x58");  // 新装開店
    g.U16(212, 10);
    g.U16(214, 3);
    g.U16(218, 18);
    g.U16(220, 11);
    g.I32(224, 3);
    g.I32(228, 2);
    g.I32(232, 1);
    g.I32(240, 456);
    g.I32(244, 123);
    g.Text(252, "101,102");
    g.Text(316, "\x8A\x70\x82\xCC\x91\xE4");  // 角の台
    g.Text(380, "2");
    g.Text(448, "\x92\xA9\x82\xA9\x82\xE7");  // 朝から
    g.Text(508, "ok");
    return g;
}

inline std::string RecordBytes(const ResultRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

}  // namespace solbeck
