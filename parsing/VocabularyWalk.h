#pragma once
// Walks the occurrences of a vocabulary's entries in a lower-cased text in
// the table's order (most words first), so that an entry that matches can
// blank its text and shorter entries do not match it again.

#include <algorithm>
#include <string>
#include <vector>

#include "parsing/ReferenceTables.h"
#include "parsing/WordStarts.h"

enum class MatchAction { Skip, Blank, BlankAndNextEntry, NextEntry };

// `visit(entry, pos)` decides about each of `matches` (the vocabulary's
// FindAll of `text`) still present in `text`; `starts`, the word starts of
// `text` when given, are kept up as it is blanked.
template <class Visit>
void WalkFoundMatches(const Vocabulary& vocabulary, const std::vector<PhraseIndex::Match>& matches, std::string& text,
                      WordStarts* starts, Visit&& visit) {
  std::size_t i = 0;
  while (i < matches.size()) {
    int entry = matches[i].phrase;
    const std::string& search = vocabulary[static_cast<std::size_t>(entry)].search;
    bool done = false;
    for (; i < matches.size() && matches[i].phrase == entry; ++i) {
      auto pos = static_cast<std::size_t>(matches[i].pos);
      if (done || !PhraseIndex::StandsAt(text, pos, search)) continue;
      MatchAction action = visit(entry, pos);
      if (action == MatchAction::Blank || action == MatchAction::BlankAndNextEntry) {
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(pos), search.size(), ' ');
        if (starts) starts->Blanked(text, pos, search.size());
      }
      done = action == MatchAction::BlankAndNextEntry || action == MatchAction::NextEntry;
    }
  }
}

// The occurrences of the vocabulary's entries in `text`, as WalkFoundMatches.
template <class Visit>
void WalkMatches(const Vocabulary& vocabulary, std::string& text, WordStarts& starts, Visit&& visit) {
  WalkFoundMatches(vocabulary, vocabulary.FindAll(text, starts), text, &starts, visit);
}

template <class Visit>
void WalkMatches(const Vocabulary& vocabulary, std::string& text, Visit&& visit) {
  WordStarts starts(text);
  WalkMatches(vocabulary, text, starts, visit);
}
