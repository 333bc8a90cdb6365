/*
 * Holds the fixed vocabularies that resume text is compared with, and offers them in two forms.
 * Phrases and headings go out as tables that keep their written order, so an entry's place can
 * serve as its number. Words are asked about through yes-or-no functions, which look them up,
 * whatever their case, in a sorted copy of a table made at the first call. The functions at the
 * end combine such lookups to tell words with content from small grammatical ones. After the
 * sorting nothing here changes, so an answer depends on the word alone.
 */
#include "parsing/WordTables.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "parsing/AnsiText.h"

namespace words {
namespace {

using namespace std::string_view_literals;

// The place is the month, counted from 0, and must agree with kMonthAbbreviations: place 8 is
// "september" here and "sep" there. Like the other tables written out here, this one is in lower
// case, so a search that compares bytes needs lower-cased text.
constexpr std::array kMonthNames = {"january"sv, "february"sv, "march"sv,     "april"sv,   "may"sv,      "june"sv,
                                    "july"sv,    "august"sv,   "september"sv, "october"sv, "november"sv, "december"sv};
// "may" is its own abbreviation and so stands in both month tables, at place 4 in each; a text
// with "may" matches both.
constexpr std::array kMonthAbbreviations = {"jan"sv, "feb"sv, "mar"sv, "apr"sv, "may"sv, "jun"sv,
                                            "jul"sv, "aug"sv, "sep"sv, "oct"sv, "nov"sv, "dec"sv};
// "$" is neither letter nor digit, yet a word search can find it: WordStarts counts every such
// byte but a blank as a start. In "pay $50" the starts are 0, 4 and 5, for "pay", "$" and "50".
constexpr std::array kRateWords = {"$"sv, "salary"sv, "desired"sv};
// Related forms are entries of their own because a whole-word search for one does not find
// another: "consulting" is no match for "consultant", and "contract" none for "contractor".
constexpr std::array kContractWords = {"consultant"sv, "contract"sv, "consulting"sv};
constexpr std::array kLineJoinWords = {"of"sv, "the"sv, "are"sv, "at"sv, "new"sv, "and"sv};
// Shorter phrases begin longer ones: a plain search finds "us citizen" inside "us citizenship" as
// well, while a whole-word search finds the longer one alone. The spellings with periods are
// separate entries, as the bytes differ.
constexpr std::array kCitizenPhrases = {
    "us citizen"sv,     "usa citizen"sv,      "us citizenship"sv,     "usa citizenship"sv, "u.s. citizen"sv,
    "u.s.a. citizen"sv, "u.s. citizenship"sv, "u.s.a. citizenship"sv, "citizen of usa"sv,  "citizen of u.s.a"sv};
constexpr std::array kPermanentResidentPhrases = {"us permanent"sv, "permanent resident"sv, "green card"sv};
// The hyphen is listed with a blank on both sides, on either side and on none, since entries are
// matched byte for byte. "h-1b" holds "h-1" with a letter right behind it, so it takes a search
// that also accepts parts of words to find it.
constexpr std::array kH1VisaPhrases = {"h - 1"sv, "h -1"sv, "h- 1"sv, "h1"sv, "h-1"sv};
// The colons belong to the entries: a sentence that begins with "from" or "to" does not match
// "from:" or "to:". The line of hyphens matches with just five on each side and single blanks.
constexpr std::array kMailHeaderPrefixes = {
    ">"sv, "----- original message -----"sv, "from:"sv, "to:"sv, "sent:"sv, "subject:"sv};
// "personal information" and "contact information" are also in kContactHeadings, whose entries are
// lines of their own; a change to either phrase may concern both tables.
constexpr std::array kPersonalSectionPhrases = {"activities and honors"sv, "personal information"sv,
                                                "contact information"sv};
// Headings of the candidate's own data, as a line of their own; layouts of
// two columns and web pages print them after the jobs or at the end.
constexpr std::array kContactHeadings = {
    "contact"sv,         "contacts"sv,         "contact me"sv,           "contact info"sv,  "contact information"sv,
    "contact details"sv, "personal details"sv, "personal information"sv, "personal data"sv, "personal info"sv};
// Headings of the people who give references, as a line of their own.
constexpr std::array kReferencesHeadings = {"references"sv, "professional references"sv, "referees"sv};
// "projects" is an employment heading too, in kEmploymentHeadings, so this word alone does not
// settle the kind of section: the table that is asked first decides. "&" and "and" are spelled out
// as two entries because neither matches the other.
constexpr std::array kActivitiesHeadings = {"projects"sv,
                                            "personal projects"sv,
                                            "side projects"sv,
                                            "selected projects"sv,
                                            "open source projects"sv,
                                            "academic projects"sv,
                                            "volunteer"sv,
                                            "volunteering"sv,
                                            "volunteer experience"sv,
                                            "volunteer work"sv,
                                            "community involvement"sv,
                                            "community service"sv,
                                            "certifications"sv,
                                            "licenses and certifications"sv,
                                            "licenses & certifications"sv};
// "save" by itself is no entry, just "save over", while "saved", "saving" and "savings" each match
// alone. Likewise "costs" needs the "by" behind it.
constexpr std::array kAchievementWords = {
    "saved"sv,  "reducing"sv, "reduced"sv, "costs by"sv,  "revenue"sv, "sold"sv,    "annually accounting"sv,
    "saving"sv, "budgets"sv,  "budgets"sv, "save over"sv, "sales"sv,   "savings"sv, "annual"sv};
// "us" is the country here and a pronoun in kPronouns. Once a text is lower-cased the two look
// alike, so a match on this entry is weaker evidence than one on "usa" or "boston".
constexpr std::array kUsEducationWords = {"usa"sv,     "u.s.a."sv,   "u.s.a"sv,      "america"sv,
                                          "boston"sv,  "stanford"sv, "binghamton"sv, "fairleigh dickinson"sv,
                                          "fordham"sv, "u.s."sv,     "us"sv};
// "résumé" is matched with é (0xE9 in Windows-1252), as it is written.
constexpr std::array kResumeWords = {"resume"sv, "resum\xE9"sv, "r\xE9sum\xE9"sv, "r\xE9sume"sv,
                                     "c. v."sv,  "c.v."sv,      "cv"sv,           "curriculum vita"sv};
// The long headings come before the bare "experience" and "employment" that they contain, so a
// search that stops at the first entry found in table order reports the fuller one. Letters set
// apart by blanks need their own entries: to a word search each letter of "e x p e r i e n c e" is
// a separate word. Several skills headings also end in "experience", as "product experience" does,
// so test a new entry against kSkillsHeadings too.
constexpr std::array kEmploymentHeadings = {"employment history"sv,
                                            "employment experience"sv,
                                            "work experience"sv,
                                            "career history"sv,
                                            "professional experience"sv,
                                            "work history"sv,
                                            "employment summary"sv,
                                            "project history"sv,
                                            "experience"sv,
                                            "employment"sv,
                                            "projects"sv,
                                            "internships"sv,
                                            "e m p l o y m e n t"sv,
                                            "e x p e r i e n c e"sv};
// "qualifications" also occurs inside "summary of qualifications" and "qualifications:" in
// kSkillsHeadings. A plain search of such a line hits both tables, and the caller has to choose
// between education and skills.
constexpr std::array kEducationHeadings = {
    "education"sv,           "schooling"sv,      "educational qualification"sv, "educational background"sv,
    "academic background"sv, "qualifications"sv, "e d u c a t i o n"sv,         "q u a l i f i c a t i o n s"sv};
// Some entries include a colon, as "skills:" and "software:" do. Those words are common in running
// text, and the colon is what marks them as a heading; without it they do not match. Variants with
// "&" and "and" are listed side by side, so a new heading that joins two words usually needs both.
constexpr std::array kSkillsHeadings = {"technical skills"sv,
                                        "relevant skills and experience"sv,
                                        "it skills & experience"sv,
                                        "it skills and experience"sv,
                                        "it skills experience"sv,
                                        "applications and language experience"sv,
                                        "hardware & software plarforms"sv,
                                        "hardware and software plarforms"sv,
                                        "business & communication skills"sv,
                                        "business and communication skills"sv,
                                        "summary of computer skills"sv,
                                        "computer & it skills"sv,
                                        "computer and it skills"sv,
                                        "software & programming skills"sv,
                                        "software and programming skills"sv,
                                        "information technology skills"sv,
                                        "programming languages and tools"sv,
                                        "qualifications and skills"sv,
                                        "computer related experience"sv,
                                        "areas of expertise"sv,
                                        "technical background"sv,
                                        "computer skills:"sv,
                                        "software development languages"sv,
                                        "product experience"sv,
                                        "other programming experience:"sv,
                                        "summary of qualifications"sv,
                                        "strengh/skill"sv,
                                        "skills/strengths:"sv,
                                        "software experience:"sv,
                                        "professional profile"sv,
                                        "field of expertise"sv,
                                        "marketable skills"sv,
                                        "programming skills"sv,
                                        "specific skills"sv,
                                        "computer languages/systems"sv,
                                        "skills:"sv,
                                        "s k i l l s"sv,
                                        "skill experience"sv,
                                        "skills experience"sv,
                                        "other skills"sv,
                                        "current skills"sv,
                                        "skills/technical summary"sv,
                                        "technical summary"sv,
                                        "languages & software:"sv,
                                        "languages and software:"sv,
                                        "skills inventory:"sv,
                                        "skills and abilities:"sv,
                                        "skills & abilities:"sv,
                                        "computer languages:"sv,
                                        "technical summary"sv,
                                        "capabilities:"sv,
                                        "qualifications:"sv,
                                        "technical knowledge"sv,
                                        "product knowledge:"sv,
                                        "summary skills:"sv,
                                        "relevant skills:"sv,
                                        "related skills:"sv,
                                        "environments:hardware:"sv,
                                        "software:"sv};
// Abbreviations appear with and without periods, as "mit" and "m.i.t." do, because one spelling
// never equals the other byte for byte. Entries such as "brown", "penn" and "columbia" are also
// surnames or places, so a hit suggests a school but does not prove one.
constexpr std::array kUniversityWords = {
    "berkeley"sv,  "brown"sv,    "caltech"sv,  "cambridge"sv,  "citadel"sv,  "columbia"sv,   "c.s.u."sv,   "csu"sv,
    "dartmouth"sv, "harvard"sv,  "l.a.c.c."sv, "lacc"sv,       "m.i.t."sv,   "mit"sv,        "oxford"sv,   "penn"sv,
    "princeton"sv, "s.j.s.u."sv, "sjsu"sv,     "s.m.u."sv,     "smu"sv,      "stanford"sv,   "suny"sv,     "ucla"sv,
    "ucsb"sv,      "ucsd"sv,     "umass"sv,    "umiss"sv,      "unh"sv,      "uri"sv,        "upenn"sv,    "unc"sv,
    "uh"sv,        "uc"sv,       "usna"sv,     "usmc"sv,       "usafa"sv,    "unsw"sv,       "u.c.l.a."sv, "u.c.s.b."sv,
    "u.c.s.d."sv,  "u.n.h."sv,   "u.r.i."sv,   "u.mass"sv,     "u.penn"sv,   "u.n.c."sv,     "u.miss"sv,   "u.h."sv,
    "u.c."sv,      "u.s.n.a."sv, "u.s.m.c."sv, "u.s.a.f.a."sv, "u.n.s.w."sv, "west point"sv, "yale"sv};
// Inflected forms are spelled out, as "minor", "minors", "minored" and "minoring" are, since a
// whole-word match on the first covers none of the rest. "g.p.a" has no final period and is
// therefore contained in "g.p.a." as well.
constexpr std::array kEducationWords = {
    "center"sv,       "certificate"sv, "certification"sv, "certified"sv, "college"sv,      "concentration"sv,
    "course"sv,       "courses"sv,     "degree"sv,        "diploma"sv,   "dissertation"sv, "doctoral"sv,
    "examinations"sv, "examination"sv, "gpa"sv,           "g.p.a"sv,     "graduated"sv,    "graduation"sv,
    "institute"sv,    "major"sv,       "minor"sv,         "minored"sv,   "minors"sv,       "minoring"sv,
    "passed"sv,       "recipient"sv,   "research"sv,      "school"sv,    "science"sv,      "studies"sv,
    "thesis"sv,       "university"sv};
// These are mostly parts of product names: "Internet Explorer" is covered by "internet" and
// "explorer" as two entries. Many are everyday words ("access", "word", "project") and point to a
// product just when the vendor's name goes with them, which is why kVendors pairs the two.
constexpr std::array kMicrosoftProducts = {
    "access"sv,   "ado"sv,        "backoffice"sv, "c++"sv,      "dao"sv,  "excel"sv,      "exchange"sv, "frontpage"sv,
    "graphics"sv, "index"sv,      "internet"sv,   "explorer"sv, "net"sv,  "netmeeting"sv, "odbc"sv,     "office"sv,
    "outlook"sv,  "powerpoint"sv, "project"sv,    "proxy"sv,    "sna"sv,  "sourcesafe"sv, "systems"sv,  "sql"sv,
    "vb"sv,       "vc++"sv,       "visual"sv,     "windows"sv,  "word"sv, "works"sv};
// The model numbers are text, not values: "80386" and "386" are separate entries, and a whole-word
// search for the shorter one does not hit the longer.
constexpr std::array kIntelProducts = {"286"sv,
                                       "386"sv,
                                       "486"sv,
                                       "8080"sv,
                                       "8086"sv,
                                       "8088"sv,
                                       "80286"sv,
                                       "80386"sv,
                                       "80486"sv,
                                       "960"sv,
                                       "based"sv,
                                       "cpu"sv,
                                       "i960"sv,
                                       "ice"sv,
                                       "compatible"sv,
                                       "compatibles"sv,
                                       "computers"sv,
                                       "integral"sv,
                                       "itanium"sv,
                                       "hardware"sv,
                                       "hypercube"sv,
                                       "landesk"sv,
                                       "machines"sv,
                                       "mcs51"sv,
                                       "microprocessor"sv,
                                       "microprocessors"sv,
                                       "multi-platform"sv,
                                       "network"sv,
                                       "pentium"sv,
                                       "platform"sv,
                                       "processor"sv,
                                       "processors"sv,
                                       "servers"sv,
                                       "switch"sv,
                                       "switches"sv,
                                       "hub"sv,
                                       "hubs"sv,
                                       "software"sv,
                                       "x86"sv};
// "hub", "platform" and "switch" are in the Intel and IBM lists too, so the word alone does not
// identify a vendor. "access server" is one entry of two words and needs a search for phrases, not
// a comparison word by word.
constexpr std::array kCiscoProducts = {"access server"sv, "concentrator"sv, "concentrators"sv, "hub"sv,
                                       "hubs"sv,          "ios"sv,          "networking"sv,    "platform"sv,
                                       "router"sv,        "routers"sv,      "security"sv,      "switch"sv,
                                       "switches"sv,      "wireless"sv,     "works"sv};
constexpr std::array kIbmProducts = {"cluster"sv,   "desktop"sv,    "desktops"sv,    "hub"sv,      "hubs"sv,
                                     "mainframe"sv, "microdrive"sv, "microdrives"sv, "pc"sv,       "platform"sv,
                                     "router"sv,    "routers"sv,    "rs"sv,          "server"sv,   "servers"sv,
                                     "storage"sv,   "switch"sv,     "switches"sv,    "wireless"sv, "thinkpad"sv};
// Besides parts of addresses this holds company forms ("inc", "llc"), a title ("mr") and a month
// ("sept"), so a hit does not prove an address. The entries have no period: "blvd." compared as a
// whole differs from "blvd" and has to lose its period first.
constexpr std::array kAddressAbbreviations = {
    "anx"sv, "aly"sv, "apt"sv,  "arc"sv, "av"sv,  "bldg"sv, "blvd"sv, "br"sv,  "brg"sv,  "bsmt"sv, "btm"sv,
    "byp"sv, "co"sv,  "corp"sv, "cos"sv, "cyn"sv, "fls"sv,  "fwy"sv,  "gdn"sv, "est"sv,  "ext"sv,  "exts"sv,
    "inc"sv, "llc"sv, "ltd"sv,  "mr"sv,  "plc"sv, "pres"sv, "sept"sv, "st"sv,  "tech"sv, "univ"sv, "xing"sv};
// One legal form may need several entries, as "a. s.", "a.s." and "a/s" show, because blanks and
// periods count in a comparison. Short ones have other meanings: "nv" is also the postal code of
// Nevada and "spa" a plain word, so where the word stands matters as much as the match.
constexpr std::array kCorporateSuffixes = {
    "a. s."sv,       "a.s."sv,     "a/s"sv,          "ab"sv,    "ag"sv,      "asa"sv,  "co."sv,   "corp"sv,
    "corporation"sv, "inc"sv,      "incorporated"sv, "l. p."sv, "limited"sv, "llc"sv,  "ltd"sv,   "n. l."sv,
    "n. v."sv,       "nv"sv,       "p. t."sv,        "p.t."sv,  "plc"sv,     "plc."sv, "s. a."sv, "s. a. de c. v."sv,
    "s/a"sv,         "sa de cv"sv, "sca"sv,          "spa"sv};
// The particles before a last name; "st." is Saint written short ("St. Clair"),
// "el" the Arabic article ("El Amrani"), "te" the Maori one ("Te Whata").
constexpr std::array kNameParticles = {"de"sv,  "del"sv, "di"sv, "la"sv,  "le"sv,  "van"sv, "der"sv, "den"sv,
                                       "von"sv, "st."sv, "da"sv, "dos"sv, "das"sv, "el"sv,  "te"sv};
// Besides labels, the first cell of a form's row ("PERSONAL INFORMATION", its
// tab read as a blank, the name).
constexpr std::array kNameIntroducers = {"detail view of"sv, "detailed resume of"sv, "name:"sv,
                                         "personal information "sv, "resume for"sv};
// A personal site's greeting before its owner's name ("Hi, I'm Lan Nguyen.").
constexpr std::array kNameGreetings = {"hi, i'm "sv, "hi, i\x92m "sv, "hello, i'm "sv, "hello, i\x92m "sv,
                                       "i'm "sv,     "i\x92m "sv,     "my name is "sv};
// Words that stand for the end of a period still running, as in "2019 - present". "till date"
// comes before "date", which it contains, so a search that takes the first hit in table order gets
// the whole phrase. "present" is in kFunctionWords too, so IsContentWord rejects it.
constexpr std::array kOpenEndWords = {"present"sv, "current"sv, "pres."sv, "till date"sv, "today"sv, "date"sv};
// Entries overlap: "usd per hour" contains "per hour", and "per/hr" contains "/hr". One rate in a
// text can give several hits, so their number is not the number of rates.
constexpr std::array kHourlyRateWords = {"/hr"sv, "usd per hour"sv, "per hour"sv, "per/hr"sv, "pr/hr"sv};
// Products whose versions are years ("Windows Server 2016/2019"); "server"
// alone is a waiter's title too.
constexpr std::array kVersionWords = {"windows"sv, "outlook"sv,        "office"sv,
                                      "sql"sv,     "windows server"sv, "sql server"sv};
// "3.1/95/98" stands before "3.1/95", which begins it. A walk in table order that blanks what it
// finds must meet the longer one first; otherwise "/98" would be left over in the text.
constexpr std::array kVersionNumbers = {"3.1/95/98"sv, "3.1/95"sv,   "3.51"sv,    "4.00"sv,
                                        "3.11"sv,      "5.0/2000"sv, "6.0/2000"sv};
// Spellings of one season carry the same number, 8 for "fall" and "autumn" and 5 for "summer" and
// "sumer", so it makes no difference which of them a resume uses. A new spelling must repeat the
// number of its season.
constexpr std::array kSeasons = {Season{"winter", 0}, Season{"spring", 2}, Season{"summer", 5},
                                 Season{"sumer", 5},  Season{"fall", 8},   Season{"autumn", 8}};

// Words that IsContentWord rejects beyond the determiners, pronouns and prepositions. Not all are
// grammatical: "ceo" and "entire" are here as well. "from" and "which" are also in the tables
// below, so removing them here alone changes nothing for IsContentWord.
constexpr std::array kFunctionWords = {"allowing"sv, "also"sv, "are"sv,  "be"sv,    "been"sv, "ceo"sv,
                                       "entire"sv,   "from"sv, "had"sv,  "into"sv,  "not"sv,  "present"sv,
                                       "then"sv,     "was"sv,  "were"sv, "which"sv, "yet"sv};
// Many entries, such as "her", "each" and "which", are pronouns too. To make IsNotFunctionWord
// accept such a word it has to leave both tables; "the" and "this" are in this one alone.
constexpr std::array kDeterminers = {
    "a"sv,    "an"sv,    "any"sv,     "each"sv,     "either"sv, "enough"sv,    "every"sv, "her"sv, "his"sv,   "its"sv,
    "much"sv, "my"sv,    "neither"sv, "no"sv,       "our"sv,    "some"sv,      "that"sv,  "the"sv, "their"sv, "these"sv,
    "this"sv, "those"sv, "what"sv,    "whatever"sv, "which"sv,  "whichever"sv, "whose"sv, "your"sv};
// "it" belongs here as a pronoun, but IsContentWord lets it through before this table is asked.
// Taking it out would change IsPronoun and IsNotFunctionWord, not IsContentWord.
constexpr std::array kPronouns = {
    "all"sv,    "any"sv,        "anybody"sv,   "anyone"sv,   "anything"sv,   "both"sv,      "each"sv,      "either"sv,
    "enough"sv, "every"sv,      "everybody"sv, "everyone"sv, "everything"sv, "few"sv,       "fewer"sv,     "fewest"sv,
    "he"sv,     "her"sv,        "hers"sv,      "herself"sv,  "him"sv,        "himself"sv,   "his"sv,       "i"sv,
    "it"sv,     "its"sv,        "itself"sv,    "least"sv,    "little"sv,     "many"sv,      "me"sv,        "mine"sv,
    "more"sv,   "most"sv,       "much"sv,      "my"sv,       "myself"sv,     "neither"sv,   "no"sv,        "nobody"sv,
    "none"sv,   "nothing"sv,    "one"sv,       "ones"sv,     "our"sv,        "ours"sv,      "ourselves"sv, "several"sv,
    "she"sv,    "some"sv,       "somebody"sv,  "someone"sv,  "something"sv,  "that"sv,      "their"sv,     "theirs"sv,
    "them"sv,   "themselves"sv, "they"sv,      "us"sv,       "we"sv,         "which"sv,     "who"sv,       "whom"sv,
    "whose"sv,  "you"sv,        "your"sv,      "yours"sv,    "yourself"sv,   "yourselves"sv};
// A lookup compares the whole string, so "apropos of" is found just when both words are passed
// together with one blank between them; "apropos" alone has its own entry.
constexpr std::array kPrepositions = {"aboard"sv,
                                      "about"sv,
                                      "above"sv,
                                      "across"sv,
                                      "after"sv,
                                      "against"sv,
                                      "along"sv,
                                      "alongside"sv,
                                      "amid"sv,
                                      "amidst"sv,
                                      "among"sv,
                                      "amongst"sv,
                                      "apropos"sv,
                                      "apropos of"sv,
                                      "around"sv,
                                      "as"sv,
                                      "at"sv,
                                      "atop"sv,
                                      "before"sv,
                                      "behind"sv,
                                      "below"sv,
                                      "beneath"sv,
                                      "beside"sv,
                                      "besides"sv,
                                      "between"sv,
                                      "beyond"sv,
                                      "but"sv,
                                      "by"sv,
                                      "despite"sv,
                                      "down"sv,
                                      "during"sv,
                                      "for"sv,
                                      "from"sv,
                                      "in"sv,
                                      "inside"sv,
                                      "minus"sv,
                                      "notwithstanding"sv,
                                      "of"sv,
                                      "off"sv,
                                      "on"sv,
                                      "opposite"sv,
                                      "out"sv,
                                      "outside"sv,
                                      "outwith"sv,
                                      "over"sv,
                                      "past"sv,
                                      "per"sv,
                                      "plus"sv,
                                      "re"sv,
                                      "round"sv,
                                      "since"sv,
                                      "than"sv,
                                      "through"sv,
                                      "throughout"sv,
                                      "till"sv,
                                      "to"sv,
                                      "toward"sv,
                                      "towards"sv,
                                      "under"sv,
                                      "underneath"sv,
                                      "untill"sv,
                                      "up"sv,
                                      "upon"sv,
                                      "via"sv,
                                      "with"sv,
                                      "within"sv,
                                      "without"sv};
// Sorted. Besides words of forms ("Sex Female", "Nationality Polish", a
// theme's "Postal Code & City") and
// systems, the greetings and closings of a letter: "Thanks, DeShawn" signs a
// letter, it names nobody "Thanks".
constexpr std::array kNonNameWords = {
    "address"sv,     "antivirus"sv,  "brothers"sv,  "candidate"sv, "cheers"sv,   "city"sv,         "cordially"sv,
    "country"sv,     "curriculum"sv, "db"sv,        "dear"sv,      "detail"sv,   "details"sv,      "dos"sv,
    "email"sv,       "gender"sv,     "greetings"sv, "hello"sv,     "last"sv,     "madam"sv,        "name"sv,
    "nationality"sv, "not"sv,        "nt"sv,        "online"sv,    "os"sv,       "phone"sv,        "pictures"sv,
    "postal"sv,      "process"sv,    "regards"sv,   "region"sv,    "relocate"sv, "respectfully"sv, "resume"sv,
    "sex"sv,         "sincerely"sv,  "sir"sv,       "summary"sv,   "system"sv,   "thanks"sv,       "unix"sv,
    "url"sv,         "view"sv,       "vitae"sv,     "wave"sv,      "windows"sv,  "zip"sv};

// The words a letter greets its reader with ("Dear Hiring Committee,").
constexpr std::array kGreetingWords = {"dear"sv, "greetings"sv, "hello"sv, "hey"sv, "hi"sv};
// The first words of a letter's closing ("Best regards,", "Thank you,", "Saludos,").
constexpr std::array kClosingWords = {"best"sv,   "cheers"sv,  "cordially"sv,    "gracias"sv, "kind"sv,      "many"sv,
                                      "muchas"sv, "regards"sv, "respectfully"sv, "saludos"sv, "sincerely"sv, "thank"sv,
                                      "thanks"sv, "warm"sv,    "warmest"sv,      "yours"sv};

#include "parsing/WordLists.inc"

// A sorted copy of a table, made once, for binary search.
class SortedSet {
 public:
  // Copies the views and not their characters, so the text behind a table must outlive the set;
  // string literals last as long as the program. The table itself keeps its order, which matters
  // where it is also handed out, as kClosingWords is.
  explicit SortedSet(Table table) : words_(table.begin(), table.end()) {
    // Sorting here means that a table may be written in whatever order reads best. Contains relies
    // on this order, so both must use the same Less.
    std::sort(words_.begin(), words_.end(), Less);
  }
  // The search ends with an entry that is neither less nor greater than the word, which under Less
  // means equal apart from case: "Her" finds "her". It is the whole word that must match, so
  // "hers" is found only if it is an entry itself.
  bool Contains(std::string_view word) const { return std::binary_search(words_.begin(), words_.end(), word, Less); }

