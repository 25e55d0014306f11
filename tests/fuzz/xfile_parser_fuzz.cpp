// X files of any encoding through the parser that builds their object tree.
#include <cstddef>
#include <cstdint>

#include "platform/d3dx9/src/xfile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  xfile::Document document;
  xfile::ParseDocument(data, size, document);
  return 0;
}
