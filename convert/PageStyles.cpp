#include "convert/PageStyles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <tuple>

namespace kvconvert {
namespace {

// Bounds on what a page's styles may cost: the style sheet text read, and
// the rules kept (each start tag is matched against them all).
constexpr std::size_t kMaxStyleBytes = 1 << 20;
constexpr std::size_t kMaxRules = 2000;
// A selector of more parts, or a part of more classes, matches nothing; an
// element's classes past this many are not looked at.
constexpr std::size_t kMaxCompounds = 16;
constexpr std::size_t kMaxCompoundClasses = 8;
constexpr std::size_t kMaxElementClasses = 32;
// The compounds a page's elements are matched with, in all.
constexpr std::size_t kMaxMatchWork = 5'000'000;
// The screen a page is read on, as @media queries ask of it: a phone's. The
// text is one column, and a responsive page lays itself out as one column in
// reading order for a narrow screen (a job's dates under its title, not in a
// side column printed after its text). An em of a query is 16 pixels.
constexpr double kScreenWidthPx = 375;
constexpr double kPixelsPerEm = 16;
// A selector's specificity as one number: its ids, then its classes, then
// its element names (a selector has at most 16 parts of 8 classes each).
constexpr std::size_t kIdWeight = 1 << 16;
constexpr std::size_t kClassWeight = 1 << 8;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t next = std::min(text.find(separator, at), text.size());
    parts.push_back(text.substr(at, next - at));
    at = next + 1;
  }
  return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// The style sheet without its comments and the HTML comment marks old pages
// wrap it in.
std::string WithoutComments(std::string_view css) {
  std::string out;
  for (std::size_t at = 0; at < css.size();) {
    if (css.compare(at, 2, "/*") == 0) {
      std::size_t close = css.find("*/", at + 2);
      at = close == std::string_view::npos ? css.size() : close + 2;
      out += ' ';
    } else if (css.compare(at, 4, "<!--") == 0) {
      at += 4;
    } else if (css.compare(at, 3, "-->") == 0) {
      at += 3;
    } else {
      out += css[at++];
    }
  }
  return out;
}

bool HasNonZeroNumber(std::string_view value) {
  return std::any_of(value.begin(), value.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// Whether a margin or padding declaration leaves space beside the element
// (left or right): "margin: 0 4px", "padding-left: 2px"; not "margin: 1rem 0".
bool SpacesSides(std::string_view property, std::string_view value) {
  for (std::string_view box : {"margin", "padding"}) {
    if (property.substr(0, box.size()) != box) continue;
    std::string_view side = property.substr(box.size());
    if (side.empty()) {
      std::vector<std::string_view> values = Words(value);
      if (values.empty()) return false;
      std::string_view right = values.size() >= 2 ? values[1] : values[0];
      std::string_view left = values.size() == 4 ? values[3] : right;
      return HasNonZeroNumber(right) || HasNonZeroNumber(left);
    }
    for (std::string_view horizontal : {"-left", "-right", "-inline", "-inline-start", "-inline-end"})
      if (side == horizontal) return HasNonZeroNumber(value);
  }
  return false;
}

void ApplyDisplay(std::string_view value, ElementLayout& layout) {
  std::vector<std::string_view> values = Words(value);
  if (values.empty()) return;
  std::string_view display = values.front();
  for (std::string_view block :
       {"block", "flex", "grid", "list-item", "table", "flow-root", "table-row", "table-caption"})
    if (display == block) layout.block = true;
  if (display == "table-cell") layout.apart = true;
  for (std::string_view box : {"flex", "grid", "inline-flex", "inline-grid"})
    if (display == box) layout.childrenApart = true;
}

MediaMatch Both(MediaMatch a, MediaMatch b) { return std::min(a, b); }
MediaMatch Either(MediaMatch a, MediaMatch b) { return std::max(a, b); }
MediaMatch Negated(MediaMatch match) {
  if (match == MediaMatch::kMaybe) return match;
  return match == MediaMatch::kYes ? MediaMatch::kNo : MediaMatch::kYes;
}

// A length of a query in pixels ("768px", "48em", "0"); none for others.
std::optional<double> PixelsOf(std::string_view value) {
  value = Trim(value);
  double number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc()) return std::nullopt;
  const std::string_view unit = value.substr(static_cast<std::size_t>(end - value.data()));
  if (unit == "px" || (unit.empty() && number == 0)) return number;
  if (unit == "em" || unit == "rem") return number * kPixelsPerEm;
  return std::nullopt;
}

// Whether the screen's width meets `limit` by the comparison `op`.
MediaMatch WidthMeets(std::string_view op, double limit) {
  bool met = false;
  if (op == ">=" || op == "min")
    met = kScreenWidthPx >= limit;
  else if (op == "<=" || op == "max")
    met = kScreenWidthPx <= limit;
  else if (op == ">")
    met = kScreenWidthPx > limit;
  else if (op == "<")
    met = kScreenWidthPx < limit;
  else if (op == "=" || op == "exact")
    met = kScreenWidthPx == limit;
  else
    return MediaMatch::kMaybe;
  return met ? MediaMatch::kYes : MediaMatch::kNo;
}

// One condition in parentheses, lower case: "min-width: 768px",
// "width >= 48em"; what is not of the width is not known.
MediaMatch FeatureMatches(std::string_view feature) {
  feature = Trim(feature);
  if (std::size_t colon = feature.find(':'); colon != std::string_view::npos) {
    std::string_view name = Trim(feature.substr(0, colon));
    std::optional<double> limit = PixelsOf(feature.substr(colon + 1));
    if (!limit) return MediaMatch::kMaybe;
    for (std::string_view prefix : {"min-", "max-"}) {
      if (name.substr(0, prefix.size()) != prefix) continue;
      name.remove_prefix(prefix.size());
      if (name == "width" || name == "device-width") return WidthMeets(prefix.substr(0, 3), *limit);
      return MediaMatch::kMaybe;
    }
    return name == "width" || name == "device-width" ? WidthMeets("exact", *limit) : MediaMatch::kMaybe;
  }
  // The range form: "width >= 768px" or "768px <= width".
  std::size_t opAt = feature.find_first_of("<>=");
  if (opAt == std::string_view::npos) return MediaMatch::kMaybe;
  std::size_t opEnd = feature.find_first_not_of("<>=", opAt);
  if (opEnd == std::string_view::npos) return MediaMatch::kMaybe;
  std::string op(feature.substr(opAt, opEnd - opAt));
  std::string_view left = Trim(feature.substr(0, opAt));
  std::string_view right = Trim(feature.substr(opEnd));
  if (right == "width") {
    std::swap(left, right);
    std::reverse(op.begin(), op.end());
    for (char& c : op) c = c == '<' ? '>' : c == '>' ? '<' : c;
  }
  std::optional<double> limit = PixelsOf(right);
  if (left != "width" || !limit || right.find_first_of("<>") != std::string_view::npos) return MediaMatch::kMaybe;
  return WidthMeets(op, *limit);
}

// One query of a media list, lower case: "only screen and (min-width: 768px)".
MediaMatch QueryMatches(std::string_view query) {
  std::vector<std::string_view> conditions;
  bool negated = false;
  MediaMatch match = MediaMatch::kYes;
  for (std::size_t at = 0; at < query.size();) {
    if (IsSpace(query[at])) {
      ++at;
    } else if (query[at] == '(') {
      std::size_t close = query.find(')', at);
      if (close == std::string_view::npos || query.find('(', at + 1) < close) return MediaMatch::kMaybe;
      match = Both(match, FeatureMatches(query.substr(at + 1, close - at - 1)));
      at = close + 1;
    } else {
      std::size_t end = at;
      while (end < query.size() && !IsSpace(query[end]) && query[end] != '(') ++end;
      std::string_view word = query.substr(at, end - at);
      if (word == "not")
        negated = true;
      else if (word == "print" || word == "speech")
        match = MediaMatch::kNo;
      else if (word != "only" && word != "and" && word != "screen" && word != "all")
        return MediaMatch::kMaybe;
      at = end;
    }
  }
  return negated ? Negated(match) : match;
}

// Whether a media list ("screen and (max-width: 767px), print") holds for
// the screen the page is read on.
MediaMatch MediaListMatches(std::string_view list) {
  const std::string lower = LowerCopy(list);
  MediaMatch match = MediaMatch::kNo;
  for (std::string_view query : Split(lower, ',')) match = Either(match, QueryMatches(query));
  return match;
}

// Whether `text` holds `lowerWord` at `at`, in any case.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerWord) {
  if (text.size() - at < lowerWord.size()) return false;
  for (std::size_t i = 0; i < lowerWord.size(); ++i)
    if (Lower(text[at + i]) != lowerWord[i]) return false;
  return true;
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

PageStyles PageStyles::OfDocument(std::string_view document) {
  PageStyles styles;
  std::size_t read = 0;
  for (std::size_t at = 0; read < kMaxStyleBytes && (at = document.find('<', at)) != std::string_view::npos; ++at) {
    if (!StartsWithNoCase(document, at, "<style")) continue;
    std::size_t open = document.find('>', at);
    if (open == std::string_view::npos) break;
    std::size_t close = open;
    while ((close = document.find("</", close)) != std::string_view::npos &&
           !StartsWithNoCase(document, close, "</style"))
      close += 2;
    if (close == std::string_view::npos) close = document.size();
    std::string_view css = document.substr(open + 1, std::min(close - open - 1, kMaxStyleBytes - read));
    styles.AddStyleSheet(css);
    read += css.size();
    at = close;
  }
  return styles;
}

StyledElement PageStyles::ElementOf(std::string name, std::string_view classes, std::string_view id) const {
  StyledElement element{std::move(name), {}, {}};
  if (rules_.empty()) return element;
  element.id = id;
  for (std::string_view word : Words(classes)) {
    if (element.classes.size() == kMaxElementClasses) break;
    if (std::find(element.classes.begin(), element.classes.end(), word) == element.classes.end())
      element.classes.emplace_back(word);
  }
  return element;
}

void PageStyles::AddStyleSheet(std::string_view sheet) {
  const std::string css = WithoutComments(sheet);
  std::string_view rest = css;
  // The blocks of @media and the like the text is in, each with what the
  // screen answers to it and to those around it.
  std::vector<MediaMatch> blocks;
  while (rules_.size() < kMaxRules) {
    std::size_t open = rest.find('{');
    if (open == std::string_view::npos) return;
    std::string_view prelude = rest.substr(0, open);
    // Past statements ("@import …;") and the ends of blocks.
    std::size_t closed = static_cast<std::size_t>(std::count(prelude.begin(), prelude.end(), '}'));
    blocks.resize(blocks.size() - std::min(closed, blocks.size()));
    std::size_t cut = prelude.find_last_of(";}");
    if (cut != std::string_view::npos) prelude = prelude.substr(cut + 1);
    prelude = Trim(prelude);
    rest = rest.substr(open + 1);
    const MediaMatch around = blocks.empty() ? MediaMatch::kYes : blocks.back();
    if (!prelude.empty() && prelude.front() == '@') {
      // Rules inside @media and the like count as any other; the blocks of
      // other at-rules (@font-face, @keyframes) are passed over whole.
      std::size_t nameEnd = 1;
      while (nameEnd < prelude.size() && IsNameCharacter(prelude[nameEnd])) ++nameEnd;
      const std::string name = LowerCopy(prelude.substr(1, nameEnd - 1));
      if (name == "media" || name == "supports" || name == "layer" || name == "container") {
        MediaMatch match = name == "media"   ? MediaListMatches(prelude.substr(nameEnd))
                           : name == "layer" ? MediaMatch::kYes
                                             : MediaMatch::kMaybe;
        blocks.push_back(Both(around, match));
        continue;
      }
      int depth = 1;
      std::size_t at = 0;
      for (; at < rest.size() && depth > 0; ++at) depth += rest[at] == '{' ? 1 : rest[at] == '}' ? -1 : 0;
      rest = rest.substr(at);
      continue;
    }
    std::size_t close = std::min(rest.find('}'), rest.size());
    const Declarations declared = FromDeclarations(rest.substr(0, close));
    rest = rest.substr(std::min(close + 1, rest.size()));
    const ElementLayout& layout = declared.layout;
    if (!layout.block && !layout.apart && !layout.childrenApart && declared.display == Display::kUnset) continue;
    for (std::string_view text : Split(prelude, ',')) {
      Rule rule{{}, declared, around, 0};
      if (ParseSelector(text, rule.selector) && rules_.size() < kMaxRules) AddRule(std::move(rule));
    }
  }
}

PageStyles::Declarations PageStyles::FromDeclarations(std::string_view declarations) {
  Declarations declared;
  for (std::string_view declaration : Split(declarations, ';')) {
    std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string property = LowerCopy(Trim(declaration.substr(0, colon)));
    std::string value = LowerCopy(Trim(declaration.substr(colon + 1)));
    bool important = false;
    if (std::size_t mark = value.find('!'); mark != std::string::npos) {
      important = Trim(std::string_view(value).substr(mark + 1)) == "important";
      value.resize(mark);
    }
    if (property == "display") {
      ApplyDisplay(value, declared.layout);
      std::vector<std::string_view> values = Words(value);
      if (values.empty()) continue;
      // A later declaration of a block wins unless only the earlier one is important.
      if (declared.important && !important) continue;
      declared.display = values.front() == "none" ? Display::kNone : Display::kShown;
      declared.important = important;
    } else if (SpacesSides(property, value)) {
      declared.layout.apart = true;
    }
  }
  return declared;
}

// A rule that says none hides only where the screen surely answers its
// queries; one that shows takes part wherever it may.
bool PageStyles::DecidesDisplay(const Rule& rule) {
  switch (rule.declared.display) {
    case Display::kUnset:
      return false;
    case Display::kNone:
      return rule.media == MediaMatch::kYes;
    case Display::kShown:
      return rule.media != MediaMatch::kNo;
  }
  return false;
}

// Each rule is filed under what its last compound needs most (its id, a
// class, its element name), so that an element is matched against the rules
// that may match it only.
void PageStyles::AddRule(Rule rule) {
  for (const Compound& compound : rule.selector)
    rule.specificity += (compound.id.empty() ? 0 : kIdWeight) + compound.classes.size() * kClassWeight +
                        (compound.name.empty() ? 0 : 1);
  const Compound& last = rule.selector.back();
  const std::size_t index = rules_.size();
  if (!last.id.empty())
    byId_[last.id].push_back(index);
  else if (!last.classes.empty())
    byClass_[last.classes.front()].push_back(index);
  else if (!last.name.empty())
    byName_[last.name].push_back(index);
  else
    universal_.push_back(index);
  rules_.push_back(std::move(rule));
}

bool PageStyles::ParseSelector(std::string_view text, std::vector<Compound>& selector) {
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), '>', ' ');
  for (std::string_view word : Words(spaced)) {
    Compound compound;
    std::size_t at = 0;
    while (at < word.size() && (IsNameCharacter(word[at]) || word[at] == '*')) ++at;
    compound.name = LowerCopy(word.substr(0, at));
    if (compound.name == "*") compound.name.clear();
    while (at < word.size()) {
      const char mark = word[at++];
      std::size_t end = at;
      while (end < word.size() && IsNameCharacter(word[end])) ++end;
      if ((mark != '.' && mark != '#') || end == at) return false;
      std::string name(word.substr(at, end - at));
      if (mark == '.' && compound.classes.size() == kMaxCompoundClasses) return false;
      if (mark == '.')
        compound.classes.push_back(std::move(name));
      else
        compound.id = std::move(name);
      at = end;
    }
    if (selector.size() == kMaxCompounds) return false;
    selector.push_back(std::move(compound));
  }
  return !selector.empty();
}

