#pragma once
// CQueueSender: one run of the queue sender. It connects to the SMTP server
// of the settings and sends every queued .eml file; a file is deleted once
// sent. A file the server refuses for good (a 5xx reply) is moved to the
// failed folder beside the queue, so it holds back nothing behind it; any
// other failure ends the run and the unsent files wait for the next one.
// Without SMTP settings everything waits; what waits (automatic replies,
// error messages) is said at the first run after each engine start only,
// and so is a stored SMTP password that is not in the scrambled form or a
// stored SMTP port outside 1 to 65535.

#include <string>

class CEngineContext;
class CMailQueue;
struct IMailSmtp;

class CQueueSender {
 public:
  explicit CQueueSender(CEngineContext& context);

  // The run, from counting the queue to its last line. Throws nothing.
  void Run();

 private:
  // `port` is one from 1 to 65535.
  void Send(const CMailQueue& queue, const std::string& password, int port);
  void SendFiles(IMailSmtp& smtp, const CMailQueue& queue);

  CEngineContext& context_;
};
