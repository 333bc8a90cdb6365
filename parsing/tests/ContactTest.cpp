// Contact data, name, rate and work authorisation of short texts, each
// parsed against the tests' reference set.

#include <gtest/gtest.h>

#include "TestTables.h"
#include "parsing/AddressLine.h"
#include "parsing/ContactData.h"
#include "parsing/NameFinder.h"

using namespace parsing_variable;

namespace {

using testing_tables::Parse;
using testing_tables::Text;

// One row of a table in which a text is parsed and a single text of the result is compared. The
// rows hold plain character pointers, so a table can mix literals written in place with the named
// sample texts that several tables share.
struct TextCase {
  const char* label;
  // Each text is parsed on its own, so a row must carry everything its expected value depends on,
  // such as the e-mail address that confirms a name split over two lines.
  const char* text;
  const char* expected;  // "<null>" when nothing is found
};

// Parses each text of the range afresh and compares the one result text at index, so a row says
// nothing about the other fields. That is why one sample stands in several tables: kQuotedMail is
// checked for its first name, last name, phone, e-mail and ZIP code, each time in the table of
// that field. The checks are EXPECT, so a failing row does not stop those after it, and the label
// in the message tells which one failed.
void ExpectText(const TextCase* begin, const TextCase* end, int index) {
  for (const TextCase* c = begin; c != end; ++c) EXPECT_EQ(Text(Parse(c->text), index), c->expected) << c->label;
}

// A profile printed with its side column first: the name stands above the
// headline and the place, where the main column begins.
constexpr const char* kSideColumnFirst =
    "Contact\nanne.smith@example.com\n\nTop Skills\nJava\nPython\n\nBartholomew Kowalski\nSoftware Engineer at "
    "Acme\nSeattle, Washington, United States\n\nSummary\nI build services.\n\nExperience\nAcme\nSoftware "
    "Engineer\nMarch 2020 - Present\n";
// Here the headline takes two lines: "Senior Engineer at Acme |" breaks off at the bar and "MBA"
// stands alone below it. The name is therefore three lines above the place, not two as in
// kSideColumnFirst. More sections of the side column also come between the skills and the name.
// The e-mail address spells another name, so it gives no help in finding this one.
constexpr const char* kSideColumnWithLanguages =
    "Contact\nanne.smith@example.com\n\nTop Skills\nJava\n\nLanguages\nPolish (Native or Bilingual)\n\n"
    "Honors-Awards\nDean Scholar 2012\n\n"
    "Bartholomew Kowalski\nSenior Engineer at Acme |\nMBA\nSeattle, Washington, United States\n\nExperience\n"
    "Acme\nSoftware Engineer\nMarch 2020 - Present\n";
// The side column first, the name under it written with letters that its
// e-mail address spells plain ("soren" for "S\u00f8ren", "jose" for "Jos\u00e9").
constexpr const char* kSideColumnAccents =
    "CONTACT\n(512) 555-0155\nsoren.kjeldgaard@example.com\n\nSKILLS\nJava\nPerl\n\nLANGUAGES\nEnglish, Danish\n\n"
    "S\u00f8ren Kjeldgaard\nSenior Developer\nEXPERIENCE\nDeveloper\nAcme\n2001 - 2004\n";
// The address differs from the last name in two ways at once: "garciamunoz" has neither the
// accents nor the hyphen of "García-Muñoz". The expected last name keeps both, so the address may
// confirm the line but must not supply the spelling.
constexpr const char* kSideColumnAccentInLastName =
    "CONTACT\nanne.garciamunoz@example.com\n\nSKILLS\nJava\nPerl\n\nLANGUAGES\nSpanish\n\n"
    "Anne Garc\u00eda-Mu\u00f1oz\nSenior Developer\nEXPERIENCE\nDeveloper\nAcme\n2001 - 2004\n";
// The last name begins with the shortened "St.", whose full stop stands in the middle of the name
// line. The e-mail address belongs to another name, so the line has to be recognised by its place
// above the headline.
constexpr const char* kSideColumnParticle =
    "Contact\nanne.smith@example.com\n\nTop Skills\nJava\nPython\n\nDeAndre St. Clair\nSystems Administrator at "
    "Acme\nSeattle, Washington, United States\n\nExperience\nAcme\nSystems Administrator\nMarch 2020 - Present\n";

// A mail whose name stands only under its closing.
constexpr const char* kSignedMail =
    "To whom it may concern,\n\nI am a Class A driver looking for a local route so I can be home more.\n\n"
    "Experience:\n2019 - Present  Class A CDL Driver, Acme Freight\n"
    "2015 - 2018     Delivery Driver, Beta Beverage Co.\n\nThank you,\nDaniel LaRue\n";
// Mails signed with the name above the sender's contact data.
constexpr const char* kSignedAbovePhone =
    "hello\n\nim interested in the regional driver job from your ad.\n\nwork\n"
    "Acme Freight (Dallas) - truck driver - april 2019 to now\n\nthanks\nMalik Abdul-Rahman\n214-555-0170\n";
// Phone and e-mail share one line below the signature, while in kSignedAbovePhone the number has a
// line to itself. The address "pilar.s" gives no more than the initial of the last name. Other
// capitalised pairs such as "Account Executive" and "Arizona State" stand earlier in the text and
// must not be taken for the name.
constexpr const char* kSignedAboveContactLine =
    "Hello,\n\nI'd like to be considered for the Account Executive role.\n\n"
    "- Account Executive, Acme Office Supply \u2014 Jan 2021 to now\n\nB.A. Communication, Arizona State "
    "University, 2015.\nSkills: Salesforce, Negotiation.\n\nPilar Soto\n(602) 555-0115 | pilar.s@example.com\n";
// A mail with a resume in Markdown below its text.
constexpr const char* kMarkdownMail =
    "Subject: Python role\n\nHi there,\n\nApplying for the Python role, remote.\nBelow is my resume in Markdown.\n"
    "It is the file I keep on GitHub.\n\nThanks!\nKarim\n\n````markdown\n# Karim Nassar\n\n"
    "**Backend Developer** \u00b7 Lansing, MI\n";
// A mail signed with the first name alone, its resume headed by the whole
// name and the titles after it.
constexpr const char* kSignedMarkdownMail =
    "Hello Ms. Ramirez,\n\nThank you for the call on Tuesday. As promised, here is my resume for the\n"
    "night-shift ICU Nurse opening (req. 44871). I am also happy to send it as a\nWord file.\n\n"
    "Best regards,\nThanh\n\n---\n\n# Thanh Nguyen, BSN, RN, CCRN\n\n"
    "Houston, TX 77054 \u00b7 (713) 555-0134 \u00b7 thanh.nguyen@example.com\n";
// A mail that quotes the resume below its note, each line after ">".
constexpr const char* kQuotedMail =
    "hi,\n\ni am applying for the analyst role. my resume is below.\n\nregards,\nthomas miller\n\n"
    "> Thomas Miller\n> 12 Oak Road, Boston, MA 02108\n> (617) 555-0185 | thomas.miller@example.com\n>\n"
    "> EMPLOYMENT\n> Analyst, Acme Foods -- 9/2004 to present\n>   weekly reports\n";
// A reply that quotes the recruiter's letter above the resume pasted below it.
constexpr const char* kReplyQuotingTheRecruiter =
    "Hi Ms. Lee,\n\nMy resume is below.\n\nBest regards,\nThomas\n\n"
    "On Tue, Jun 3, 2025 at 9:12 AM Renee Lee <r.lee@example.org> wrote:\n> Hi Thomas,\n"
    "> Could you paste your resume into a reply?\n> Renee Lee, Talent Acquisition, (980) 555-0100\n\n"
    "THOMAS MILLER\nBoston, MA 02108 | (617) 555-0185 | thomas.miller@example.com\n";
// A mail in small letters with the resume in small letters below it.
constexpr const char* kLowerCaseMail =
    "hello mr. lee,\n\nresume below, call or text anytime.\n\nthomas\n\n---\n\nthomas miller\njourneyman "
    "electrician\nboston, ma 02108\n617-555-0157\nthomas.miller@example.com\n";
// A cover letter before the resume: the date, the reader's address, the
// greeting, then the writer's own name and address.
constexpr const char* kCoverLetterFirst =
    "May 30, 2005\nHiring Committee\nNortheast Family Partnership\n901 N Charles St\nBaltimore, MD 21201\n"
    "(410) 555-0100\nDear Hiring Committee,\nPlease accept my application.\nSincerely,\nAnne Smith\n\n"
    "Anne Smith\n3100 Guilford Ave\nBaltimore, MD 21218\n(410) 555-0181\n";
// The letter tells of the writer's jobs with their years.
constexpr const char* kCoverLetterWithYears =
    "June 4, 2005\nMs. Eleanor Whitfield, Esq.\nWhitfield & Sato PC\n100 Summer St, Suite 1800\nBoston, MA 02110\n"
    "(617) 555-0100\nDear Ms. Whitfield,\nI am applying for the senior paralegal position. Since May 2002 I have run "
    "trial preparation at Harborview Legal, and from 1998 to 2002 I supported personal-injury attorneys.\n"
    "My resume follows.\nRespectfully,\nCormac Doyle\n\nCormac Doyle\n(617) 555-0187 \u00b7 cormac.doyle@example.org\n"
    "412 E Broadway, Boston, MA 02127\nExperience\nHarborview Legal LLP \u2014 Boston, MA\n"
    "Senior Paralegal \u00b7 May 2002 \u2013 Present\n";
// A form's rows, each a label cell, a tab and its value.
constexpr const char* kFormRows =
    "Curriculum Vitae\nPERSONAL INFORMATION\tZofia Nowak-Wi\u015bniewska\nKrak\u00f3w (Poland)\n"
    "Sex Female | Date of birth 1991-02-23 | Nationality Polish\nJOB APPLIED FOR\tDental Hygienist\n";
// A form whose first row is labelled "Name" (a word the first names' table holds).
constexpr const char* kNameRow =
    "Curriculum Vitae\nName\tTobenna Achike\nAddress\t1111 S 42nd St, Omaha, NE 68105\n"
    "Telephone\t(402) 555-0148\n";

// A personal site: its navigation, a greeting that names its owner, the
// jobs, and the owner's contact data in the footer.
constexpr const char* kSiteGreeting =
    "About Experience Skills Contact\nHi, I'm Bartholomew Kowalski.\nI fix computers so nurses don't have to.\n"
    "Experience\nIT Support Specialist @ Acme\n2003-02 \u2013 present\nEducation\nA.A.S. Computer Networking\n"
    "Bartholomew Kowalski \u00b7 Houston, TX 77002 \u00b7 713-555-0163 \u00b7 bk@example.com\n";
// The apostrophe is U+2019 instead of the plain one, and no full stop follows the name. Unlike
// kSiteGreeting this sample has no footer that repeats the name, so the greeting is the one place
// it can be read from.
constexpr const char* kSiteGreetingCurlyQuote =
    "About Experience Skills Contact\nHello, I\u2019m Bartholomew Kowalski\nExperience\nIT Support Specialist @ "
    "Acme\n2003-02 \u2013 present\n";
constexpr const char* kSiteGreetingOccupation =
    "About Experience Skills Contact\nHi, I'm a Registered Nurse.\nExperience\nNurse @ Acme\n"
    "2003-02 \u2013 present\n";

// A double last name wrapped after its hyphen on a narrow column.
constexpr const char* kWrappedAtHyphen =
    "Mary Nwankwo-\nWhitaker\nmary.whitaker@example.com\n(212) 555-0148\n\nEXPERIENCE\nDeveloper\nAcme\n2001 - 2004\n";
// A theme's contact block: each label on a line of its own, its value under it.
constexpr const char* kContactLabels =
    "Senior Copywriter\nContact\nEmail\njp@example.com\nPhone\n(312) 555-0191\nLocation\nAddress\n"
    "2350 N Lincoln Ave\nPostal Code & City\n60614 Chicago\nRegion\nIL\n";
// A last name that streets end in too, above such a block.
constexpr const char* kStreetWordLastName =
    "Joy Park\nSenior Copywriter\nContact\nEmail\njp@example.com\nAddress\n2350 N Lincoln Ave\n"
    "Postal Code & City\n60614 Chicago\n";

// A mail signed with the name and its credentials after a comma, the contact data under it.
constexpr const char* kSignedWithCredentials =
    "Dear Hiring Team,\n\nPlease accept my application for the counselor opening.\n\nWarm regards,\n"
    "Anne Castillo, LMHC, NCC\n2130 E Speedway Blvd\nBoston, MA 02127\nanne.castillo@example.org\n";

const TextCase kFirstNames[] = {
    {"first, initial, last", "John A. Smith\nDeveloper", "John"},
    {"last name first", "SMITH, JOHN\nDeveloper", "John"},
    {"accented first name", "José Álvarez", "José"},
    {"first name not in the table, found by shape", "Bartholomew Kowalski\n", "Bartholomew"},
    {"mail header lines skipped", "From: recruiter@example.com\nSubject: resume\nMary O'BRIEN\n", "Mary"},
    {"name introducer", "Name: Peter Novak\n", "Peter"},
    {"labels of first and last name", "Last name: Dyke\nFirst name: Anne\n", "Anne"},
    {"capitals outside Windows-1252 lowered after the first", "ŁUKASZ DVOŘÁK\n", "Łukasz"},
    {"introduced name with letters outside Windows-1252", "Name: Zoë Nguyễn\n", "Zoë"},
    {"labelled first name in another script", "Last name: Иванов\nFirst name: Дмитрий\n", "Дмитрий"},
    {"first and last name on two lines, as the e-mail spells them",
     "About me\nGraciela\nFuentes\nMarketing Manager\ngraciela.fuentes@example.com\n", "Graciela"},
    {"a name on two lines that the e-mail does not spell",
     "About me\nGraciela\nFuentes\nMarketing Manager\nmarketing@example.com\n", "<null>"},
    {"a name in capitals before the job title on its line", "BARTHOLOMEW JAMES   Developer\n", "Bartholomew"},
    {"a name signed under a mail's closing", kSignedMail, "Daniel"},
    {"a Markdown heading of the name", kMarkdownMail, "Karim"},
    {"a signed first name heading the resume with titles", kSignedMarkdownMail, "Thanh"},
    {"a first name before two particles", "Willem van der Meer\nSenior Account Executive\n", "Willem"},
    {"the title of a Europass CV is no name",
     "europass\nCurriculum Vitae\n\nPERSONAL INFORMATION\n\nPriya Venkataraman\n118 Grove Avenue, Edison, NJ 08817\n",
     "Priya"},
    {"a first name before Saint written short", "DeAndre St. Clair\nSystems Administrator\n", "DeAndre"},
    {"a name above the headline and the place after the side column", kSideColumnFirst, "Bartholomew"},
    {"a name above a headline of two lines after the side column", kSideColumnWithLanguages, "Bartholomew"},
    {"a name with a particle above the headline after the side column", kSideColumnParticle, "DeAndre"},
    {"a name under a side column, its letters plain in the e-mail", kSideColumnAccents, "S\u00f8ren"},
    {"a first name before a Portuguese particle", "Rafael dos Santos\nKitchen Manager\n", "Rafael"},
    {"a first name before a Maori particle", "Mereana Te Rongo\nVeterinary Technician\n", "Mereana"},
    {"a name in capitals at a mail's top, its own capitals in the signature",
     "Hello,\n\nMy resume is below.\n\nDESHAWN WILLIAMS\nWarehouse Lead\n\n--\nDeShawn Williams\n(404) 555-0100\n",
     "DeShawn"},
    {"a hyphenated first name before an Arabic article", "Fatima-Zahra El Amrani\nRegistered Nurse\n", "Fatima-Zahra"},
    {"a name in Markdown bold before the contact data",
     "**Tariq Al-Hashimi** | Dearborn, MI 48126 | tariq.alhashimi@example.com\n", "Tariq"},
    {"a resume quoted in a mail", kQuotedMail, "Thomas"},
    {"a reply quoting the recruiter's letter", kReplyQuotingTheRecruiter, "Thomas"},
    {"a form's labels and their values name nobody",
     "Curriculum Vitae\nSex Female | Date of birth 1991-02-23 | Nationality Polish\n", "<null>"},
    {"a name in a form's row", kFormRows, "Zofia"},
    {"a name in a form's row labelled Name", kNameRow, "Tobenna"},
    {"a name in letters spaced out", "T H O M A S   M I L L E R\nAnalyst\n", "Thomas"},
    {"a name in small letters that the e-mail spells", kLowerCaseMail, "Thomas"},
    {"the reader a letter before the resume addresses is not its writer", kCoverLetterFirst, "Anne"},
    {"a last name of two parts, the second with an apostrophe",
     "Evangelina Castellanos-O'Hare\nEvent Planner\nevangelina.ohare@example.com\n(912) 555-0129\n", "Evangelina"},
    {"a name signed in a mail above its phone number", kSignedAbovePhone, "Malik"},
    {"a name signed in a mail above its contact line", kSignedAboveContactLine, "Pilar"},
    {"a last name that is a street's word, alone with the first name on its line", kStreetWordLastName, "Joy"},
    {"the labels of a theme's contact block name nobody", kContactLabels, "<null>"},
    {"a name before credentials, one of them a state's code", "Anne Castillo, MA, LMHC\nCounselor\n", "Anne"},
    {"a name signed with its credentials", kSignedWithCredentials, "Anne"},
    {"a site's greeting names its owner", kSiteGreeting, "Bartholomew"},
    {"a site's greeting with a curly apostrophe", kSiteGreetingCurlyQuote, "Bartholomew"},
    {"a site's greeting with an occupation names nobody", kSiteGreetingOccupation, "<null>"},
    {"a sentence that begins with I'm names nobody",
     "Dear Team,\n\nI'm a registered dietitian with a master's in\nnutritional sciences.\n\nWarm regards,\nAnne "
     "Castillo\n",
     "Anne"},
    {"a name after my name is", "My name is Bartholomew Kowalski\nSoftware Engineer\n", "Bartholomew"},
};

// Several rows fix how far an e-mail address may confirm a last name that stands on the line below
// the first. For "Fuentes" the address graciela.f@ is enough and graciela.m@ is not. For
// "Fuentes-Ortiz" both fuentesortiz and fuentes.ortiz will do, but fuentes alone gives "<null>". A
// short first name must begin the one on the line: "dan" fits "DANIEL R.", "bob" does not. With no
// address at all, "John" above "Smith" yields no last name.
const TextCase kLastNames[] = {
    {"first, initial, last", "John A. Smith\nDeveloper", "Smith"},
    {"a site's greeting names its owner", kSiteGreeting, "Kowalski"},
    {"a site's greeting with a curly apostrophe", kSiteGreetingCurlyQuote, "Kowalski"},
    {"last name first", "SMITH, JOHN\nDeveloper", "Smith"},
    {"last name first after a label", "Name: Smith, John\nDeveloper", "Smith"},
    {"a name in a form's row", kFormRows, "Nowak-Wi\u015bniewska"},
    {"a name in a form's row labelled Name", kNameRow, "Achike"},
    {"a double last name wrapped after its hyphen", kWrappedAtHyphen, "Nwankwo-Whitaker"},
    {"a name line under a side column, as the e-mail spells it",
     "CONTACT\n(512) 555-0155\nanne.alhashimi@example.com\n\nSKILLS\nJava\nPerl\n\nLANGUAGES\nArabic\nEnglish\n\n"
     "Anne Al-Hashimi\nSenior Developer\nEXPERIENCE\nDeveloper\nAcme\n2001 - 2004\n",
     "Al-Hashimi"},
    {"a name signed alone on the mail's last line",
     "Hey Rick,\n\nHere is what I have done:\n\n2001-2003 Acme Power, electrician\n1999-2001 Beta Power, "
     "electrician\n\nCall me at 512-555-0141.\n\nJohn Smith\n",
     "Smith"},
    {"a name signed in a mail above its phone number", kSignedAbovePhone, "Abdul-Rahman"},
    {"a name signed in a mail above its contact line", kSignedAboveContactLine, "Soto"},
    {"a school's name before a comma and a town is no name written last first",
     "Dear Ms. Lee,\n\n- Oak Grove Elementary, Linda CA: Teacher, 8/2003 - present\n\nBest "
     "regards,\nAnne Tanabe\n",
     "Tanabe"},
    {"table first name takes Baker", "John Baker\n", "Baker"},
    {"apostrophe and capitals", "Mary O'BRIEN\n", "O'Brien"},
    {"hyphenated", "Maria GARCIA-LOPEZ\n", "Garcia-Lopez"},
    {"particle before the last name", "Robert van Dyke\n", "van Dyke"},
    {"initial joined to the last name", "Karen J.Smith\n", "Smith"},
    {"possessive dropped", "Thomas Miller's resume\n", "Miller"},
    {"first and last name on different lines", "John\nSmith\n", "<null>"},
    {"first and last name on two lines, as the e-mail spells them",
     "About me\nGraciela\nFuentes\nMarketing Manager\ngraciela.fuentes@example.com\n", "Fuentes"},
    {"first and last name on two lines, the e-mail's parts joined by an underscore",
     "Graciela\nFuentes\nMarketing Manager\nE-mail: graciela_fuentes@example.com\n", "Fuentes"},
    {"a hyphenated last name on two lines, the e-mail without the hyphen",
     "Graciela\nFuentes-Ortiz\nMarketing Manager\ngraciela.fuentesortiz@example.com\n", "Fuentes-Ortiz"},
    {"a hyphenated last name on two lines, the e-mail with a dot for the hyphen",
     "Graciela\nFuentes-Ortiz\nMarketing Manager\ngraciela.fuentes.ortiz@example.com\n", "Fuentes-Ortiz"},
    {"first and last name on two lines, the e-mail with the last name's initial",
     "Graciela\nFuentes\nMarketing Manager\ngraciela.f@example.com\n", "Fuentes"},
    {"a last name on two lines whose initial the e-mail does not give",
     "Graciela\nFuentes\nMarketing Manager\ngraciela.m@example.com\n", "<null>"},
    {"first name and initial above the last name, the e-mail with the first name short",
     "DANIEL R.\nOKAFOR\nMASTER ELECTRICIAN\nCONTACT\ndan.okafor@example.com\n", "Okafor"},
    {"first name and initial above the last name, the e-mail spelling both",
     "Graciela M.\nFuentes\nMarketing Manager\ngraciela.fuentes@example.com\n", "Fuentes"},
    {"a short name in the e-mail that begins no first name of the line",
     "DANIEL R.\nOKAFOR\nMASTER ELECTRICIAN\nCONTACT\nbob.okafor@example.com\n", "<null>"},
    {"a hyphenated last name on two lines that the e-mail spells in part",
     "Graciela\nFuentes-Ortiz\nMarketing Manager\ngraciela.fuentes@example.com\n", "<null>"},
    {"fallback refuses an occupation", "Bartholomew Baker\n", "<null>"},
    {"function word is no name", "John The\n", "<null>"},
    {"state code is no name", "John NY\n", "<null>"},
    {"labels of first and last name", "Last name: Dyke\nFirst name: Anne\n", "Dyke"},
    {"capitals outside Windows-1252 lowered after the first", "ŁUKASZ DVOŘÁK\n", "Dvořák"},
    {"introduced name with letters outside Windows-1252", "Name: Zoë Nguyễn\n", "Nguyễn"},
    {"labelled last name in another script", "Last name: ИВАНОВ\nFirst name: Дмитрий\n", "Иванов"},
    {"vowel with a mark outside Windows-1252", "Minh Vũ\n", "Vũ"},
    {"dotless i is a vowel", "Ayşe Kılıç\n", "Kılıç"},
    {"consonants alone outside Windows-1252 are no name", "Anne Łźć\n", "<null>"},
    {"hyphenated with capitals outside Windows-1252", "Anne ŻUK-ŚLIWA\n", "Żuk-Śliwa"},
    {"particle before a last name outside Windows-1252", "Anne de Śliwa\n", "de Śliwa"},
    {"one letter of another script repeated is no name", "Дмитрий Жжж\n", "<null>"},
    // A name set in capitals goes on in capitals; the words after it are
    // the next item of the head.
    {"a name in capitals before the job title on its line", "BARTHOLOMEW JAMES   Developer\n", "James"},
    {"a last name in capitals after a table first name in capitals", "JOHN O'NEIL   Developer\n", "O'Neil"},
    {"a name signed under a mail's closing", kSignedMail, "LaRue"},
    {"a Markdown heading of the name", kMarkdownMail, "Nassar"},
    {"a signed first name heading the resume with titles", kSignedMarkdownMail, "Nguyen"},
    {"two particles before the last name", "Maria de la Cruz, Account Executive\n", "de la Cruz"},
    {"particles in capitals are written small", "MARIA DE LA CRUZ\nSan Antonio, TX\n", "de la Cruz"},
    {"Dutch and German particles", "Willem van der Meer\nSenior Account Executive\n", "van der Meer"},
    {"a particle of its own", "Anna von Berg, Analyst\n", "von Berg"},
    {"Saint written short before the last name", "DeAndre St. Clair\nSystems Administrator\n", "St. Clair"},
    {"a last name above the headline and the place after the side column", kSideColumnFirst, "Kowalski"},
    {"a last name above a headline of two lines after the side column", kSideColumnWithLanguages, "Kowalski"},
    {"a name under a side column, its letters plain in the e-mail", kSideColumnAccents, "Kjeldgaard"},
    {"a last name under a side column, its letters plain in the e-mail", kSideColumnAccentInLastName,
     "Garc\u00eda-Mu\u00f1oz"},
    {"a last name with a particle above the headline after the side column", kSideColumnParticle, "St. Clair"},
    {"one particle in capitals keeps its capital", "ROBERT VAN DYKE\n", "Van Dyke"},
    {"a Portuguese particle before the last name", "Rafael dos Santos\nKitchen Manager\n", "dos Santos"},
    {"a Maori particle before the last name", "Mereana Te Rongo\nVeterinary Technician\n", "Te Rongo"},
    {"a Maori particle in capitals keeps its capital", "MEREANA TE RONGO\nVeterinary Technician\n", "Te Rongo"},
    {"a last name in capitals at a mail's top, its own capitals in the signature",
     "Hello,\n\nMy resume is below.\n\nRAFAEL DISTEFANO\nWarehouse Lead\n\n--\nRafael DiStefano\n(404) 555-0100\n",
     "DiStefano"},
    {"a Portuguese particle in capitals", "ANA DA SILVA\nProvidence, RI\n", "Da Silva"},
    {"a Portuguese plural particle in capitals is written small", "RAFAEL DOS SANTOS\nKitchen Manager\n", "dos Santos"},
    {"an Arabic article before the last name", "Fatima-Zahra El Amrani\nRegistered Nurse\n", "El Amrani"},
    {"a name in Markdown bold before the contact data",
     "**Tariq Al-Hashimi** | Dearborn, MI 48126 | tariq.alhashimi@example.com\n", "Al-Hashimi"},
    {"a name in Markdown bold alone on its line", "__Dana Whitfield__\nPortland, OR 97201\n", "Whitfield"},
    {"a closing word before the first name is no last name",
     "Hola Daniel,\n\nMy resume is pasted below.\n\nSaludos,\nMaria\n\nMARIA DE LA CRUZ\nSan Antonio, TX\n",
     "de la Cruz"},
    {"a resume quoted in a mail", kQuotedMail, "Miller"},
    {"a name in letters spaced out, on two lines as the e-mail spells it",
     "T H O M A S\n\nM I L L E R\nAnalyst\nthomas.miller@example.com\n", "Miller"},
    {"a name in small letters that the e-mail spells", kLowerCaseMail, "Miller"},
    {"the reader a letter before the resume addresses is not its writer", kCoverLetterFirst, "Smith"},
    {"a last name of two parts, the second with an apostrophe",
     "Evangelina Castellanos-O'Hare\nEvent Planner\nevangelina.ohare@example.com\n(912) 555-0129\n",
     "Castellanos-O'Hare"},
    {"a last name that is a street's word, alone with the first name on its line", kStreetWordLastName, "Park"},
    {"the labels of a theme's contact block name nobody", kContactLabels, "<null>"},
    {"a name before credentials, one of them a state's code", "Anne Castillo, MA, LMHC\nCounselor\n", "Castillo"},
    {"a name signed with its credentials", kSignedWithCredentials, "Castillo"},
};

const TextCase kPhones[] = {
    {"label and dots", "Phone: (555) 123.4567", "(555) 123-4567"},
    {"label in parentheses", "(h) 555-123-4567", "555-123-4567"},
    {"country code kept as written", "Tel: +1 650 555 1234", "+1 650 555 1234"},
    {"seven digits are too few", "Phone: 555-1234 ext", "<null>"},
    {"date range is no phone", "1998 - 2001 2002 - 2004", "<null>"},
    {"two years joined by a dash are no phone", "Journeyman Electrician License, 2019-2026", "<null>"},
    {"two years and a spaced dash are no phone", "Licensed Social Worker, Kentucky, 2019 \u2013 2027", "<null>"},
    {"eight digits in two groups of four", "Tel: 5555-0132 ext. 12", "5555-0132"},
    {"zip is no phone", "Anytown, CA 94025 (650) 555-1234", "(650) 555-1234"},
    {"dashes between the address, the number and the e-mail",
     "2201 K Avenue, Plano, TX 75074 \u2014 (972) 555-0126 \u2014 shufen.tan@example.com", "(972) 555-0126"},
    {"non-breaking hyphens are hyphens", "Phone: (512) 555\u2011012\u20118", "(512) 555-012-8"},
    {"a hyphen of its own code and a figure dash", "Tel 512\u2010555\u20120128", "512-555-0128"},
    {"a date of birth written year first is no phone", "Date of birth\n1994-04-12\nTelephone\n+1 612 555 0153\n",
     "+1 612 555 0153"},
    {"a date of birth written day first is no phone", "Born 12.04.1994", "<null>"},
    {"a resume quoted in a mail", kQuotedMail, "(617) 555-0185"},
    {"a reply quoting the recruiter's letter", kReplyQuotingTheRecruiter, "(617) 555-0185"},
    {"a label glued to the number", "Phone(860) 555-0122", "(860) 555-0122"},
    {"a short label glued to the number", "Tel+1 650 555 1234", "+1 650 555 1234"},
    {"a word glued to digits is no label", "Ref(860) 555-0122", "<null>"},
    {"a post's date in parentheses is no phone", "Diary studies that people finish (2024-11-03)", "<null>"},
    {"a validity of two dates is no phone", "NM RCP-8812, valid 2024-10-01 \u2013 2026-09-30", "<null>"},
    {"a number and its year in parentheses are no phone", "NBRC RRT credential No. 204417 (2016); NM licence",
     "<null>"},
    {"a country code before the area code in parentheses", "Tel: +1 (505) 555-0139", "+1 (505) 555-0139"},
    {"the phone of a letter's addressee is not the writer's",
     "Anne Smith\n915 Quincy St\nMarch 3, 2005\nDr. Alan Pierce, Principal\nSpearfish High School\n(605) 555-0190\n"
     "Dear Dr. Pierce,\nI am writing about the opening.\nAnne Smith\n(605) 555-0104 | anne@example.org\n",
     "(605) 555-0104"},
    {"the writer's phone above the letter's date",
     "Anne Smith\n(605) 555-0104\nMarch 3, 2005\nDear Dr. Pierce,\nI am writing about the opening.\n",
     "(605) 555-0104"},
};

// The rows mark both ends of an address. In front, a glued label is cut off: "Emailmary.jones@"
// gives "mary.jones@", but "emailme@" in small letters stays whole because the word may belong to
// the address. Behind, the full stop of a sentence is dropped. Addresses with one character before
// the at sign, or with no dot after it, are refused.
const TextCase kEmails[] = {
    {"plain", "Mail john.smith@example.com today", "john.smith@example.com"},
    {"label and angle brackets", "E-mail: <john@example.com>", "john@example.com"},
    {"label glued to the address", "email:mary@example.org", "mary@example.org"},
    {"capitalised label glued to the address without a colon", "Emailmary.jones@example.org", "mary.jones@example.org"},
    {"an address beginning with the word in small letters", "emailme@example.org", "emailme@example.org"},
    {"parentheses", "(anne@example.net)", "anne@example.net"},
    {"hyphen in the domain", "pat@my-company.com", "pat@my-company.com"},
    {"trailing full stop", "Write to wei@example.com.", "wei@example.com"},
    {"no dot after the at", "john@localhost", "<null>"},
    {"one character before the at", "j@example.com", "<null>"},
    {"letters outside Windows-1252 as written", "E-mail: jiří@příklad.cz", "jiří@příklad.cz"},
    {"a resume quoted in a mail", kQuotedMail, "thomas.miller@example.com"},
    {"a reply quoting the recruiter's letter", kReplyQuotingTheRecruiter, "thomas.miller@example.com"},
};

// A ZIP code beside a state beats an earlier one without: "Box 12345" gives way to "CA 94025" on
// the next line. Between two codes without a state the first is kept. The expected value is text,
// not a number, so "02108" keeps its leading zero, and the four digits after the hyphen in
// "02108-1234" are left out.
const TextCase kZips[] = {
    {"state code before", "Anytown, CA 94025", "94025"},
    {"zip plus four", "Boston, MA 02108-1234", "02108"},
    {"state name before", "Austin, Texas 78701", "78701"},
    {"usa before", "Seattle USA 98101", "98101"},
    {"the ZIP code of a letter's reader is not the writer's", kCoverLetterFirst, "21218"},
    {"the writer's ZIP code after a letter that dates his jobs", kCoverLetterWithYears, "02127"},
    {"without a state", "Box 12345 Springfield", "12345"},
    {"a zip with a state wins", "Box 12345\nAnytown, CA 94025", "94025"},
    {"first zip without a state is kept", "Box 12345\nRoute 54321 Springfield", "12345"},
    {"six digits are none", "Code 123456 here", "<null>"},
    {"in brackets", "I live downtown (43215) and can start in two weeks.", "43215"},
    {"a resume quoted in a mail", kQuotedMail, "02108"},
};

// The second row relies on an entry that holds just the first three digits. A search such as
// ZipTable::Find compares as many characters as the shorter side has, so "606" matches "60614".
// The last row has a well-formed code without an entry, which must give "<null>" and not the
// county of a neighbouring code.
const TextCase kCounties[] = {
    {"five-digit entry", "Anytown, CA 94025", "San Mateo"},
    {"three-digit prefix entry", "Chicago, IL 60614", "Cook"},
    {"not in the table", "Nowhere, CA 99999", "<null>"},
};

// The sources of the state have an order. "Austin, TX" comes first in the text, but "Seattle, WA
// 98101" wins because its state stands with a ZIP code. Without a ZIP code the area code can
// decide: 650 gives "CA", and 212 gives "NY" even after the country code 1. An area code that is
// not known, such as 999, gives "<null>" rather than a guess. A place line counts when it holds
// the place alone, so "Senior Analyst at Acme, Austin, TX" gives nothing.
const TextCase kResidenceStates[] = {
    {"state of the zip", "Anytown, CA 94025", "CA"},
    {"area code without zip", "Phone: (650) 555-1234", "CA"},
    {"area code after a country code", "Phone: 1-212-555-1234", "NY"},
    {"unknown area code", "Phone: (999) 555-1234", "<null>"},
    {"a place line of city, state and country", "Anne Smith\nSeattle, Washington, United States\nanne@example.com",
     "WA"},
    {"a place line of city and state code", "Anne Smith\nAustin, TX\nanne@example.com", "TX"},
    {"a zip's state before a place line's", "Anne Smith\nAustin, TX\nSeattle, WA 98101", "WA"},
    {"a line that holds more than a place", "Anne Smith\nSenior Analyst at Acme, Austin, TX\nanne@example.com",
     "<null>"},
    {"a place of an unknown state", "Anne Smith\nToronto, Ontario, Canada\nanne@example.com", "<null>"},
    // A headline's part after the bar that ends in a heading's word heads no
    // jobs: the place line below it is still the head's.
    {"a place line under a headline that ends in projects",
     "Anne Smith\nProject Manager | Grain handling and plant projects\nSeattle, Washington, United States\n"
     "anne@example.com",
     "WA"},
    // A profile's side column: the place line below the skills, above the jobs.
    {"a place line below a section, above the jobs",
     "Contact\nanne@example.com\nTop Skills\nJava\nPython\nSenior Developer\nSeattle, Washington, United States\n"
     "Experience\nAcme\nDeveloper\nJanuary 2001 - Present\n",
     "WA"},
    {"an employer's place under the jobs is none",
     "Anne Smith\nanne@example.com\nExperience\nAcme\nDeveloper\nJanuary 2001 - Present\n"
     "Seattle, Washington, United States\n",
     "<null>"},
};

// The expected rate is whole dollars in bare digits: "$120,000.00" loses its sign, comma and cents
// and becomes "120000". A large enough amount is not sufficient, since "$4,500 per hour" is
// refused for its hourly wording and "Saved $2,000,000" for the achievement word. The dollar sign
// is not required either: "Salary: 70000" and "Desired 65,000" are accepted on the strength of the
// word before them.
const TextCase kRates[] = {
    {"salary with cents", "Salary: $85,000", "85000"},
    {"dollar amount with cents", "Desired salary: $120,000.00", "120000"},
    {"cents without thousands separator", "Expected $95000.50 a year", "95000"},
    {"hourly rate is none", "Rate: $45/hr", "<null>"},
    {"per hour is none", "Rate $4,500 per hour", "<null>"},
    {"three digits are none", "Fee $500", "<null>"},
    {"dollars with cents only", "Rate $45.50", "<null>"},
    {"achievement word", "Saved $2,000,000 annually", "<null>"},
    {"salary word", "Salary: 70000", "70000"},
    {"desired word", "Desired 65,000 negotiable", "65000"},
};

// Many samples appear in both name tables, so a change to the way names are found has to satisfy
// the two halves together: kSignedMail must give "Daniel" here and "LaRue" in the next test, and
// kWrappedAtHyphen is checked for its last name alone.
TEST(NameFinding, FirstNames) { ExpectText(std::begin(kFirstNames), std::end(kFirstNames), kFirstName); }
// The expected last name includes its particles, as in "van der Meer", while the first-name test
// wants "Willem" by itself. For names in capitals the rows draw a finer line. Two particles are
// written small, so "DE LA CRUZ" gives "de la Cruz"; a single one keeps its capital, so "VAN DYKE"
// gives "Van Dyke" and "DA SILVA" gives "Da Silva". "DOS SANTOS" departs from this and gives "dos
// Santos".
TEST(NameFinding, LastNames) { ExpectText(std::begin(kLastNames), std::end(kLastNames), kLastName); }
// Some texts hold the numbers of two people. In kReplyQuotingTheRecruiter the recruiter's (980)
// 555-0100 stands before the candidate's (617) 555-0185, and in the letter to the school the
// addressee's number comes first as well. Taking the first well-formed number would fail both
// rows.
TEST(ContactData, Phones) { ExpectText(std::begin(kPhones), std::end(kPhones), kPhone); }
TEST(ContactData, Emails) { ExpectText(std::begin(kEmails), std::end(kEmails), kEmail); }
// In both cover letters the reader's ZIP code comes first and has a state beside it, just like the
// writer's. kCoverLetterFirst holds 21201 and then 21218, kCoverLetterWithYears 02110 and then
// 02127, and the second is expected each time. The years in the latter letter, "from 1998 to
// 2002", must not make it look like the start of the jobs.
TEST(ContactData, ZipCodes) { ExpectText(std::begin(kZips), std::end(kZips), kZip); }
// A county can be found only after a ZIP code has been read. The three texts all write it after a
// comma and a state code, the plainest form in kZips, so a failure here while ZipCodes passes
// points to the lookup and not to the reading.
TEST(ContactData, Counties) { ExpectText(std::begin(kCounties), std::end(kCounties), kCounty); }
TEST(ContactData, ResidenceStates) {
  // The same line, "Seattle, Washington, United States", occurs on both sides of the rule: above
  // the "Experience" heading it gives "WA", under a job it is the employer's place and gives
  // "<null>". A change to how section headings are recognised can therefore break these rows
  // without touching the code that reads places.
  ExpectText(std::begin(kResidenceStates), std::end(kResidenceStates), kResidenceState);
}
// The rate is compared as text like the other fields, so a result of "120,000" or "120000.00"
// would fail although the amount is right.
TEST(ContactData, Rates) { ExpectText(std::begin(kRates), std::end(kRates), kRate); }

// One row for texts where contact data and jobs are mixed. The three texts and the number of jobs
// are checked together because a line can be misread in two directions: a contact line may be lost
// to a job, or reading it may cut off or add a job.
struct ContactAmongJobsCase {
  const char* label;
  const char* text;
  const char* email;
  const char* phone;
  const char* zip;
  // Number of periods the result must hold. It reveals contact lines that end the list of jobs too
  // early, which the three texts alone would not show.
  int jobs;
};

// The array is taken by reference, so its length comes from the type and a row can be added
// without changing a count. Both tests that use it keep their rows in a local array.
template <std::size_t N>
void ExpectContactData(const ContactAmongJobsCase (&cases)[N]) {
  for (const ContactAmongJobsCase& c : cases) {
    // One parse serves the four checks of a row, so they describe the same result. ExpectText, by
    // contrast, parses again for each field it is asked about.
    ParseResult result = Parse(c.text);
    EXPECT_EQ(Text(result, kEmail), c.email) << c.label;
    EXPECT_EQ(Text(result, kPhone), c.phone) << c.label;
    EXPECT_EQ(Text(result, kZip), c.zip) << c.label;
    // The cast gives both sides the same unsigned type, which avoids a comparison of signed with
    // unsigned inside the macro. The expected count must therefore not be negative.
    EXPECT_EQ(result.periods.size(), static_cast<std::size_t>(c.jobs)) << c.label;
  }
}

// A layout may print the candidate's own data among the jobs: a contact
// column beside the first job, under its heading right after the employment
// heading, or a footer line under the last job. The data are read, and the
// jobs go on as jobs.
TEST(ContactData, ContactDataAmongTheJobs) {
  // Position decides whose data a line holds. "Boston, MA 02108" under the last job is the
  // candidate's and gives the ZIP code, but with another job after it the same line is the
  // employer's and gives "<null>". In the first row address, phone and e-mail stand between the
  // line of the first job and its description, and the second job must still be counted. In the
  // row with "12 University Ave" the street holds a school's word, yet the line is a footer and no
  // school.
  const ContactAmongJobsCase cases[] = {
      {"contact column between the heading and the jobs",
       "John Smith\nExperience\nContact\nAcme | Developer | 11/2001 - Present\n12 Main St\nAnytown, CA 94025\n"
       "(650) 555-1234\njohn@example.com\nBuilt the billing system.\nBeta | Analyst | 03/1998 - 10/2001\n"
       "Wrote reports.\n",
       "john@example.com", "(650) 555-1234", "94025", 2},
      {"a side column's contact heading right above the jobs' heading, its data under both",
       "JOHN SMITH\nCONTACT\nEXPERIENCE\n12 Main St\nAnytown, CA 94025\n650.555.1234\njohn@example.com\n"
       "Developer\nAcme\nJanuary 2001 - Present\nBuilt the billing system.\nAnalyst\nBeta\n"
       "March 1998 - December 2000\nWrote reports.\n",
       "john@example.com", "650-555-1234", "94025", 2},
      {"footer line under the last job",
       "John Smith\nExperience\nDeveloper\nJanuary 2001 - Present\nBuilt the billing system.\nAnalyst\n"
       "March 1998 - December 2000\nWrote reports.\n12 Main St, Boston, MA 02108 \u00b7 (617) 555-1234 \u00b7 "
       "john@example.com\n",
       "john@example.com", "(617) 555-1234", "02108", 2},
      {"address and phone on lines of their own under the last job",
       "John Smith\nExperience\nDeveloper\nJanuary 2001 - Present\nBuilt the billing system.\nAnalyst\n"
       "March 1998 - December 2000\nWrote reports.\n12 Main St\nBoston, MA 02108\n(617) 555-1234\n",
       "<null>", "(617) 555-1234", "02108", 2},
      {"address, phone and e-mail on lines of their own under the last job",
       "John Smith\nExperience\nDeveloper\nJanuary 2001 - Present\nBuilt the billing system.\n"
       "12 Main St, Boston, MA 02108\n(617) 555-1234\njohn@example.com\n",
       "john@example.com", "(617) 555-1234", "02108", 1},
      {"an address under a job that another follows is the employer's",
       "John Smith\njohn@example.com\nExperience\nDeveloper\nJanuary 2001 - Present\nBuilt the billing system.\n"
       "Boston, MA 02108\nAnalyst\nMarch 1998 - December 2000\nWrote reports.\n",
       "john@example.com", "<null>", "<null>", 2},
      {"footer line right under the last school",
       "John Smith\nExperience\nDeveloper\nJanuary 2001 - Present\nBuilt the billing system.\nEducation\n"
       "MBA, Boise State University (2018)\njohn@example.org \u00b7 (208) 555-0117 \u00b7 Boise, ID 83702\n",
       "john@example.org", "(208) 555-0117", "83702", 1},
      {"a footer under the last school, its street a school's word, its e-mail on the next line",
       "John Smith\nExperience\nDeveloper\nJanuary 2001 - Present\nBuilt the billing system.\nEducation\n"
       "MBA, State University, 2000\n\nJohn Smith \u00b7 12 University Ave, Portland, OR 97214 \u00b7 (503) 555-0133 "
       "\u00b7\n"
       "john@example.org\n",
       "john@example.org", "(503) 555-0133", "97214", 1},
      {"an e-mail line alone under the skills",
       "John Smith\nExperience\nDeveloper\nJanuary 2001 - Present\nSkills\nGAAP\nQuickBooks\n"
       "412 N High Street, Apt 6\njohn.smith@example.com\n(614) 555-0129\n",
       "john.smith@example.com", "(614) 555-0129", "<null>", 1},
      {"a phone in a job's line is the employer's",
       "John Smith\njohn@example.com\nExperience\nJanuary 2001 - Present Developer, Acme, (650) 555-1234\n",
       "john@example.com", "<null>", "<null>", 1},
  };
  // The number (650) 555-1234 shows both outcomes: it is taken when it stands on a line of its own
  // in the contact column, and refused inside the line "January 2001 - Present Developer, Acme".
  // The row with the skills expects no ZIP code because its address, "412 N High Street, Apt 6",
  // has none.
  ExpectContactData(cases);
}

// The references under the jobs name other people: their mail and phone are
// not the candidate's, and their lines belong to no job. The candidate's
// own data after them are read.
TEST(ContactData, ReferencesAreOtherPeople) {
  // The first two rows give the candidate no contact data, so each of the three texts must be
  // "<null>" although the references hold well-formed ones, among them the ZIP code 02108 in the
  // second row. In the third row the "Contact" heading ends the references: (650) 555-1234 before
  // it is passed over and (617) 555-1234 after it is taken. The job count of 1 makes sure that the
  // lines about Peter Novak open no job.
  const ContactAmongJobsCase cases[] = {
      {"references under the last job",
       "John Smith\nExperience\nDeveloper\nJanuary 2001 - Present\nBuilt the billing system.\nReferences\n"
       "Peter Novak, Acme\npeter.novak@example.com\n(650) 555-1234\n",
       "<null>", "<null>", "<null>", 1},
      {"a heading with a colon",
       "John Smith\nExperience\nDeveloper\nJanuary 2001 - Present\nProfessional References:\n"
       "Peter Novak, 12 Main St, Boston, MA 02108, peter.novak@example.com\n",
       "<null>", "<null>", "<null>", 1},
      {"the candidate's contact data after the references",
       "John Smith\nExperience\nDeveloper\nJanuary 2001 - Present\nReferences\nPeter Novak, (650) 555-1234\n"
       "Contact\njohn@example.com\n(617) 555-1234\n",
       "john@example.com", "(617) 555-1234", "<null>", 1},
  };
  ExpectContactData(cases);
}

// The counterpart of TextCase for the fields of the result that are numbers. There is no index, so
// each test names its field itself, and "nothing found" is the plain value 0 instead of "<null>".
struct NumberCase {
  const char* label;
  const char* text;
  int expected;
};

// As the rows show, 0 stands for nothing found, 1 for periods in a state, 2 for periods in another
// country, 3 for both, 4 for a citizen, 5 for a permanent resident and 6 for an H1 visa. The
// numbers are no ranking: citizen (4) wins over the visa (6) even when the visa comes first. A
// phrase wins over the places, so a green card below a job in Austin gives 5 and not 1. An answer
// of "no" after the question cancels the phrase, which gives 0.
const NumberCase kWorkAuthorisation[] = {
    {"question answered no", "US Citizen/Greencard: no", 0},
    {"question answered yes", "US Citizen/Greencard: yes", 4},
    {"citizen", "I am a US Citizen", 4},
    {"dotted citizen", "U.S. citizen since 1990", 4},
    {"green card", "Green card holder", 5},
    {"permanent resident", "Permanent resident of the US", 5},
    {"h1 visa", "H1 visa", 6},
    {"h-1 with blanks", "Status: H - 1", 6},
    {"citizen wins over a visa", "H1 visa\nUS citizen", 4},
    {"h1 inside a word is none", "Worked on ch1 models", 0},
    {"states of the periods", "2001 - 2003 Developer in Austin, TX", 1},
    {"country of the periods", "2001 - 2003 Developer in Germany", 2},
    {"state and country", "2001 - 2003 Developer in Austin, TX\n2003 - 2005 Developer in Germany", 3},
    {"phrase wins over states", "2001 - 2003 Developer in Austin, TX\nGreen card", 5},
};

// The words count as whole words: "Contract position" sets the flag, while "Contractor" does not,
// although it begins with the same letters. Capitals make no difference, as "Consultant" and
// "consulting" both give 1.
const NumberCase kContract[] = {
    {"consultant", "Senior Consultant", 1}, {"contract", "Contract position", 1}, {"consulting", "IT consulting", 1},
    {"inside a word", "Contractor", 0},     {"nothing", "Developer", 0},
};

TEST(ContactData, WorkAuthorisation) {
  // The periods matter to this field as well, so a row about places needs a date range that is
  // read as a job, such as "2001 - 2003 Developer in Austin, TX". A fault in reading periods shows
  // up here as a 0.
  for (const NumberCase& c : kWorkAuthorisation) EXPECT_EQ(Parse(c.text).workAuthorisation, c.expected) << c.label;
}

TEST(ContactData, ContractFlag) {
  for (const NumberCase& c : kContract) EXPECT_EQ(Parse(c.text).contract, c.expected) << c.label;
}

// Calls the function directly, so a failure here separates the writing of a name from the finding
// of it. The flag is true in the rows that hold last names and false in those with first names.
// The rows for the "Mc" rule all pass true, so they say nothing about a first name in capitals
// that begins that way.
TEST(NameFinding, Capitalisation) {
  // The letter after the apostrophe starts a new capital. Lowering everything behind the first
  // letter would give "O'brien".
  EXPECT_EQ(NameFinder::Capitalise("O'BRIEN", true), "O'Brien");
  // A hyphen starts a new capital in the same way, here for a first name written wholly in
  // capitals.
  EXPECT_EQ(NameFinder::Capitalise("MARY-ANN", false), "Mary-Ann");
  // The comma left over from the "SMITH, JOHN" order is dropped along with the lowering, so the
  // result can be shown as it is.
  EXPECT_EQ(NameFinder::Capitalise("SMITH,", true), "Smith");
  // A single letter has nothing behind it to lower and must come back as a capital.
  EXPECT_EQ(NameFinder::Capitalise("J", false), "J");
  // Mixed capitals are the name's own.
  EXPECT_EQ(NameFinder::Capitalise("DeShawn", false), "DeShawn");
  // The input equals the expected value on purpose. Lowering everything after the first letter
  // would turn the name into "Mcallister".
  EXPECT_EQ(NameFinder::Capitalise("McAllister", true), "McAllister");
  // The small particle must not be raised, and the inner capital of "DeWitt" must survive even
  // though the text begins with a small letter.
  EXPECT_EQ(NameFinder::Capitalise("van DeWitt", true), "van DeWitt");
  // A last name in capitals that begins with "MC" or "Mc" is a Mc- name: "McElhinney".
  EXPECT_EQ(NameFinder::Capitalise("McALLISTER", true), "McAllister");
  // Three steps meet here: the "M" stays, the "C" is lowered, and the "E" after it stays a capital
  // before the rest goes small. Without the rule for this beginning the result would be
  // "Mcelhinney".
  EXPECT_EQ(NameFinder::Capitalise("MCELHINNEY", true), "McElhinney");
  // A short name with just three letters behind the beginning follows the same rule: "C" stays a
  // capital and "OY" is lowered.
  EXPECT_EQ(NameFinder::Capitalise("MCCOY", true), "McCoy");
  // The two rules work together: "MC" is handled at the start of the first part, and the hyphen
  // gives "Ward" its own capital.
  EXPECT_EQ(NameFinder::Capitalise("MCELHINNEY-WARD", true), "McElhinney-Ward");
  // The edge of the rule: nothing follows the two letters, so there is no third one to keep as a
  // capital, and the code must not count on one.
  EXPECT_EQ(NameFinder::Capitalise("MC", true), "Mc");
  // Compare "MARY-ANN" above. The small letter after the hyphen is kept because the name already
  // mixes capitals and small letters, so it is taken as its owner writes it.
  EXPECT_EQ(NameFinder::Capitalise("Jae-won", false), "Jae-won");
}

// One row for the search of an address within a single line. It is tested apart from the parser,
// so the expected value is a position and not a text.
struct AddressCase {
  const char* label;
  // The lines in the table end in a blank, also those that hold nothing but a name. New rows
  // should keep that form to stay comparable with the others.
  const char* line;
  std::size_t start;  // address_line::npos for a line without an address
};

// Where the address begins on a line, against the tests' states (CA, NY,
// MA, TX, WA, IL, NJ, OR).
TEST(NameFinding, AddressOfALine) {
  // The function under test receives the states as an argument, so the reference set is filled
  // here directly instead of through Parse. Which codes and names count as states depends on that
  // filling.
  ReferenceTables tables;
  testing_tables::Fill(tables);
  // Positions count from 0: "David Brown," takes twelve characters and a blank follows, so the
  // house number starts at 13. The rows come in close pairs. "Austin, Texas" needs its ZIP code to
  // count, whereas the code in "Portland, OR" is enough by itself. "SMITH, WA" is refused because
  // the word before the comma is all capitals. "MA" followed by "LMHC" is a credential, but
  // followed by "USA" it is a state. A number needs a street word before the next comma, so "12
  // Years, Main Street" is none.
  const AddressCase cases[] = {
      {"house number and street word", "4100 Elvis Presley Blvd ", 0},
      {"street after the name", "David Brown, 4100 Elvis Presley Blvd, Memphis ", 13},
      {"city, state code and ZIP", "Menlo Park, CA 94025 ", 0},
      {"city after the name", "Kenji Nakamura, Austin, TX ", 16},
      {"state code without a ZIP after a city", "Portland, OR ", 0},
      {"state code and ZIP without a comma", "Austin TX 78701 ", 0},
      {"state name and ZIP", "Austin, Texas 78701-1234 ", 0},
      {"state name without a ZIP", "Austin, Texas ", address_line::npos},
      {"name in capitals with a state code after the comma", "SMITH, WA ", address_line::npos},
      {"state code in lower case", "Portland, or ", address_line::npos},
      {"number without a street word", "2001 - 2004 Developer ", address_line::npos},
      {"street word past the next comma", "12 Years, Main Street ", address_line::npos},
      {"name alone", "Emily Sarah Johnson ", address_line::npos},
      {"a credential that is a state code before another", "Hope Castillo, MA, LMHC ", address_line::npos},
      {"a state code before the country", "Boston, MA, USA ", 0},
  };
  // Only the states are handed over, so the street words that make "4100 Elvis Presley Blvd" an
  // address do not come from the tables filled above.
  for (const AddressCase& c : cases) EXPECT_EQ(address_line::Start(c.line, tables.states), c.start) << c.label;
}

TEST(NameFinding, Initials) {
  // An initial may be several single letters as long as dots keep them apart, and dots may stand
  // before the first letter or be missing after the last.
  for (const char* initial : {"A", "A.", "A.B", ".A.", "A.B."}) EXPECT_TRUE(NameFinder::IsInitial(initial)) << initial;
  // Each word breaks the pattern in its own way: "AB" and "A.BC" have two letters side by side,
  // "1." has a digit where a letter is needed, and "." has no letter at all. The last one guards
  // against accepting a word merely because it holds nothing forbidden.
  for (const char* word : {"AB", "A.BC", "1.", "."}) EXPECT_FALSE(NameFinder::IsInitial(word)) << word;
}

}  // namespace
