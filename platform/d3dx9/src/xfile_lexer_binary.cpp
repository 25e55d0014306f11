// The binary encoding's lexer: little-endian WORD token codes with their
// payloads. Integer and float lists are handed out one entry at a time, and
// every count is checked against the bytes left before anything is read.
#include <cmath>
#include <cstring>

#include <d3dx9_mesh.h>

#include "xfile_tokens.h"

namespace xfile {
namespace {

// Turns the binary body into tokens, one per call to Next. A token code selects the payload to
// read, and a list code also sets up state that later calls draw on until the list is used up. One
// cursor is shared by all the readers, and the read helpers check the bytes left before copying.
// Unknown codes fail, because without their payload size the next token could not be found.
enum BinaryCode : WORD {
  CodeName = 1,
  CodeString = 2,
  CodeInteger = 3,
  CodeGuid = 5,
  CodeIntegerList = 6,
  CodeFloatList = 7,
  CodeOpenBrace = 10,
  CodeCloseBrace = 11,
  CodeComma = 19,
  CodeSemicolon = 20,
  CodeTemplate = 31,
  CodeFirstTypeKeyword = 40,
  CodeLastTypeKeyword = 52,
};

// Reads the caller's buffer in place, so the body must outlive the lexer. The float size has to be
// 4 or 8: NextListEntry reads 8 bytes for 8 and 4 bytes for anything else.
class BinaryLexer final : public TokenSource {
 public:
  BinaryLexer(const BYTE* body, std::size_t size, std::size_t floatBytes)
      : cursor_(body), end_(body + size), floatBytes_(floatBytes) {}

  HRESULT Next(Token& out) override {
    out = Token{};
    // Pending entries go first; otherwise their bytes would be taken for token codes.
    if (listLeft_ > 0) return NextListEntry(out);
    // A clean end yields the default token with S_OK, while a single stray byte fails in ReadWord
    // below.
    if (cursor_ == end_) return S_OK;
    WORD code = 0;
    if (!ReadWord(code)) return D3DXFERR_PARSEERROR;
    return ReadToken(code, out);
  }

 private:
  std::size_t Left() const { return static_cast<std::size_t>(end_ - cursor_); }

  bool ReadBytes(void* target, std::size_t count) {
    if (Left() < count) return false;
    std::memcpy(target, cursor_, count);
    cursor_ += count;
    return true;
  }

  bool ReadWord(WORD& out) {
    BYTE bytes[2];
    if (!ReadBytes(bytes, 2)) return false;
    // Assembled byte by byte, so the result does not depend on the machine's byte order.
    out = static_cast<WORD>(bytes[0] | (bytes[1] << 8));
    return true;
  }

  bool ReadDword(DWORD& out) {
    BYTE bytes[4];
    if (!ReadBytes(bytes, 4)) return false;
    out = static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) | (static_cast<DWORD>(bytes[2]) << 16) |
          (static_cast<DWORD>(bytes[3]) << 24);
    return true;
  }

  bool ReadText(std::string& out) {
    DWORD length = 0;
    // The length is checked before use, so one that reaches past the body fails without reading
    // text.
    if (!ReadDword(length) || Left() < length) return false;
    out.assign(reinterpret_cast<const char*>(cursor_), length);
    cursor_ += length;
    return true;
  }

  HRESULT ReadToken(WORD code, Token& out) {
    switch (code) {
      case CodeName:
        out.kind = TokenKind::Name;
        return ReadText(out.text) ? S_OK : D3DXFERR_PARSEERROR;
      case CodeString: return ReadString(out);
      case CodeInteger: return ReadInteger(out);
      case CodeGuid: {
        BYTE guid[16];
        out.kind = TokenKind::Guid;
        // The bytes are read only to move the cursor past them; the token carries no value.
        return ReadBytes(guid, sizeof guid) ? S_OK : D3DXFERR_PARSEERROR;
      }
      case CodeIntegerList: return StartList(4, false, out);
      case CodeFloatList: return StartList(floatBytes_, true, out);
      case CodeOpenBrace: out.kind = TokenKind::OpenBrace; return S_OK;
      case CodeCloseBrace: out.kind = TokenKind::CloseBrace; return S_OK;
      case CodeComma:
      case CodeSemicolon: out.kind = TokenKind::Separator; return S_OK;
      case CodeTemplate: out.kind = TokenKind::Template; return S_OK;
      default: break;
    }
    const bool punctuation = code >= 12 && code <= 18;
    const bool keyword = code >= CodeFirstTypeKeyword && code <= CodeLastTypeKeyword;
    if (!punctuation && !keyword) return D3DXFERR_PARSEERROR;
    out.kind = TokenKind::Other;
    return S_OK;
  }

  HRESULT ReadString(Token& out) {
    DWORD terminator = 0;
    out.kind = TokenKind::String;
    if (!ReadText(out.text) || !ReadDword(terminator)) return D3DXFERR_PARSEERROR;
    // The separator after a string is a DWORD and is consumed here, so the parser gets no
    // Separator token for it.
    return terminator == CodeSemicolon || terminator == CodeComma ? S_OK : D3DXFERR_PARSEERROR;
  }

  HRESULT ReadInteger(Token& out) {
    DWORD value = 0;
    if (!ReadDword(value)) return D3DXFERR_PARSEERROR;
    out.kind = TokenKind::Integer;
    // Integers are unsigned: four 0xFF bytes give 4294967295, not -1.
    out.number = value;
    return S_OK;
  }

  // The whole list must be present before its first entry is handed out.
  HRESULT StartList(std::size_t entryBytes, bool floats, Token& out) {
    DWORD count = 0;
    // The product is taken in 64 bits, since 0x40000000 entries of 4 bytes would wrap to 0 in 32.
    // Three such entries need 12 bytes left; the first is returned at once and the others by the
    // next two calls.
    if (!ReadDword(count) || static_cast<unsigned long long>(count) * entryBytes > Left()) return D3DXFERR_PARSEERROR;
    listLeft_ = count;
    listEntryBytes_ = entryBytes;
    listIsFloat_ = floats;
    if (count == 0) return Next(out);
    return NextListEntry(out);
  }

  HRESULT NextListEntry(Token& out) {
    // Callers make sure an entry is left, as the unsigned count would wrap below 0. The read
    // results can be ignored because StartList has already found the whole list present.
    --listLeft_;
    if (!listIsFloat_) {
      DWORD value = 0;
      ReadDword(value);
      out.kind = TokenKind::Integer;
      out.number = value;
      return S_OK;
    }
    out.kind = TokenKind::Float;
    if (listEntryBytes_ == 8) {
      double value = 0;
      ReadBytes(&value, 8);
      out.number = value;
    } else {
      float value = 0;
      ReadBytes(&value, 4);
      out.number = value;
    }
    // Infinities and NaN are refused here, so they do not reach the parser as valid numbers.
    return std::isfinite(out.number) ? S_OK : D3DXFERR_PARSEERROR;
  }

  const BYTE* cursor_;
  const BYTE* end_;
  std::size_t floatBytes_;
  // Entries of the current list still to be handed out; 0 means the cursor stands at a token code.
  DWORD listLeft_ = 0;
  std::size_t listEntryBytes_ = 4;
  bool listIsFloat_ = false;
};

}  // namespace

std::unique_ptr<TokenSource> MakeBinaryLexer(const BYTE* body, std::size_t size, std::size_t floatBytes) {
  return std::make_unique<BinaryLexer>(body, size, floatBytes);
}

}  // namespace xfile
