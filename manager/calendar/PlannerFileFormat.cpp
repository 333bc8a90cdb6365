/*
 * Turns a list of appointments into compact JSON bytes and back. Encode builds one object per
 * appointment through EncodeAppointment, which uses EncodeRule for a series and calls itself for
 * the changed occurrences; Decode walks the same tree with the matching readers. A reader that
 * meets a value it cannot accept throws DamagedFile, which leaves any depth of nesting at once and
 * ends in Decode as a reason text and an empty result, so the caller gets the whole list or
 * nothing. The keys are spelled out on both sides and must stay equal in each pair.
 */
#include "manager/calendar/PlannerFileFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Decode compares the root's "format" with this text before it looks at version or appointments,
// so a changed text would turn away every file written before.
constexpr const char* kFormatName = "hirobe-planner";

// Thrown inside Decode for the first damaged value; caught there.
struct DamagedFile {
  QString reason;
};

// An invalid date becomes an empty string, which ReadDate refuses; that is why the optional dates
// are written only when they are valid.
QString DateText(const QDate& date) { return date.toString(Qt::ISODate); }
// The wall-clock time, without an offset: an appointment at 9:00 stays at
// 9:00 wherever the computer's zone is set.
QString DateTimeText(const QDateTime& time) { return time.toString("yyyy-MM-ddTHH:mm:ss"); }

// A missing key arrives as an undefined value whose toString is empty, so one validity check
// covers both the missing and the malformed date.
QDate ReadDate(const QJsonValue& value, const char* what) {
  const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
  if (!date.isValid()) throw DamagedFile{QString("a date (%1) is missing or damaged").arg(what)};
  return date;
}

// A text without an offset is parsed as local time, which is what brings back the wall-clock time
// that DateTimeText wrote.
QDateTime ReadDateTime(const QJsonValue& value, const char* what) {
  const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
  if (!time.isValid()) throw DamagedFile{QString("a time (%1) is missing or damaged").arg(what)};
  return time;
}

// An invalid colour means "none chosen" and is kept by leaving the key out; ReadColour turns the
// missing key back into an invalid colour.
void WriteColour(QJsonObject& object, const char* key, const QColor& colour) {
  if (colour.isValid()) object[key] = colour.name();
}

// Only a missing key means "no colour". A key that is present but holds no colour text damages the
// file.
QColor ReadColour(const QJsonObject& object, const char* key) {
  if (!object.contains(key)) return {};
  const QColor colour = QColor::fromString(object[key].toString());
  if (!colour.isValid()) throw DamagedFile{QString("a colour (%1) is damaged").arg(key)};
  return colour;
}

QJsonObject EncodeRule(const CRecurrenceRule& rule) {
  QJsonObject object;
  // The enum's number goes into the file and DecodeRule casts it back, so renumbering the kinds
  // would change the meaning of stored rules.
  object["kind"] = int(rule.Id);
  object["dateStart"] = DateText(rule.DateStart);
  object["timeStart"] = rule.TimeStart;
  object["timeFinish"] = rule.TimeFinish;
  object["limitType"] = rule.LimitType;
  object["limitCount"] = rule.LimitCount;
  if (rule.LimitDate.isValid()) object["limitDate"] = DateText(rule.LimitDate);
  // QJsonValue has no constructor for unsigned numbers, and without the cast the conversion would
  // be ambiguous; the same holds for the other unsigned fields below.
  object["span"] = qint64(rule.Span);
  object["type"] = rule.Type;
  object["days"] = qint64(rule.Days);
  object["day"] = rule.Day;
  object["daySpan"] = qint64(rule.DaySpan);
  object["dayTypeDay"] = rule.DayTypeDay;
  object["dayTypeWeekDay"] = rule.DayTypeWeekDay;
  object["dayTypeSpan"] = qint64(rule.DayTypeSpan);
  object["dayMonth"] = rule.DayMonth;
  object["dayTypeMonth"] = rule.DayTypeMonth;
  return object;
}

