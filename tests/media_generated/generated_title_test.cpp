// The title picture must read "Dravel Karnoby" at a glance. The test reads
// the lettering back from the generated picture: it finds the lines and the
// letters in the letters' fill colours, checks that neighbours sit evenly
// apart, and names each letter by the closest glyph of the game's own font,
// which must beat every other glyph clearly (so an "l" that looks like a "1"
// fails).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "generated_media.h"
#include "tools/mediagen/common/bitmap_font.h"

namespace {

constexpr int kGrid = 12;  // each letter compared on a 12 by 12 grid of its inked box

// Where the picture holds letter fill: opaque and light (white or gold). The
// sun's glow is never fully opaque, and the sun and gate are dark or red.
struct Mask {
  int width = 0, height = 0;
  std::vector<char> on;
  bool At(int x, int y) const { return on[static_cast<size_t>(y * width + x)] != 0; }
};

Mask LetterFill(const std::string& dds) {
  Mask mask;
  if (dds.size() < 128 || dds.compare(0, 4, "DDS ") != 0) return mask;
  std::uint32_t height, width;
  std::memcpy(&height, dds.data() + 12, 4);
  std::memcpy(&width, dds.data() + 16, 4);
  if (dds.size() < 128 + static_cast<size_t>(width) * height * 4) return mask;
  mask.width = static_cast<int>(width);
  mask.height = static_cast<int>(height);
  mask.on.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < mask.on.size(); ++i) {
    std::uint32_t argb;
    std::memcpy(&argb, dds.data() + 128 + 4 * i, 4);
    const int a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF;
    mask.on[i] = a > 242 && r > 230 && g > 215;
  }
  return mask;
}

struct Span {
  int first, end;
};

// Runs of true in a row of flags.
std::vector<Span> Runs(const std::vector<bool>& flags) {
  std::vector<Span> runs;
  for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
    if (!flags[i]) continue;
    if (runs.empty() || runs.back().end != i) runs.push_back({i, i});
    runs.back().end = i + 1;
  }
  return runs;
}

struct Box {
  int left, top, right, bottom;  // right and bottom one past
};

// The share of set pixels in each cell of a grid laid over the box.
std::vector<float> Sample(const Box& box, const std::function<bool(int, int)>& set) {
  std::vector<float> grid(kGrid * kGrid, 0);
  std::vector<int> counts(kGrid * kGrid, 0);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const int cell = (y - box.top) * kGrid / (box.bottom - box.top) * kGrid + (x - box.left) * kGrid / (box.right - box.left);
      grid[cell] += set(x, y) ? 1.0f : 0.0f;
      ++counts[cell];
    }
  }
  for (size_t i = 0; i < grid.size(); ++i) grid[i] /= static_cast<float>(std::max(counts[i], 1));
  return grid;
}

// A glyph of the game's font as a letter's inked box sees it.
struct Template {
  char code;
  float aspect;  // width over height of the ink
  std::vector<float> grid;
};

std::vector<Template> FontTemplates() {
  std::vector<Template> templates;
  for (int code = 33; code < 127; ++code) {
    const char c = static_cast<char>(code);
    if (!mediagen::HasGlyph(c)) continue;
    mediagen::Image image(100, 140);
    mediagen::DrawGlyph(image, c, 20, 20, 50, 80, {});
    const auto inked = [&](int x, int y) { return image.At(x, y).a > 0.5f; };
    Box ink{image.Width(), image.Height(), 0, 0};
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        if (!inked(x, y)) continue;
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
      }
    }
    if (ink.right <= ink.left) continue;
    templates.push_back({c, static_cast<float>(ink.right - ink.left) / static_cast<float>(ink.bottom - ink.top), Sample(ink, inked)});
  }
  return templates;
}

float Distance(const std::vector<float>& grid, float aspect, const Template& glyph) {
  float sum = 0;
  for (size_t i = 0; i < grid.size(); ++i) sum += std::fabs(grid[i] - glyph.grid[i]);
  return sum / static_cast<float>(grid.size()) + std::fabs(std::log(aspect / glyph.aspect));
}

struct Letter {
  Box ink;
  char best, runnerUp;
  float bestDistance, runnerUpDistance;
};

// The letters of one line of lettering, left to right, each named by the font.
std::vector<Letter> ReadLine(const Mask& mask, const Span& rows, const std::vector<Template>& font) {
  std::vector<bool> columns(mask.width, false);
  for (int y = rows.first; y < rows.end; ++y) {
    for (int x = 0; x < mask.width; ++x) columns[x] = columns[x] || mask.At(x, y);
  }
  std::vector<Letter> letters;
  for (const Span& span : Runs(columns)) {
    Box ink{span.first, rows.end, span.end, rows.first};
    for (int y = rows.first; y < rows.end; ++y) {
      for (int x = span.first; x < span.end; ++x) {
        if (mask.At(x, y)) ink = {ink.left, std::min(ink.top, y), ink.right, std::max(ink.bottom, y + 1)};
      }
    }
    const auto grid = Sample(ink, [&](int x, int y) { return mask.At(x, y); });
    const float aspect = static_cast<float>(ink.right - ink.left) / static_cast<float>(ink.bottom - ink.top);
    Letter letter{ink, 0, 0, 1e9f, 1e9f};
    for (const Template& glyph : font) {
      const float d = Distance(grid, aspect, glyph);
      if (d < letter.bestDistance) {
        letter.runnerUp = letter.best;
        letter.runnerUpDistance = letter.bestDistance;
        letter.best = glyph.code;
        letter.bestDistance = d;
      } else if (d < letter.runnerUpDistance) {
        letter.runnerUp = glyph.code;
        letter.runnerUpDistance = d;
      }
    }
    letters.push_back(letter);
  }
  return letters;
}

TEST(GeneratedTitle, LetteringReadsDravelKarnobyEvenlySpaced) {
  const Mask mask = LetterFill(generated_media::ReadFile(generated_media::RunFolder() + "/texture/field006.dds"));
  ASSERT_GT(mask.width, 0);
  std::vector<bool> rows(mask.height, false);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) rows[y] = rows[y] || mask.At(x, y);
  }
  const std::vector<Span> lines = Runs(rows);
  ASSERT_EQ(lines.size(), 2u) << "two lines of lettering";
  const std::vector<Template> font = FontTemplates();
  const char* expected[] = {"Dravel", "Karnoby"};
  for (int line = 0; line < 2; ++line) {
    const std::vector<Letter> letters = ReadLine(mask, lines[line], font);
    std::string read, runnersUp;
    for (const Letter& letter : letters) {
      read += letter.best;
      // Another glyph nearly as close would make the letter ambiguous at a glance.
      EXPECT_GT(letter.runnerUpDistance, 1.5f * letter.bestDistance + 0.03f)
          << "'" << letter.best << "' looks much like '" << letter.runnerUp << "' in " << expected[line];
    }
    EXPECT_EQ(read, expected[line]);
    int narrowest = mask.width, widest = 0;
    for (size_t i = 1; i < letters.size(); ++i) {
      const int gap = letters[i].ink.left - letters[i - 1].ink.right;
      narrowest = std::min(narrowest, gap);
      widest = std::max(widest, gap);
    }
    EXPECT_LE(widest - narrowest, 3) << "the letters of " << expected[line] << " stand evenly apart";
  }
}

}  // namespace
