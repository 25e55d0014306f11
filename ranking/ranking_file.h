// "ranking.dat": the ten best runs as records of 19 bytes, best first, stored
// with the line-end translation of text files (each 0x0A byte written as
// 0x0D 0x0A). The play and title scenes read it through these functions.
#pragma once

#include <cstddef>

#include "ranking/ranking_entry.h"

inline constexpr char RankingFileName[] = "ranking.dat";
// Bytes of one record before the line-end translation.
constexpr size_t RankingRecordSize = 19;

// Reads the first `count` records (ten at most) into `entries`, which are
// cleared first. Every byte is kept as it is; a file that ends early leaves
// the fields it does not wholly hold cleared. False, with `entries`
// untouched, when the file cannot be opened or read.
bool ReadRankingRecords(const char* path, RankingEntry* entries, size_t count);

// The whole table: the file's records, or the default table when there is no
// file that can be read.
void LoadRankingTable(const char* path, RankingTable& table);

// Writes the table to a new file beside the old one and renames it over the
// old one only once it is complete; false when anything fails, and then the
// old file is left as it was.
bool SaveRankingTable(const char* path, const RankingTable& table);
