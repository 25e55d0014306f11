// Small X files made by the tests: one text model, and converters that
// write the same body in the binary and the compressed encodings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/d3dx9/src/xfile_model.h"

namespace xfile_fixtures {

// Two bones bending a skinned column, an unskinned prop without normals
// or materials, one animation set; with a template, comments and a header.
std::string TextModel();

enum class ListStyle { Runs, OnePerList, LoneIntegers };

// The body of a text file re-encoded as binary tokens.
std::string BinaryFromText(const std::string& textFile, ListStyle style, bool doubles);
// A txt or bin file packed as tzip or bzip, in blocks of at most blockBytes.
std::string Compress(const std::string& file, std::size_t blockBytes);

std::vector<unsigned char> Bytes(const std::string& file);
HRESULT Parse(const std::string& file, xfile::ModelSource& out);
// Every frame, mesh, bone and key in a canonical text, for comparisons.
std::string Describe(const xfile::ModelSource& model);

}  // namespace xfile_fixtures
