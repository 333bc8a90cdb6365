#pragma once
// The text of a Word 97–2003 document (.doc), read from its piece table, for
// the document text helper. A .doc from outside is hostile input: this reader
// runs only in the helper process, and bounds everything it reads by the
// streams that hold it.
//
// The text is what catdoc gives for the same document in its "marked" output
// (UTF-8, each paragraph and line break a line feed, a section break a form
// feed, cell ends kCellEnd and row ends kRowEnd of TableText.h, soft hyphens
// dropped, a non-breaking hyphen a hyphen), so that TextWithTableRows lays
// out its tables. Where catdoc is wrong this reader differs: a field shows
// its result, not its code; headers and footers come before the body, where
// a resume's name and contact data often stand, not after the notes; a cell
// that is empty is a cell, not the end of its row.
//
// Word 6/95 and older files, encrypted or obfuscated ones, and whatever this
// reader cannot read safely are "not mine": the caller gives them to catdoc.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvconvert {

struct Word97Reading {
  bool mine = false;  // false: the document is not one this reader takes
  bool cut = false;   // the text was longer than asked and was cut
  std::string text;   // mine: the text; not mine: the reason
};

// The document's text, cut (at a character's end) at `maxTextBytes`.
Word97Reading ReadWord97Text(std::string_view document, std::size_t maxTextBytes);

}  // namespace kvconvert
