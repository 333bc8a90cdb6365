// kvpdftext: reads the text of documents, one after another, for the text
// extractor, which starts it once and keeps it (PdfTextHelper): PDFs with
// Poppler, Word 97–2003 documents with our own reader (Word97Text). A
// document from outside is hostile input to a parser, so the parsing runs
// here, in a process of its own under the caller's limits, never inside the
// programs. Requests come on standard input, answers go to standard output
// (PdfTextProtocol.h); it ends at the end of its input.

#include <gsf/gsf-utils.h>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "convert/PdfLineOrder.h"
#include "convert/PdfTextProtocol.h"
#include "convert/Word97Text.h"

namespace {

bool ReadAll(int fd, char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::read(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool Answer(pdf_text::Status status, const std::string& body) {
  char header[pdf_text::kAnswerHeaderBytes];
  header[0] = static_cast<char>(status);
  const std::uint64_t length = body.size();
  std::memcpy(header + 1, &length, sizeof length);
  return WriteAll(1, header, sizeof header) && WriteAll(1, body.data(), body.size());
}

// Poppler's complaints about a damaged file go nowhere: the answer says
// whether any text came of it.
void Quiet(const std::string&, void*) {}

struct PageText {
  pdf_text::Status status = pdf_text::Status::Text;
  std::string text;
};

// The page's words with their boxes, in the order of its text.
std::vector<kvconvert::PdfLineOrder::Word> WordsOf(const poppler::page& page) {
  std::vector<kvconvert::PdfLineOrder::Word> words;
  for (const poppler::text_box& box : page.text_list()) {
    const poppler::byte_array text = box.text().to_utf8();
    const poppler::rectf place = box.bbox();
    words.push_back({std::string(text.data(), text.size()), place.left(), place.top(), place.right(), place.bottom()});
  }
  return words;
}

// The pages' text in reading order (Poppler's neither raw nor physical
// layout, the order pdftotext reads in, with a column's pieces read apart
// put back in it), each line ended by a line feed,
// without the form feed Poppler ends each page with.
PageText ReadPages(const std::vector<char>& document, std::uint64_t maxTextBytes) {
  PageText result;
  std::unique_ptr<poppler::document> pdf(
      poppler::document::load_from_raw_data(document.data(), static_cast<int>(document.size())));
  if (!pdf) {
    result.status = pdf_text::Status::Unreadable;
    result.text = "not a PDF document it can read";
    return result;
  }
  if (pdf->is_locked()) {
    result.status = pdf_text::Status::Unreadable;
    result.text = "the document is locked by a password";
    return result;
  }
  const int pages = pdf->pages();
  for (int index = 0; index < pages; ++index) {
    std::unique_ptr<poppler::page> page(pdf->create_page(index));
    if (!page) continue;
    const poppler::byte_array bytes =
        page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    std::size_t length = bytes.size();
    if (length > 0 && bytes[length - 1] == '\f') --length;
    const std::string_view read(bytes.data(), length);
    const std::string text = kvconvert::PdfLineOrder::HasGroups(read)
                                 ? kvconvert::PdfLineOrder::Reorder(read, WordsOf(*page))
                                 : std::string(read);
    length = text.size();
    if (result.text.size() + length > maxTextBytes) {
      result.status = pdf_text::Status::TooLong;
      result.text.clear();
      return result;
    }
    result.text.append(text.data(), length);
  }
  return result;
}

PageText ReadWord97(const std::vector<char>& document, std::uint64_t maxTextBytes) {
  kvconvert::Word97Reading reading = kvconvert::ReadWord97Text(std::string_view(document.data(), document.size()),
                                                               static_cast<std::size_t>(maxTextBytes));
  PageText result;
  result.status = reading.mine ? pdf_text::Status::Text : pdf_text::Status::NotMine;
  result.text = std::move(reading.text);
  return result;
}

}  // namespace

int main() {
  poppler::set_debug_error_function(Quiet, nullptr);
  gsf_init();
  for (;;) {
    char header[pdf_text::kRequestHeaderBytes];
    if (!ReadAll(0, header, sizeof header)) return 0;
    std::uint64_t documentBytes, maxTextBytes;
    std::memcpy(&documentBytes, header, sizeof documentBytes);
    std::memcpy(&maxTextBytes, header + sizeof documentBytes, sizeof maxTextBytes);
    const auto kind = static_cast<pdf_text::Kind>(header[2 * sizeof(std::uint64_t)]);
    if (kind != pdf_text::Kind::Pdf && kind != pdf_text::Kind::Word97) return 2;
    // Poppler takes a document's length as an int.
    if (documentBytes > static_cast<std::uint64_t>(INT32_MAX)) return 2;
    PageText pages;
    try {
      std::vector<char> document(documentBytes);
      if (!ReadAll(0, document.data(), document.size())) return 2;
      pages = kind == pdf_text::Kind::Pdf ? ReadPages(document, maxTextBytes) : ReadWord97(document, maxTextBytes);
    } catch (const std::bad_alloc&) {
      static const char kOutOfMemory[] = "kvpdftext: out of memory\n";
      WriteAll(2, kOutOfMemory, sizeof kOutOfMemory - 1);
      return 1;
    }
    if (!Answer(pages.status, pages.text)) return 2;
  }
}
