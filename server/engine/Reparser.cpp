/*
 * Parses stored candidates again when the tables the parser relies on have newer dates than a
 * reference date, and saves the results. ReadPlan compares the dates and decides what to rebuild,
 * ReparseAll walks the candidates, and ReparseNext handles one of them and decides whether the
 * walk can survive its failure. The walk shares parser_, whose tables are loaded before the first
 * text and which recovery may replace. lastText_ and parsing_ serve the failure handling, and a
 * reparseCount_ other than zero tells Run that the progress bar may still need closing.
 */
#include "server/engine/Reparser.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/LocalTime.h"
#include "flow/NLFlow.h"
#include "parsedresume/ParsedResume.h"
#include "parsing/KVParsing.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineObjects.h"
#include "server/engine/EngineTexts.h"

namespace {

using engine::kReparsingEngine;

// The Manual bits of the fields the reparse keeps.
enum ManualBit : LONG {
  // Each value is one bit of a candidate's stored Manual mask, so the numbers must not change. A
  // set bit makes WriteBack leave that field alone: a mask of 0x5 keeps the first name and the
  // e-mail address.
  kManualFirstName = 0x1,
  kManualLastName = 0x2,
  kManualEmail = 0x4,
  kManualPhone = 0x8,
  kManualLocation = 0x10,
  kManualEducationLevel = 0x20,
  kManualEducationLocation = 0x40,
  kManualSalary = 0x80,
  kManualEmploymentLocation = 0x100,
  kManualEducationOffsets = 0x200,
  kManualExperience = 0x400,
  kManualTenure = 0x800,
};

// A failure that ends the reparse loop.
class CriticalFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Null for an empty collection, so that item 0 is not asked for when there is none.
ComPtr<ICandidate> FirstCandidate(ICandidates& candidates) {
  LONG count = 0;
  ThrowIfFailed(candidates.get_Count(&count));
  if (count == 0) return nullptr;
  return engine::ItemOf<ICandidate>(candidates, 0);
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): the two bytes C3 A9
// count as one.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

CReparser::CReparser(CEngineContext& context) : context_(context) {}

void CReparser::Line(const std::string& text, engine::LineKind kind) {
  context_.Report(engine::Line{kind, std::string(kReparsingEngine) + text});
}

void CReparser::Run() {
  reparseCount_ = 0;
  Line("Checking for database changes...");
  try {
    Plan plan = ReadPlan();
    // Both objects are made before the plan is looked at, so a component that cannot be created is
    // reported even when there is nothing to reparse.
    auto candidates = engine::CreateObject<ICandidates>(CLSID_CandidatesObj, engine::kReparsingEngine,
                                                        "m_pICandidatesParsing.CreateInstance()");
    parser_ = engine::CreateObject<IParsings>(CLSID_ParsingsObj, engine::kReparsingEngine,
                                              "m_IParsingsParsing.CreateInstance()");
    if (!plan.changed) {
      Line("Nothing to reparse", engine::kLineBlue);
      return;
    }
    ReparseAll(plan, *candidates.Get());
  } catch (const ComError& error) {
    context_.Error(engine::ComErrorText(kReparsingEngine, error));
  } catch (const std::exception& error) {
    // ReparseAll sets the count before it opens the bar and clears it before it closes the bar, so
    // the bar is not ended twice.
    if (reparseCount_ != 0) context_.Progress(engine::Bar::kReparse, engine::BarStep::kEnd);
    context_.Error(error.what());
  } catch (...) {
    if (reparseCount_ != 0) context_.Progress(engine::Bar::kReparse, engine::BarStep::kEnd);
    context_.Error(engine::UnexpectedText(kReparsingEngine, "ReparsingEngine()"));
  }
  reparseCount_ = 0;
}

CReparser::Plan CReparser::ReadPlan() {
  auto lastModi = engine::CreateObject<ILastModi>(CLSID_LastModiObj, engine::kReparsingEngine,
                                                  "m_pILastModiParsing.CreateInstance()");
  auto date = [&](unsigned table) {
    DATE value = 0;
    ThrowIfFailed(lastModi->GetLastModi(table, -1, &value));
    return value;
  };
  const DATE reference = date(table_id::kReparseReference);
  Plan plan;
  // Starts at the Skills date, so the plan's date is never earlier than that, even when another
  // table caused the reparse.
  plan.reparseDate = date(table_id::kSkills);
  auto consider = [&](unsigned table, bool noMargin) {
    DATE value = table == table_id::kSkills ? plan.reparseDate : date(table);
    // A DATE counts in days, and so does the margin. With noMargin any later date is a change;
    // otherwise the date must be later by more than the margin.
    bool changed = noMargin ? value > reference : value - reference > table_id::kDateMargin;
    if (!changed) return false;
    plan.changed = true;
    // The plan ends up with the latest date among the changed tables and Skills.
    if (value > plan.reparseDate) plan.reparseDate = value;
    return true;
  };
  // Each table is considered in a statement of its own. Joining the calls with || would skip the
  // later ones after a first change and could leave reparseDate too early.
  bool skills = consider(table_id::kSkills, false);
  consider(table_id::kCountries, true);
  bool titles = consider(table_id::kTitles, false);
  bool companies = consider(table_id::kCompanies, false);
  consider(table_id::kEducationSubjects, false);
  consider(table_id::kEducationLevels, false);
  consider(table_id::kStates, false);
  consider(table_id::kFirstNames, false);
  // Changed skills rebuild both lists, while changed titles or companies rebuild the employments
  // only. A change in the other tables rebuilds neither but still starts a reparse.
  plan.rebuildEmployments = skills || titles || companies;
  plan.rebuildSkills = skills;
  return plan;
}

void CReparser::ReparseAll(const Plan& plan, ICandidates& candidates) {
  LONG count = 0;
  ThrowIfFailed(candidates.GetRecordsForReparsing(plan.reparseDate, 0, &count));
  // Set before the bar is started, so that Run can close it if something below throws.
  reparseCount_ = count;
  if (count == 0) {
    Line("Nothing to reparse", engine::kLineBlue);
    return;
  }
  Line("Starting reparsing session for all database. Reparsing " + std::to_string(count) + " resumes.");
  context_.Progress(engine::Bar::kReparse, engine::BarStep::kStart, count);
  Line("Loading data from the database...");
  // The tables are loaded only once it is known that there are candidates to parse.
  ThrowIfFailed(parser_->loadTables());
  LONG lastId = 0;
  // The count also limits the walk, which makes at most that many rounds. A stop request is seen
  // between candidates, so one being saved is finished first.
  for (LONG i = 0; i < count && !context_.State().AbortRequested(); ++i) {
    bool noneLeft = false;
    // False means the walk cannot go on. The exception reaches Run while reparseCount_ is still
    // set, so the bar is closed there.
    if (!ReparseNext(plan, candidates, lastId, noneLeft))
      throw TextError(std::string(kReparsingEngine) + "Critical internal parser error. Reparsing aborted");
    if (noneLeft) break;
  }
  reparseCount_ = 0;
  Line("Reparsing complete. Errors found: " + std::to_string(errors_));
  context_.Progress(engine::Bar::kReparse, engine::BarStep::kEnd);
}

// Returns true when the walk may continue, which includes a candidate that failed with a ComError,
// and false when it must stop. noneLeft reports the normal end of the candidates.
bool CReparser::ReparseNext(const Plan& plan, ICandidates& candidates, LONG& lastId, bool& noneLeft) {
  try {
    ThrowIfFailed(candidates.SelReparsing(plan.reparseDate, 0, lastId));
    ComPtr<ICandidate> next = FirstCandidate(candidates);
    if (!next) {
      noneLeft = true;
      return true;
    }
    // lastId moves on before the reparse, so after a failure the next selection starts from this
    // candidate and not from the one before it.
    ThrowIfFailed(next->get_Id(&lastId));
    ReparseCandidate(plan, lastId);
    context_.Progress(engine::Bar::kReparse, engine::BarStep::kStep);
    return true;
  } catch (const ComError& error) {
    // A failed candidate counts as a step too, which keeps the bar in line with the count.
    context_.Progress(engine::Bar::kReparse, engine::BarStep::kStep);
    // Raised before WriteBadResume, which puts the number in the file name.
    ++errors_;
    std::string line = engine::ComErrorText(kReparsingEngine, error);
    context_.Error(line);
    WriteBadResume();
    try {
      // Throws only when no new parser could be made; a failed reload of the tables is logged
      // there and the walk goes on.
      RecoverFromFailure(line, parsing_);
    } catch (const CriticalFailure& failure) {
      context_.Error(failure.what());
      return false;
    }
    return true;
  } catch (const TextError& error) {
    context_.Error(error.what());
    return false;
  } catch (...) {
    context_.Error(engine::UnexpectedText(kReparsingEngine, "ReparsingEngine()"));
    return false;
  }
}

// The stored candidate is loaded whole, so that saving it again keeps what
// the reparse does not touch (status, recruiter, hand corrections …).
void CReparser::ReparseCandidate(const Plan& plan, LONG candidateId) {
  // A collection of its own, so that loading this candidate does not disturb the one ReparseNext
  // selects with.
  auto stored = engine::CreateObject<ICandidates>(CLSID_CandidatesObj, engine::kReparsingEngine,
                                                  "m_pICandidatesParsing.CreateInstance()");
  ThrowIfFailed(stored->InitOne(candidateId));
  ComPtr<ICandidate> candidate = FirstCandidate(*stored.Get());
  // Not an error: ReparseNext goes on to count the step and the walk continues.
  if (!candidate) return;  // deleted meanwhile
  ThrowIfFailed(candidate->put_NeedBlob(0));
  DATE received = 0;
  ThrowIfFailed(candidate->get_ReceiveDate(&received));
  // The parser is given months from 0, so March is passed as 2. The date is that of receipt, so
  // the text is read as of the time it arrived.
  if (std::optional<DateParts> parts = DateToParts(received))
    ThrowIfFailed(parser_->setCurrentDate(static_cast<SHORT>(parts->month - 1), static_cast<SHORT>(parts->year)));
  LONG mask = 0;
  ThrowIfFailed(candidate->get_Manual(&mask));
  // When a call inside throws, the flag stays set, and ReparseNext passes it to
  // RecoverFromFailure, which words its line by it.
  parsing_ = true;
  ParseStoredText(*candidate.Get());
  parsing_ = false;
  WriteBack(plan, *candidate.Get(), mask);
  // Comes last, so a candidate whose parsing or write-back throws is not saved half changed.
  ThrowIfFailed(stored->Update());
}

// A mailed resume is parsed again with its sender, who may have named the
// candidate.
void CReparser::ParseStoredText(ICandidate& candidate) {
  // Tries the attachment's text first and falls back to the resume text when the attachment is too
  // short or the parser does not take it for a resume. The fallback is parsed without that
  // question.
  Bstr attachText;
  ThrowIfFailed(candidate.get_AttachText(&attachText));
  Bstr from;
  ThrowIfFailed(candidate.get_From(&from));
  LONG isResume = 0;
  if (CodePoints(attachText.str()) > 1) {
    // Stored before the parser sees the text, so that WriteBadResume has it if the parser fails.
    lastText_ = attachText.str();
    GiveSenderName(*parser_.Get(), from.str());
    ThrowIfFailed(parser_->loadResume(attachText));
    ThrowIfFailed(parser_->isResume(&isResume));
  }
  if (!isResume) {
    Bstr resumeText;
    ThrowIfFailed(candidate.get_ResumeText(&resumeText));
    lastText_ = resumeText.str();
    // The sender is given again, since this is a new load.
    GiveSenderName(*parser_.Get(), from.str());
    ThrowIfFailed(parser_->loadResume(resumeText));
  }
}

// Copies the parser's results into the candidate, except the fields whose Manual bit is set.
// Nothing is saved here; ReparseCandidate does that afterwards.
void CReparser::WriteBack(const Plan& plan, ICandidate& candidate, LONG mask) {
  ParsedResume resume = ParsedResume::ReadFrom(*parser_.Get());
  ICandidate& c = candidate;
  auto keeps = [mask](LONG bit) { return (mask & bit) != 0; };
  if (!keeps(kManualEmail)) ThrowIfFailed(c.put_Email(resume.email));
  if (!keeps(kManualPhone)) ThrowIfFailed(c.put_Phone(resume.phone));
  if (!keeps(kManualSalary)) ThrowIfFailed(c.put_Salary(SalaryFromRate(resume.rate.str())));
  if (!keeps(kManualFirstName)) ThrowIfFailed(c.put_FirstName(resume.firstName));
  if (!keeps(kManualLastName)) ThrowIfFailed(c.put_LastName(resume.lastName));
  // One bit covers both offsets, so a begin and an end from different parses are never mixed.
  if (!keeps(kManualEducationOffsets)) {
    ThrowIfFailed(c.put_BeginOffset(resume.educationBegin));
    ThrowIfFailed(c.put_EndOffset(resume.educationEnd));
  }
  if (!keeps(kManualEducationLevel)) ThrowIfFailed(c.put_EducationLevel(resume.educationLevel));
  // The subject, the employment states and the contract value have no Manual bit here and are
  // overwritten at each reparse.
  ThrowIfFailed(c.put_EducationSubject(resume.educationSubject));
  // One bit guards both the location and the state, so they change together or not at all.
  if (!keeps(kManualLocation)) {
    ThrowIfFailed(c.put_Location(resume.county));
    ThrowIfFailed(c.put_RState(resume.residenceState));
  }
  ThrowIfFailed(c.put_EmploymentStates(resume.employmentStates));
  ThrowIfFailed(c.put_Consultant(resume.contract));
  if (!keeps(kManualEducationLocation)) ThrowIfFailed(c.put_EducationLocation(resume.institution));
  if (!keeps(kManualEmploymentLocation)) ThrowIfFailed(c.put_EmploymentLocation(resume.workAuthorisation));
  if (!keeps(kManualExperience)) ThrowIfFailed(c.put_TotalExperience(resume.experience));
  if (!keeps(kManualTenure)) ThrowIfFailed(c.put_AverageJobTenure(resume.tenure));
  ThrowIfFailed(c.put_New(1));
  // The same date that the selection of candidates is given.
  ThrowIfFailed(c.put_DateRecord(plan.reparseDate));
  // New employments are added only when the plan asks for a rebuild; the skills below follow the
  // same pattern with their own flag.
  if (!plan.rebuildEmployments)
    ThrowIfFailed(c.put_DelEmployments(0));
  else
    AddEmployments(c, resume.periods, kReparsingEngine);
  if (!plan.rebuildSkills)
    ThrowIfFailed(c.put_DelSkills(0));
  else
    AddSkills(c, resume.skills, kReparsingEngine);
}

// Goes by the error text: without "Unexpected" in it the parser is kept as it is. Otherwise a new
// parser replaces it, because the old one may be in a bad state.
void CReparser::RecoverFromFailure(const std::string& line, bool whileParsing) {
  if (line.find("Unexpected") == std::string::npos) return;
  Line(whileParsing ? "Reloading parsing tables" : "Reloading parsing data");
  ComPtr<IParsings> fresh;
  // The new parser is made in a local first, so parser_ keeps its old object until there is a
  // replacement.
  if (FAILED(CreateInstance(CLSID_ParsingsObj, &fresh)) || !fresh)
    throw CriticalFailure("Reparsing > Because critical error is found, reparsing will be terminated");
  parser_ = fresh;
  try {
    ThrowIfFailed(parser_->loadTables());
  } catch (const ComError& error) {
    context_.Error(engine::ComErrorText(kReparsingEngine, error));
  }
}

// The text the parser failed on, in "Bad Resumes" under the time of day and
// the error count; an earlier file of that name is never replaced.
void CReparser::WriteBadResume() {
  const std::string folder = context_.Folders().badResumes;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // The folder is joined without a separator, so its path must end in one. At 14:30:05 with an
  // error count of 2 the name is "1430052.txt", then "1430052-2.txt" if that is taken.
  const std::string stem = folder + LocalTimeText("%H%M%S") + std::to_string(errors_);
  for (int attempt = 1; attempt < 1000; ++attempt) {
    std::string path = stem;
    if (attempt > 1) path.append("-").append(std::to_string(attempt));
    path.append(".txt");
    // O_EXCL makes the test for an existing file and its creation one step, so two writers cannot
    // get the same name.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      // Only a taken name is worth another attempt; any other error gives up without a report, so
      // that saving the text does not stop the reparse.
      if (errno == EEXIST) continue;
      return;
    }
    std::size_t written = 0;
    while (written < lastText_.size()) {
      // write may take fewer bytes than asked, so the loop goes on from where it stopped. An error
      // ends it and leaves what was written so far.
      ssize_t count = ::write(fd, lastText_.data() + written, lastText_.size() - written);
      if (count <= 0) break;
      written += static_cast<std::size_t>(count);
    }
    ::close(fd);
    return;
  }
}
