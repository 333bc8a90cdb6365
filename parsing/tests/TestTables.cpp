/*
 * Builds the fixed data that parser tests run against and the short path from a text to its
 * results. MakeParser hands the ZIP rows to the constructor, then Fill loads the tables, then the
 * reference date is set; Parse does all this anew for each text before loading it. The row
 * functions build fresh vectors on each call, so the parsers share no rows except the constant ZIP
 * array. Tests refer to rows by id and spelling, so changing a row can change what they expect.
 */
#include "TestTables.h"

#include <array>

namespace testing_tables {
namespace {

using Rows = std::vector<ReferenceRow>;

// A code has either five digits or just the first three, as in "005" and "606". Suffolk stands in
// both NY and MA, so a county name identifies a place only together with its state. The rows are
// in ascending text order, which puts "606" after "10001".
constexpr std::array kZips = {
    ZipCounty{"005", "Suffolk", "NY"},       ZipCounty{"02108", "Suffolk", "MA"}, ZipCounty{"10001", "New York", "NY"},
    ZipCounty{"606", "Cook", "IL"},          ZipCounty{"78701", "Travis", "TX"},  ZipCounty{"94025", "San Mateo", "CA"},
    ZipCounty{"94301", "Santa Clara", "CA"}, ZipCounty{"98101", "King", "WA"},
};

// The second number of a row is the id of the row it is another name for, or 0: "mssql" points to
// 2, SQL Server. "J2EE" points to 999, an id that no row here has. Some names begin with another
// name, such as C++ with C and JavaScript with Java.
Rows Skills() {
  return {
      {1, 0, 0, "Java"},        {2, 0, 0, "SQL Server"},  {3, 2, 0, "mssql"},        {4, 0, 0, "C++"},
      {5, 0, 0, "Oracle"},      {6, 0, 0, "C"},           {7, 0, 0, "Visual Basic"}, {8, 0, 0, ".NET"},
      {9, 0, 0, "Python"},      {10, 0, 0, "Linux"},      {11, 0, 0, "Unix"},        {12, 0, 0, "XML"},
      {13, 0, 0, "JavaScript"}, {14, 0, 0, "HTML"},       {15, 0, 0, "Perl"},        {16, 0, 0, "Excel"},
      {17, 0, 0, "Accounting"}, {18, 0, 0, "Payroll"},    {19, 0, 0, "AutoCAD"},     {20, 0, 0, "Project Management"},
      {21, 20, 0, "PMP"},       {22, 0, 0, "Networking"}, {23, 0, 0, "Cisco IOS"},   {24, 999, 0, "J2EE"}};
}

Rows Titles() {
  return {{1, 0, 0, "Software Engineer"},
          {2, 0, 0, "Developer"},
          {3, 2, 0, "Programmer"},
          {4, 0, 0, "Project Manager"},
          {5, 0, 0, "Accountant"},
          {6, 0, 0, "Network Engineer"},
          {7, 0, 0, "Consultant"},
          {8, 0, 0, "Database Administrator"},
          {9, 8, 0, "DBA"},
          {10, 0, 0, "Analyst"},
          {11, 0, 0, "Draftsman"},
          {12, 0, 0, "Teacher"}};
}

Rows Companies() {
  return {{1, 0, 0, "Microsoft"}, {2, 0, 0, "IBM"},        {3, 2, 0, "International Business Machines"},
          {4, 0, 0, "Oracle"},    {5, 0, 0, "Intel"},      {6, 0, 0, "Cisco Systems"},
          {7, 0, 0, "Boeing"},    {8, 0, 0, "Wells Fargo"}};
}

// The third number is set only on rows whose second number is 0. The other spellings lead to it
// through their second number: "BS" points to row 9, Bachelor, which holds 3.
Rows Educations() {
  return {{1, 0, 1, "PhD"},         {2, 1, 0, "Ph.D."},      {3, 1, 0, "Doctorate"},    {4, 0, 2, "Master"},
          {5, 4, 0, "MS"},          {6, 4, 0, "M.S."},       {7, 4, 0, "MBA"},          {8, 4, 0, "MA"},
          {9, 0, 3, "Bachelor"},    {10, 9, 0, "BS"},        {11, 9, 0, "B.S."},        {12, 9, 0, "BA"},
          {13, 9, 0, "B.A."},       {14, 0, 4, "Associate"}, {15, 0, 5, "High School"}, {16, 15, 0, "GED"},
          {17, 0, 6, "Certificate"}};
}

Rows Subjects() {
  return {{1, 0, 0, "Computer Science"},
          {2, 1, 0, "CS"},
          {3, 0, 0, "Mathematics"},
          {4, 3, 0, "Math"},
          {5, 0, 0, "Accounting"},
          {6, 0, 0, "Electrical Engineering"},
          {7, 0, 0, "Business Administration"},
          {8, 0, 0, "Physics"},
          {9, 0, 0, "Architecture"}};
}

Rows Countries() {
  return {{1, 0, 0, "India"},  {2, 0, 0, "Germany"}, {3, 0, 0, "United Kingdom"}, {4, 3, 0, "England"},
          {5, 0, 0, "Canada"}, {6, 0, 0, "France"},  {7, 0, 0, "Mexico"}};
}

// José and Zoë hold letters outside ASCII, and Job and Name are ordinary words as well as names.
Rows Names() {
  return {{1, 0, 0, "John"},    {2, 0, 0, "Mary"},  {3, 0, 0, "Robert"}, {4, 0, 0, "Maria"},   {5, 0, 0, "Ahmed"},
          {6, 0, 0, "Wei"},     {7, 0, 0, "Anne"},  {8, 0, 0, "Peter"},  {9, 0, 0, "Linda"},   {10, 0, 0, "James"},
          {11, 0, 0, "Sofia"},  {12, 0, 0, "José"}, {13, 0, 0, "Priya"}, {14, 0, 0, "Thomas"}, {15, 0, 0, "Karen"},
          {16, 0, 0, "Daniel"}, {17, 0, 0, "Zoë"},  {18, 0, 0, "Job"},   {19, 0, 0, "Name"}};
}

std::vector<StateRow> States() {
  return {{"California", "CA", {"650", "415", "408"}}, {"New York", "NY", {"212", "718"}},
          {"Massachusetts", "MA", {"617", "508"}},     {"Texas", "TX", {"512", "713"}},
          {"Washington", "WA", {"206", "425"}},        {"Illinois", "IL", {"312"}},
          {"New Jersey", "NJ", {"201", "973"}},        {"Oregon", "OR", {"503"}}};
}

}  // namespace

void Fill(ReferenceTables& tables) {
  tables.SetSkills(Skills());
  tables.SetTitles(Titles());
  tables.SetCompanies(Companies());
  tables.SetEducations(Educations());
  tables.SetSubjects(Subjects());
  tables.SetCountries(Countries());
  tables.SetNames(Names());
  tables.SetStates(States());
}

// The span points into a constant of static storage, so it stays valid after the call.
std::span<const ZipCounty> Zips() { return kZips; }

CTextParsing MakeParser() {
  CTextParsing parser{ZipTable(Zips())};
  Fill(parser.Tables());
  parser.SetCurrentDate(kReferenceMonth, kReferenceYear);
  return parser;
}

// The parser is local and ends with the call, so the result is returned by value.
ParseResult Parse(std::string_view text) {
  CTextParsing parser = MakeParser();
  parser.LoadResume(text);
  return parser.Result();
}

// An empty text comes back as "", which keeps it apart from an absent one.
std::string Text(const ParseResult& result, int index) {
  const auto& text = result.Text(index);
  return text ? *text : "<null>";
}

}  // namespace testing_tables
