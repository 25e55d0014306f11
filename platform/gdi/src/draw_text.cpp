// DrawTextA: lines of text laid out in a rectangle.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "gdi_local.h"

namespace {

// Splits at CR LF, LF or CR; a single-line format keeps the text whole.
std::vector<std::string_view> SplitLines(std::string_view text, UINT format) {
  std::vector<std::string_view> lines;
  if ((format & DT_SINGLELINE) != 0) {
    lines.push_back(text);
    return lines;
  }
  std::size_t start = 0;
  // The loop runs one step past the last character, so the end of the text closes a line just as a
  // break does. A text of one letter and a final LF gives that letter and an empty line; empty
  // text gives one empty line.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, which would otherwise add an empty line.
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

// The first line's top: centring and bottom alignment apply to single lines only.
LONG FirstLineTop(const RECT& rect, UINT format, int lineHeight) {
  if ((format & DT_SINGLELINE) == 0) return rect.top;
  // Bottom wins when both flags are set. In a rectangle from 0 to 100 a 16-pixel line starts at
  // 84, or at 42 when centred.
  if ((format & DT_BOTTOM) != 0) return rect.bottom - lineHeight;
  if ((format & DT_VCENTER) != 0) return rect.top + (rect.bottom - rect.top - lineHeight) / 2;
  return rect.top;
}

// Each line is placed by its own width. A 240-pixel line centred in a rectangle from 0 to 200
// starts at -20 and overhangs both sides alike.
LONG LineLeft(const RECT& rect, UINT format, int width) {
  if ((format & DT_CENTER) != 0) return rect.left + (rect.right - rect.left - width) / 2;
  if ((format & DT_RIGHT) != 0) return rect.right - width;
  return rect.left;
}

// Draws every line and returns the rectangle the text covers.
RECT DrawLines(HDC dc, const std::vector<std::string_view>& lines, const RECT& rect, UINT format) {
  const gdi::Canvas canvas = gdi::TargetCanvas(dc);
  const int lineHeight = gdi::CellHeight(dc->font);
  const RECT clip = (format & DT_NOCLIP) != 0 ? gdi::kUnclipped : rect;
  const std::uint32_t background = gdi::PixelFromColor(dc->backgroundColor);
  // Left and right start swapped, so the min and max below can widen them to the lines' own
  // extents. Those extents are not cut to the clip.
  RECT covered{rect.right, FirstLineTop(rect, format, lineHeight), rect.left, 0};
  LONG top = covered.top;
  for (std::string_view line : lines) {
    const int count = static_cast<int>(line.size());
    const int width = gdi::TextRunWidth(dc->font, line.data(), count);
    const LONG left = LineLeft(rect, format, width);
    const RECT cell{left, top, left + width, top + lineHeight};
    // The cell is filled before the run is drawn, or the fill would cover the characters.
    if (dc->backgroundMode == OPAQUE) {
      gdi::FillRect(canvas, {std::max(cell.left, clip.left), std::max(cell.top, clip.top),
                             std::min(cell.right, clip.right), std::min(cell.bottom, clip.bottom)},
                    background);
    }
    gdi::DrawTextRun(dc, canvas, left, top, line.data(), count, nullptr, clip);
    covered.left = std::min(covered.left, left);
    covered.right = std::max(covered.right, cell.right);
    top += lineHeight;
  }
  covered.bottom = top;
  return covered;
}

}  // namespace

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (!gdi::IsLiveContext(dc) || text == nullptr || rect == nullptr || count < -1) return 0;
  const std::string_view whole(text, count == -1 ? std::strlen(text) : static_cast<std::size_t>(count));
  const std::vector<std::string_view> lines = SplitLines(whole, format);
  const int lineHeight = gdi::CellHeight(dc->font);
  const int height = lineHeight * static_cast<int>(lines.size());
  if ((format & DT_CALCRECT) != 0) {
    int widest = 0;
    for (std::string_view line : lines) {
      widest = std::max(widest, gdi::TextRunWidth(dc->font, line.data(), static_cast<int>(line.size())));
    }
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  const RECT covered = DrawLines(dc, lines, *rect, format);
  gdi::ShowOnWindow(dc, covered);
  // The height reaches from the rectangle's top to the text's bottom.
  return static_cast<int>(covered.bottom - rect->top);
}