// The whole number under `key`, which must lie in [low, high]; `fallback`
// when the key is missing. A value out of range would drive the arithmetic
// of the series' days beyond what it can count, so it damages the file.
qint64 RuleNumber(const QJsonObject& object, const char* key, qint64 fallback, qint64 low, qint64 high) {
  // For "day", with the range 1 to 31: a missing key gives 1, a stored 31 passes and 32 throws. A
  // text or 2.5 makes toInteger return its default, here 0, which lies below the range and throws
  // as well.
  const QJsonValue value = object.value(key);
  if (value.isUndefined()) return fallback;
  const qint64 number = value.toInteger(low - 1);  // low - 1 for no whole number
  if (number < low || number > high) throw DamagedFile{QString("a recurrence value (%1) is out of range").arg(key)};
  return number;
}

CRecurrenceRule DecodeRule(const QJsonObject& object) {
  using Rule = CRecurrenceRule;
  const int kind = object["kind"].toInt();
  // Checked on the plain int, so that the cast below can only yield a kind from Daily to Yearly.
  if (kind < Rule::Daily || kind > Rule::Yearly) throw DamagedFile{"a rule of unknown kind"};
  Rule rule(static_cast<Rule::Kind>(kind));
  rule.DateStart = ReadDate(object["dateStart"], "series start");
  rule.TimeStart = int(RuleNumber(object, "timeStart", 0, 0, Rule::kMinutesPerDay - 1));
  // Needs TimeStart read first, because the range begins there. The finish counts on from midnight
  // of the start day, so an occurrence from 23:00 (1380) lasting 120 minutes ends at 1500, not at
  // 60.
  rule.TimeFinish = int(RuleNumber(object, "timeFinish", 0, rule.TimeStart, rule.TimeStart + Rule::kLongestOccurrence));
  rule.LimitType = int(RuleNumber(object, "limitType", Rule::NoEndDate, Rule::NoEndDate, Rule::EndByDate));
  rule.LimitCount = int(RuleNumber(object, "limitCount", 10, 1, Rule::kMaxCount));
  // The date is demanded only of a rule that ends by date; under the other limits a stored
  // "limitDate" is not read.
  if (rule.LimitType == Rule::EndByDate) rule.LimitDate = ReadDate(object["limitDate"], "series end");
  rule.Span = unsigned(RuleNumber(object, "span", 1, 1, Rule::kMaxSpan));
  rule.Type = int(RuleNumber(object, "type", 0, 0, 1));
  // A mask with one bit per weekday, Monday being 1 and Sunday 64. The lower bound of 1 refuses a
  // rule that has no day at all.
  rule.Days = unsigned(RuleNumber(object, "days", 1, 1, Rule::kAllDays));
  rule.Day = int(RuleNumber(object, "day", 1, 1, 31));
  rule.DaySpan = unsigned(RuleNumber(object, "daySpan", 1, 1, Rule::kMaxSpan));
  rule.DayTypeDay = int(RuleNumber(object, "dayTypeDay", Rule::First, Rule::First, Rule::Last));
  rule.DayTypeWeekDay = int(RuleNumber(object, "dayTypeWeekDay", Rule::Monday, Rule::AnyDay, Rule::Sunday));
  rule.DayTypeSpan = unsigned(RuleNumber(object, "dayTypeSpan", 1, 1, Rule::kMaxSpan));
  rule.DayMonth = int(RuleNumber(object, "dayMonth", 1, 1, 12));
  rule.DayTypeMonth = int(RuleNumber(object, "dayTypeMonth", 1, 1, 12));
  return rule;
}

