// The object tree of an X file: data objects with their values in file
// order and their nested objects and references. Building it knows nothing
// of templates; the readers that turn objects into meshes, frames and
// animations give the values their meaning.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <win_types.h>

namespace xfile {

struct DataObject {
  std::string type;                  // template name, e.g. "Frame"; empty for a reference
  std::string name;                  // object name, or the referenced name for a reference
  bool isReference = false;          // a { Name } reference to an object defined elsewhere
  std::vector<double> numbers;       // every integer and float, in file order
  std::vector<std::string> strings;  // every string, in file order
  std::vector<DataObject> children;  // nested objects and references, in file order
};

struct Document {
  std::vector<DataObject> objects;  // the top-level data objects
};

// Objects nest at most this deep; deeper files are rejected rather than
// risking the stack.
inline constexpr int MaxNestingDepth = 64;
// The largest body a compressed file may unpack to.
inline constexpr std::size_t MaxBodyBytes = 256u << 20;

// Parses a whole file (header and body, in any of the four encodings).
HRESULT ParseDocument(const BYTE* data, std::size_t size, Document& out);

// Unpacks the body of a tzip or bzip file (the bytes after the header).
HRESULT InflateBody(const BYTE* data, std::size_t size, std::vector<BYTE>& out);

}  // namespace xfile
