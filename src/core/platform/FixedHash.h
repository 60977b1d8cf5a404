#pragma once
// A fixed 64-bit hash of bytes: FNV-1a (offset basis 0xcbf29ce484222325,
// prime 0x100000001b3). The same in every build and on every machine, so it
// may be written into files: a journal checked by a later run, a visit's
// fingerprint in a spreadsheet the player keeps. It must never change.
#include <cstdint>
#include <string_view>

namespace solbeck {

inline std::uint64_t FixedHash(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace solbeck
