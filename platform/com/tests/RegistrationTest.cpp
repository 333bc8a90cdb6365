// Registers a library with the regsvr tool in a private registry, creates its
// class by ProgID without linking it, then unregisters it again.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "TestComponent.h"
#include "com/Com.h"
#include "registry/Registry.h"
#include "testing/RegistryScope.h"

extern char** environ;

namespace {

int RunRegsvr(std::initializer_list<std::string> arguments) {
  std::vector<std::string> words = {REGSVR_PATH};
  words.insert(words.end(), arguments);
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Registration : public ::testing::Test {
 protected:
  RegistryScope registry_;
};

TEST_F(Registration, RegisteredClassIsCreatedByProgIdAndGoneAfterUnregister) {
  ASSERT_EQ(RunRegsvr({"-s", TEST_COMPONENT_PATH}), 0);

  for (const char* progId : {"TestComponent.Calculator.1", "TestComponent.Calculator"}) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
    EXPECT_EQ(clsid, CLSID_Calculator);
    ComPtr<ICalculator> calculator;
    ASSERT_EQ(CreateInstance(progId, &calculator), S_OK) << progId;
    LONG sum = 0;
    EXPECT_EQ(calculator->Add(2, 40, &sum), S_OK);
    EXPECT_EQ(sum, 42);
    // The library reports through the thread's error object.
    EXPECT_EQ(calculator->Add(1, 1, nullptr), E_POINTER);
    EXPECT_EQ(ComError(E_POINTER).Source(), "TestComponent.Calculator.1");
  }

  ASSERT_EQ(RunRegsvr({"-u", "-s", TEST_COMPONENT_PATH}), 0);
  ComPtr<ICalculator> calculator;
  EXPECT_EQ(CreateInstance(CLSID_Calculator, &calculator), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CreateInstance("TestComponent.Calculator", &calculator), CO_E_CLASSSTRING);
}

TEST_F(Registration, FailuresNameTheirCause) {
  EXPECT_EQ(RunRegsvr({"/nonexistent/library.so"}), 1);
  EXPECT_EQ(RunRegsvr({}), 2);

  // A class whose library has gone cannot be loaded.
  auto key =
      registry::Key::Create(registry::Root::ClassesRoot, "CLSID\\" + CLSID_Calculator.ToString() + "\\InprocServer32");
  key.SetString("", registry_.folder().Join("missing.so"));
  ComPtr<ICalculator> calculator;
  EXPECT_EQ(CreateInstance(CLSID_Calculator, &calculator), CO_E_DLLNOTFOUND);
  EXPECT_NE(ComError(CO_E_DLLNOTFOUND).Description().find("missing.so"), std::string::npos);
}

// Objects made again and again must follow the registration as it is now:
// a class moved to another library in this process, or unregistered by
// another, is no longer made from the library it was made from before.
TEST_F(Registration, AClassMadeBeforeFollowsItsRegistrationNow) {
  ASSERT_EQ(RunRegsvr({"-s", TEST_COMPONENT_PATH}), 0);
  ComPtr<ICalculator> calculator;
  ASSERT_EQ(CreateInstance(CLSID_Calculator, &calculator), S_OK);
  ASSERT_EQ(CreateInstance(CLSID_Calculator, &calculator), S_OK);

  auto key =
      registry::Key::Create(registry::Root::ClassesRoot, "CLSID\\" + CLSID_Calculator.ToString() + "\\InprocServer32");
  key.SetString("", registry_.folder().Join("moved.so"));
  EXPECT_EQ(CreateInstance(CLSID_Calculator, &calculator), CO_E_DLLNOTFOUND);

  key.SetString("", TEST_COMPONENT_PATH);
  ASSERT_EQ(CreateInstance(CLSID_Calculator, &calculator), S_OK);
  ASSERT_EQ(RunRegsvr({"-u", "-s", TEST_COMPONENT_PATH}), 0);
  EXPECT_EQ(CreateInstance(CLSID_Calculator, &calculator), REGDB_E_CLASSNOTREG);
}

// An object made by a destructor that runs as its thread ends, after the
// thread's kept classes have gone, is made as any other.
TEST_F(Registration, AnObjectMadeAsItsThreadEndsIsMadeAsAnyOther) {
  ASSERT_EQ(RunRegsvr({"-s", TEST_COMPONENT_PATH}), 0);
  HRESULT madeAtEnd = E_FAIL;
  std::thread([&madeAtEnd] {
    struct AtThreadEnd {
      HRESULT* made;
      ~AtThreadEnd() {
        ComPtr<ICalculator> calculator;
        *made = CreateInstance(CLSID_Calculator, &calculator);
      }
    };
    // Made before the thread's first object, so gone after its kept classes.
    thread_local AtThreadEnd atEnd{&madeAtEnd};
    ComPtr<ICalculator> calculator;
    EXPECT_EQ(CreateInstance(CLSID_Calculator, &calculator), S_OK);
  }).join();
  EXPECT_EQ(madeAtEnd, S_OK);
}

}  // namespace
