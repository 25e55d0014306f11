// Ranking rows and the placing of a finished run.
#include "ranking/ranking_entry.h"

#include <algorithm>

RankingEntry::RankingEntry() : name{}, terminator(0), score(0), spare(0), allTime(0.0f), maxBonus(0.0f) {}

void RankingEntry::Assign(const RankingEntry& other) {
  std::copy(std::begin(other.name), std::end(other.name), std::begin(name));
  score = other.score;
  spare = other.spare;
  allTime = other.allTime;
  maxBonus = other.maxBonus;
}

void FillDefaultRanking(RankingTable& table) {
  for (RankingEntry& entry : table) {
    entry = RankingEntry{};
    // The fresh entry's terminator is 0, so the five letters read as a text.
    std::fill(std::begin(entry.name), std::end(entry.name), 'A');
  }
}

int RankOfScore(const RankingTable& table, uint32_t score) {
  int rank = 1;
  // Relies on rows sorted best first. With 300, 200, 200, 100 a new 200 passes three rows and gets
  // rank 4.
  while (rank <= RankingSize && table[rank - 1].score >= score) {
    ++rank;
  }
  return rank;
}

int InsertRun(RankingTable& table, const char (&name)[RankingNameLength], uint32_t score, float allTime,
              float maxBonus) {
  const int index = RankOfScore(table, score) - 1;
  // Runs from the bottom up, so each row is copied down before it is overwritten. At rank 11 index
  // is 10, and neither this loop nor the block after it runs.
  for (int row = RankingSize - 1; row > index; --row) {
    table[row].Assign(table[row - 1]);
  }
  if (index < RankingSize) {
    RankingEntry& entry = table[index];
    std::copy(std::begin(name), std::end(name), std::begin(entry.name));
    entry.score = score;
    entry.allTime = allTime;
    entry.maxBonus = maxBonus;
  }
  return index;
}
