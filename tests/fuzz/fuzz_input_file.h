// The readers under test take file names: each input of a fuzz target is
// written to a file in a folder of the process's own before it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace karnoby_fuzz {

// The process's folder for input files, made at the first call.
const std::string& InputFolder();
// Writes the bytes to InputFolder()/name and returns the file's full path.
std::string WriteInputFile(const std::uint8_t* data, std::size_t size, const char* name);

}  // namespace karnoby_fuzz
