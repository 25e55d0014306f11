// Checks of RIFF WAVE images before they become segments, and the text
// conversion of the file names the loader is given.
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
      // Sounds must come after their format and hold at least one sample; a
      // data chunk that claims more than the image holds is refused, as the
      // mixer would size its buffer by the claim.
      out->samples = body;
      out->sampleBytes = chunkSize;
      return formatOk && chunkSize > 0 && chunkSize <= bodyRoom;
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
  // The same conversion as the one that widened the name, so it reaches the
  // file system as the bytes the game was given.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return std::string();
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  out.pop_back();  // the terminator
  return out;
}

}  // namespace dmusic
