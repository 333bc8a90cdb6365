#pragma once
// Reading a document, telling its kind from its first bytes, and writing text
// files without ever leaving a partial one or following a planted link.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kvconvert {

// What a document holds, told from its bytes, whatever its name says.
enum class DocumentKind {
  Empty,   // no bytes at all
  Word97,  // an OLE2 compound file (Word 97-2003 and its relatives)
  Rtf,     // "{\rtf"
  Pdf,     // "%PDF-" near the start
  Zip,     // a ZIP container (docx, odt): no converter of the extractor reads it
  Html,    // text that starts as an HTML document
  Text,    // other text: UTF-8, UTF-16 with a byte-order mark, or an 8-bit set
  Binary,  // bytes that are none of the above
};

DocumentKind SniffDocument(std::string_view bytes);
const char* KindName(DocumentKind kind);

// The whole of a regular file of at most maxBytes. nullopt, with a reason in
// *why, when the path is no regular file (a folder, a device, a FIFO: never
// opened for reading in a way that could block), cannot be read or is larger.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* why);

// Creates `path`, which must not exist yet (O_EXCL, a link there is not
// followed), mode 0600, holding `bytes`. false with a reason otherwise.
bool WriteNewFile(const std::string& path, std::string_view bytes, std::string* why);

// Puts `bytes` at `path` through a new temporary file beside it and a rename,
// so that a reader finds the old file or the whole new one, never a part, and
// a link planted at `path` is replaced, not followed. The temporary file never
// stays behind. false with a reason when the file could not be written.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* why);

// The extension of the path's last component, dot included ("a.b.rtf" gives
// ".rtf"); "" when it has none.
std::string ExtensionOf(std::string_view path);

}  // namespace kvconvert
