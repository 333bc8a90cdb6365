#pragma once
// The mail library KVmail: its interfaces and class identifiers. Callers
// create the classes through the COM runtime; they never link the library.
//
// Texts cross the interfaces as UTF-8. Every method returns S_OK, or E_FAIL
// after leaving its failure text in the thread's error object (source: the
// class's ProgID).

#include "com/Com.h"

// The kinds of failure the mail classes name in their error object
// (IErrorKind), for callers that handle them apart from the others.
enum class MailError : LONG {
  kOther = 0,
  // The fetched message itself cannot be taken: it holds no header, or its
  // header section is larger than the limit. Its bytes are kept for
  // GetUnreadableMessage.
  kMessageUnreadable = 1,
  // The SMTP server refused with a permanent (5xx) reply: sending the same
  // message again will not help.
  kRefusedForGood = 2,
  // Attachments larger than the limit were not saved; the others were, and
  // the rest of the message can be read.
  kAttachmentsRefused = 3,
  // The message is larger than the limit (100 MiB): it was not fetched, and
  // the session goes on.
  kMessageTooLarge = 4,
  // The server's certificate was not verified: no trusted authority signed
  // it, or it does not carry the server name it was reached by.
  kCertificateNotTrusted = 5,
};

// Receives the sending progress of a MailSmtpObj, on the thread that sends.
// A GUI caller forwards the calls to its window thread (queued); the sender
// waits for nothing. Results are ignored.
struct IMailProgress : IUnknown {
  static constexpr IID iid = GUID::From("{E3364633-C6BB-44DC-803B-6D6D3B26C6F4}");
  using Base = IUnknown;
  // Once per sending object, before its first percentage: the top of the
  // progress range (always 100).
  virtual HRESULT OnProgressRange(LONG top) = 0;
  // Percent done (0 to 100) of the message being sent, at every step.
  virtual HRESULT OnProgressPercent(LONG percent) = 0;

 protected:
  ~IMailProgress() = default;
};

// One POP3 mailbox session and the message fetched last.
struct IMailPop : IDispatch {
  static constexpr IID iid = GUID::From("{1E732C91-D21D-11DA-A1B9-444553540000}");
  using Base = IDispatch;
  // Opens the session and logs in (STARTTLS first when the server offers it,
  // or implicit TLS after UseSSL(1)). Certificates and host names are verified.
  virtual HRESULT Connect(const Bstr& server, const Bstr& login, const Bstr& password, SHORT port) = 0;
  // Folder ParseResult saves attachments into (created with mode 0700 when missing).
  virtual HRESULT SetAttachDir(const Bstr& dir) = 0;
  // Messages in the mailbox (STAT); -1 and a failure when the server gives none.
  virtual HRESULT GetMsgCount(SHORT* count) = 0;
  // Ends the session with QUIT, which is when deletions take effect.
  virtual HRESULT Close() = 0;
  // Fetches the message whose UIDL stands at `num` in the last GetMsgList;
  // one that the server lists as larger than the limit is not fetched
  // (kMessageTooLarge).
  virtual HRESULT Retrieve(SHORT num) = 0;
  // Marks the message whose UIDL stands at `num` for deletion at QUIT. A
  // server that lists PIPELINING answers later: a deletion it refused fails
  // the next Delete (which is sent all the same) or Close (after QUIT).
  virtual HRESULT Delete(SHORT num) = 0;
  // Getters of the fetched message; none fails.
  virtual HRESULT GetDate(Bstr* date) = 0;
  virtual HRESULT GetRawFrom(Bstr* from) = 0;
  virtual HRESULT GetRawTo(Bstr* to) = 0;
  virtual HRESULT GetID(Bstr* id) = 0;
  virtual HRESULT GetSubject(Bstr* subject) = 0;
  virtual HRESULT GetAttachCount(SHORT* count) = 0;
  // After ParseResult: the full path of the saved attachment file; before: the
  // sanitised name it will be saved under. Null beyond the last attachment.
  virtual HRESULT GetAttachName(SHORT num, Bstr* attach) = 0;
  // The letter, at most 4 MiB of it (HTML turned into text after HtmlConvert(1));
  // S_FALSE when it was cut there.
  virtual HRESULT GetLetter(Bstr* letter) = 0;
  virtual HRESULT GetFrom(Bstr* from) = 0;
  virtual HRESULT GetTo(Bstr* to) = 0;
  // Saves every attachment of the fetched message into the attachment folder
  // under sanitised, unique names; an attachment above the size limit is not
  // saved and makes the call fail (kAttachmentsRefused, naming it) after the
  // others are saved.
  virtual HRESULT ParseResult() = 0;
  // Read time-out in seconds: values above 180 and below 1 give 30.
  virtual HRESULT SetTimeout(LONG timeout) = 0;
  virtual HRESULT HtmlConvert(LONG enable) = 0;
  // The message exactly as the server sent it.
  virtual HRESULT GetRawMessage(Bstr* message) = 0;
  virtual HRESULT UseSSL(LONG use) = 0;
  virtual HRESULT GetMsgList() = 0;
  virtual HRESULT GetMsgsSize(LONG* size) = 0;
  virtual HRESULT GetCountTo(LONG* count) = 0;
  virtual HRESULT GetToByIndex(LONG index, Bstr* to) = 0;
  // The attachment's name as the message gives it (decoded), for display.
  virtual HRESULT GetAttachOriginalName(SHORT num, Bstr* name) = 0;
  // Largest attachment ParseResult saves, in bytes; below 1 restores the default.
  virtual HRESULT SetAttachSizeLimit(LONG bytes) = 0;
  // The UIDL standing at `num` in the last GetMsgList.
  virtual HRESULT GetMsgUidl(SHORT num, Bstr* uidl) = 0;
  // The bytes of the message that the last Retrieve fetched but could not
  // read (kMessageUnreadable); "" after any other Retrieve.
  virtual HRESULT GetUnreadableMessage(Bstr* message) = 0;

