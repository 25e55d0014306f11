// Writes the resource tests' fixtures: every byte value, then a stretch of
// varied bytes whose length is not a multiple of the generator's row; and
// an empty file.
#include <cstdio>

int main(int argumentCount, char** arguments) {
  if (argumentCount != 3) return 1;
  std::FILE* bytes = std::fopen(arguments[1], "wb");
  std::FILE* empty = std::fopen(arguments[2], "wb");
  if (bytes == nullptr || empty == nullptr) return 1;
  for (int value = 0; value < 256; ++value) std::fputc(value, bytes);
  for (int i = 0; i < 1001; ++i) std::fputc((i * 37 + 11) & 0xFF, bytes);
  std::fclose(bytes);
  std::fclose(empty);
  return 0;
}
