// Our HTML-to-text converter: line breaks from block elements and <br>,
// decoded references, no scripts or styles, the character set the page names;
// the same text whatever the pieces the page is read in, and little memory
// for a page of any markup.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "convert/HtmlToText.h"
#include "convert/TextEncoding.h"

using namespace kvconvert;

namespace {

struct HtmlCase {
  const char* label;
  std::string html;
  std::string expected;  // after CleanText
};

// Pieces of a few bytes cut every reference, character, tag and comment
// somewhere; 64 KiB is the size HtmlToText reads.
constexpr std::size_t kPieceSizes[] = {1, 2, 3, 7, 64 * 1024};

std::string Repeated(std::string_view unit, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

void ExpectText(const HtmlCase& test) {
  EXPECT_EQ(CleanText(HtmlToText(test.html)), test.expected) << test.label;
  for (std::size_t piece : kPieceSizes)
    EXPECT_EQ(CleanText(HtmlToText(test.html, piece)), test.expected) << test.label << ", pieces of " << piece;
}

TEST(HtmlToTextTest, Table) {
  const HtmlCase cases[] = {
      {"paragraphs", "<p>One</p><p>Two</p>", "One\nTwo\n"},
      {"headings and divisions", "<h1>Name</h1><div>Address</div>text", "Name\nAddress\ntext\n"},
      {"line breaks", "a<br>b<br/>c<BR />d<br><br>e", "a\nb\nc\nd\n\ne\n"},
      {"white space", "  a \n\t b   c  ", "a b c\n"},
      {"inline tags keep words", "<b>bo</b>ld <i>it</i><span>alic</span>", "bold italic\n"},
      {"named references", "&lt;tag&gt; &amp; &quot;q&quot; &eacute;&Eacute; &euro;&copy;&mdash;",
       "<tag> & \"q\" \xC3\xA9\xC3\x89 \xE2\x82\xAC\xC2\xA9\xE2\x80\x94\n"},
      {"references without semicolon", "AT&amp T &lt b", "AT& T < b\n"},
      {"numeric references", "&#233;&#xE9;&#X20AC;&#150;&#0;&#x110000;",
       "\xC3\xA9\xC3\xA9\xE2\x82\xAC\xE2\x80\x93\xEF\xBF\xBD\xEF\xBF\xBD\n"},
      {"unknown references stay", "&bogus; & x &#; &#xZ;", "&bogus; & x &#; &#xZ;\n"},
      {"no-break spaces", "a&nbsp;b&nbsp;&nbsp;c", "a b c\n"},
      {"script and style dropped", "<style>p{color:red}</style><script>document.write('<p>x</p>')</script><p>shown</p>",
       "shown\n"},
      {"script with a closing tag in a string", "<script>var s='</scr'+'ipt>';</script>after", "after\n"},
      {"title dropped", "<html><head><title>T</title></head><body>B</body></html>", "B\n"},
      {"comments dropped", "a<!-- <p>hidden</p> -->b<!---->c", "abc\n"},
      {"declarations and Word islands dropped",
       "<!DOCTYPE html><?xml version='1.0'?><![if !supportLists]>x<![endif]><xml><o:Author>A</o:Author></xml>y",
       "xy\n"},
      {"table rows and cells",
       "<table><tr><th>Period</th><th>Employer</th></tr><tr><td>2018</td><td>Caf</td></tr></table>",
       "Period\tEmployer\n2018\tCaf\n"},
      {"lists", "<ul><li>First</li><li>Second</li></ul>after", "First\nSecond\nafter\n"},
      {"preformatted", "<pre>a  b\n  c</pre>d", "a  b\n  c\nd\n"},
      {"quoted > in attributes", "<a title=\"x > y\" href='>'>link</a>", "link\n"},
      {"a lone < is text", "a < b and c<3", "a < b and c<3\n"},
      {"unclosed tag at the end", "text<p class=", "text\n"},
      {"unclosed comment", "text<!-- forever", "text\n"},
      {"empty", "", ""},
      {"a reference longer than a piece", "a&#0000000000000000000065;b&#x00000000000000041;c", "aAbAc\n"},
      {"a name longer than every entity's", "&thetasymthetasym; &thetasym;", "&thetasymthetasym; \xCF\x91\n"},
      {"markup split after its '<'", "a<", "a<\n"},
      {"an end-tag opening at the end", "a</", "a</\n"},
      {"a comment closed by dashes in a row", "a<!-- x --->b<!--->c-->d", "abd\n"},
      {"a CDATA section dropped", "a<![CDATA[<p>x</p>]]>b", "ab\n"},
      {"a raw-text end tag in another case, then one too long", "<STYLE>x</Style >a<script></scripts></script>b",
       "ab\n"},
      {"an unquoted value ends at '>'", "<p class=x>a<br class=>b", "a\nb\n"},
      {"a stray '=' in a tag", "<p = =x title='>'>a", "a\n"},
  };
  for (const HtmlCase& test : cases) ExpectText(test);
}

// A reader reads a table cell by cell. A two-column layout (contact data
// beside the experience) gave the last line of one column and the first of
// the next as one line, and a cell's paragraphs as one line.
TEST(HtmlToTextTest, TablesAreReadCellByCell) {
  const HtmlCase cases[] = {
      {"two columns of lines",
       "<table><tr><td>Contact<br>(215) 555-0123</td>"
       "<td><p>Pat Example</p><p>Jan 2019 \xE2\x80\x93 Present</p></td></tr></table>",
       "Contact\n(215) 555-0123\nPat Example\nJan 2019 \xE2\x80\x93 Present\n"},
      {"paragraphs of a cell are its lines", "<table><tr><td><p>a</p><p>b</p></td><td><p>c</p></td></tr></table>",
       "a\nb\nc\n"},
      {"a one-line cell beside a cell of lines",
       "<table><tr><td>2013 \xE2\x80\x93 2018</td><td>Staff Accountant<br>Schuylkill Inc.</td></tr></table>",
       "2013 \xE2\x80\x93 2018\nStaff Accountant\nSchuylkill Inc.\n"},
      {"one-line cells stay on their row",
       "<table><tr><td><p>C++</p></td><td>12 years</td></tr><tr><td>SQL</td><td>8 years</td></tr></table>",
       "C++\t12 years\nSQL\t8 years\n"},
      {"an empty cell keeps its place", "<table><tr><td>a</td><td></td><td>c</td></tr></table>", "a\t\tc\n"},
      {"text around the table", "<p>Before</p><table><tr><td>a<br>b</td><td>c</td></tr></table>After",
       "Before\na\nb\nc\nAfter\n"},
      {"rows of a nested table are lines of its cell",
       "<table><tr><td>Left</td><td><table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>"
       "</td></tr></table>",
       "Left\na\tb\nc\td\n"},
      {"rows and cells never closed", "<table><tr><td>a<td>b<br>c<tr><td>d<td>e", "a\nb\nc\nd\te\n"},
      {"control characters in a cell are no cells", "<table><tr><td>a&#28;b&#30;</td><td>c</td></tr></table>",
       "ab\tc\n"},
      {"empty cells before and after the text", "<table><tr><td></td><td> b </td><td>&nbsp;</td></tr></table>", "b\n"},
      {"a nested table, the only text of its row",
       "<table><tr><td></td><td><table><tr><td>a</td><td>b</td></tr></table></td></tr></table>", "a\tb\n"},
      // Deeper than the tables kept apart (512), all share the deepest one.
      {"text in each of 600 tables nested in each cell", Repeated("<table><tr><td>x", 600) + "y",
       Repeated("x\n", 599) + "xy\n"},
  };
  for (const HtmlCase& test : cases) ExpectText(test);
}

// A page draws an icon or an image between two texts where a reader sees
// them apart: a theme's "<span>Jan, 2013 - Dec, 2018</span><span><i
// class="icon-clock"></i>5 years</span>" read "Dec, 20185 years". Inline
// tags inside a word still keep it whole.
TEST(HtmlToTextTest, AnImageOrAnEmptyIconStandsBetweenTexts) {
  const HtmlCase cases[] = {
      {"an icon between a period and its length",
       "<small><span class=\"space-right\">Jan, 2013 - Dec, 2018</span><span><i class=\"icon-clock mr-5\"></i>"
       "5 years 11 months</span></small>",
       "Jan, 2013 - Dec, 2018 5 years 11 months\n"},
      {"an image", "Phone<img src=\"phone.png\" alt=\"\">(215) 555-0123", "Phone (215) 555-0123\n"},
      {"an inline picture", "Portland<svg viewBox=\"0 0 1 1\"><path d=\"M0 0\"></path></svg>Oregon",
       "Portland Oregon\n"},
      {"an icon that starts a line", "<p><i class=\"icon-phone\"></i>(215) 555-0123</p>", "(215) 555-0123\n"},
      {"inline tags inside words", "<b>W</b>ord <i>It</i>alic Sp<span></span>an <i>x</i><i>y</i>",
       "Word Italic Span xy\n"},
  };
  for (const HtmlCase& test : cases) ExpectText(test);
}

// What a browser does not show is no text: an element with the hidden
// attribute and all it holds (pages hide decoys in addresses with it).
TEST(HtmlToTextTest, AHiddenElementIsNoText) {
  const HtmlCase cases[] = {
      {"a decoy inside an address", "<span>rosa<span hidden>1337</span>lind@example.com</span>",
       "rosalind@example.com\n"},
      {"inside a phone number", "(608<span hidden=\"hidden\">1337</span>) 555-0182", "(608) 555-0182\n"},
      {"nested elements of a hidden one", "<p>Shown</p><div hidden><p>not <b>this</b></p><p>nor this</p></div>after",
       "Shown\nafter\n"},
      {"a hidden element closed by its parent's end", "<p>a<span hidden>b<i>c</p>d", "a\nd\n"},
      {"an attribute named like it", "<span data-hidden=\"1\">kept</span> <span aria-hidden=\"true\">too</span>",
       "kept too\n"},
  };
  for (const HtmlCase& test : cases) ExpectText(test);
}

// Nor is an element the page's own styles hide on a phone's screen, the one
// column in reading order our text is: responsive themes print a job's dates
// twice, under its title for phones and in a side column for wide screens,
// and hide one copy. The rule the cascade picks decides; a query the screen
// may or may not answer shows, never hides.
TEST(HtmlToTextTest, AnElementThePageStylesHideIsNoText) {
  const std::string responsive =
      "<style>.visible-xs{display:none!important}"
      "@media (max-width:767px){.visible-xs{display:block!important}.hidden-xs{display:none!important}}</style>"
      "<h4>Data Analyst</h4><p class=\"visible-xs\">March 2019 - November 2021</p><p>Reported sales.</p>"
      "<div class=\"hidden-xs\">March 2019<br>- November 2021</div>";
  const std::string span = "a<span class=\"x\">b</span>c";
  const HtmlCase cases[] = {
      {"the copy for wide screens of a responsive theme", responsive,
       "Data Analyst\nMarch 2019 - November 2021\nReported sales.\n"},
      {"a rule for every screen", "<style>.x { display: none }</style>" + span, "ac\n"},
      {"and all the element holds", "<style>.x{display:none}</style><p>a</p><div class=\"x\"><p>b<b>c</b></p></div>d",
       "a\nd\n"},
      {"a later rule shows it", "<style>.x{display:none}.x{display:inline}</style>" + span, "abc\n"},
      {"a later rule hides it", "<style>.x{display:inline}.x{display:none}</style>" + span, "ac\n"},
      {"a more specific rule shows it",
       "<style>.tabs .x{display:inline} .x{display:none}</style><div class=\"tabs\">" + span + "</div>", "abc\n"},
      {"an important rule above a more specific one",
       "<style>.x{display:none !important} #y{display:inline}</style>a<span class=\"x\" id=\"y\">b</span>c", "ac\n"},
      {"the style attribute above the rules",
       "<style>.x{display:none}</style>a<span class=\"x\" style=\"display:inline\">b</span>c", "abc\n"},
      {"the style attribute hides it", "a<span style=\"display: none\">b</span>c", "ac\n"},
      {"a query of wide screens", "<style>@media (min-width: 768px) { .x { display: none } }</style>" + span, "abc\n"},
      {"a query of narrow screens in em",
       "<style>@media only screen and (max-width: 48em) { .x { display: none } }</style>" + span, "ac\n"},
      {"a query of a width range", "<style>@media (width < 600px) { .x { display: none } }</style>" + span, "ac\n"},
      {"a query for print", "<style>@media print { .x { display: none } }</style>" + span, "abc\n"},
      {"a list with one query that holds",
       "<style>@media print, (max-width: 600px) { .x { display: none } }</style>" + span, "ac\n"},
      {"a query negated", "<style>@media not print { .x { display: none } }</style>" + span, "ac\n"},
      {"a rule after the block of a query",
       "<style>@media (min-width: 768px) { .y { margin: 0 } } .x { display: none }</style>" + span, "ac\n"},
      {"a query the screen may not answer cannot hide",
       "<style>@media (prefers-color-scheme: dark) { .x { display: none } }</style>" + span, "abc\n"},
      {"but can show", "<style>.x { display: none } @media (hover: hover) { .x { display: inline } }</style>" + span,
       "abc\n"},
      {"the body is never hidden", "<style>body{display:none}</style><body><p>Resume</p></body>", "Resume\n"},
  };
  for (const HtmlCase& test : cases) ExpectText(test);
}

// Web themes draw skill tags and menus side by side with no blank between
// them in the markup; the page's styles set them apart, and the reader sees
// "Commercial Wiring" and "Motor Controls" where the text read
// "Commercial WiringMotor Controls". Without such a style, spans inside a word
// keep it whole.
TEST(HtmlToTextTest, TheStylesOfThePageSetTextsApart) {
  const std::string tags = "<div class=\"tags\"><span>Commercial Wiring</span><span>Motor Controls</span></div>";
  const HtmlCase cases[] = {
      {"tags with a margin", "<style>.tags span { display: inline-block; margin: .2rem; }</style>" + tags,
       "Commercial Wiring Motor Controls\n"},
      {"tags with padding only beside them", "<style>\n/* tags */\n.tags > span{padding:0 6px}</style>" + tags,
       "Commercial Wiring Motor Controls\n"},
      {"the children of a flex box", "<style>@media screen { .tags { display: flex; gap: 4px } }</style>" + tags,
       "Commercial Wiring Motor Controls\n"},
      {"a style attribute", "<div style=\"display:grid\"><b>SQL</b><b>Excel</b></div>", "SQL Excel\n"},
      {"a span laid out as a block",
       "<style>span.title{display:block}</style><p><span class=\"title\">Electrician"
       "</span><span>Inland Electric</span></p>",
       "Electrician\nInland Electric\n"},
      {"an id",
       "<style>#skills span { margin-right: 1em }</style><p id=\"skills\"><span>Go</span><span>Rust</span></p>",
       "Go Rust\n"},
      {"letters in spans of their own",
       "<style>.letter{display:inline-block}</style><h1><span class=\"letter\">H"
       "</span><span class=\"letter\">i</span></h1>",
       "Hi\n"},
      {"space above and below only", "<style>.tags span{margin:1rem 0}</style>" + tags,
       "Commercial WiringMotor Controls\n"},
      {"a rule for another element", "<style>.menu span { margin: 4px }</style>" + tags,
       "Commercial WiringMotor Controls\n"},
      {"a rule of a state", "<style>.tags span:hover { margin: 4px }</style>" + tags,
       "Commercial WiringMotor Controls\n"},
      {"a rule inside a font face", "<style>@font-face { font-family: x; } .tags span { margin: 0 }</style>" + tags,
       "Commercial WiringMotor Controls\n"},
  };
  for (const HtmlCase& test : cases) ExpectText(test);
}

TEST(HtmlToTextTest, CharacterSetComesFromTheDocument) {
  const HtmlCase cases[] = {
      {"meta charset windows-1252", "<meta charset=\"windows-1252\"><p>Caf\xE9 \x80</p>", "Caf\xC3\xA9 \xE2\x82\xAC\n"},
      {"http-equiv iso-8859-1",
       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-1\"><p>M\xFCller</p>",
       "M\xC3\xBCller\n"},
      {"http-equiv iso-8859-2", "<meta http-equiv=content-type content='text/html;charset=iso-8859-2'>\xB1",
       "\xC4\x85\n"},
      {"no declaration, UTF-8", "<p>Caf\xC3\xA9</p>", "Caf\xC3\xA9\n"},
      {"no declaration, not UTF-8", "<p>Caf\xE9</p>", "Caf\xC3\xA9\n"},
      {"a meta saying UTF-16 in an ASCII page", "<meta charset=utf-16><p>Caf\xC3\xA9</p>", "Caf\xC3\xA9\n"},
      {"unknown charset", "<meta charset=x-unknown><p>Caf\xE9</p>", "Caf\xC3\xA9\n"},
      {"UTF-16LE page with its mark", std::string("\xFF\xFE<\0p\0>\0\xE9\0", 10), "\xC3\xA9\n"},
      {"a meta inside a comment is no declaration", "<!-- <meta charset=koi8-r> --><p>Caf\xC3\xA9</p>",
       "Caf\xC3\xA9\n"},
      {"UTF-16BE with a pair", std::string("\xFE\xFF\0<\0p\0>\xD8\x3D\xDE\x00\0&\0#\0\x36\0\x35\0;", 22),
       "\xF0\x9F\x98\x80"
       "A\n"},
      {"no-break spaces in UTF-8",
       "a\xC2\xA0\xC2\xA0"
       "b&nbsp;\xE2\x82\xAC",
       "a b \xE2\x82\xAC\n"},
      {"a multi-byte set through iconv", "<meta charset=shift_jis><p>\x93\xFA\x96\x7B</p>",
       "\xE6\x97\xA5\xE6\x9C\xAC\n"},
      {"a set that shifts through iconv", "<meta charset=iso-2022-jp><p>\x1B$BF|K\\\x1B(B!</p>",
       "\xE6\x97\xA5\xE6\x9C\xAC!\n"},
  };
  for (const HtmlCase& test : cases) ExpectText(test);
  EXPECT_EQ(DeclaredCharset("<head><meta charset=' Windows-1252 '></head>"), "windows-1252");
  EXPECT_EQ(DeclaredCharset("<p>no meta</p>"), "");
}

struct Conversion {
  long peakGrowthMiB = -1;
  std::string text;  // after CleanText
};

// Converts the page in a child process of its own and measures how far its
// resident memory rises above what it held before (the page itself).
Conversion ConvertInChild(const std::string& page) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // The peak starts again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const std::string text = CleanText(HtmlToText(page));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const std::string report = std::to_string((after.ru_maxrss - before.ru_maxrss) / 1024) + "\n" + text;
    const bool written = write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(written ? 0 : 1);
  }
  close(channel[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, count);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Conversion conversion;
  const std::size_t lineEnd = report.find('\n');
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || lineEnd == std::string::npos) return conversion;
  conversion.peakGrowthMiB = std::stol(report.substr(0, lineEnd));
  conversion.text = report.substr(lineEnd + 1);
  return conversion;
}

