// The ten best runs in memory: one row per run, best first, and the rules
// that place a finished run among them.
#pragma once

#include <array>
#include <cstdint>

constexpr int RankingSize = 10;
constexpr int RankingNameLength = 5;
// The rank of a run that is not among the ten best.
constexpr int RankNotRanked = RankingSize + 1;

// One row of the ranking.
struct RankingEntry {
  RankingEntry();  // every field cleared, the name included
  // Copies everything but the terminator.
  void Assign(const RankingEntry& other);

  char name[RankingNameLength];  // letters 'A' to 'Z' and '['
  char terminator;               // always 0, so the name reads as a text
  uint32_t score;
  uint16_t spare;  // not interpreted; carried along unchanged
  float allTime;   // seconds played in the run
  float maxBonus;  // the run's highest bonus
};

using RankingTable = std::array<RankingEntry, RankingSize>;

// The table shown without a ranking file: "AAAAA" with nothing scored.
void FillDefaultRanking(RankingTable& table);

// 1 + the number of leading rows scoring at least `score` (a tie ranks
// below); RankNotRanked when all ten do.
int RankOfScore(const RankingTable& table, uint32_t score);

// Enters a finished run at its rank, moving the rows below it down and
// dropping the last; returns the row it went to, RankingSize when it did not
// enter. The new row keeps the spare field of the row it replaced.
int InsertRun(RankingTable& table, const char (&name)[RankingNameLength], uint32_t score, float allTime,
              float maxBonus);
