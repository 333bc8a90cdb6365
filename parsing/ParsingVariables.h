#pragma once
// Indexes of the parser's results: getVariable takes the text indexes,
// getIntVariable the number indexes.

#include "com/Types.h"

namespace parsing_variable {
inline constexpr LONG kEmail = 2;
inline constexpr LONG kPhone = 3;
inline constexpr LONG kZip = 4;
inline constexpr LONG kRate = 5;
inline constexpr LONG kFirstName = 6;
inline constexpr LONG kLastName = 7;
inline constexpr LONG kContract = 8;  // number
inline constexpr LONG kEducationText = 9;
inline constexpr LONG kEducationLevel = 10;
inline constexpr LONG kEducationSubject = 11;
inline constexpr LONG kInstitution = 12;  // number 0..3
inline constexpr LONG kCounty = 13;
inline constexpr LONG kWorkAuthorisation = 14;  // number 0..6
inline constexpr LONG kEmploymentStates = 15;
inline constexpr LONG kResidenceState = 16;
inline constexpr LONG kVariableCount = 17;  // one past the last index
}  // namespace parsing_variable
