// The lines of a PDF page put in the order a reader reads its columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/PdfLineOrder.h"

using kvconvert::PdfLineOrder;

namespace {

// A line of words with its box: the words share the line's height and stand
// one after the other from `x`, ten points a letter.
void AddLine(std::vector<PdfLineOrder::Word>& words, const std::string& line, double x, double y) {
  constexpr double kHeight = 14;
  constexpr double kLetter = 10;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = std::min(line.find(' ', start), line.size());
    const std::string word = line.substr(start, end - start);
    words.push_back(
        {word, x + kLetter * static_cast<double>(start), y, x + kLetter * static_cast<double>(end), y + kHeight});
    start = end + 1;
  }
}

struct PlacedLine {
  const char* text;  // empty between two groups
  double x = 0;
  double y = 0;
};

struct OrderCase {
  const char* label;
  std::vector<PlacedLine> page;  // in the reader's order
  const char* expected;
};

// The page's text, its lines in the order given, reordered.
std::string Reordered(const std::vector<PlacedLine>& page) {
  std::string text;
  std::vector<PdfLineOrder::Word> words;
  for (const PlacedLine& line : page) {
    text += std::string(line.text) + "\n";
    if (*line.text) AddLine(words, line.text, line.x, line.y);
  }
  return PdfLineOrder::Reorder(text, words);
}

TEST(PdfLineOrderTest, PiecesOfAColumnReadApartGoBackInIt) {
  const OrderCase cases[] = {
      {"dates set right of the titles, read after the column",
       {{"CAREER", 60, 140},
        {"Mechanic Acme", 60, 160},
        {"2004 Today", 300, 167},
        {"Omaha NE", 60, 174},
        {"Helper Beta", 60, 230},
        {"Lincoln NE", 60, 244},
        {"Clerk Gamma", 60, 290},
        {"Omaha NE", 60, 304},
        {"", 0, 0},
        {"2001 2003", 300, 237},
        {"", 0, 0},
        {"1998 2000", 300, 297}},
       "CAREER\nMechanic Acme\n2004 Today\nOmaha NE\nHelper Beta\n2001 2003\nLincoln NE\nClerk Gamma\n1998 2000\n"
       "Omaha NE\n"},
      {"a date on the row of its title follows it",
       {{"Mechanic Acme", 60, 160},
        {"2004 Today", 300, 167},
        {"Omaha NE", 60, 174},
        {"Helper Beta", 60, 230},
        {"Lincoln NE", 60, 244},
        {"", 0, 0},
        {"2001 2003", 300, 229}},
       "Mechanic Acme\n2004 Today\nOmaha NE\nHelper Beta\n2001 2003\nLincoln NE\n"},
      {"a side column's heading read among the jobs",
       {{"JOHN DOE", 60, 50},
        {"", 0, 0},
        {"SKILLS", 400, 110},
        {"", 0, 0},
        {"CAREER", 60, 140},
        {"Mechanic Acme", 60, 160},
        {"Omaha NE", 60, 174},
        {"", 0, 0},
        {"Rigging Hydraulics", 400, 130},
        {"Motor Controls", 400, 144},
        {"First Aid", 400, 158}},
       "JOHN DOE\n\nCAREER\nMechanic Acme\nOmaha NE\n\nSKILLS\n\nRigging Hydraulics\nMotor Controls\nFirst Aid\n"},
      // A table's cell of dates right of a job's head, in the space between
      // the jobs' column and a side column printed after it.
      {"dates between the jobs' column and a side column after it",
       {{"CAREER", 60, 140},
        {"Mechanic Acme", 60, 160},
        {"Omaha NE", 60, 174},
        {"Helper Beta", 60, 230},
        {"Lincoln NE", 60, 244},
        {"Door work", 80, 258},
        {"", 0, 0},
        {"EDUCATION", 60, 320},
        {"", 0, 0},
        {"04/2019 Today", 260, 167},
        {"", 0, 0},
        {"Rigging", 420, 150},
        {"Hydraulics", 420, 164},
        {"First Aid 2014", 420, 178},
        {"", 0, 0},
        {"08/2015 03/2019", 260, 237}},
       "CAREER\nMechanic Acme\n04/2019 Today\nOmaha NE\nHelper Beta\n08/2015 03/2019\nLincoln NE\nDoor work\n\n"
       "EDUCATION\n\n"
       "Rigging\nHydraulics\nFirst Aid 2014\n"},
      // Dates read right after the job's head they stand beside are in their
      // place: put inside the head, the first job alone would read its dates
      // otherwise than the jobs after it.
      {"dates read right after the head they stand beside",
       {{"EXPERIENCE", 60, 130},
        {"Analyst", 60, 150},
        {"Great Lakes Co", 60, 164},
        {"", 0, 0},
        {"2022-05 present", 300, 150},
        {"", 0, 0},
        {"Own the demand review for all SKUs", 80, 190},
        {"Analyst", 60, 230},
        {"Cuyahoga Inc", 60, 244},
        {"", 0, 0},
        {"2017-09 2020-02", 300, 230},
        {"", 0, 0},
        {"SKILLS", 500, 130},
        {"SAP", 500, 150},
        {"SQL", 500, 164}},
       "EXPERIENCE\nAnalyst\nGreat Lakes Co\n\n2022-05 present\n\nOwn the demand review for all SKUs\nAnalyst\n"
       "Cuyahoga Inc\n\n2017-09 2020-02\n\nSKILLS\nSAP\nSQL\n"},
      // The side column printed first, the jobs' column beside it and dates at
      // the page's right edge, past the jobs' longest line: the dates are
      // beside the jobs, not cells of the side column.
      {"dates right of the jobs, a side column printed first",
       {{"Ann Lee", 20, 100},
        {"Skills", 20, 150},
        {"Rigging", 20, 164},
        {"Hydraulics", 20, 178},
        {"First Aid", 20, 192},
        {"", 0, 0},
        {"04/2019 Today", 460, 160},
        {"", 0, 0},
        {"EXPERIENCE", 200, 130},
        {"Mechanic Acme", 200, 160},
        {"Fixed engines and pumps for farms", 220, 174},
        {"Helper Beta", 200, 230},
        {"Door work", 220, 244},
        {"", 0, 0},
        {"08/2015 03/2019", 440, 230}},
       "Ann Lee\nSkills\nRigging\nHydraulics\nFirst Aid\n\n04/2019 Today\n\nEXPERIENCE\nMechanic Acme\n"
       "Fixed engines and pumps for farms\nHelper Beta\nDoor work\n\n08/2015 03/2019\n"},
  };
  for (const OrderCase& c : cases) EXPECT_EQ(Reordered(c.page), c.expected) << c.label;
}

