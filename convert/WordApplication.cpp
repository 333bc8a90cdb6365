/*
 * Turns documents into text by running soffice once for each, headless, in a LibreOffice profile
 * the object owns. Start makes the profile and hands out an object only after a probe conversion
 * has worked. Open copies the document's content under a fixed name into a private folder, and
 * ConvertInFolder has soffice write it as HTML there and reduces that page to text. The text and
 * the folder travel in the WordDocument, from which SaveAs writes and whose folder Close removes.
 * Quit gives up the profile, and no conversion runs after it.
 */
#include "convert/WordApplication.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "common/ProgramRunner.h"
#include "convert/DocumentFile.h"
#include "convert/HtmlToText.h"
#include "convert/OfficeSockets.h"
#include "convert/TextEncoding.h"
#include "text/Ascii.h"

namespace kvconvert {
namespace {

// The profile's settings, read by LibreOffice at start: macros never run
// (security level "very high" and execution disabled), and the graphics
// self-test LibreOffice otherwise runs at every start of a new profile (three
// seconds of each conversion) counts as done for this version.
constexpr std::string_view kProfileSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>99.9</value></prop></item>
</oor:items>
)";

constexpr std::string_view kProbeText = "KVConvert probe";

// file:// URL of an absolute path, every byte outside the unreserved set escaped.
std::string FileUrl(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (char c : path) {
    // Where char is signed, a byte from 0x80 up would be negative, and the shift below would index
    // before kHex.
    auto byte = static_cast<unsigned char>(c);
    bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                 byte == '/' || byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (plain) {
      url += c;
    } else {
      // A space (0x20) becomes %20, and a UTF-8 é (C3 A9) becomes %C3%A9.
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

// Takes a dot and one to eight lower-case letters or digits: ".docx" passes, "." and ".a-b" do
// not. The caller lowers the case first. The extension comes from the caller's path and ends up in
// a name on soffice's command line.
bool IsPlainExtension(const std::string& extension) {
  if (extension.size() < 2 || extension.size() > 9 || extension[0] != '.') return false;
  return std::all_of(extension.begin() + 1, extension.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Used when the path's own extension is not plain, or is ".txt" on content that is not plain text.
// A Zip is then taken for a .docx, while a path ending in .odt keeps its own extension.
std::string ExtensionFor(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Word97:
      return ".doc";
    case DocumentKind::Rtf:
      return ".rtf";
    case DocumentKind::Pdf:
      return ".pdf";
    case DocumentKind::Html:
      return ".htm";
    case DocumentKind::Zip:
      return ".docx";
    default:
      return ".txt";
  }
}

}  // namespace

std::unique_ptr<WordApplication> WordApplication::Start(const ConverterLimits& limits, StartFailure* failure,
                                                        std::string* why) {
  // Looked up before the profile is made, so a missing soffice leaves no folder behind.
  std::optional<std::string> program = kvsys::FindProgram("soffice");
  if (!program) {
    *failure = StartFailure::NotInstalled;
    *why = "soffice (LibreOffice) is not installed";
    return nullptr;
  }
  std::optional<kvsys::PrivateFolder> profile = kvsys::PrivateFolder::Create("kvword-profile-");
  if (!profile || ::mkdir(profile->Join("user").c_str(), 0700) != 0 ||
      !WriteNewFile(profile->Join("user/registrymodifications.xcu"), kProfileSettings, why)) {
    *failure = StartFailure::NoProfile;
    *why = "cannot make a private LibreOffice profile in " + kvsys::TemporaryRoot();
    return nullptr;
  }
  // From here the object owns the profile, so a failed probe below removes it through the
  // destructor.
  std::unique_ptr<WordApplication> word(new WordApplication(*program, std::move(*profile), limits));

  // The probe: one small conversion proves that soffice runs with this
  // profile, and makes the profile, so that documents do not wait for it.
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("kvword-");
  std::string text;
  bool notStarted = false;
  if (!folder || !WriteNewFile(folder->Join("probe.txt"), std::string(kProbeText) + "\n", why) ||
      !word->ConvertInFolder(*folder, "probe.txt", &text, &notStarted, why) ||
      text.find(kProbeText) == std::string::npos) {
    *failure = StartFailure::DoesNotWork;
    // A folder that could not be made and a page without the probe's text give no reason of their
    // own.
    if (why->empty()) *why = "soffice did not convert the probe document";
    return nullptr;
  }
  return word;
}

WordApplication::WordApplication(std::string program, kvsys::PrivateFolder profile, const ConverterLimits& limits)
    : program_(std::move(program)), profile_(std::move(profile)), limits_(limits) {
  // Reads the member, because the parameter has already been moved from.
  profileUrl_ = FileUrl(profile_->path());
}

WordApplication::~WordApplication() { Quit(); }

// `name` is a file directly in `folder`. `notStarted` is only ever set to true, so the caller must
// clear it first; `text` is written only on success, and `cut` may be null.
bool WordApplication::ConvertInFolder(const kvsys::PrivateFolder& folder, const std::string& name, std::string* text,
                                      bool* notStarted, std::string* why, bool* cut) {
  if (!profile_) {
    *notStarted = true;
    *why = "LibreOffice has quit";
    return false;
  }
  const std::string outFolder = folder.Join("out");
  std::vector<std::string> arguments = {program_,
                                        "--headless",
                                        "--invisible",
                                        "--nologo",
                                        "--nodefault",
                                        "--norestore",
                                        "--nolockcheck",
                                        "-env:UserInstallation=" + profileUrl_,
                                        "--convert-to",
                                        "html:HTML (StarWriter)",
                                        "--outdir",
                                        outFolder,
                                        name};
  // Taken before the run, so that the clean-up after a run that did not exit by itself can leave
  // alone the sockets that were there already.
  const std::vector<std::string> socketsBefore = OfficeSockets();
  kvsys::ProgramLimits limits = limits_.ProgramNow();
  limits.maxAddressSpaceBytes = limits_.officeAddressSpaceBytes;
  kvsys::RunResult result = kvsys::RunProgram({std::move(arguments), folder.path(), {}}, limits);
  if (result.outcome != kvsys::RunOutcome::Exited) RemoveStaleOfficeSockets(socketsBefore);
  if (result.outcome == kvsys::RunOutcome::NotStarted) {
    *notStarted = true;
    *why = result.Describe("soffice");
    return false;
  }
  if (result.outcome != kvsys::RunOutcome::Exited) {
    *why = result.Describe("soffice");
    return false;
  }
  // The converter names its page after the input: "document.doc" gives out/document.html.
  const std::string stem = name.substr(0, name.rfind('.'));
  std::string readFailure;
  std::optional<std::string> page =
      ReadRegularFile(outFolder + "/" + stem + ".html", limits_.program.maxOutputBytes, &readFailure);
  // No exit status is tested here: a run that exited counts as good if its page can be read.
  if (!page) {
    *why = result.Describe("soffice") + ": no text written (" + readFailure + ")";
    return false;
  }
  // LibreOffice's text export leaves out the page header and footer, where
  // many resumes keep the name and contact; its HTML export writes them as
  // divisions before and after the body's text, where a reader reads them.
  std::string pageText = HtmlToText(*page, kHtmlPieceBytes, limits_.maxTextBytes);
  // Cut before the clean-up, which may lengthen malformed text, and after it.
  const bool cutBytes = CutUtf8(pageText, limits_.maxTextBytes);
  *text = CleanText(pageText);
  const bool cutText = CutUtf8(*text, limits_.maxTextBytes);
  if (cut) *cut = cutBytes || cutText;
  return true;
}

// The failure is CannotOpen from the start, and only a soffice that did not start changes it. It
// keeps that value on success too, so the caller must go by the returned optional.
std::optional<WordDocument> WordApplication::Open(const std::string& path, OpenFailure* failure, std::string* why) {
  *failure = OpenFailure::CannotOpen;
  std::string readFailure;
  std::optional<std::string> bytes = ReadRegularFile(path, limits_.maxDocumentBytes, &readFailure);
  if (!bytes) {
    *why = "cannot read " + path + ": " + readFailure;
    return std::nullopt;
  }
  const DocumentKind kind = SniffDocument(*bytes);
  if (kind == DocumentKind::Empty || kind == DocumentKind::Binary) {
    *why = path + " is " + KindName(kind);
    return std::nullopt;
  }
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("kvword-");
  if (!folder) {
    *why = "cannot make a private folder in " + kvsys::TemporaryRoot();
    return std::nullopt;
  }
  // A plain text goes to LibreOffice as UTF-8 with its mark, so that a
  // Windows-1252 text is read as such (LibreOffice would take it for UTF-8).
  std::string name;
  std::string content;
  bool cut = false;
  if (kind == DocumentKind::Text) {
    name = "document.txt";
    std::string decoded = DecodePlainText(*bytes, limits_.maxTextBytes);
    cut = CutUtf8(decoded, limits_.maxTextBytes);
    // The mark is added after the cut, so the file can be three bytes longer than maxTextBytes.
    content = "\xEF\xBB\xBF" + decoded;
  } else {
    std::string extension = text::LowerAscii(ExtensionOf(path));
    // "CV.DOC" becomes document.doc. An RTF saved as "cv.txt" becomes document.rtf, because .txt
    // is kept for content found to be plain text.
    name = "document" + (IsPlainExtension(extension) && extension != ".txt" ? extension : ExtensionFor(kind));
    content = std::move(*bytes);
  }
  if (!WriteNewFile(folder->Join(name), content, why)) return std::nullopt;
  std::string text;
  bool notStarted = false;
  bool textCut = false;
  if (!ConvertInFolder(*folder, name, &text, &notStarted, why, &textCut)) {
    if (notStarted) *failure = OpenFailure::NotAvailable;
    return std::nullopt;
  }
  if (!HasVisibleText(text)) {
    *why = path + ": the document holds no text";
    return std::nullopt;
  }
  // The folder moves into the document and so outlives this call. Either cut counts: the plain
  // text before soffice, or the converted text after it.
  return WordDocument{std::move(*folder), std::move(text), cut || textCut};
}

// Writes the text Open already made; soffice is not run again, so this works after Quit as well.
bool WordApplication::SaveAs(const WordDocument& document, const std::string& outputPath, std::string* why) {
  return ReplaceFile(outputPath, document.text, why);
}

// Only the folder goes; the document keeps its text.
bool WordApplication::Close(WordDocument& document) { return document.folder.Remove(); }

// The profile is given up even when its folder could not be removed: that call returns false, and
// later ones, the destructor's included, find nothing to do and return true.
bool WordApplication::Quit() {
  if (!profile_) return true;
  bool removed = profile_->Remove();
  profile_.reset();
  return removed;
}

}  // namespace kvconvert
