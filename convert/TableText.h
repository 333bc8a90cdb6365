#pragma once
// Tables as a reader reads them, for every converter that meets them (our
// HTML-to-text and the Word 97 converter): cell by cell, each cell's text
// whole, with no border characters.
//
// A row of cells that each hold at most one line stays one line, its cells
// separated by tabs (the row "C++ | 12 years" of a skills table). A row where
// a cell holds several lines (the two columns of a resume laid out as a
// table: contact data and skills beside the experience) gives each cell's
// lines whole, one cell after the other, so that no line joins the texts of
// two cells.

#include <string>
#include <string_view>

namespace kvconvert {

// The marks of a table row in text on its way to AppendRowText: kCellEnd
// separates two cells of a row, kRowEnd ends a row. Neither is a character of
// any text a reader sees.
constexpr char kCellEnd = '\x1C';
constexpr char kRowEnd = '\x1E';

// Appends the text of one row, given as its cells' texts separated by
// kCellEnd, laid out as above. Blanks and line breaks around a cell's text
// are dropped; the row's text ends with a line break unless it is empty.
void AppendRowText(std::string_view row, std::string& out);
// The same in place: `text` from `start` on holds one row's cells, which
// become the row's text. Nothing is allocated but room for the line break at
// its end, so that a row holding the text of many tables nested in it is
// laid out without a copy.
void LayOutRow(std::string& text, std::size_t start = 0);

// A text whose table rows end with kRowEnd and whose cells end with kCellEnd
// (catdoc's output with those marks), its rows laid out as above. Such a
// text does not say where a table begins: a row is taken to begin after the
// end of the row before it or at the start of the line its first cell ends
// on, whichever is later. So text before a table keeps its lines, and a first
// cell of several lines gives its earlier lines as they stand.
std::string TextWithTableRows(std::string_view marked);

}  // namespace kvconvert