// `head`, then `repeated` until the page holds `size` bytes, then `tail`.
std::string Page(const std::string& head, const std::string& repeated, const std::string& tail, std::size_t size) {
  std::string block = repeated;
  while (block.size() < 4096) block += block;
  std::string page;
  page.reserve(size);
  page += head;
  while (page.size() + block.size() + tail.size() <= size) page += block;
  while (page.size() + repeated.size() + tail.size() <= size) page += repeated;
  return page + tail;
}

// A page whose styles are made to be slow to match: two thousand rules that
// each look through every ancestor of every element for one that is not
// there, over elements nested two hundred deep. Matched in full that is
// billions of steps; the page is read without its styles once they cost too
// much, and its text is all there.
TEST(HtmlToTextTest, StylesMadeToBeSlowToMatchAreDropped) {
  std::string page = "<style>";
  for (int i = 0; i < 2000; ++i) page += ".b .a span { margin: 0 1px }\n";
  page += "</style>";
  for (int i = 0; i < 200; ++i) page += "<div class=\"a\">";
  for (int i = 0; i < 20000; ++i) page += "<span>x</span>";
  page += "<span>end</span>";
  const std::string text = CleanText(HtmlToText(page));
  EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), 20000);
  EXPECT_NE(text.find("end"), std::string::npos);
}