bool PageStyles::Matches(const Compound& compound, const StyledElement& element) const {
  ++matchWork_;
  if (!compound.name.empty() && compound.name != element.name) return false;
  if (!compound.id.empty() && compound.id != element.id) return false;
  return std::all_of(compound.classes.begin(), compound.classes.end(), [&](const std::string& name) {
    return std::find(element.classes.begin(), element.classes.end(), name) != element.classes.end();
  });
}

bool PageStyles::Matches(const std::vector<Compound>& selector, const std::vector<StyledElement>& path) const {
  if (path.empty() || !Matches(selector.back(), path.back())) return false;
  // Each outer compound matches some ancestor, nearest first.
  std::size_t ancestor = path.size() - 1;
  for (std::size_t i = selector.size() - 1; i-- > 0;) {
    do {
      if (ancestor == 0) return false;
      --ancestor;
    } while (!Matches(selector[i], path[ancestor]));
  }
  return true;
}

ElementLayout PageStyles::LayoutOf(const std::vector<StyledElement>& path, std::string_view styleAttribute) const {
  const Declarations attribute = FromDeclarations(styleAttribute);
  ElementLayout layout = attribute.layout;
  // The display the cascade picks: importance, the style attribute above the
  // rules, specificity, order.
  using Precedence = std::tuple<bool, bool, std::size_t, std::size_t>;
  std::optional<Precedence> decided;
  Display display = Display::kUnset;
  if (attribute.display != Display::kUnset) {
    decided = Precedence{attribute.important, true, 0, 0};
    display = attribute.display;
  }
  if (!path.empty() && !rules_.empty() && matchWork_ <= kMaxMatchWork) {
    auto apply = [&](const std::vector<std::size_t>& candidates) {
      for (std::size_t index : candidates) {
        const Rule& rule = rules_[index];
        if (!Matches(rule.selector, path)) continue;
        layout.block = layout.block || rule.declared.layout.block;
        layout.apart = layout.apart || rule.declared.layout.apart;
        layout.childrenApart = layout.childrenApart || rule.declared.layout.childrenApart;
        if (!DecidesDisplay(rule)) continue;
        const Precedence precedence{rule.declared.important, false, rule.specificity, index};
        if (decided && precedence < *decided) continue;
        decided = precedence;
        display = rule.declared.display;
      }
    };
    auto applyFiled = [&](const std::unordered_map<std::string, std::vector<std::size_t>>& filed,
                          const std::string& key) {
      if (auto found = filed.find(key); found != filed.end()) apply(found->second);
    };
    const StyledElement& element = path.back();
    apply(universal_);
    applyFiled(byName_, element.name);
    for (const std::string& name : element.classes) applyFiled(byClass_, name);
    if (!element.id.empty()) applyFiled(byId_, element.id);
  }
  // A page hides its whole body only until its script has run.
  const bool root = !path.empty() && (path.back().name == "html" || path.back().name == "body");
  layout.hidden = display == Display::kNone && !root;
  return layout;
}

}  // namespace kvconvert
