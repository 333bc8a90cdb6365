#pragma once
// CSearchWarmUp: after a logon, the search page's call with no criteria (and
// one for a skill nobody holds) is made in the background on the sessions a
// search takes first, so that a recruiter's first search never runs on a
// database process that has not run it before (which pays for compiling and
// planning the procedures, reading the catalog and the dictionaries on top
// of the search).
//
// A search uses two sessions at once: its own (the skill table and the
// found ids) and the one the result list reads the first rows on. The pool
// hands out its idle sessions oldest first, so the warm-up takes two
// sessions at the same time, as any caller does, warms both and returns
// both: they are the two a search takes next. Its answers are discarded and
// its failures are nobody's concern: the search works as before.
//
// GUI thread only. The warm-up never asks the user anything: a call of it
// that the database refuses for an ended logon just ends it.

#include <memory>
#include <vector>

class CSearchWarmer;

class CSearchWarmUp {
 public:
  static constexpr int kSessions = 2;

  // Starts the warm-up for the logon just made; a warm-up still running for
  // an earlier logon is ended first.
  static void Start();
  // Ends the warm-up: its calls under way are cancelled, and it is waited
  // for. Nothing when none runs.
  static void End();
  // Whether a warm-up started and has not ended yet.
  static bool Running();
  // Whether the calling thread is a warm-up's (it asks for no logon renewal).
  static bool OnWarmUpThread();
};
