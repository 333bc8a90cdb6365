#include "server/engine/EngineStopper.h"

#include <filesystem>

#include "server/engine/EngineContext.h"
#include "server/engine/EngineTexts.h"

CEngineStopper::CEngineStopper(CEngineContext& context) : context_(context) {}

void CEngineStopper::Release() {
  context_.Message(std::string(engine::kEnginePrefix) + "Releasing system resources...");
  try {
    context_.Parser().Reset();
    EmptyAttachments();
  } catch (...) {
    context_.Fatal(engine::UnexpectedText(engine::kEnginePrefix, "EngineStopProc()"));
    context_.Parser().Reset();
  }
}

// Everything left in "Attachments": files and the folders of messages a
// session did not finish (the program was ended in the middle of one).
void CEngineStopper::EmptyAttachments() {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator entry(context_.Folders().attachments, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    fs::remove_all(entry->path(), ignored);
  }
}
