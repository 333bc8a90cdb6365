/*
 * Turns a sorted message into database objects through COM and answers automatic replies on a
 * worker. Both store paths run the same course: hold one database session, ask CheckOne, fill an
 * object, Add it to a fresh collection and commit with UpdateItem. A failing call throws out of
 * the store, so an outcome is returned only when every step succeeded. The reply path shares a
 * locked queue of addresses and a running flag between the asking thread and the worker, which
 * takes one address at a time into the mail queue.
 */
#include "server/engine/CandidateStore.h"

#include <algorithm>

#include "common/LocalTime.h"
#include "mail/KVmail.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineObjects.h"
#include "server/engine/EngineTexts.h"
#include "server/engine/MailQueue.h"
#include "server/engine/MessageHeaders.h"
#include "server/engine/ThreadSessionHold.h"
#include "server/engine/WholeFile.h"
#include "text/Utf8.h"

namespace {

using engine::kEmailConnector;

// The length comes from the view and not from a terminator, so zero bytes inside a message or a
// resume file do not cut it short.
Variant BytesOf(std::string_view text) {
  const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
  return Variant::FromBytes(std::span<const std::uint8_t>(begin, text.size()));
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is the
// name; "a/b/cv.doc" gives "cv.doc".
std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The letter as it is stored: a reader of the entry or the candidate learns
// of the attachments the message had and that were not kept. The letter
// gives way where both would pass the bound.
std::string StoredLetter(const ReceivedMessage& message) {
  if (message.refusedAttachments.empty()) return message.letter;
  const std::string note = "\r\n\r\n" + message.refusedAttachments;
  // The min keeps the unsigned subtraction from wrapping when the note alone exceeds the bound.
  // With a note of 100 bytes, line breaks included, the letter may keep 4194304 - 100 = 4194204
  // bytes.
  const std::size_t room = kMaxKeptTextBytes - std::min(note.size(), kMaxKeptTextBytes);
  // The outer cut matters only for a note longer than the bound: the letter's room is then 0 and
  // the note itself is shortened.
  return text::CutUtf8(text::CutUtf8(message.letter, room) + note, kMaxKeptTextBytes);
}

}  // namespace

CCandidateStore::CCandidateStore(CEngineContext& context, IMailSmtp& smtp, const CMailQueue& queue)
    : context_(context), smtp_(smtp), queue_(queue) {}

StoreOutcome CCandidateStore::StoreInbox(const ReceivedMessage& message, LONG projectId) {
  // Declared before the COM pointers, so it is destroyed after them and spans both the check and
  // the save.
  CThreadSessionHold oneSession;
  auto inboxes =
      engine::CreateObject<IInboxs>(CLSID_InboxsObj, engine::kEmailConnector, "m_pIInboxsPtr.CreateInstance()");
  LONG stored = 0;
  ThrowIfFailed(
      inboxes->CheckOne(Bstr(message.rawFrom), Bstr(message.to), Bstr(message.date), Bstr(message.key), &stored));
  // Leaves before an entry is built; a check that failed has thrown above, so it is never taken
  // for "not stored yet".
  if (stored != 0) return StoreOutcome::Duplicate;

  auto entry = engine::CreateObject<IInbox>(CLSID_InboxObj, engine::kEmailConnector, "m_pIInboxPtr.CreateInstance()");
  // The file object belongs to the entry and is filled before Add, so that the raw message is
  // saved along with the entry's fields.
  auto file = engine::PropertyObject<ICandidateFile>(*entry.Get(), &IInbox::get_CandidateFile);
  ThrowIfFailed(file->put_FileName(Bstr("msg.eml")));
  ThrowIfFailed(file->put_FileBody(BytesOf(message.raw)));
  ThrowIfFailed(entry->put_MsgDate(Bstr(message.date)));
  ThrowIfFailed(entry->put_To(Bstr(message.to)));
  ThrowIfFailed(entry->put_From(Bstr(message.rawFrom)));
  ThrowIfFailed(entry->put_Subject(Bstr(message.subject)));
  ThrowIfFailed(entry->put_Letter(Bstr(StoredLetter(message))));
  ThrowIfFailed(entry->put_Id(-1));
  ThrowIfFailed(entry->put_ProjectID(projectId));
  ThrowIfFailed(entry->put_MessID(Bstr(message.key)));
  ThrowIfFailed(entry->put_New(1));
  ThrowIfFailed(inboxes->Add(entry.Get()));
  // The collection is new and has received a single entry, hence index 0.
  ThrowIfFailed(inboxes->UpdateItem(0));
  return StoreOutcome::Inbox;
}

StoreOutcome CCandidateStore::StoreCandidate(const ReceivedMessage& message, LONG projectId, DATE parseDate,
                                             const ParsedResume& resume,
                                             const std::optional<ResumeAttachment>& attachment) {
  CThreadSessionHold oneSession;
  auto candidates = engine::CreateObject<ICandidates>(CLSID_CandidatesObj, engine::kEmailConnector,
                                                      "m_pICandidates.CreateInstance()");
  LONG stored = 0;
  ThrowIfFailed(
      candidates->CheckOne(Bstr(message.rawFrom), Bstr(message.to), Bstr(message.date), Bstr(message.key), &stored));
  if (stored != 0) return StoreOutcome::Duplicate;

  auto candidate = NewCandidate(message, projectId, parseDate, resume, attachment);
  ThrowIfFailed(candidates->Add(candidate.Get()));
  ThrowIfFailed(candidates->UpdateItem(0));
  // Starts at a value that is neither answer, so anything but 1 or 0 ends as Unknown instead of
  // passing for an insert or an update.
  SHORT operation = -1;
  ThrowIfFailed(candidate->get_Operation(&operation));
  // The candidate save answers 1 for an insert and 0 for an update.
  if (operation == 1) return StoreOutcome::Added;
  if (operation == 0) return StoreOutcome::Updated;
  return StoreOutcome::Unknown;
}

// Builds the candidate in memory only; the caller adds and saves it. A setter or file read that
// throws here therefore leaves nothing in the database.
ComPtr<ICandidate> CCandidateStore::NewCandidate(const ReceivedMessage& message, LONG projectId, DATE parseDate,
                                                 const ParsedResume& resume,
                                                 const std::optional<ResumeAttachment>& attachment) {
  auto candidate =
      engine::CreateObject<ICandidate>(CLSID_CandidateObj, engine::kEmailConnector, "m_pICandidate.CreateInstance()");
  ICandidate& c = *candidate.Get();
  ThrowIfFailed(c.put_Manual(0));
  ThrowIfFailed(c.put_Email(resume.email));
  ThrowIfFailed(c.put_Phone(resume.phone));
  ThrowIfFailed(c.put_Salary(SalaryFromRate(resume.rate.str())));
  ThrowIfFailed(c.put_FirstName(resume.firstName));
  ThrowIfFailed(c.put_LastName(resume.lastName));
  ThrowIfFailed(c.put_BeginOffset(resume.educationBegin));
  ThrowIfFailed(c.put_EndOffset(resume.educationEnd));
  ThrowIfFailed(c.put_EducationLevel(resume.educationLevel));
  ThrowIfFailed(c.put_EducationSubject(resume.educationSubject));
  ThrowIfFailed(c.put_Location(resume.county));
  ThrowIfFailed(c.put_EmploymentStates(resume.employmentStates));
  ThrowIfFailed(c.put_RState(resume.residenceState));
  ThrowIfFailed(c.put_Consultant(resume.contract));
  ThrowIfFailed(c.put_EducationLocation(resume.institution));
  ThrowIfFailed(c.put_EmploymentLocation(resume.workAuthorisation));
  ThrowIfFailed(c.put_TotalExperience(resume.experience));
  ThrowIfFailed(c.put_AverageJobTenure(resume.tenure));
  ThrowIfFailed(c.put_ResumeSubject(Bstr(message.subject)));
  ThrowIfFailed(c.put_ResumeText(Bstr(StoredLetter(message))));
  // A resume found in the letter has no attachment: the text is then empty and no file is set
  // below.
  ThrowIfFailed(c.put_AttachText(Bstr(attachment ? attachment->text : std::string())));
  ThrowIfFailed(c.put_MsgDate(Bstr(message.date)));
  ThrowIfFailed(c.put_To(Bstr(message.to)));
  ThrowIfFailed(c.put_From(Bstr(message.rawFrom)));
  ThrowIfFailed(c.put_ProjectID(projectId));
  ThrowIfFailed(c.put_MessID(Bstr(message.key)));
  ThrowIfFailed(c.put_Id(-1));
  ThrowIfFailed(c.put_New(1));
  ThrowIfFailed(c.put_DateRecord(parseDate));
  AddEmployments(c, resume.periods, kEmailConnector);
  AddSkills(c, resume.skills, kEmailConnector);
  ThrowIfFailed(c.put_NeedBlob(1));
  if (attachment) {
    auto file = engine::PropertyObject<ICandidateFile>(c, &ICandidate::get_CandidateFile);
    // The attachment is read from disk at this point, so the message's folder must outlive the
    // store.
    std::string body = ReadWholeFile(attachment->path, kEmailConnector);
    ThrowIfFailed(file->put_FileName(Bstr(BaseName(attachment->path))));
    ThrowIfFailed(file->put_FileBody(BytesOf(body)));
  }
  return candidate;
}

void CCandidateStore::WriteAutoReply(const ReceivedMessage& message, const std::string& address) {
  const CServerSettings& settings = context_.Settings();
  // Replies go only to a plain address, and never to a program's mail, so
  // two automatic responders cannot answer each other for ever.
  if (!settings.IsAutoReplyOn() || address.empty() || message.automatic || !IsValidReplyAddress(address)) return;
  {
    // The address is queued and the flag tested under one lock. Either the running job will still
    // find the address, or it has already cleared the flag and this call starts a new job.
    std::lock_guard lock(askedMutex_);
    askedReplies_.push_back(address);
    if (writingReplies_) return;
    writingReplies_ = true;
  }
  // A job that found nothing left to write is ending: it is waited for.
  replies_.Wait();
  replies_.Begin([this] { WriteAskedReplies(); });
}

// The session asks for replies and waits for them on one thread: once the
// worker's job has ended, every reply asked for is written.
void CCandidateStore::WaitForReplies() { replies_.Wait(); }

// Clears the flag under the same lock that showed the queue empty, so no address can slip in
// between and stay without a writer.
void CCandidateStore::WriteAskedReplies() {
  for (;;) {
    std::string address;
    {
      std::lock_guard lock(askedMutex_);
      if (askedReplies_.empty()) {
        writingReplies_ = false;
        return;
      }
      // The address leaves the queue before it is written, and the lock is released: asking for
      // replies does not wait for the writing, and a failed reply is not tried again.
      address = std::move(askedReplies_.front());
      askedReplies_.pop_front();
    }
    // An exception leaving the loop would keep the flag set with no job running, and later
    // addresses would only pile up. Each failure is logged here and the next address follows.
    try {
      QueueAutoReply(address);
    } catch (const ComError& error) {
      context_.Error(engine::ComErrorText(kEmailConnector, error));
    } catch (const std::exception& error) {
      context_.Error(std::string(kEmailConnector) + error.what());
    }
  }
}

void CCandidateStore::QueueAutoReply(const std::string& address) {
  const CServerSettings& settings = context_.Settings();
  std::string replyText = context_.ReplyText();
  if (replyText.empty()) return;
  // Needs no lock, as only the reply worker's jobs touch the counter and each is begun after the
  // one before has ended.
  ++replyCounter_;
  OutgoingMail mail{settings.GetSmtpFrom(),
                    settings.GetSmtpAddress(),
                    address,
                    address,
                    settings.GetAutoReplySubject(),
                    replyText + LocalTimeText("\n\n%B %d, %Y. %H:%M:%S.")};
  // The counter in front keeps replies written within one second apart: the third reply, in 2024
  // at 14:05:09, gets "32024140509".
  queue_.Enqueue(smtp_, mail, std::to_string(replyCounter_) + LocalTimeText("%Y%H%M%S"), true);
}