TEST(PdfLineOrderTest, OtherPagesKeepTheirText) {
  const OrderCase cases[] = {
      {"one column",
       {{"JOHN DOE", 60, 50}, {"", 0, 0}, {"CAREER", 60, 140}, {"Mechanic Acme", 60, 160}, {"2004 Today", 60, 174}},
       "JOHN DOE\n\nCAREER\nMechanic Acme\n2004 Today\n"},
      {"a table's rows of one-line cells",
       {{"CONTACT", 60, 60},
        {"", 0, 0},
        {"John Doe", 180, 60},
        {"", 0, 0},
        {"555 0123", 60, 88},
        {"", 0, 0},
        {"Mechanic", 180, 88}},
       "CONTACT\n\nJohn Doe\n\n555 0123\n\nMechanic\n"},
      {"a date under its column's last line",
       {{"Mechanic Acme", 60, 160}, {"Omaha NE", 60, 174}, {"", 0, 0}, {"2004 Today", 300, 170}},
       "Mechanic Acme\nOmaha NE\n\n2004 Today\n"},
  };
  for (const OrderCase& c : cases) EXPECT_EQ(Reordered(c.page), c.expected) << c.label;
  // Words that do not spell the text leave it as it is.
  std::vector<PdfLineOrder::Word> words;
  AddLine(words, "Mechanic Acme", 60, 160);
  AddLine(words, "2004 Today", 300, 167);
  EXPECT_EQ(PdfLineOrder::Reorder("Mechanic Beta\nOmaha NE\n\n2004 Today\n", words),
            "Mechanic Beta\nOmaha NE\n\n2004 Today\n");
}

}  // namespace

// Only a text whose lines stand in two groups or more can be reordered.
TEST(PdfLineOrderTest, GroupsAreTwoLinesAndMoreWithABlankLineBetween) {
  const struct {
    const char* text;
    bool groups;
  } cases[] = {
      {"", false},
      {"JOHN DOE\nMechanic\n", false},
      {"\n\nJOHN DOE\nMechanic\n\n\n", false},
      {"JOHN DOE\n\nMechanic\n", true},
      {"JOHN DOE\n   \t\nMechanic", true},
  };
  for (const auto& c : cases) EXPECT_EQ(PdfLineOrder::HasGroups(c.text), c.groups) << c.text;
}
