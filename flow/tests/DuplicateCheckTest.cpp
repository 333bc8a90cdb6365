// The duplicate check of the candidates and of the inbox against a real
// database: a message is known when the same message was stored before (the
// same key: its Message-ID with the digest of its body, or the digest of a
// message without one), never because another message has the same sender,
// recipient and date, nor because another message reuses its Message-ID.

#include <functional>

#include "FlowTest.h"

namespace {

constexpr const char* kFrom = "Resumes <cv@staffing.example>";
constexpr const char* kTo = "jobs@agency.example";
constexpr const char* kDate = "Mon, 7 Dec 2026 09:00:00 +0000";
constexpr const char* kMessageId =
    "<cv-1@staffing.example> sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* kDigest = "sha256:00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

struct CheckCase {
  const char* label;
  const char* from;
  const char* to;
  const char* date;
  const char* key;
  LONG expected;
};

// Two messages are stored with the same three texts: one with a Message-ID,
// one known by its digest.
const CheckCase kCases[] = {
    {"the same Message-ID", kFrom, kTo, kDate, kMessageId, 1},
    {"the same Message-ID, fetched with other texts", "cv@staffing.example", "hr@agency.example", "", kMessageId, 1},
    {"the same digest", kFrom, kTo, kDate, kDigest, 1},
    {"another Message-ID with the same texts", kFrom, kTo, kDate,
     "<cv-2@staffing.example> sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0},
    {"the same Message-ID with another body", kFrom, kTo, kDate,
     "<cv-1@staffing.example> sha256:bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", 0},
    {"the Message-ID alone", kFrom, kTo, kDate, "<cv-1@staffing.example>", 0},
    {"another digest with the same texts", kFrom, kTo, kDate,
     "sha256:ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100", 0},
    {"no key with the same texts", kFrom, kTo, kDate, "", 0},
    {"the Message-ID differing in one letter", kFrom, kTo, kDate,
     "<cv-1@staffing.examplf> sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0},
};

class DuplicateCheckTest : public ::testing::Test {
 protected:
  // The checks and the saves are the server's: only its saves give a
  // message its key.
  DuplicateCheckTest() { FlowTestEnvironment::ActAsServer(); }

  // Saves a candidate the way the server does, from a message with this key.
  ComPtr<ICandidate> StoreCandidate(const std::string& email, const char* key) {
    auto candidate = Create<ICandidate>(CLSID_CandidateObj);
    candidate->put_Id(-1);
    candidate->put_New(1);
    candidate->put_Email(Bstr(email));
    candidate->put_From(Bstr(kFrom));
    candidate->put_To(Bstr(kTo));
    candidate->put_MsgDate(Bstr(kDate));
    candidate->put_MessID(Bstr(key));
    auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
    candidates->Add(candidate.Get());
    EXPECT_EQ(candidates->UpdateItem(0), S_OK) << LastError();
    return candidate;
  }

  // Saves an inbox entry the way the server does, from a message with this key.
  void StoreInboxEntry(const char* key) {
    auto entry = Create<IInbox>(CLSID_InboxObj);
    entry->put_Id(-1);
    entry->put_New(1);
    entry->put_From(Bstr(kFrom));
    entry->put_To(Bstr(kTo));
    entry->put_MsgDate(Bstr(kDate));
    entry->put_Subject(Bstr("Two candidates"));
    entry->put_Letter(Bstr("Please find the resumes attached."));
    entry->put_MessID(Bstr(key));
    auto inboxs = Create<IInboxs>(CLSID_InboxsObj);
    inboxs->Add(entry.Get());
    EXPECT_EQ(inboxs->UpdateItem(0), S_OK) << LastError();
  }

  LONG CandidateKnown(const char* from, const char* to, const char* date, const char* key) {
    auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
    LONG known = -1;
    EXPECT_EQ(candidates->CheckOne(Bstr(from), Bstr(to), Bstr(date), Bstr(key), &known), S_OK) << LastError();
    return known;
  }

  LONG InboxKnown(const char* from, const char* to, const char* date, const char* key) {
    auto inboxs = Create<IInboxs>(CLSID_InboxsObj);
    LONG known = -1;
    EXPECT_EQ(inboxs->CheckOne(Bstr(from), Bstr(to), Bstr(date), Bstr(key), &known), S_OK) << LastError();
    return known;
  }

  static void ExpectCases(const std::function<LONG(const CheckCase&)>& check) {
    for (const CheckCase& test : kCases) EXPECT_EQ(check(test), test.expected) << test.label;
  }

  FlowTestEnvironment world_;
};

TEST_F(DuplicateCheckTest, CandidatesKnowAMessageByItsKeyNotByItsTexts) {
  StoreCandidate("ann@example.com", kMessageId);
  StoreCandidate("bob@example.com", kDigest);
  ExpectCases([&](const CheckCase& c) { return CandidateKnown(c.from, c.to, c.date, c.key); });
}

TEST_F(DuplicateCheckTest, TheInboxKnowsAMessageByItsKeyNotByItsTexts) {
  StoreInboxEntry(kMessageId);
  StoreInboxEntry(kDigest);
  ExpectCases([&](const CheckCase& c) { return InboxKnown(c.from, c.to, c.date, c.key); });
}

// A resume sent again updates the candidate of its address and replaces its
// message id; the first message must stay known, or it would update the
// candidate again each time it is fetched.
TEST_F(DuplicateCheckTest, AResumeSentAgainLeavesTheFirstMessageKnown) {
  auto first = StoreCandidate("ann@example.com", "<first@staffing.example>");
  auto again = StoreCandidate("ANN@example.com", "<again@staffing.example>");
  EXPECT_EQ(Get<SHORT>(*again.Get(), &ICandidate::get_Operation), 0);  // updated
  EXPECT_EQ(Get<LONG>(*again.Get(), &ICandidate::get_Id), Get<LONG>(*first.Get(), &ICandidate::get_Id));
  EXPECT_EQ(world_.Scalar("SELECT mess_id FROM candidate"), "<again@staffing.example>");
  EXPECT_EQ(CandidateKnown(kFrom, kTo, kDate, "<first@staffing.example>"), 1);
  EXPECT_EQ(CandidateKnown(kFrom, kTo, kDate, "<again@staffing.example>"), 1);
  EXPECT_EQ(CandidateKnown(kFrom, kTo, kDate, "<third@staffing.example>"), 0);
}

}  // namespace
