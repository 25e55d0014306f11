// Checks of RIFF WAVE images before they become segments, and the text
// conversion of the file names the loader is given.
#include <algorithm>
#include <cstring>

#include "dmusic_local.h"

namespace dmusic {
namespace {

constexpr WORD kPcmFormat = 1;
constexpr DWORD kLowestRate = 4000;
constexpr DWORD kHighestRate = 96000;

DWORD ReadU32(const BYTE* at) { return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<DWORD>(at[3]) << 24); }
WORD ReadU16(const BYTE* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }

bool ReadFormat(const BYTE* format, DWORD size, PcmLayout* out) {
  if (size < 16 || ReadU16(format) != kPcmFormat) return false;
  out->channels = ReadU16(format + 2);
  out->rate = ReadU32(format + 4);
  out->bits = ReadU16(format + 14);
  return (out->channels == 1 || out->channels == 2) && (out->bits == 8 || out->bits == 16) &&
         out->rate >= kLowestRate && out->rate <= kHighestRate;
}

}  // namespace

bool ReadPcmLayout(const BYTE* data, size_t size, PcmLayout* out) {
  if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool formatOk = false;
  size_t at = 12;
  while (at + 8 <= size) {
    const DWORD chunkSize = ReadU32(data + at + 4);
    const BYTE* body = data + at + 8;
    const size_t bodyRoom = size - at - 8;
    if (std::memcmp(data + at, "fmt ", 4) == 0) {
      formatOk = chunkSize <= bodyRoom && ReadFormat(body, chunkSize, out);
      if (!formatOk) return false;
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      // Sounds must come after their format, and hold at least one sample;
      // a data chunk that claims more than the image holds ends with it.
      out->samples = body;
      out->sampleBytes = std::min<size_t>(chunkSize, bodyRoom);
      return formatOk && chunkSize > 0 && bodyRoom > 0;
    }
    if (chunkSize > bodyRoom) return false;
    at += 8 + chunkSize + (chunkSize & 1);
  }
  return false;
}

bool IsPlayablePcmWave(const BYTE* data, size_t size) {
  PcmLayout layout;
  return ReadPcmLayout(data, size, &layout);
}

std::string Utf8FromWide(const WCHAR* text) {
  std::string out;
  for (; *text != 0; ++text) {
    char32_t code = *text;
    if (code >= 0xD800 && code <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[1] - 0xDC00);
      ++text;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

}  // namespace dmusic
