#pragma once
// CSpellChecker: the mail dialogs' spelling support on Hunspell with the US
// English dictionary from the system's dictionary folder. It finds the words
// of a letter that the dictionary does not know and offers corrections;
// words ignored with "Ignore All" are skipped for the rest of its life.

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class Hunspell;

class CSpellChecker {
 public:
  // Where Debian's hunspell-* packages put their dictionaries.
  static constexpr const char* kDictionaryFolder = "/usr/share/hunspell";
  static constexpr const char* kLanguage = "en_US";

  // A word of a text: its start and length in the text's QChar positions.
  struct Word {
    int start = 0;
    int length = 0;
    bool operator==(const Word&) const = default;
  };

  CSpellChecker();
  ~CSpellChecker();
  CSpellChecker(const CSpellChecker&) = delete;
  CSpellChecker& operator=(const CSpellChecker&) = delete;

  // Loads the language's dictionary (<folder>/en_US.aff and .dic). Throws
  // std::runtime_error with a text that tells what to install when the
  // folder holds no such dictionary.
  void OpenLexicon(const std::string& folder);
  bool IsOpen() const { return dictionary_ != nullptr; }
  // The text OpenLexicon throws for a folder without the dictionary.
  static std::string MissingDictionaryText(const std::string& folder);

  // Whether the dictionary knows the word or it was ignored (always true
  // before a dictionary is open).
  bool IsKnown(const QString& word) const;
  // The dictionary's corrections, best first.
  std::vector<QString> Suggest(const QString& word) const;
  void IgnoreAll(const QString& word);

  // The words of a text the check looks at: runs of letters with inner
  // apostrophes and hyphens, their outer apostrophes and hyphens cut off;
  // runs that hold a digit, "@", "/", "_", ":" or an inner dot (numbers,
  // addresses, links, file names) are not words.
  static std::vector<Word> Words(const QString& text);
  // The first unknown word that starts at or after `from`.
  std::optional<Word> NextMisspelt(const QString& text, int from) const;

 private:
  std::unique_ptr<Hunspell> dictionary_;
  std::unordered_set<std::string> ignored_;
};
