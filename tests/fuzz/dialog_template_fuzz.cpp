// Dialog templates, the text resources the dialog boxes are built from.
#include <cstddef>
#include <cstdint>

#include "platform/win32/src/dialog_local.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DialogTemplate dialog;
  ParseDialogTemplate(reinterpret_cast<const char*>(data), size, &dialog);
  return 0;
}
