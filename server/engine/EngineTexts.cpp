/*
 * Joins the caller's prefix, which brings its own separator, with fixed wording and the details of
 * a failure.
 */
#include "server/engine/EngineTexts.h"

#include "com/ComError.h"

namespace engine {

std::string ComErrorText(std::string_view prefix, const ComError& error) {
  return std::string(prefix) + "Source = " + error.Source() + ". [" + error.Description() + "]";
}

// "Engine > " and "X" give "Engine > Failed function X. Reinstall application".
std::string CreateFailedText(std::string_view prefix, std::string_view pointerName) {
  return std::string(prefix) + "Failed function " + std::string(pointerName) + ". Reinstall application";
}

std::string UnexpectedText(std::string_view prefix, std::string_view module) {
  return std::string(prefix) + "Unexpected exception in module " + std::string(module);
}

}  // namespace engine
