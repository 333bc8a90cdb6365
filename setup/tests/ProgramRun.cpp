/*
 * Spawns a program from PROGRAM_FOLDER over two pipes, one into its standard input and one out of
 * its standard error. The input is written in full first, then errors are read to their end, and
 * only then is the process waited for.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ProgramRun RunSetupProgram(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& input) {
  ProgramRun run;
  int toChild[2], fromChild[2];
  // Close-on-exec keeps these descriptors out of the child; the copies made by dup2 as 0 and 2
  // lack the flag and survive.
  if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 2);
  std::string path = std::string(PROGRAM_FOLDER) + "/" + program;
  std::vector<std::string> words = {path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into `words`, which must stay unchanged until the spawn.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  // While the parent held this write end, the read loop below would never see end of file.
  close(fromChild[1]);
  if (spawned == 0 && !input.empty()) (void)!write(toChild[1], input.data(), input.size());
  close(toChild[1]);
  char buffer[4096];
  ssize_t count;
  while ((count = read(fromChild[0], buffer, sizeof buffer)) > 0)
    run.errors.append(buffer, static_cast<std::size_t>(count));
  close(fromChild[0]);
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, as does one that never started.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
