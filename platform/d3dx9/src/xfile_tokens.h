// Tokens of an X file body, produced alike by the text and the binary
// lexer, so that one parser builds the object tree from either encoding.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <win_types.h>

namespace xfile {

enum class TokenKind {
  End,         // no more input
  Name,        // a type, object or member name
  String,      // a quoted string, without its quotes
  Integer,     // a whole number (text digits, binary INTEGER or INTEGER_LIST entry)
  Float,       // a real number
  Guid,        // an identifier in angle brackets; its value is never needed
  OpenBrace,   // {
  CloseBrace,  // }
  Separator,   // , or ;
  Other,       // [ ] ( ) . and the binary type keywords of template declarations
  Template,    // the template keyword
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;    // Name and String
  double number = 0;   // Integer and Float
};

// Hands out one token at a time; a malformed input makes Next fail, after
// which the source is not used again.
class TokenSource {
 public:
  virtual ~TokenSource() = default;
  virtual HRESULT Next(Token& out) = 0;
};

std::unique_ptr<TokenSource> MakeTextLexer(const char* body, std::size_t size);
// floatBytes is 4 or 8, from the file header.
std::unique_ptr<TokenSource> MakeBinaryLexer(const BYTE* body, std::size_t size, std::size_t floatBytes);

}  // namespace xfile
