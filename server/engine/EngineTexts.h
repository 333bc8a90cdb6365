#pragma once
// The source prefixes of the engine's report texts, the formats its
// failures are written in, and its local time stamps.

#include <string>
#include <string_view>

class ComError;

namespace engine {

inline constexpr std::string_view kEngineLoader = "Engine loader > ";
inline constexpr std::string_view kEnginePrefix = "Engine > ";
inline constexpr std::string_view kEmailConnector = "E-mail connector > ";
inline constexpr std::string_view kDatabasePrefix = "Database > ";
inline constexpr std::string_view kReparsingEngine = "Reparsing engine > ";
inline constexpr std::string_view kSmtpConnector = "SMTP connector > ";
inline constexpr std::string_view kParsingReport = "Parsing report > ";

// "%sSource = %s. [%s]": a COM error with the prefix of its place.
std::string ComErrorText(std::string_view prefix, const ComError& error);
// "%sFailed function %s. Reinstall application": an object that cannot be created.
std::string CreateFailedText(std::string_view prefix, std::string_view pointerName);
// "%sUnexpected exception in module %s".
std::string UnexpectedText(std::string_view prefix, std::string_view module);

}  // namespace engine
