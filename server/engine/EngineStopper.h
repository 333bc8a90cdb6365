#pragma once
// CEngineStopper: the work of the engine-stop thread: it releases what the
// start built and empties the attachments folder.

class CEngineContext;

class CEngineStopper {
 public:
  explicit CEngineStopper(CEngineContext& context);

  // Releases the parser (the caller holds the engine's tables exclusively)
  // and empties "Attachments". Failures are reported (code 1).
  void Release();

 private:
  void EmptyAttachments();

  CEngineContext& context_;
};
