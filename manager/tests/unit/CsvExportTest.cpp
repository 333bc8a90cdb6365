// The lines of the delimited export file: every written value followed by the
// separator, CR LF at the end, RFC 4180 quoting, values a spreadsheet would
// run as formulas made plain text; and the text each export field writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/OleDate.h"
#include "manager/export/CsvLine.h"
#include "manager/export/ExportValues.h"

namespace {

// Builds one line with a fresh CCsvLine, so no case sees the values of another. Appending nothing
// still gives a line, the bare CR LF.
std::string Line(const std::vector<std::string>& values, const std::string& separator) {
  CCsvLine line(separator);
  for (const std::string& value : values) line.Append(value);
  return line.Text();
}

// The guard comes before the quoting: =A1;B1 first becomes '=A1;B1 and is then wrapped whole
// because it holds a separator, so the apostrophe ends up inside the quotes. A guard alone does
// not cause quoting, as '=1+2 shows.
TEST(CsvExportTest, LinesAreQuotedAndGuardedAsASpreadsheetNeeds) {
  struct Case {
    const char* label;
    std::vector<std::string> values;
    const char* separator;
    const char* line;
  };
  const Case cases[] = {
      {"three fields, each followed by the separator",
       {"Ann", "Smith", "ann@example.com"},
       ";",
       "Ann;Smith;ann@example.com;\r\n"},
      {"no field written", {}, ";", "\r\n"},
      {"an empty value writes nothing between two separators", {"Ann", "", "CA"}, ";", "Ann;;CA;\r\n"},
      {"a value holding the separator is quoted", {"Smith; Jr.", "CA"}, ";", "\"Smith; Jr.\";CA;\r\n"},
      {"and with another separator too: the file may be read with either",
       {"Smith; Jr.", "San Jose, CA", "a\tb"},
       "|",
       "\"Smith; Jr.\"|\"San Jose, CA\"|\"a\tb\"|\r\n"},
      {"quotes are doubled inside quotes", {"Bob \"Bobby\" Jones"}, ";", "\"Bob \"\"Bobby\"\" Jones\";\r\n"},
      {"line breaks stay inside quotes", {"Main St\r\nApt 5", "x"}, "$", "\"Main St\r\nApt 5\"$x$\r\n"},
      {"a lone LF is quoted too", {"a\nb"}, ";", "\"a\nb\";\r\n"},
      {"an ampersand separator", {"R&D", "Sales"}, "&", "\"R&D\"&Sales&\r\n"},
      {"a comma typed as Other", {"San Jose, CA", "Ann"}, ",", "\"San Jose, CA\",Ann,\r\n"},
      {"a formula gets a leading quote", {"=1+2", "x"}, ";", "'=1+2;x;\r\n"},
      {"so do +, - and @", {"+1 650 555 0100", "-5.00", "@SUM(A1)"}, ";", "'+1 650 555 0100;'-5.00;'@SUM(A1);\r\n"},
      {"and a tab or CR in front", {"\t=1", "\r=2"}, ";", "\"'\t=1\";\"'\r=2\";\r\n"},
      {"blanks before a sign do not hide it", {"  =1+2", " @SUM(A1)", "   "}, ";", "'  =1+2;' @SUM(A1);   ;\r\n"},
      {"nor do the full-width signs",
       {"\xEF\xBC\x9D"
        "1+2",
        "\xEF\xBC\x8B"
        "1",
        "\xEF\xBC\x8D"
        "1",
        " \xEF\xBC\xA0"
        "SUM(A1)"},
       "|",
       "'\xEF\xBC\x9D"
       "1+2|'\xEF\xBC\x8B"
       "1|'\xEF\xBC\x8D"
       "1|' \xEF\xBC\xA0"
       "SUM(A1)|\r\n"},
      {"nor do no-break spaces, ideographic spaces or vertical tabs",
       {"\u00A0=1+2", "\u3000+1", "\v-1", " \u00A0\u3000@SUM(A1)", "\u3000\uFF1D1"},
       "|",
       "'\u00A0=1+2|'\u3000+1|'\v-1|' \u00A0\u3000@SUM(A1)|'\u3000\uFF1D"
       "1|\r\n"},
      {"white space alone or before text stays as it is",
       {"\u00A0\u3000", "\u00A0Ann", "\vx"},
       "|",
       "\u00A0\u3000|\u00A0Ann|\vx|\r\n"},
      {"a guarded formula with quotes is quoted as well",
       {"=HYPERLINK(\"http://x\")"},
       ";",
       "\"'=HYPERLINK(\"\"http://x\"\")\";\r\n"},
      {"a guarded formula holding the separator", {"=A1;B1"}, ";", "\"'=A1;B1\";\r\n"},
      {"a sign inside a value is left alone", {"a=b", "x-y", "ann@example.com"}, ";", "a=b;x-y;ann@example.com;\r\n"},
      {"text beyond ASCII passes unchanged", {"José", "Zoë"}, "|", "José|Zoë|\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.values, c.separator), c.line) << c.label;
}

// One candidate with every field filled, shared by the two tests below. Each value is picked so
// that its text differs visibly from the stored form.
CExportValues KnownValues() {
  CExportValues v;
  // The time of day is set on purpose: the expected text is the date alone, 12.31.1999.
  v.receiveDate = *DateFromParts(1999, 12, 31, 15, 30, 0);
  v.firstName = "Ann";
  v.lastName = "O'Neil";
  v.email = "ann@example.com";
  v.state = "CA";
  v.location = "San Jose";
  v.phone = "(650) 555-0100";
  v.totalExperience = 2.5;
  // Tests rounding as well. In floating point the part after the first year, times 12, comes out
  // just under 4, so cutting it off would write 1.03 instead of 1.04.
  v.averageJobTenure = 4.0 / 3.0;
  v.salary = 85000;
  // The highest code that has a text, H-1; the next test shows that 7 writes nothing.
  v.employmentLocation = 6;
  v.employmentStates = "CA, NY";
  v.educationLevel = "Master";
  v.educationLocation = 2;
  v.statusName = "Hired";
  v.recruiterName = "Terry Tester";
  return v;
}

// The position in the expected list is the field id, so the order of the list is part of what is
// tested. Experience and tenure are written as years, a point and two digits of months, not as a
// decimal fraction: 2.5 years gives 2.06.
TEST(CsvExportTest, EachFieldIdWritesItsValue) {
  const CExportValues v = KnownValues();
  const std::vector<std::string> expected = {
      "12.31.1999", "Ann", "O'Neil", "ann@example.com", "San Jose, CA",      "(650) 555-0100",
      "2.06",  // two and a half years: 2 years 6 months
      "1.04",  // a year and a third: 1 year 4 months
      "85000.00",   "H-1", "CA, NY", "Master",          "Foreign Education", "Hired",          "Terry Tester"};
  for (LONG id = 0; id < static_cast<LONG>(expected.size()); ++id)
    EXPECT_EQ(v.FieldText(id), expected[static_cast<size_t>(id)]) << "field " << id;
  // The first id past the fifteen fields and a negative id both write an empty text.
  EXPECT_EQ(v.FieldText(15), "");
  EXPECT_EQ(v.FieldText(-1), "");
}

// Each case changes one thing in the known values and reads one field. State and location are
// joined by a comma and a blank only when both are there, so a missing part leaves no stray comma.
// Codes outside their list give an empty text, while work status 0 has a text of its own.
TEST(CsvExportTest, PartsAndCodesOutsideTheirListsWriteWhatIsThere) {
  struct Case {
    const char* label;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(CExportValues&);
    LONG field;
    const char* text;
  };
  const Case cases[] = {
      {"no state: the location alone", [](CExportValues& v) { v.state.clear(); }, 4, "San Jose"},
      {"no location: the state alone", [](CExportValues& v) { v.location.clear(); }, 4, "CA"},
      {"neither", [](CExportValues& v) { v.state.clear(), v.location.clear(); }, 4, ""},
      {"work status 0", [](CExportValues& v) { v.employmentLocation = 0; }, 9, "Unknown"},
      {"work status 4", [](CExportValues& v) { v.employmentLocation = 4; }, 9, "US citizen"},
      {"work status past the list", [](CExportValues& v) { v.employmentLocation = 7; }, 9, ""},
      {"negative work status", [](CExportValues& v) { v.employmentLocation = -1; }, 9, ""},
      {"education type 3", [](CExportValues& v) { v.educationLocation = 3; }, 12, "US/Foreign"},
      {"education type past the list", [](CExportValues& v) { v.educationLocation = 4; }, 12, ""},
      {"a salary with cents", [](CExportValues& v) { v.salary = 1234.5; }, 8, "1234.50"},
      {"no experience", [](CExportValues& v) { v.totalExperience = 0; }, 6, "0.00"},
      {"eleven months", [](CExportValues& v) { v.averageJobTenure = 11.0 / 12.0; }, 7, "0.11"},
  };
  for (const Case& c : cases) {
    // A new copy for each case, so a change made by one does not reach the next.
    CExportValues v = KnownValues();
    c.change(v);
    EXPECT_EQ(v.FieldText(c.field), c.text) << c.label;
  }
}

}  // namespace
