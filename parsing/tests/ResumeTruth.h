#pragma once
// What a reader finds in one resume document, written by hand in a small text
// file beside it (<document>.truth), one field a line:
//
//   # a comment
//   first name: DeShawn
//   last name: Williams
//   email: deshawn.williams@example.com       ("-": the resume gives none)
//   phone: (503) 555-0147
//   zip: 97205
//   state: OR
//   job: 2019-01 - present | Senior Software Engineer   (newest first; a date is
//   job: 2015 - 2018 | -                                  YYYY-MM or YYYY, "-": no title)
//   experience: 10.4                           (years)
//   gaps: 0
//   skills: JavaScript, React, Node.js         (names of the skills table)
//   education: Bachelor's                      (a level of the education table)

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct TruthDate {
  int year = 0;
  int month = 0;  // 1..12; 0 when only the year is written
  bool present = false;
};

struct TruthJob {
  TruthDate begin;
  TruthDate end;
  std::string title;  // empty: the job names no title of the table
};

struct ResumeTruth {
  // An empty text: the resume gives none.
  std::string firstName;
  std::string lastName;
  std::string email;
  std::string phone;
  std::string zip;
  std::string state;
  std::vector<TruthJob> jobs;
  double experience = 0;
  int gaps = 0;
  std::vector<std::string> skills;
  std::string education;

  // Reads a truth text; throws TruthError naming the line and what is wrong
  // with it, or the field that is missing.
  static ResumeTruth Parse(std::string_view text);
  // Reads a truth file; the error names the file too.
  static ResumeTruth Read(const std::string& path);
};

class TruthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
