#include <gtest/gtest.h>

#include <thread>

#include "com/Com.h"

namespace {

TEST(ErrorInfo, ReportedTextReachesTheCallerOnce) {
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
  worker.join();
  EXPECT_EQ(seenByWorker, "none");
  EXPECT_EQ(ComError(E_FAIL).Description(), "main thread text");
}

TEST(ComError, ThrowIfFailedCarriesCodeAndText) {
  EXPECT_EQ(ThrowIfFailed(S_FALSE), S_FALSE);
  ReportError("src", "went wrong", E_INVALIDARG);
  try {
    ThrowIfFailed(E_INVALIDARG);
    FAIL() << "no exception";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Error(), E_INVALIDARG);
    EXPECT_EQ(error.ErrorMessage(), "went wrong");
  }
  EXPECT_EQ(ComError(E_POINTER).ErrorMessage(), "Error E_POINTER");
}

}  // namespace
