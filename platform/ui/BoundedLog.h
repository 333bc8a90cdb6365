#pragma once
// The size rule of a log window: it never grows much beyond 125000
// characters, because once an append finds more than that, the first 50000
// characters go.

class BoundedLog {
 public:
  static constexpr int kLimit = 125000;
  static constexpr int kCut = 50000;

  // How many characters to cut from the start of a log that held
  // `lengthBeforeAppend` characters before a line was appended.
  static int CharsToCut(int lengthBeforeAppend) { return lengthBeforeAppend > kLimit ? kCut : 0; }
};
