/*
 * Splits a length in minutes over three spin boxes and joins it again on reading. The boxes hold
 * the only copy of the value, and a change in one of them announces the new total.
 */
#include "manager/calendar/DurationEdit.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace {

QSpinBox* MakePart(QWidget* parent, const char* name, int maximum, const QString& suffix) {
  auto* part = new QSpinBox(parent);
  part->setObjectName(name);
  part->setRange(0, maximum);
  part->setSuffix(suffix);
  return part;
}

}  // namespace

CDurationEdit::CDurationEdit(QWidget* parent) : QWidget(parent) {
  days_ = MakePart(this, "days", 99, " days");
  hours_ = MakePart(this, "hours", 23, " hours");
  minutes_ = MakePart(this, "minutes", 59, " minutes");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QSpinBox* part : {days_, hours_, minutes_}) {
    layout->addWidget(part);
    connect(part, &QSpinBox::valueChanged, this, [this] { emit MinutesChanged(Minutes()); });
  }
}

int CDurationEdit::Minutes() const { return (days_->value() * 24 + hours_->value()) * 60 + minutes_->value(); }

void CDurationEdit::SetMinutes(int minutes) {
  minutes = std::max(0, minutes);
  {
    // Unblocked, each setValue could announce a half-set total. The single emit below stands in
    // for them, and comes even when the value stays the same.
    const QSignalBlocker blockDays(days_), blockHours(hours_), blockMinutes(minutes_);
    // 1500 minutes become 1 day, 1 hour and 0 minutes. From 144000 (100 days) on, the days box
    // stops at 99 while hours and minutes still take their remainders.
    days_->setValue(minutes / (24 * 60));
    hours_->setValue(minutes / 60 % 24);
    minutes_->setValue(minutes % 60);
  }
  emit MinutesChanged(Minutes());
}
