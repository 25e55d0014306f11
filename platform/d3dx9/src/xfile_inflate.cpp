// Unpacks the compressed encodings: a size word, then blocks of raw deflate
// data, each inflated with the output so far as its dictionary because a
// block's back-references may reach into the blocks before it.
#include <algorithm>
#include <cstring>

#include <zlib.h>

#include <d3dx9_mesh.h>

#include "xfile_document.h"

namespace xfile {
namespace {

constexpr std::size_t BlockHeaderBytes = 6;  // uncompressed size, compressed size, "CK"
constexpr std::size_t DictionaryBytes = 32768;

WORD ReadWordAt(const BYTE* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }

class Inflater {
 public:
  Inflater() { ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
  ~Inflater() {
    if (ready_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  bool Ready() const { return ready_; }

  // Appends exactly `unpacked` bytes to out or fails.
  bool InflateBlock(const BYTE* packed, std::size_t packedSize, std::size_t unpacked, std::vector<BYTE>& out) {
    const std::size_t start = out.size();
    inflateReset(&stream_);
    if (start > 0) {
      const std::size_t dictionary = std::min(start, DictionaryBytes);
      if (inflateSetDictionary(&stream_, out.data() + start - dictionary, static_cast<uInt>(dictionary)) != Z_OK) {
        return false;
      }
    }
    out.resize(start + unpacked);
    stream_.next_in = const_cast<Bytef*>(packed);
    stream_.avail_in = static_cast<uInt>(packedSize);
    stream_.next_out = out.data() + start;
    stream_.avail_out = static_cast<uInt>(unpacked);
    return inflate(&stream_, Z_FINISH) == Z_STREAM_END && stream_.avail_out == 0;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

HRESULT InflateBody(const BYTE* data, std::size_t size, std::vector<BYTE>& out) {
  out.clear();
  // The leading size is only a hint; the blocks themselves say how much they hold.
  if (size < 4) return D3DXFERR_BADFILECOMPRESSION;
  Inflater inflater;
  if (!inflater.Ready()) return E_OUTOFMEMORY;
  std::size_t at = 4;
  while (at < size) {
    if (size - at < BlockHeaderBytes) return D3DXFERR_BADFILECOMPRESSION;
    const std::size_t unpacked = ReadWordAt(data + at);
    const std::size_t packed = ReadWordAt(data + at + 2);
    if (packed < 2 || packed - 2 > size - at - BlockHeaderBytes) return D3DXFERR_BADFILECOMPRESSION;
    if (data[at + 4] != 'C' || data[at + 5] != 'K') return D3DXFERR_BADFILECOMPRESSION;
    if (out.size() + unpacked > MaxBodyBytes) return D3DXFERR_BADFILECOMPRESSION;
    if (!inflater.InflateBlock(data + at + BlockHeaderBytes, packed - 2, unpacked, out)) {
      return D3DXFERR_BADFILECOMPRESSION;
    }
    at += 4 + packed;
  }
  return S_OK;
}

}  // namespace xfile
