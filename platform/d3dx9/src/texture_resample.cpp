// Image resizing for mip levels and asked sizes, one axis at a time: each
// target texel averages the source texels it covers, weighted by the overlap.
#include <algorithm>
#include <array>

#include "texture_levels.h"

namespace d3dx {
namespace {

struct Tap {
  UINT source;
  float weight;
};

using Taps = std::vector<std::vector<Tap>>;  // per target index
using Texel = std::array<float, 4>;         // alpha, red, green, blue

bool TakesNearest(DWORD filter) {
  const DWORD kind = filter & 0xFF;
  return filter != D3DX_DEFAULT && (kind == D3DX_FILTER_POINT || kind == D3DX_FILTER_NONE);
}

Taps AxisTaps(UINT from, UINT to, bool nearest) {
  Taps taps(to);
  const double scale = static_cast<double>(from) / to;
  for (UINT i = 0; i < to; ++i) {
    const double begin = i * scale, end = (i + 1) * scale;
    if (nearest) {
      taps[i].push_back({std::min(from - 1, static_cast<UINT>((begin + end) / 2)), 1.0f});
      continue;
    }
    for (UINT s = static_cast<UINT>(begin); s < from && s < end; ++s) {
      const double overlap = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
      if (overlap > 0) taps[i].push_back({s, static_cast<float>(overlap / scale)});
    }
  }
  return taps;
}

// Filters along x when stride is 1 and along y when it is the row length.
std::vector<Texel> FilterAxis(const std::vector<Texel>& in, UINT lines, size_t inStride, size_t lineStrideIn,
                              const Taps& taps, size_t outStride, size_t lineStrideOut) {
  std::vector<Texel> out(lines * taps.size());
  for (UINT line = 0; line < lines; ++line) {
    for (size_t i = 0; i < taps.size(); ++i) {
      Texel sum{};
      for (const Tap& tap : taps[i]) {
        const Texel& texel = in[line * lineStrideIn + tap.source * inStride];
        for (size_t c = 0; c < 4; ++c) sum[c] += texel[c] * tap.weight;
      }
      out[line * lineStrideOut + i * outStride] = sum;
    }
  }
  return out;
}

bool KeptOrHalved(UINT from, UINT to) { return from == to || from == 2 * to; }

// Each side kept or halved exactly, as every mip level of an even-sided
// texture is: every weight is a half, so each texel is the average of the two
// or four it covers, rounded to nearest as the general path rounds it, and
// integers give the same bytes without the float copies.
ArgbImage KeepOrHalve(const ArgbImage& source, UINT width, UINT height) {
  const UINT stepX = source.width / width;
  const UINT stepY = source.height / height;
  const UINT shift = (stepX - 1) + (stepY - 1);  // the texels averaged are 1 << shift
  const DWORD rounding = (DWORD{1} << shift) >> 1;
  ArgbImage image{width, height, std::vector<DWORD>(size_t{width} * height)};
  for (UINT y = 0; y < height; ++y) {
    for (UINT x = 0; x < width; ++x) {
      std::array<DWORD, 4> sums{};
      for (UINT dy = 0; dy < stepY; ++dy) {
        for (UINT dx = 0; dx < stepX; ++dx) {
          const DWORD texel = source.pixels[size_t{y * stepY + dy} * source.width + x * stepX + dx];
          for (size_t c = 0; c < 4; ++c) sums[c] += (texel >> (8 * c)) & 0xFF;
        }
      }
      DWORD argb = 0;
      for (size_t c = 0; c < 4; ++c) argb |= ((sums[c] + rounding) >> shift) << (8 * c);
      image.pixels[size_t{y} * width + x] = argb;
    }
  }
  return image;
}

}  // namespace

ArgbImage Resample(const ArgbImage& source, UINT width, UINT height, DWORD filter) {
  const bool nearest = TakesNearest(filter);
  if (!nearest && KeptOrHalved(source.width, width) && KeptOrHalved(source.height, height)) {
    return KeepOrHalve(source, width, height);
  }
  std::vector<Texel> texels(source.pixels.size());
  for (size_t i = 0; i < texels.size(); ++i) {
    for (size_t c = 0; c < 4; ++c) texels[i][c] = static_cast<float>((source.pixels[i] >> (24 - 8 * c)) & 0xFF);
  }
  // Rows first (source height lines of the new width), then columns.
  const std::vector<Texel> across =
      FilterAxis(texels, source.height, 1, source.width, AxisTaps(source.width, width, nearest), 1, width);
  const std::vector<Texel> down = FilterAxis(across, width, width, 1, AxisTaps(source.height, height, nearest), width, 1);
  ArgbImage image{width, height, std::vector<DWORD>(down.size())};
  for (size_t i = 0; i < down.size(); ++i) {
    DWORD argb = 0;
    for (size_t c = 0; c < 4; ++c) {
      argb |= static_cast<DWORD>(std::clamp(down[i][c] + 0.5f, 0.0f, 255.0f)) << (24 - 8 * c);
    }
    image.pixels[i] = argb;
  }
  return image;
}

}  // namespace d3dx