 protected:
  ~IMailPop() = default;
};

// Builds one message at a time and sends it over SMTP, from memory or from an
// .eml file written earlier.
struct IMailSmtp : IDispatch {
  static constexpr IID iid = GUID::From("{1E732C95-D21D-11DA-A1B9-444553540000}");
  using Base = IDispatch;
  // Authentication: 1 "NONE", 2 "LOGIN", 3 "PLAIN", 4 "CRAM-MD5", 5 "NTLM",
  // anything else the best the server offers. Port 587 requires STARTTLS from
  // then on; otherwise STARTTLS is used whenever the server offers it, and is
  // required whenever a login is to be sent (never in clear).
  virtual HRESULT Connect(const Bstr& server, const Bstr& login, const Bstr& password, SHORT port,
                          SHORT authenticationMethod) = 0;
  // Header texts holding CR or LF are refused. `attaches`: file paths split at
  // "," and ";" (blanks around a path ignored, empty entries skipped).
  virtual HRESULT CreateMessage(const Bstr& from, const Bstr& fromAddress, const Bstr& to, const Bstr& toAddress,
                                const Bstr& subject, const Bstr& letter, const Bstr& attaches) = 0;
  virtual HRESULT SendMessage() = 0;
  virtual HRESULT Disconnect() = 0;
  virtual HRESULT SetMailer(const Bstr& mailer) = 0;
  virtual HRESULT SetCharset(const Bstr& charset) = 0;
  virtual HRESULT SetPriority(SHORT priority) = 0;
  // Where progress goes (nullptr: nowhere); stands for the progress window.
  virtual HRESULT SetProgressBar(IMailProgress* sink) = 0;
  // Non-zero: the running and every later send stops and fails, until Abort(0).
  virtual HRESULT Abort(LONG flag) = 0;
  virtual HRESULT SetMessagesFolder(const Bstr& folder) = 0;
  virtual HRESULT SendFromDisk(LONG send) = 0;
  // Writes messages folder + file + ".eml" (a complete file appears at once).
  virtual HRESULT CreateMessageOnDisk(const Bstr& from, const Bstr& fromAddress, const Bstr& to, const Bstr& toAddress,
                                      const Bstr& subject, const Bstr& letter, const Bstr& attaches,
                                      const Bstr& file) = 0;
  // Sends messages folder + file + ".eml" and deletes the file once sent.
  virtual HRESULT SendMessageFromDisk(const Bstr& file) = 0;
  virtual HRESULT SetFrom(const Bstr& from) = 0;
  virtual HRESULT SetFromAddress(const Bstr& address) = 0;
  virtual HRESULT UseSSL(LONG use) = 0;

 protected:
  ~IMailSmtp() = default;
};

// The files of the message MailSmtpObj built last, one path per call, so that
// a path holding "," or ";" is taken whole. For a message sent from memory
// (not with SendFromDisk).
struct IMailAttachments : IUnknown {
  static constexpr IID iid = GUID::From("{5B0E2A6D-8F3C-4C1E-9A57-2D64B1C0E7F3}");
  using Base = IUnknown;
  // Reads the file now and attaches it under its base name.
  virtual HRESULT AttachFile(const Bstr& path) = 0;

 protected:
  ~IMailAttachments() = default;
};

struct IVersionInfo : IDispatch {
  static constexpr IID iid = GUID::From("{1E732C93-D21D-11DA-A1B9-444553540000}");
  using Base = IDispatch;
  virtual HRESULT GetVersion(Bstr* version) = 0;

 protected:
  ~IVersionInfo() = default;
};

inline constexpr GUID LIBID_KVmail = GUID::From("{1E732C85-D21D-11DA-A1B9-444553540000}");
inline constexpr CLSID CLSID_MailPopObj = GUID::From("{1E732C92-D21D-11DA-A1B9-444553540000}");
inline constexpr CLSID CLSID_VersionInfoObj = GUID::From("{1E732C94-D21D-11DA-A1B9-444553540000}");
inline constexpr CLSID CLSID_MailSmtpObj = GUID::From("{1E732C96-D21D-11DA-A1B9-444553540000}");
