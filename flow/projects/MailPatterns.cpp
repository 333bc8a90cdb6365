/*
 * Turns template rows into records and saves each by its id, sending name, subject, date and body.
 */
#include "flow/projects/MailPatterns.h"

#include "flow/projects/MailPattern.h"

HRESULT CMailPatterns::Init() {
  return LoadAll("CMailPatterns::Init()", "msp_SMailPattern", [](const RowValues& row) {
    auto pattern = NewObject<CMailPattern>();
    pattern->put_Id(row.Int("id"));
    pattern->put_Name(row.Text("Name"));
    pattern->put_Subject(row.Text("Subject"));
    pattern->put_MailPattern(row.LongText("Pattern"));
    pattern->put_DateRecord(row.Date("Date"));
    return pattern;
  });
}

void CMailPatterns::SaveRecord(DbMethod& db, IMailPattern& pattern) {
  SaveById(db, pattern, "msp_IUMailPattern2", "msp_DMailPattern", [&](ParameterList& in) {
    // The date sent is whatever the object holds; nothing here renews it, so the caller must set
    // it before saving. The body travels as long text, as it was read, the subject as ordinary
    // text.
    in.Text("name", PropertyOf(pattern, &IRecordShape::get_NameA))
        .Text("Subject", PropertyOf(pattern, &IMailPattern::get_SubjectA))
        .Date("date", PropertyOf(pattern, &IRecordShape::get_DateRecord))
        .LongText("pattern", PropertyOf(pattern, &IMailPattern::get_MailPatternA));
  });
}
