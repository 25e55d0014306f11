// Readers that take a resource of the program: a resource whose bytes are
// the fuzz target's current input.
#pragma once

#include <embedded_resources.h>

#include <cstddef>
#include <cstdint>

namespace karnoby_fuzz {

class InputResource {
 public:
  // Registers the resource; type and name as FindResourceA takes them ("#9" for 9).
  InputResource(const char* type, const char* name);
  InputResource(const InputResource&) = delete;
  InputResource& operator=(const InputResource&) = delete;

  // The resource holds these bytes until the next call.
  void Hold(const std::uint8_t* data, std::size_t size);

 private:
  EmbeddedResource resource;
};

}  // namespace karnoby_fuzz
