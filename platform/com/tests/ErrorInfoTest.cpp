/*
 * Follows error details from ReportError to the ComError that picks them up. The details wait in a
 * slot that belongs to the calling thread, and building a ComError from a code alone empties it.
 * Each test therefore has to consume what it reports, or the text would still be there for the
 * next one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "com/Com.h"

namespace {

TEST(ErrorInfo, ReportedTextReachesTheCallerOnce) {
  // The failure code comes back as the result, so a method can report and return in one statement.
  EXPECT_EQ(ReportError("NLEngineDb.Base.1", "Timeout occurred."), E_FAIL);
  ComError error(E_FAIL);
  EXPECT_EQ(error.Source(), "NLEngineDb.Base.1");
  EXPECT_EQ(error.Description(), "Timeout occurred.");

  // Taking the error object clears the slot.
  ComPtr<IErrorInfo> info;
  EXPECT_EQ(GetErrorInfo(0, info.GetAddressOf()), S_FALSE);
  EXPECT_FALSE(info);
}

TEST(ErrorInfo, EachThreadHasItsOwnSlot) {
  ReportError("main", "main thread text");
  std::string seenByWorker = "unset";
  std::thread worker([&] {
    ComPtr<IErrorInfo> info;
    seenByWorker = GetErrorInfo(0, info.GetAddressOf()) == S_OK ? "found" : "none";
    ReportError("worker", "worker text");
  });
  // Joining first ensures that the worker has already filled its own slot when the main thread's
  // text is checked.
  worker.join();
  EXPECT_EQ(seenByWorker, "none");
  EXPECT_EQ(ComError(E_FAIL).Description(), "main thread text");
}

TEST(ErrorInfo, KindOfFailureTravelsWithTheErrorObject) {
  struct Case {
    const char* label;
    bool reportsKind;
    LONG kind;
    LONG expected;
  };
  const Case cases[] = {
      {"named kind", true, 7, 7},
      {"kind zero", true, 0, 0},
      {"reported without a kind", false, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.reportsKind) {
      ReportError("src", "text", E_FAIL, GUID_NULL, c.kind);
    } else {
      ReportError("src", "text");
    }
    ComError error(E_FAIL);
    EXPECT_EQ(error.Kind(), c.expected) << c.label;
    EXPECT_EQ(error.Description(), "text") << c.label;
  }
  // The last pass of the loop already took its error object, so this one finds an empty slot and
  // falls back to kind 0.
  EXPECT_EQ(ComError(E_FAIL).Kind(), 0) << "no error object";
  EXPECT_EQ(ComError(E_FAIL, "src", "text").Kind(), 0) << "built by the caller";
}

TEST(TextError, CarriesTheKindItWasGiven) {
  EXPECT_EQ(TextError("plain").Kind(), 0);
  const TextError named("named", 3);
  EXPECT_EQ(named.Kind(), 3);
  EXPECT_STREQ(named.what(), "named");
}

TEST(ComError, ThrowIfFailedCarriesCodeAndText) {
  // S_FALSE is a success code, so it is passed through instead of thrown.
  EXPECT_EQ(ThrowIfFailed(S_FALSE), S_FALSE);
  ReportError("src", "went wrong", E_INVALIDARG);
  try {
    ThrowIfFailed(E_INVALIDARG);
    FAIL() << "no exception";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Error(), E_INVALIDARG);
    EXPECT_EQ(error.ErrorMessage(), "went wrong");
  }
  // With nothing reported, the message is made from the name of the code.
  EXPECT_EQ(ComError(E_POINTER).ErrorMessage(), "Error E_POINTER");
}

}  // namespace
