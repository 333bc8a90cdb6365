// The plain rules behind the server's windows: which addresses of the
// activity pane are links, the progress panel's running text, and when the
// program opens its windows.

#include <gtest/gtest.h>

#include <map>

#include "server/gui/ActivityLinks.h"
#include "server/gui/JobProgress.h"
#include "server/gui/StartMode.h"

namespace {

using namespace std::chrono_literals;

TEST(ActivityLinksTest, OnlyWebAndMailAddressesAreLinks) {
  struct Case {
    const char* text;
    std::vector<LinkRange> links;
  };
  const Case cases[] = {
      {"no address here", {}},
      {"see http://example.com/a.", {{4, 20, "http://example.com/a"}}},
      {"(https://x.example/p?q=1)", {{1, 23, "https://x.example/p?q=1"}}},
      {"mail mailto:jobs@agency.example now", {{5, 26, "mailto:jobs@agency.example"}}},
      {"www.agency.example, then", {{0, 18, "http://www.agency.example"}}},
      {"HTTP://EXAMPLE.COM", {{0, 18, "HTTP://EXAMPLE.COM"}}},
      {"file:///etc/passwd", {}},
      {"ftp://files.example/x", {}},
      {"javascript://example.com/%0Aalert(1)", {}},
      {"smb://server/share and http:// alone", {}},
      {"mailto:nobody", {}},
      {"a http://one.example b https://two.example", {{2, 18, "http://one.example"}, {23, 19, "https://two.example"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindLinks(c.text), c.links) << c.text;
}

TEST(ActivityLinksTest, OpenableAddresses) {
  const std::pair<const char*, bool> cases[] = {{"http://example.com", true},   {"https://example.com/a b", false},
                                                {"mailto:a@b.example", true},   {"file:///etc/passwd", false},
                                                {"javascript:alert(1)", false}, {"http://", false},
                                                {"mailto://host/a@b", false},   {"data:text/html,x", false},
                                                {"HTTPS://EXAMPLE.COM", true},  {"x-scheme-handler:foo", false}};
  for (const auto& [address, openable] : cases) EXPECT_EQ(IsOpenableLink(address), openable) << address;
}

TEST(JobProgressTest, ShowsTheElapsedTimeOnceASecondUntilTheTotal) {
  const CJobProgress::Clock::time_point start{};
  CJobProgress progress("Receiving e-mails...");
  EXPECT_EQ(progress.Start(3, start), "Receiving e-mails...");
  EXPECT_EQ(progress.Step(start + 200ms), "Receiving e-mails... 00:00:00");
  // A second step in the same second changes nothing.
  EXPECT_EQ(progress.Step(start + 900ms), std::nullopt);
  EXPECT_EQ(progress.Step(start + 1h + 2min + 3s), "Receiving e-mails... 01:02:03");
  // Past the total, nothing more.
  EXPECT_EQ(progress.Step(start + 2h), std::nullopt);

  // Started again, it counts from the new start.
  progress.Start(1, start + 3h);
  EXPECT_EQ(progress.Step(start + 3h + 5s), "Receiving e-mails... 00:00:05");
}

TEST(JobProgressTest, NothingToStepKeepsTheStartText) {
  CJobProgress progress("Reparsing database...");
  EXPECT_EQ(progress.Start(0, {}), "Reparsing database...");
  EXPECT_EQ(progress.Step(CJobProgress::Clock::time_point{} + 10s), std::nullopt);
}

TEST(StartModeTest, WindowsOnlyWithADisplayAndWithoutTheOption) {
  struct Case {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    StartMode mode;
  };
  const Case cases[] = {
      {{}, {{"DISPLAY", ":0"}}, StartMode::kWindows},
      {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}, StartMode::kWindows},
      {{}, {}, StartMode::kHeadless},
      {{"--headless"}, {{"DISPLAY", ":0"}}, StartMode::kHeadless},
      {{}, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}}, StartMode::kHeadless},
      {{}, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "minimal:enable_fonts"}}, StartMode::kHeadless},
      {{}, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}}, StartMode::kWindows},
      {{}, {{"QT_QPA_PLATFORM", "xcb"}}, StartMode::kHeadless},
  };
  for (const Case& c : cases) {
    auto variable = [&c](const char* name) {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? std::string() : found->second;
    };
    EXPECT_EQ(ChooseStartMode(c.arguments, variable), c.mode) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
