#pragma once
// CProfileOptions: the user's numeric options in the profile section
// "Database": salary and experience ranges of the search, the confirmation
// before a removal and the skills display. Each call reads or writes the
// registry afresh; a missing value gives its default.

class CProfileOptions {
 public:
  CProfileOptions() = default;
  virtual ~CProfileOptions() = default;

  // "Confirm remove": 1 when missing; any non-zero flag is written as 1.
  int GetConfirmRemove() const;
  void SetConfirmRemove(int confirm) const;
  // "Show skills" 0..2: 2 when missing; values above 2 (unsigned) are written as 2.
  int GetShowSkills() const;
  void SetShowSkills(int show) const;
  // "MaxSalary" (100000) and "StepSalary" (1000), written unchanged.
  int GetMaxSalary() const;
  void SetMaxSalary(int salary) const;
  int GetStepSalary() const;
  void SetStepSalary(int salary) const;
  // "MaxYear" (10.0) and "StepYear" (1.0): texts written as "%f"; a missing
  // value, or one not above 0, reads as the default.
  double GetMaxYear() const;
  void SetMaxYear(double years) const;
  double GetStepYear() const;
  void SetStepYear(double years) const;
};
