// Our reader of Word 97–2003 text, run here in the test's process with the
// sanitisers: documents built byte by byte for each kind of character and
// each damage, documents LibreOffice writes (tables, headers and footers,
// fields, lists, text beyond Latin-1), and a run of damaged resumes.

#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "Word97Fixtures.h"
#include "common/ProgramRunner.h"
#include "convert/TextEncoding.h"
#include "convert/Word97Text.h"

using namespace kvconvert;
using namespace convert_test;

namespace {

// 32 MiB, far above what these cases give, so a text reported as cut is a failure.
constexpr std::size_t kNoLimit = std::size_t{32} << 20;

struct TextCase {
  const char* label;
  std::vector<Word97Piece> pieces;
  std::string text;  // what the reader gives: the marks of catdoc's "marked" output
};

TEST(Word97TextTest, PiecesAndSpecialCharactersGiveTheTextCatdocGives) {
  // The literals are split after a hexadecimal escape because the escape takes in every hex digit
  // that follows: "\x96" and "6" written together would be one number. In the nested fields the
  // inner result "1" belongs to the outer field's code and is hidden, while "2" stands between "a"
  // and "b" in the outer result, hence "a2b!".
  const TextCase cases[] = {
      {"a compressed piece is Windows-1252",
       {Compressed("Caf\xE9 \x93quoted\x94 \x80 5\x96"
                   "6\r")},
       "Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC 5\xE2\x80\x93"
       "6\n"},
      {"a Unicode piece is UTF-16LE",
       {Unicode(u"\u041F\u0440\u0438\u0432\u0435\u0442 \u65E5\u672C\r")},
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE6\x97\xA5\xE6\x9C\xAC\n"},
      {"pieces in the piece table's order, not the stream's",
       {Compressed("Jane "), Unicode(u"\u017Dofia "), Compressed("Doe\r")},
       "Jane \xC5\xBD"
       "ofia Doe\n"},
      {"a surrogate pair is one character, a lone one U+FFFD",
       {Unicode(u"a\xD83D\xDE00"
                "b\xD83D"
                "c\xDE00\r")},
       "a\xF0\x9F\x98\x80"
       "b\xEF\xBF\xBD"
       "c\xEF\xBF\xBD\n"},
      {"paragraph, line break, section break, tab",
       {Compressed("one\rtwo\x0Bthree\x0C"
                   "four\tfive\r")},
       "one\ntwo\nthree\ffour\tfive\n"},
      {"empty paragraphs and lines are dropped", {Compressed("\r\rone\r\r\x0B\rtwo\r")}, "one\ntwo\n"},
      {"a field shows its result, not its code",
       {Compressed("Visit \x13 HYPERLINK \"http://example.com/\" \x14our site\x15 now\r")},
       "Visit our site now\n"},
      {"nested fields: in the code hidden, in the result shown",
       {Compressed("\x13 IF \x13 PAGE \x14"
                   "1\x15 = 1 \"yes\" \x14"
                   "a\x13 NUMPAGES \x14"
                   "2\x15"
                   "b\x15!\r")},
       "a2b!\n"},
      {"a field without a result shows nothing",
       {Compressed("A\x13 TC \"entry\" \x15"
                   "B\r")},
       "AB\n"},
      {"a field without its end shows its result",
       {Compressed("A\x13 QUOTE \x14"
                   "B\r")},
       "AB\n"},
      {"pictures, objects and note references are dropped",
       {Compressed("a\x01"
                   "b\x08"
                   "c\x02"
                   "d\x05"
                   "e\r")},
       "abcde\n"},
      {"hyphens and spaces as catdoc gives them",
       {Compressed("non\x1E"
                   "breaking op\x1Ftional no\xA0"
                   "break\r")},
       "non-breaking optional no\xC2\xA0"
       "break\n"},
      {"cell marks without row properties are cells",
       {Compressed("A\x07"
                   "B\x07\x07")},
       "A\x1C"
       "B\x1C\x1C"},
  };
  for (const TextCase& test : cases) {
    Word97Reading reading = ReadWord97Text(BuildWord97(test.pieces), kNoLimit);
    // When mine is false, text holds the reason instead, so the message shows why the reader
    // refused.
    ASSERT_TRUE(reading.mine) << test.label << ": " << reading.text;
    EXPECT_EQ(reading.text, test.text) << test.label;
    EXPECT_FALSE(reading.cut) << test.label;
  }
}

TEST(Word97TextTest, TheTextIsCutAtTheLimitAtACharactersEnd) {
  const std::string document = BuildWord97({Unicode(u"ab\u00E9\u20ACcd\r")});
  struct Cut {
    std::size_t limit;
    const char* text;
    bool cut;
  };
  for (const Cut& test : {Cut{3, "ab", true}, Cut{4, "ab\xC3\xA9", true}, Cut{6, "ab\xC3\xA9", true},
                          Cut{7, "ab\xC3\xA9\xE2\x82\xAC", true},
                          Cut{10,
                              "ab\xC3\xA9\xE2\x82\xAC"
                              "cd\n",
                              false}}) {
    Word97Reading reading = ReadWord97Text(document, test.limit);
    ASSERT_TRUE(reading.mine) << reading.text;
    EXPECT_EQ(reading.text, test.text) << test.limit;
    EXPECT_EQ(reading.cut, test.cut) << test.limit;
  }
}

// The headers come first; the line ending a header cut at the limit is not
// written past it (a damaged document gave 1 byte too many).
TEST(Word97TextTest, HeadersComeBeforeTheBodyAndAreCutAtTheLimitToo) {
  Word97Layout layout;
  // The pieces hold 5 + 4 = 9 characters, so the body's length is worked out as 9 - 4 = 5:
  // positions 0 to 4 are "Body\r" and 5 to 8 are "Head".
  layout.headersLength = 4;
  const std::string document = BuildWord97({Compressed("Body\r"), Compressed("Head")}, layout);
  Word97Reading reading = ReadWord97Text(document, kNoLimit);
  ASSERT_TRUE(reading.mine) << reading.text;
  EXPECT_EQ(reading.text, "Head\nBody\n");
  // "Head" alone fills the 4 bytes, so its line end and the whole body are lost and the reading
  // must say it was cut.
  reading = ReadWord97Text(document, 4);
  ASSERT_TRUE(reading.mine) << reading.text;
  EXPECT_EQ(reading.text, "Head");
  EXPECT_TRUE(reading.cut);
}

// An empty reason accepts whatever reason the reader gives, as long as it gives one.
struct RefusedCase {
  const char* label;
  std::string document;
  const char* reason;
};

// Points one piece of a table from BuildWord97 at another offset. The piece count comes from the
// table's length: (28 - 4) / 12 = 2. Piece 1 then has its offset at 5 + 3 * 4 + 8 + 2 = 27, after
// the positions, one descriptor and two bytes of its own. Just the length's low byte is read, so
// this works for up to 20 pieces (244 bytes).
void SetPieceOffset(std::string& table, std::size_t piece, std::uint32_t fc) {
  const std::size_t count = (static_cast<unsigned char>(table[kClxPieceCount]) - 4) / 12;
  const std::size_t at = kClxFirstCp + (count + 1) * 4 + piece * 8 + 2;
  for (int byte = 0; byte < 4; ++byte) table[at + byte] = static_cast<char>(fc >> (8 * byte) & 0xFF);
}

TEST(Word97TextTest, DocumentsItDoesNotReadSafelyAreNotItsWithTheReason) {
  const std::vector<Word97Piece> text = {Compressed("Jane Doe\r"), Compressed("C++\r")};
  Word97Layout word6;
  word6.formatNumber = 0x65;
  Word97Layout encrypted;
  encrypted.flags |= 0x0100;
  Word97Layout longerBody;
  // One more than the 9 + 4 = 13 characters the pieces hold.
  longerBody.bodyLength = 14;
  Word97Layout pieceOutside;
  // Bit 30 is set, so this reads as a compressed piece at byte 0x3FFFFF00 / 2, about 512 MiB into
  // a stream of some 1 KiB.
  pieceOutside.tamper = [](std::string&, std::string& table) { SetPieceOffset(table, 1, 0x7FFFFF00u); };
  Word97Layout cpsBackwards;
  // The end of the first piece moves from 9 to 20, past the end of the text at 13, so the second
  // piece would run backwards.
  cpsBackwards.tamper = [](std::string&, std::string& table) { table[kClxFirstCp + 4] = 20; };
  Word97Layout tooManyPieces;
  // The top byte of the length: 28 becomes 0x1000001C, far more than the stream holds.
  tooManyPieces.tamper = [](std::string&, std::string& table) { table[kClxPieceCount + 3] = 0x10; };
  Word97Layout shortFib;
  // The count of shorts goes from 14 to 255, which puts the next count at 34 + 255 * 2 = 544,
  // among bytes the fixture left zero.
  shortFib.tamper = [](std::string& word, std::string&) { word[32] = '\xFF'; };
  const std::string resume = ReadFile(DataPath("resume.doc"));

  const RefusedCase cases[] = {
      {"Word 6", BuildWord97(text, word6), "a Word 6/95 or older document"},
      {"Word 97 before its release", WithFormatNumber(resume, 0xC0), "a Word 6/95 or older document"},
      {"encrypted", BuildWord97(text, encrypted), "an encrypted document"},
      {"a body longer than its pieces", BuildWord97(text, longerBody), "a piece table shorter than its text"},
      {"a piece beyond its stream", BuildWord97(text, pieceOutside), "no piece table it can read"},
      {"character positions going back", BuildWord97(text, cpsBackwards), "no piece table it can read"},
      {"more pieces than the table holds", BuildWord97(text, tooManyPieces), "no piece table it can read"},
      {"a FIB shorter than it says", BuildWord97(text, shortFib), "a file information block too short"},
      {"not a compound file", ReadFile(DataPath("binary.doc")), "not a compound file it can read"},
      {"cut in the middle", resume.substr(0, resume.size() / 2), ""},
      {"empty", "", "not a compound file it can read"},
  };
  for (const RefusedCase& test : cases) {
    Word97Reading reading = ReadWord97Text(test.document, kNoLimit);
    EXPECT_FALSE(reading.mine) << test.label << ": " << reading.text;
    if (*test.reason) {
      EXPECT_EQ(reading.text, test.reason) << test.label;
    }
    EXPECT_FALSE(reading.text.empty()) << test.label;
  }
}

// A document LibreOffice writes: headers and footers, a hyperlink and a page
// number field, a list, a table with an empty cell and text beyond Latin-1.
constexpr const char* kFeatures = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"/></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1">
<style:header><text:p>Jane Doe, 12 Main St</text:p></style:header>
<style:footer><text:p>jane@example.com</text:p></style:footer>
</style:master-page></office:master-styles>
<office:body><office:text>
<text:p>Visit <text:a xlink:type="simple" xlink:href="http://www.example.com/jobs">our site</text:a> today.</text:p>
<text:list><text:list-item><text:p>First bullet</text:p></text:list-item><text:list-item><text:p>Second</text:p></text:list-item></text:list>
<text:p>Привет, “Zoë” – €</text:p>
<table:table table:name="T1"><table:table-column table:number-columns-repeated="3"/>
<table:table-row><table:table-cell><text:p>C++</text:p></table:table-cell><table:table-cell/><table:table-cell><text:p>12 years</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p>Contact</text:p><text:p>Phone</text:p></table:table-cell><table:table-cell><text:p>Acme</text:p></table:table-cell><table:table-cell/></table:table-row>
</table:table>
<text:p>Page <text:page-number>1</text:page-number> end</text:p>
</office:text></office:body></office:document>
)";

TEST(Word97TextTest, ADocumentLibreOfficeWroteGivesItsTextWithTheHeadersFirst) {
  if (!kvsys::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed (./test.sh installs it)";
  TemporaryFolder folder;
  WriteFile(folder.Join("features.fodt"), kFeatures);
  kvsys::ProgramLimits limits;
  limits.timeout = std::chrono::minutes(3);
  // The profile lies in the test's own folder, so the run neither touches the user's LibreOffice
  // settings nor hands its work to an instance already open on them. The folder goes away with the
  // test.
  kvsys::RunResult made =
      kvsys::RunProgram({{"soffice", "-env:UserInstallation=file://" + folder.Join("profile"), "--headless",
                          "--convert-to", "doc:MS Word 97", "--outdir", folder.path(), folder.Join("features.fodt")},
                         folder.path(),
                         {}},
                        limits);
  ASSERT_TRUE(made.Succeeded() && FileExists(folder.Join("features.doc"))) << made.Describe("soffice");
  Word97Reading reading = ReadWord97Text(ReadFile(folder.Join("features.doc")), kNoLimit);
  ASSERT_TRUE(reading.mine) << reading.text;
  // In a table \x1C ends a cell and \x1E ends the row, taking the place of the last cell's mark.
  // The first row's empty middle cell thus shows as two \x1C in a row, and the second row's empty
  // last cell as \x1C\x1E. Two paragraphs in one cell keep the line end between them.
  EXPECT_EQ(
      reading.text,
      "Jane Doe, 12 Main St\n"
      "jane@example.com\n"
      "Visit our site today.\n"
      "First bullet\n"
      "Second\n"
      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xE2\x80\x9CZo\xC3\xAB\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC\n"
      "C++\x1C\x1C"
      "12 years\x1E"
      "Contact\nPhone\x1C"
      "Acme\x1C\x1E"
      "Page 1 end\n");
}

// Damaged resumes read under the sanitisers: the reader refuses them or gives
// a text within its limit, and never reads outside what it holds. The damage
// is done to the whole file (its sectors and directory) and, in the file
// written again, to the Word streams alone (FIB, piece table, paragraph
// properties).
class DamagedWord97Test : public ::testing::Test {
 protected:
  // Makes one random change in place. The string may get shorter but never longer, and never
  // becomes empty, so that further changes can follow. headerBytes is capped at the string's size
  // to keep the position inside it after an earlier cut.
  static void Damage(std::string& bytes, std::mt19937& random, std::size_t headerBytes) {
    if (bytes.empty()) return;
    // Half the changes fall where sizes, offsets and counts are.
    const std::size_t at = random() % 2 ? random() % std::min(bytes.size(), headerBytes) : random() % bytes.size();
    switch (random() % 4) {
      case 0:
        bytes[at] = static_cast<char>(random());
        break;
      case 1:
        bytes[at] ^= static_cast<char>(1u << (random() % 8));
        break;
      // Each of up to four bytes is drawn on its own, so FF 00 00 00 (255) is as likely as FF FF
      // FF FF.
      case 2:
        // A little-endian number at its largest or a small one.
        for (std::size_t byte = at; byte < std::min(bytes.size(), at + 4); ++byte)
          bytes[byte] = random() % 2 ? '\xFF' : '\x00';
        break;
      // Cuts the string at the chosen position, keeping at least one byte.
      default:
        bytes.resize(std::max<std::size_t>(at, 1));
        break;
    }
  }

  // The limit, from 64 to 4159 bytes, varies so that cuts fall at many places in the text. The
  // UTF-8 check then shows that no character was split, and a refusal must still carry its reason.
  void Read(const std::string& document, std::mt19937& random) {
    const std::size_t limit = 64 + random() % 4096;
    Word97Reading reading = ReadWord97Text(document, limit);
    if (!reading.mine) {
      ++refused_;
      EXPECT_FALSE(reading.text.empty());
      return;
    }
    ++read_;
    EXPECT_LE(reading.text.size(), limit);
    EXPECT_TRUE(IsUtf8(reading.text));
  }

  // The built document adds what the files may lack: a field, a cell mark and both kinds of piece
  // within a few bytes. Taken in turn, each original gets 750 of the 3000 rounds below.
  std::vector<std::string> originals_ = {ReadFile(DataPath("resume.doc")), ReadFile(DataPath("two-column.doc")),
                                         ReadFile(DataPath("long.doc")),
                                         BuildWord97({Compressed("Jane\x13 HYPERLINK x\x14"
                                                                 "Doe\x15\x07\r"),
                                                      Unicode(u"\u20AC\r")})};
  int read_ = 0, refused_ = 0;
};

TEST_F(DamagedWord97Test, DamagedFilesNeverHurtTheReader) {
  // The seed is fixed and the raw numbers of mt19937 are used, which the standard defines exactly,
  // so a failing round comes back on the next run. Adding or removing a draw, or an original,
  // changes all the damage after it.
  std::mt19937 random(20261216);
  for (int round = 0; round < 3000; ++round) {
    // A fresh copy, so damage does not pile up from round to round.
    std::string document = originals_[round % originals_.size()];
    for (int change = 1 + static_cast<int>(random() % 16); change > 0; --change) Damage(document, random, 1536);
    Read(document, random);
  }
  // Most damage to the file leaves no compound file; some leaves a readable one.
  EXPECT_GT(read_, 200);
  // Both counts are needed: a reader that refused everything, or a run whose damage missed, would
  // otherwise pass. googletest makes a new fixture for each test, so they start at 0.
  EXPECT_GT(refused_, 1000);
}

TEST_F(DamagedWord97Test, DamagedWordStreamsNeverHurtTheReader) {
  std::mt19937 random(1216);
  for (int round = 0; round < 2000; ++round) {
    // The streams are damaged between reading and writing, so the container around them is rebuilt
    // whole and the damage reaches the Word reader itself. An exception from the fixture here
    // would mean an original is not readable, not that the reader failed.
    const std::string document =
        WithStreamsChanged(originals_[round % originals_.size()], [&](std::string& word, std::string& table) {
          for (int change = 1 + static_cast<int>(random() % 8); change > 0; --change)
            Damage(random() % 2 ? word : table, random, 1024);
        });
    Read(document, random);
  }
  EXPECT_GT(read_, 400);
  EXPECT_GT(refused_, 400);
}

}  // namespace
