# Writes one file as a C++ byte array that registers itself as a resource.
# Run as: cmake -DINPUT= -DOUTPUT= -DTYPE= -DNAME= -DSYMBOL= -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(size EQUAL 0)
  set(bytes "0")
else()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 16 row)  # CMake's expressions have no counted repeats
  string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
endif()
file(WRITE "${OUTPUT}.tmp" "// Made by the build from ${INPUT}; do not edit.
#include \"embedded_resources.h\"

namespace {

alignas(16) const BYTE kData[] = {
    ${bytes}};

const EmbeddedResource kResource{\"${TYPE}\", \"${NAME}\", kData, ${size}};

[[maybe_unused]] const bool kRegistered = (RegisterEmbeddedResource(&kResource), true);

}  // namespace
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
