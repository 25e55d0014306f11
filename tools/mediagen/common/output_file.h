// Writes generated files whole: into a temporary name first, renamed into
// place once complete, so an interrupted build never leaves half a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mediagen {

using Bytes = std::vector<std::uint8_t>;

// Creates the folders on the way; false when the file could not be written.
bool WriteFileAtomically(const std::string& path, const Bytes& bytes);
bool WriteFileAtomically(const std::string& path, const std::string& text);

// Little-endian appends for binary formats.
void Append16(Bytes& out, std::uint32_t value);
void Append32(Bytes& out, std::uint32_t value);
void AppendText(Bytes& out, const char* text);

}  // namespace mediagen
