#pragma once
// The words of a lookup form: the captions of its two columns and of its
// name dialogs. The dialog captions differ a little from form to form, as
// the users have always seen them.

#include <string>

enum class LookupTarget { Record, Synonym };
enum class LookupAction { Add, Edit };

struct LookupWords {
  enum class CaptionStyle {
    Spaced,   // "<word> : <action>"
    Joined,   // "<word>: Add", "<word>: Edit"
    Country,  // "<word>: Add"; editing reads "Country : Edit" or "Synonym : Edit"
  };

  // String-table ids.
  int recordColumn;
  int synonymColumn;
  int recordWord;
  int synonymWord;
  CaptionStyle style;

  std::string DialogCaption(LookupTarget target, LookupAction action) const;

  // "Synonyms (<name>)", the name shortened (whole characters) so that the
  // caption keeps within kCaptionLimit bytes.
  static constexpr std::size_t kCaptionLimit = 255;
  static std::string SynonymColumnCaption(const std::string& recordName);
};