QJsonObject EncodeAppointment(const CAppointment& appointment) {
  QJsonObject object;
  object["id"] = appointment.Id;
  object["description"] = appointment.Description;
  object["location"] = appointment.Location;
  object["memo"] = appointment.Memo;
  object["start"] = DateTimeText(appointment.Start);
  object["finish"] = DateTimeText(appointment.Finish);
  object["allDay"] = appointment.AllDay;
  WriteColour(object, "label", appointment.BackgroundColor);
  WriteColour(object, "showTimeAs", appointment.DurationColor);
  QJsonArray images;
  for (int image : appointment.Images) images.append(image);
  object["images"] = images;
  if (appointment.OccurrenceDate.isValid()) object["occurrenceDate"] = DateText(appointment.OccurrenceDate);
  // Exceptions are written only beside a rule, and DecodeAppointment looks for them only when
  // "recurrence" is present.
  if (appointment.Recurrence) {
    object["recurrence"] = EncodeRule(*appointment.Recurrence);
    QJsonArray removed;
    for (const QDate& day : appointment.RemovedOccurrences) removed.append(DateText(day));
    object["removedOccurrences"] = removed;
    QJsonArray changed;
    for (const CAppointment& occurrence : appointment.ChangedOccurrences) changed.append(EncodeAppointment(occurrence));
    object["changedOccurrences"] = changed;
  }
  return object;
}

CAppointment DecodeAppointment(const QJsonObject& object) {
  CAppointment appointment;
  // The id, the texts and the all-day flag are lenient: a missing one becomes 0, empty or false.
  // The times, dates, colours and rule numbers are the values that throw.
  appointment.Id = object["id"].toInteger();
  appointment.Description = object["description"].toString();
  appointment.Location = object["location"].toString();
  appointment.Memo = object["memo"].toString();
  appointment.Start = ReadDateTime(object["start"], "start");
  appointment.Finish = ReadDateTime(object["finish"], "end");
  appointment.AllDay = object["allDay"].toBool();
  appointment.BackgroundColor = ReadColour(object, "label");
  appointment.DurationColor = ReadColour(object, "showTimeAs");
  for (const QJsonValue& image : object["images"].toArray()) appointment.Images.insert(image.toInt());
  if (object.contains("occurrenceDate")) appointment.OccurrenceDate = ReadDate(object["occurrenceDate"], "occurrence");
  if (object.contains("recurrence")) {
    appointment.Recurrence = DecodeRule(object["recurrence"].toObject());
    for (const QJsonValue& day : object["removedOccurrences"].toArray())
      appointment.RemovedOccurrences.insert(ReadDate(day, "removed occurrence"));
    for (const QJsonValue& occurrence : object["changedOccurrences"].toArray()) {
      CAppointment changed = DecodeAppointment(occurrence.toObject());
      // An ordinary appointment may lack an occurrence date, but an entry in this list may not; a
      // single one without it refuses the whole file.
      if (!changed.OccurrenceDate.isValid()) throw DamagedFile{"a changed occurrence without its day"};
      appointment.ChangedOccurrences.push_back(std::move(changed));
    }
  }
  return appointment;
}

}  // namespace

QByteArray CPlannerFileFormat::Encode(const std::vector<CAppointment>& appointments) {
  QJsonArray list;
  for (const CAppointment& appointment : appointments) list.append(EncodeAppointment(appointment));
  QJsonObject root;
  root["format"] = kFormatName;
  root["version"] = kVersion;
  root["appointments"] = list;
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<std::vector<CAppointment>> CPlannerFileFormat::Decode(const QByteArray& content, QString* error) {
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(content, &parse);
  // Lets each check below leave in one statement; `error` may be null when the caller wants no
  // reason.
  auto fail = [&](const QString& reason) -> std::optional<std::vector<CAppointment>> {
    if (error) *error = reason;
    return std::nullopt;
  };
  if (parse.error != QJsonParseError::NoError)
    return fail(QString("it is damaged or cut short (%1 at byte %2)").arg(parse.errorString()).arg(parse.offset));
  // A document whose top level is an array gives an empty object here, so it fails the format
  // check below.
  const QJsonObject root = document.object();
  if (root["format"].toString() != kFormatName) return fail("it is not a calendar file");
  // A missing or non-numeric version reads as 0, which the lower bound refuses.
  const int version = root["version"].toInt();
  if (version < 1 || version > kVersion)
    return fail(QString("it has version %1, which this program cannot read").arg(version));
  try {
    std::vector<CAppointment> appointments;
    for (const QJsonValue& appointment : root["appointments"].toArray())
      appointments.push_back(DecodeAppointment(appointment.toObject()));
    return appointments;
  } catch (const DamagedFile& damaged) {
    return fail(damaged.reason);
  }
}