 private:
  // The order of ansi::CompareNoCase; most steps of a search end at the
  // first bytes, compared here.
  static bool Less(std::string_view a, std::string_view b) {
    // An empty string has no first byte to look at; front() on it would be undefined, so such
    // pairs go straight to CompareNoCase.
    if (!a.empty() && !b.empty()) {
      // The bytes are compared unsigned, so that an accented letter such as 0xE9 sorts after the
      // ASCII letters; where char is signed it would be negative and sort before them.
      auto first = static_cast<unsigned char>(ansi::ToLower(a.front()));
      auto other = static_cast<unsigned char>(ansi::ToLower(b.front()));
      // "Of" against "in" is settled here, as 'o' comes after 'i'. This shortcut has to give the
      // same order as CompareNoCase: if the two disagreed, the sorting would have no consistent
      // order and searches could miss entries.
      if (first != other) return first < other;
    }
    // Reached when the first letters agree, as in "that" and "the", or when a side is empty. Equal
    // strings must give false here, as std::sort and std::binary_search require of a strict order.
    return ansi::CompareNoCase(a, b) < 0;
  }

  // Filled and sorted in the constructor and not changed afterwards, so lookups from several
  // threads can share it.
  std::vector<std::string_view> words_;
};

bool InSet(const SortedSet& set, std::string_view word) { return set.Contains(word); }

}  // namespace

// The names under which the tables leave this file. A const object at namespace scope is local to
// its file unless it was declared extern before, so a table added here also needs such a
// declaration in the header.
const Table MonthNames = kMonthNames;
const Table MonthAbbreviations = kMonthAbbreviations;
const Table RateWords = kRateWords;
const Table ContractWords = kContractWords;
const Table LineJoinWords = kLineJoinWords;
// The same words that IsClosingWord looks up, here in their written order, so an edit to
// kClosingWords reaches both uses.
const Table ClosingWords = kClosingWords;
const Table CitizenPhrases = kCitizenPhrases;
const Table PermanentResidentPhrases = kPermanentResidentPhrases;
const Table H1VisaPhrases = kH1VisaPhrases;
const Table MailHeaderPrefixes = kMailHeaderPrefixes;
const Table PersonalSectionPhrases = kPersonalSectionPhrases;
const Table ContactHeadings = kContactHeadings;
const Table ReferencesHeadings = kReferencesHeadings;
const Table ActivitiesHeadings = kActivitiesHeadings;
const Table AchievementWords = kAchievementWords;
const Table UsEducationWords = kUsEducationWords;
const Table ResumeWords = kResumeWords;
const Table EmploymentHeadings = kEmploymentHeadings;
const Table EducationHeadings = kEducationHeadings;
const Table SkillsHeadings = kSkillsHeadings;
const Table UniversityWords = kUniversityWords;
const Table EducationWords = kEducationWords;
const Table AddressAbbreviations = kAddressAbbreviations;
const Table CorporateSuffixes = kCorporateSuffixes;
const Table NameParticles = kNameParticles;
const Table NameIntroducers = kNameIntroducers;
const Table NameGreetings = kNameGreetings;
const Table OpenEndWords = kOpenEndWords;
const Table HourlyRateWords = kHourlyRateWords;
const Table VersionWords = kVersionWords;
const Table VersionNumbers = kVersionNumbers;
// A span refers to the array without copying it; kSeasons has static storage, so the reference
// stays valid throughout the program.
const std::span<const Season> Seasons = kSeasons;

namespace {
// Pairs a vendor's name with the words that may go with it. "ibm" and "i.b.m" share one product
// list, so an addition to kIbmProducts serves both spellings; a further spelling of a name needs
// just another row. This comes after the product arrays because it refers to them.
constexpr std::array kVendors = {Vendor{"microsoft", kMicrosoftProducts}, Vendor{"intel", kIntelProducts},
                                 Vendor{"cisco", kCiscoProducts}, Vendor{"ibm", kIbmProducts},
                                 Vendor{"i.b.m", kIbmProducts}};
}  // namespace
// Callers see the rows in the order above. The span is taken outside the unnamed namespace so that
// it can be visible to other files while the array stays local.
const std::span<const Vendor> Vendors = kVendors;

// Defines a lookup function with a sorted set of its own. The set is a local static: it is built
// at the first call, and the language makes other threads that call meanwhile wait until it is
// complete. Later calls cost one binary search. Because each function has its own static, a
// function that is never called never sorts its table.
#define KV_WORD_SET(function, table)          \
  bool function(std::string_view word) {      \
    static const SortedSet set{Table(table)}; \
    return InSet(set, word);                  \
  }

// Each function answers for its own table alone. IsFunctionWord("the") is therefore false, since
// "the" is in kDeterminers; to cover the grammatical words together, ask IsContentWord, or
// IsNotFunctionWord for the three tables after the first.
KV_WORD_SET(IsFunctionWord, kFunctionWords)
KV_WORD_SET(IsDeterminer, kDeterminers)
KV_WORD_SET(IsPronoun, kPronouns)
KV_WORD_SET(IsPreposition, kPrepositions)
KV_WORD_SET(IsNonNameWord, kNonNameWords)
KV_WORD_SET(IsGreetingWord, kGreetingWords)
KV_WORD_SET(IsClosingWord, kClosingWords)
KV_WORD_SET(IsCompanyName, kCompanyNames)
KV_WORD_SET(IsCompanyWordEntry, kCompanyWords)
KV_WORD_SET(IsIndustryWord, kIndustryWords)
KV_WORD_SET(IsStreetSuffix, kStreetSuffixes)
KV_WORD_SET(IsJobWord, kJobWords)
KV_WORD_SET(IsOccupation, kOccupations)

#undef KV_WORD_SET

int NameParticleIndex(std::string_view word) {
  // Most particles differ in length from the word: compared only then.
  for (std::size_t i = 0; i < kNameParticles.size(); ++i)
    if (word.size() == kNameParticles[i].size() && ansi::EqualsNoCase(word, kNameParticles[i]))
      return static_cast<int>(i);
  // No particle. The other results are places in kNameParticles, and 0 is one of them ("de"), so
  // callers must compare with -1 and not test for zero. "Van" gives 5; "St." gives 9, but "St"
  // gives -1, as the period is part of the entry.
  return -1;
}

// Asks the determiners, pronouns and prepositions but not kFunctionWords, so despite its name it
// is not the opposite of IsFunctionWord: for "also" and "ceo" both return true.
bool IsNotFunctionWord(std::string_view word) {
  // The three tables overlap, which does no harm: one hit is enough to reject the word, and the
  // remaining lookups are then skipped.
  return !IsDeterminer(word) && !IsPronoun(word) && !IsPreposition(word);
}

// Whether a word carries meaning of its own: it has a letter and is in none of the four tables of
// small words, with "it" as the one exception. "C++" and "Oracle" pass; "2016", "the" and "ceo" do
// not.
bool IsContentWord(std::string_view word) {
  // Rejects numbers and punctuation such as "2016" or "-" before any table is searched. An empty
  // word has no letter either and ends here with false.
  if (std::none_of(word.begin(), word.end(), ansi::IsLetter)) return false;
  // Must come before the lookups, because kPronouns contains "it" and would reject it. Case is
  // ignored, so the field of work "IT" and the pronoun "it" both count as content.
  if (ansi::EqualsNoCase(word, "it")) return true;
  // Both tests are needed: "also" is caught just by the first and "with" just by the second.
  return !IsFunctionWord(word) && IsNotFunctionWord(word);
}

}  // namespace words
