#pragma once
// PageStyles: what a page's style sheets (its <style> elements and each
// element's style attribute) say of where its texts stand apart, as a reader
// of the drawn page sees them. Web themes draw skill tags, menus and cards as
// elements side by side without a blank between them in the markup
// (<span>SQL</span><span>Excel</span>); the style sheet sets them apart.
//
// An element laid out as a block (display: block, flex, grid, list-item,
// table) is a line of its own; one with space around it (a margin or padding
// that is not zero) is apart from its neighbours, and so is each child of a
// flex or grid box. Letters in spans of their own (<span>H</span><span>i</span>)
// with no such rule stay one word.
//
// Selectors of element names, classes and ids are matched, joined as
// descendants (the child combinator read as one); a selector with anything
// else (pseudo-classes, attributes, siblings) matches nothing. Rules add up:
// an element is apart when any rule that matches it says so.
//
// An element is hidden when the rule that decides its display, as the
// cascade picks it (importance, then specificity, then order; the style
// attribute above the rules), says none on a phone's screen, where a
// responsive page is one column in reading order as our text is. Rules
// inside @media count for it as that screen answers the query: responsive
// themes print a second copy of a text for one width and hide the other
// (Bootstrap's visible-xs and hidden-xs). In doubt it is shown: a rule whose
// query the screen may or may not answer can show an element, never hide it.
// The html and body elements are never hidden: a page hides its whole body
// only until its script has run.
//
// What a page's styles may cost is bounded: the style text read, the rules,
// the parts of a selector and the classes of an element looked at, and the
// matching work of the whole page; a page whose styles would take more is
// read without them from there on (its style attributes still count).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvconvert {

// An element as the selectors see it.
struct StyledElement {
  std::string name;  // lower case
  std::vector<std::string> classes;
  std::string id;
};

// How an element stands among the texts around it.
struct ElementLayout {
  bool block = false;          // a line of its own
  bool apart = false;          // apart from its neighbours on its line
  bool childrenApart = false;  // a flex or grid box: each child is apart
  bool hidden = false;         // display: none, it and all it holds
};

// Whether a rule's @media queries hold for the screen the page is read on.
enum class MediaMatch { kNo, kMaybe, kYes };
// What a rule or a style attribute says of an element's display.
enum class Display { kUnset, kNone, kShown };

class PageStyles {
 public:
  // The style sheets of a document: the text of its <style> elements.
  static PageStyles OfDocument(std::string_view document);

  // An element as the selectors see it, from its class and id attributes
  // (without rules to match, its name alone).
  StyledElement ElementOf(std::string name, std::string_view classes, std::string_view id) const;

  // The layout of the last element of `path` (the open elements, outermost
  // first), with the declarations of its style attribute.
  ElementLayout LayoutOf(const std::vector<StyledElement>& path, std::string_view styleAttribute) const;

 private:
  struct Declarations {
    ElementLayout layout;
    Display display = Display::kUnset;
    bool important = false;  // the display declaration's
  };
  struct Compound {
    std::string name;  // empty or "*": any element
    std::vector<std::string> classes;
    std::string id;
  };
  struct Rule {
    std::vector<Compound> selector;  // outermost first
    Declarations declared;
    MediaMatch media = MediaMatch::kYes;
    std::size_t specificity = 0;
  };

  void AddStyleSheet(std::string_view css);
  // The layout declarations give ("display: block; margin: 0 4px").
  static Declarations FromDeclarations(std::string_view declarations);
  // Whether the display a rule says takes part in the cascade.
  static bool DecidesDisplay(const Rule& rule);
  void AddRule(Rule rule);
  bool Matches(const Compound& compound, const StyledElement& element) const;
  bool Matches(const std::vector<Compound>& selector, const std::vector<StyledElement>& path) const;

  static bool ParseSelector(std::string_view text, std::vector<Compound>& selector);

  std::vector<Rule> rules_;
  std::unordered_map<std::string, std::vector<std::size_t>> byId_;
  std::unordered_map<std::string, std::vector<std::size_t>> byClass_;
  std::unordered_map<std::string, std::vector<std::size_t>> byName_;
  std::vector<std::size_t> universal_;
  mutable std::size_t matchWork_ = 0;  // compounds matched so far
};

}  // namespace kvconvert