// Testers' report: a 31 MiB page of attributes took 1.1 GB, as every
// attribute of a tag was kept, and a page was decoded whole before it was
// read. Neither the markup nor the document's size may drive the memory.
TEST(HtmlToTextTest, AHugeTagOfAttributesTakesLittleMemory) {
  constexpr long kLimitMiB = 16;
  const HtmlCase cases[] = {
      {"32 MiB of attributes", Page("<p>before</p><div", " a", ">after</div>", std::size_t{32} << 20),
       "before\nafter\n"},
      {"an 8 MiB value in Windows-1252, three bytes a character in UTF-8",
       Page("<p>before</p><div title='", "\x80", "'>after\x80</div>", std::size_t{8} << 20),
       "before\nafter\xE2\x82\xAC\n"},
      {"a 32 MiB class, matched with the page's styles",
       Page("<style>.a{margin:0 4px}</style><p>before</p><div class='", "a ", "'>after</div>", std::size_t{32} << 20),
       "before\nafter\n"},
      {"32 MiB of style attributes", Page("<p>before</p><div", " style=x", ">after</div>", std::size_t{32} << 20),
       "before\nafter\n"},
  };
  for (const HtmlCase& test : cases) {
    SCOPED_TRACE(test.label);
    const Conversion conversion = ConvertInChild(test.html);
    ASSERT_GE(conversion.peakGrowthMiB, 0) << "the child failed";
    EXPECT_LT(conversion.peakGrowthMiB, kLimitMiB);
    EXPECT_EQ(conversion.text, test.expected);
  }
}

}  // namespace
