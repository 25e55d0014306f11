// Copies and file mappings of WAVE images.
#include "wave_image.h"

#include <sys/mman.h>

#include <utility>

namespace dmusic {

WaveImage WaveImage::MapFile(int descriptor, size_t size) {
  WaveImage image;
  if (size == 0) return image;  // nothing to map
  void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  if (mapping == MAP_FAILED) return image;
  image.mapping_ = static_cast<BYTE*>(mapping);
  image.mappedBytes_ = size;
  return image;
}

WaveImage::WaveImage(WaveImage&& other) noexcept
    : copy_(std::move(other.copy_)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      mappedBytes_(std::exchange(other.mappedBytes_, 0)) {}

WaveImage& WaveImage::operator=(WaveImage&& other) noexcept {
  if (this != &other) {
    Unmap();
    copy_ = std::move(other.copy_);
    mapping_ = std::exchange(other.mapping_, nullptr);
    mappedBytes_ = std::exchange(other.mappedBytes_, 0);
  }
  return *this;
}

WaveImage::~WaveImage() { Unmap(); }

void WaveImage::ReleaseResidentPages() const {
  // The mapping is private and never written, so its pages are the file's own
  // and dropping them loses nothing.
  if (mapping_ != nullptr) madvise(mapping_, mappedBytes_, MADV_DONTNEED);
}

void WaveImage::Unmap() {
  if (mapping_ != nullptr) munmap(mapping_, mappedBytes_);
  mapping_ = nullptr;
  mappedBytes_ = 0;
}

}  // namespace dmusic
