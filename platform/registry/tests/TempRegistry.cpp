#include "TempRegistry.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string MakeTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kvregistry-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

TempRegistry::TempRegistry()
    : folder_(MakeTempFolder()),
      path_(folder_ + "/registry.reg"),
      variable_("KV_REGISTRY", path_) {}

TempRegistry::~TempRegistry() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool TempRegistry::FileExists() const { return std::filesystem::exists(path_); }

std::string TempRegistry::ReadText() const {
  std::ifstream in(path_, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path_);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

void TempRegistry::WriteText(std::string_view text) const {
  const std::string incoming = folder_ + "/incoming";
  {
    std::ofstream out(incoming, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + incoming);
  }
  std::filesystem::rename(incoming, path_);
}

std::vector<std::string> TempRegistry::FolderEntries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}
