// "ranking.dat" as the title and the result screen read it.
#include <cstddef>
#include <cstdint>

#include "ranking/ranking_file.h"
#include "tests/fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = karnoby_fuzz::WriteInputFile(data, size, RankingFileName);
  RankingTable table;
  LoadRankingTable(path.c_str(), table);
  return 0;
}
