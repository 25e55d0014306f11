// The bytes of one WAVE image, owned by its segment: either a copy in memory
// or a read-only private mapping of the file the image came from. A mapping
// costs the process memory only for the pages that have been read (played),
// and those can be handed back to the kernel whenever nothing plays them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

namespace dmusic {

class WaveImage {
 public:
  WaveImage() = default;
  explicit WaveImage(std::vector<BYTE> copy) : copy_(std::move(copy)) {}
  // Maps the first size bytes of an open regular file; an empty image when the
  // file cannot be mapped. The mapping outlives the descriptor.
  static WaveImage MapFile(int descriptor, size_t size);
  WaveImage(WaveImage&& other) noexcept;
  WaveImage& operator=(WaveImage&& other) noexcept;
  WaveImage(const WaveImage&) = delete;
  WaveImage& operator=(const WaveImage&) = delete;
  ~WaveImage();

  const BYTE* Data() const { return mapping_ != nullptr ? mapping_ : copy_.data(); }
  size_t Size() const { return mapping_ != nullptr ? mappedBytes_ : copy_.size(); }
  bool Empty() const { return Size() == 0; }
  // Drops the mapped pages from the process; whoever reads them later gets
  // them back from the file, so this is safe at any moment. A copy keeps its
  // bytes.
  void ReleaseResidentPages() const;

 private:
  void Unmap();

  std::vector<BYTE> copy_;
  BYTE* mapping_ = nullptr;
  size_t mappedBytes_ = 0;
};

}  // namespace dmusic
