// Our HTML-to-text converter: line breaks from block elements and <br>,
// decoded references, no scripts or styles, the character set the page names.

#include <gtest/gtest.h>

#include "convert/HtmlToText.h"
#include "convert/TextEncoding.h"

using namespace kvconvert;

namespace {

struct HtmlCase {
  const char* label;
  std::string html;
  std::string expected;  // after CleanText
};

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
      {"paragraphs inside cells stay on the row", "<table><tr><td><p>a</p><p>b</p></td><td><p>c</p></td></tr></table>",
       "a b\tc\n"},
      {"lists", "<ul><li>First</li><li>Second</li></ul>after", "First\nSecond\nafter\n"},
      {"preformatted", "<pre>a  b\n  c</pre>d", "a  b\n  c\nd\n"},
      {"quoted > in attributes", "<a title=\"x > y\" href='>'>link</a>", "link\n"},
      {"a lone < is text", "a < b and c<3", "a < b and c<3\n"},
      {"unclosed tag at the end", "text<p class=", "text\n"},
      {"unclosed comment", "text<!-- forever", "text\n"},
      {"empty", "", ""},
  };
  for (const HtmlCase& test : cases) EXPECT_EQ(CleanText(HtmlToText(test.html)), test.expected) << test.label;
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
  };
  for (const HtmlCase& test : cases) EXPECT_EQ(CleanText(HtmlToText(test.html)), test.expected) << test.label;
  EXPECT_EQ(DeclaredCharset("<head><meta charset=' Windows-1252 '></head>"), "windows-1252");
  EXPECT_EQ(DeclaredCharset("<p>no meta</p>"), "");
}

}  // namespace
