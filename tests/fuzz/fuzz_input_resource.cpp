// The input resource: the program's resource table keeps a pointer to the
// record, so holding new bytes is rewriting it.
#include "tests/fuzz/fuzz_input_resource.h"

namespace karnoby_fuzz {
namespace {

// Resources always have data, even an empty one.
const BYTE NoBytes[1] = {};

}  // namespace

InputResource::InputResource(const char* type, const char* name) : resource{type, name, NoBytes, 0} {
  RegisterEmbeddedResource(&resource);
}

void InputResource::Hold(const std::uint8_t* data, std::size_t size) {
  resource.data = size > 0 ? data : NoBytes;
  resource.size = static_cast<DWORD>(size);
}

}  // namespace karnoby_fuzz
