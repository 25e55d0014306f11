// Damaged X files fail with a code: no crash, no read past the end and no
// allocation larger than the file can justify (the sanitiser build runs
// these too).
#include <gtest/gtest.h>

#include <d3dx9_mesh.h>

#include "tests/support/xfile_fixtures.h"

namespace {

using xfile_fixtures::Parse;

// The four bytes go out low byte first, so Dword(1000) yields E8 03 00 00. The braced list builds
// the string from its characters, which keeps zero bytes that a C string would end at.
std::string Dword(unsigned v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>(v >> 24)};
}
// Uses just the low 16 bits, low byte first: Word(600) yields 58 02.
std::string Word(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// Sixteen bytes with no terminator of their own: magic, version, format and float size, four
// characters each. A body can therefore be appended directly after it.
const char* const TextHeader = "xof 0303txt 0032";
const char* const BinaryHeader = "xof 0303bin 0032";

// Each case has one kind of damage and the exact code it must give. Faults in the 16-byte header
// have codes of their own, faults in the body give a parse error, and faults in the compressed
// wrapping give the compression code.
TEST(XFileMalformed, FailsWithACode) {
  // The braces balance, 100 opened and 100 closed, so that nothing but the depth of nesting can be
  // what the reader objects to.
  const std::string deep = [] {
    std::string body;
    for (int i = 0; i < 100; ++i) body += "Frame {";
    for (int i = 0; i < 100; ++i) body += "}";
    return body;
  }();
  // The file is a std::string, not a C string, because the binary cases contain zero bytes. The
  // huge list counts are chosen against size arithmetic: 0x40000000 integers of four bytes make
  // 2^32 bytes, which wraps to 0 in 32 bits, so a check on the product alone would let the list
  // through.
  const struct {
    const char* name;
    std::string file;
    HRESULT expected;
  } cases[] = {
      {"empty", "", D3DXFERR_BADFILETYPE},
      {"short header", "xof 0303", D3DXFERR_BADFILETYPE},
      {"wrong magic", "xyz 0303txt 0032", D3DXFERR_BADFILETYPE},
      {"wrong version", "xof 0304txt 0032", D3DXFERR_BADFILEVERSION},
      {"wrong float size", "xof 0303txt 0016", D3DXFERR_BADFILEFLOATSIZE},
      {"wrong format", "xof 0303abc 0032", D3DXFERR_BADFILETYPE},
      {"unclosed object", std::string(TextHeader) + "Frame A { Frame B {", D3DXFERR_PARSEERROR},
      {"unclosed string", std::string(TextHeader) + "Frame A { Mesh { \"abc } }", D3DXFERR_PARSEERROR},
      {"unclosed guid", std::string(TextHeader) + "Frame A { <1234 }", D3DXFERR_PARSEERROR},
      {"unclosed template", std::string(TextHeader) + "template T { <1234> DWORD x;", D3DXFERR_PARSEERROR},
      {"stray close", std::string(TextHeader) + "}", D3DXFERR_PARSEERROR},
      {"stray word", std::string(TextHeader) + "Frame A { 1; word; }", D3DXFERR_PARSEERROR},
      {"empty reference", std::string(TextHeader) + "Frame A { { } }", D3DXFERR_PARSEERROR},
      {"too deep", std::string(TextHeader) + deep, D3DXFERR_PARSEERROR},
      {"huge vertex count", std::string(TextHeader) + "Mesh { 4000000000; 0;0;0;; }", D3DXFERR_PARSEERROR},
      {"vertex count past the values", std::string(TextHeader) + "Mesh { 3; 0;0;0;, 1;0;0;; 0; }", D3DXFERR_PARSEERROR},
      {"face index out of range", std::string(TextHeader) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,3;; }",
       D3DXFERR_PARSEERROR},
      {"face of two corners", std::string(TextHeader) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 2;0,1;; }",
       D3DXFERR_PARSEERROR},
      {"negative count", std::string(TextHeader) + "Mesh { -3; 0;0;0;, 1;0;0;, 0;1;0;; 0; }", D3DXFERR_PARSEERROR},
      {"fractional count", std::string(TextHeader) + "Mesh { 1.5; 0;0;0;; 0; }", D3DXFERR_PARSEERROR},
      {"material index out of range",
       std::string(TextHeader) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 1;; "
                                 "Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }",
       D3DXFERR_PARSEERROR},
      {"missing material", std::string(TextHeader) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; "
                                                     "MeshMaterialList { 1; 1; 0;; { Nowhere } } }",
       D3DXFERR_PARSEERROR},
      {"skin weight past the vertices", std::string(TextHeader) + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; "
                                                                 "SkinWeights { \"B\"; 1; 7; 1.0; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } }",
       D3DXFERR_PARSEERROR},
      {"short matrix", std::string(TextHeader) + "Frame A { FrameTransformMatrix { 1,0,0,0; } }", D3DXFERR_PARSEERROR},
      {"bad key size", std::string(TextHeader) + "AnimationSet S { Animation { { A } AnimationKey { 0; 1; 0;3;1,0,0;;; } } }",
       D3DXFERR_PARSEERROR},
      {"unknown key type", std::string(TextHeader) + "AnimationSet S { Animation { AnimationKey { 9; 1; 0;3;1,0,0;;; } } }",
       D3DXFERR_PARSEERROR},
      {"zero ticks per second", std::string(TextHeader) + "AnimTicksPerSecond { 0; }", D3DXFERR_PARSEERROR},
      {"overflowing float", std::string(TextHeader) + "Frame A { FrameTransformMatrix { 1e999,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } }",
       D3DXFERR_PARSEERROR},
      {"binary unknown code", std::string(BinaryHeader) + Word(4), D3DXFERR_PARSEERROR},
      {"binary name past the end", std::string(BinaryHeader) + Word(1) + Dword(1000) + "Frame", D3DXFERR_PARSEERROR},
      {"binary huge integer list", std::string(BinaryHeader) + Word(1) + Dword(4) + "Mesh" + Word(10) + Word(6) +
                                       Dword(0x40000000) + Dword(3),
       D3DXFERR_PARSEERROR},
      {"binary huge float list", std::string(BinaryHeader) + Word(1) + Dword(4) + "Mesh" + Word(10) + Word(7) +
                                     Dword(0xFFFFFFFF),
       D3DXFERR_PARSEERROR},
      {"binary string terminator", std::string(BinaryHeader) + Word(1) + Dword(1) + "A" + Word(10) + Word(2) + Dword(1) +
                                       "x" + Dword(7),
       D3DXFERR_PARSEERROR},
      {"binary truncated word", std::string(BinaryHeader) + "\x0a", D3DXFERR_PARSEERROR},
      {"compressed without blocks", "xof 0303tzip0032", D3DXFERR_BADFILECOMPRESSION},
      {"compressed without signature", std::string("xof 0303tzip0032") + Dword(40) + Word(8) + Word(4) + "XX" + "ab",
       D3DXFERR_BADFILECOMPRESSION},
      {"compressed garbage", std::string("xof 0303tzip0032") + Dword(40) + Word(8) + Word(6) + "CK" + "\xff\xff\xff\xff",
       D3DXFERR_BADFILECOMPRESSION},
      {"compressed block past the end", std::string("xof 0303tzip0032") + Dword(40) + Word(8) + Word(600) + "CK" + "ab",
       D3DXFERR_BADFILECOMPRESSION},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, since every case fails at the same assertion.
    SCOPED_TRACE(c.name);
    // A new model for each case, so that nothing a damaged file left behind reaches the next one.
    xfile::ModelSource model;
    EXPECT_EQ(Parse(c.file, model), c.expected);
  }
}

