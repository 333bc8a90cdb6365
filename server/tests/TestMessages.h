#pragma once
// Mail for the server's tests: messages built as the mail programs of
// applicants send them (a letter, attachments in base64), and resume
// documents made from the parser's test resumes.

#include <string>
#include <vector>

struct TestAttachment {
  std::string name;
  std::string bytes;
};

struct TestMessage {
  std::string from = "\"Applicant\" <applicant@example.com>";
  std::string to = "jobs@agency.example";
  std::string cc;
  std::string subject = "My resume";
  std::string date = "Mon, 01 Dec 2025 10:00:00 +0000";  // empty: no Date header  // empty: no Date header
  std::string letter = "Please find my resume attached.";
  std::vector<TestAttachment> attachments;
  std::vector<std::string> extraHeaders;  // "Name: value"

  // The message as it travels (CRLF line ends).
  std::string Text() const;
};

// A date header text, one second later for each n.
// The bytes in base64, on one line.
std::string Base64(const std::string& bytes);

std::string MessageDate(int n);

// A resume of the parser's tests (parsing/tests/data/<name>.txt).
std::string ResumeText(const std::string& name);
// A file of the converter's tests (convert/tests/data/<name>).
std::string ConverterFixture(const std::string& name);
// A Word 97 document of the converter's tests as a pre-release of Word 97
// numbered its format (0xC0): the text helper's own reader leaves it to
// catdoc and antiword, the converter programs.
std::string CatdocWordDocument(std::string document);
// The text as a small HTML page, and as an RTF document.
std::string AsHtml(const std::string& text);
std::string AsRtf(const std::string& text);
// The text with its e-mail address and name replaced, to make many applicants of one resume.
std::string WithApplicant(std::string text, const std::string& oldEmail, const std::string& newEmail);
// The address of the applicant numbered n: "applicant<n>@example.com".
std::string ApplicantAddress(int n);
// `count` messages, each from its own applicant (ApplicantAddress(i),
// subject "resume <i>") with that applicant's plain-text resume attached.
std::vector<TestMessage> ApplicantResumes(int count);
