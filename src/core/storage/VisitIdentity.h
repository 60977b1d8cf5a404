#pragma once
// Which visit a record is, whatever door it left and came back by (a CSV, a
// spreadsheet, a version).
//
// A visit made by this program carries a VisitId: 64 random bits, never 0,
// given when it is made and kept by every correction. A record of the
// earlier program has VisitId 0 and is known by its fingerprint instead:
//
//   FNV-1a, 64 bits (offset basis 0xcbf29ce484222325, prime 0x100000001b3),
//   over the record's 600 bytes in file order, with FileIndex (568..571)
//   and VisitId (576..583) taken as zero bytes, and every byte after a text
//   field's first NUL taken as zero.
//
// The algorithm never changes: fingerprints written into files the player
// keeps must still name the same visits in later builds. The bytes after a
// text's end are left out because a correction in the earlier program leaves
// the tail of a longer text there: the player never sees it and no CSV or
// workbook carries it, so a visit read back from a file must not count as
// another one for it.
#include <cstdint>

#include "core/storage/ResultRecord.h"

namespace solbeck {

// A fresh identity from the kernel's random source (getrandom); 0 only when
// the kernel gives none, and then the record is known by its fingerprint.
std::uint64_t NewVisitId();

std::uint64_t VisitFingerprint(const ResultRecord& record);

// Zeroes every byte after the end of each text field: what the fingerprint,
// and any comparison of visits, leaves out.
void ZeroTextTails(ResultRecord& record);

// A correction: after as entered, with what no form shows taken from
// before (its identity, a new one when it had none, and the reserved bytes
// beyond it).
ResultRecord CorrectedVisit(const ResultRecord& before, ResultRecord after);

}  // namespace solbeck
