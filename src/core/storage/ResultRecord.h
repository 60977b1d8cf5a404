#pragma once
// One visit: the 600-byte record of a year ledger file, laid out exactly as on
// disk (little-endian integers, CP932 texts, zero-filled).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/platform/Sjis.h"

namespace solbeck {

struct ResultRecord {
    std::uint16_t Year;
    std::uint16_t Month;
    std::uint16_t Day;
    std::uint16_t Weekday;
    char ShopName[64];
    char MachineName[64];
    std::int32_t Investment;
    std::int32_t Exchange;
    std::int32_t Balance;
    char EventName[64];
    std::uint16_t StartHour;
    std::uint16_t StartMinute;
    std::uint16_t Reserved1;
    std::uint16_t EndHour;
    std::uint16_t EndMinute;
    std::uint16_t Reserved2;
    std::int32_t BigCount;
    std::int32_t RegCount;
    std::int32_t StreakCount;
    std::int32_t PunkCount;
    std::int32_t CoinCount;
    std::int32_t BestOkMachine;
    std::int32_t BestHotMachine;
    char PlayedMachines[64];
    char SuspectMachines[64];
    char BlunderCount[64];
    std::int32_t Evaluation;
    char MemoLines[2][60];
    std::int32_t FileIndex;
    // Total spins (pachinko) or games (pachislot) of the visit, 0 not entered.
    // The earlier program leaves these bytes zero and ignores them.
    std::int32_t Spins;
    // The visit's identity: random and non-zero, given when the visit is made
    // and kept by every correction (VisitIdentity.h); 0 in records of the
    // earlier program, which ignores these bytes.
    std::uint64_t VisitId;
    char Reserved3[16];
};

static_assert(std::endian::native == std::endian::little, "records are read and written as little-endian memory");
static_assert(sizeof(ResultRecord) == 600);
static_assert(offsetof(ResultRecord, ShopName) == 8);
static_assert(offsetof(ResultRecord, MachineName) == 72);
static_assert(offsetof(ResultRecord, Investment) == 136);
static_assert(offsetof(ResultRecord, Balance) == 144);
static_assert(offsetof(ResultRecord, EventName) == 148);
static_assert(offsetof(ResultRecord, StartHour) == 212);
static_assert(offsetof(ResultRecord, EndHour) == 218);
static_assert(offsetof(ResultRecord, BigCount) == 224);
static_assert(offsetof(ResultRecord, CoinCount) == 240);
static_assert(offsetof(ResultRecord, BestHotMachine) == 248);
static_assert(offsetof(ResultRecord, PlayedMachines) == 252);
static_assert(offsetof(ResultRecord, SuspectMachines) == 316);
static_assert(offsetof(ResultRecord, BlunderCount) == 380);
static_assert(offsetof(ResultRecord, Evaluation) == 444);
static_assert(offsetof(ResultRecord, MemoLines) == 448);
static_assert(offsetof(ResultRecord, FileIndex) == 568);
static_assert(offsetof(ResultRecord, Spins) == 572);
static_assert(offsetof(ResultRecord, VisitId) == 576);
static_assert(offsetof(ResultRecord, Reserved3) == 584);

constexpr std::size_t kRecordSize = sizeof(ResultRecord);

// The range of an entered Spins.
constexpr std::int32_t kMinSpins = 1;
constexpr std::int32_t kMaxSpins = 99999;

// Spins as entered: a value outside 0..99,999 (a damaged or foreign file)
// counts as not entered.
inline std::int32_t SpinsOf(const ResultRecord& r) {
    return r.Spins >= kMinSpins && r.Spins <= kMaxSpins ? r.Spins : 0;
}

// A zero-filled record.
inline ResultRecord EmptyRecord() {
    ResultRecord r;
    std::memset(&r, 0, sizeof r);
    return r;
}

// The text of a field: up to its NUL, or the whole field when a damaged record
// has none.
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    const void* nul = std::memchr(field, 0, N);
    return std::string_view(field, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : N);
}

// Stores text in a field: cut to N-1 bytes, never inside a double-byte
// character, the rest of the field zero.
template <std::size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::size_t n = sjis::FitLength(text, N - 1);
    if (n > 0) std::memcpy(field, text.data(), n);
}

}  // namespace solbeck
