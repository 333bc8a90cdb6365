#include "manager/mail/SpellChecker.h"

#include <filesystem>
#include <hunspell.hxx>
#include <stdexcept>

namespace {

// Characters that may stand inside a word and are cut off at its ends.
bool IsJoiner(QChar c) { return c == u'\'' || c == u'\u2019' || c == u'-'; }
// Characters that make a run a number, an address or a link, not a word.
bool IsNonWordMark(QChar c) { return c.isDigit() || c == u'@' || c == u'/' || c == u'_' || c == u':'; }
// A dot inside a run (a domain, a file name, "e.g") also makes it no word;
// a dot before a blank ends the sentence, not the run's word.
bool IsInnerDot(const QString& text, int i) {
  return text[i] == u'.' && i + 1 < text.size() && (text[i + 1].isLetterOrNumber());
}
bool BelongsToRun(const QString& text, int i) {
  const QChar c = text[i];
  return c.isLetter() || c.isMark() || IsJoiner(c) || IsNonWordMark(c) || IsInnerDot(text, i);
}

// Hunspell's dictionary is UTF-8 and knows the straight apostrophe only.
std::string ForDictionary(const QString& word) { return QString(word).replace(u'\u2019', u'\'').toStdString(); }

}  // namespace

CSpellChecker::CSpellChecker() = default;
CSpellChecker::~CSpellChecker() = default;

std::string CSpellChecker::MissingDictionaryText(const std::string& folder) {
  return std::string("No US English spelling dictionary (") + kLanguage + ".aff, " + kLanguage + ".dic) was found in " +
         folder + ". Install the package hunspell-en-us to check spelling.";
}

void CSpellChecker::OpenLexicon(const std::string& folder) {
  const std::filesystem::path base = std::filesystem::path(folder) / kLanguage;
  std::filesystem::path affix = base;
  std::filesystem::path words = base;
  affix += ".aff";
  words += ".dic";
  std::error_code error;
  if (!std::filesystem::is_regular_file(affix, error) || !std::filesystem::is_regular_file(words, error))
    throw std::runtime_error(MissingDictionaryText(folder));
  dictionary_ = std::make_unique<Hunspell>(affix.c_str(), words.c_str());
}

bool CSpellChecker::IsKnown(const QString& word) const {
  if (!dictionary_) return true;
  const std::string text = ForDictionary(word);
  return ignored_.count(text) > 0 || dictionary_->spell(text);
}

std::vector<QString> CSpellChecker::Suggest(const QString& word) const {
  std::vector<QString> suggestions;
  if (!dictionary_) return suggestions;
  for (const std::string& suggestion : dictionary_->suggest(ForDictionary(word)))
    suggestions.push_back(QString::fromStdString(suggestion));
  return suggestions;
}

void CSpellChecker::IgnoreAll(const QString& word) { ignored_.insert(ForDictionary(word)); }

std::vector<CSpellChecker::Word> CSpellChecker::Words(const QString& text) {
  std::vector<Word> words;
  const int size = static_cast<int>(text.size());
  int i = 0;
  while (i < size) {
    if (!BelongsToRun(text, i)) {
      ++i;
      continue;
    }
    int start = i;
    bool skip = false;
    for (; i < size && BelongsToRun(text, i); ++i) skip = skip || IsNonWordMark(text[i]) || text[i] == u'.';
    int end = i;
    while (start < end && IsJoiner(text[start])) ++start;
    while (end > start && IsJoiner(text[end - 1])) --end;
    if (!skip && end > start) words.push_back({start, end - start});
  }
  return words;
}

std::optional<CSpellChecker::Word> CSpellChecker::NextMisspelt(const QString& text, int from) const {
  for (const Word& word : Words(text))
    if (word.start >= from && !IsKnown(text.mid(word.start, word.length))) return word;
  return std::nullopt;
}