TEST(XFileMalformed, CompressedBlockMustFillItsSize) {
  // A block that unpacks to less than it claims is rejected.
  std::string packed = xfile_fixtures::Compress(xfile_fixtures::TextModel(), 32768);
  // The 16-byte header and a four-byte size come first, so byte 20 is the low byte of the first
  // block's unpacked size. Raising it leaves the packed data intact and makes just the claim
  // wrong.
  packed[20] = static_cast<char>(packed[20] + 1);
  xfile::ModelSource model;
  EXPECT_EQ(Parse(packed, model), D3DXFERR_BADFILECOMPRESSION);
}

// Every prefix of every encoding either reads or fails cleanly.
TEST(XFileMalformed, EveryTruncationIsHandled) {
  const std::string text = xfile_fixtures::TextModel();
  const std::string binary = xfile_fixtures::BinaryFromText(text, xfile_fixtures::ListStyle::Runs, false);
  // The small block sizes, 200 and 150, split the compressed files into more blocks, so that cuts
  // fall between blocks as well as inside them.
  for (const std::string& file : {text, binary, xfile_fixtures::Compress(text, 200), xfile_fixtures::Compress(binary, 150)}) {
    int failures = 0;
    // Starts with the empty file and stops one byte short of the whole one.
    for (std::size_t length = 0; length < file.size(); ++length) {
      xfile::ModelSource model;
      // Success is allowed too: a text cut just after a complete top-level object is still a
      // readable file.
      if (FAILED(Parse(file.substr(0, length), model))) ++failures;
    }
    // Prefixes shorter than the 16-byte header have to fail, so a count of zero would mean that
    // the cuts never reached the reader.
    EXPECT_GT(failures, 0);
  }
}

// Flipped bytes anywhere in a binary file never crash the reader.
TEST(XFileMalformed, CorruptedBytesAreHandled) {
  const std::string binary =
      xfile_fixtures::BinaryFromText(xfile_fixtures::TextModel(), xfile_fixtures::ListStyle::Runs, false);
  // Starts behind the header, because damage there would be turned away by the header checks
  // before the body is read.
  for (std::size_t at = 16; at < binary.size(); ++at) {
    // Zero and 0xFF push counts and lengths to their extremes, while 7 is the code that introduces
    // a float list in the cases above.
    for (char value : {'\x00', '\xff', '\x07'}) {
      // Copied from the intact file each time, so that exactly one position is overwritten per
      // run.
      std::string damaged = binary;
      damaged[at] = value;
      xfile::ModelSource model;
      // The result is ignored, as some replacements still leave a readable file. The test passes
      // if every call returns.
      Parse(damaged, model);
    }
  }
}

}  // namespace
