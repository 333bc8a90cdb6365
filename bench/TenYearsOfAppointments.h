#pragma once
// 2,000 appointments over the ten years 2020 to 2029: 300 daily series, 100
// weekly, 50 monthly ("the last Friday") and 50 yearly, all over the ten
// years, and 1,500 single appointments. The calendar benchmarks share them.

#include <QDate>

class CAppointmentBook;

inline const QDate kTenYearsFirstDay(2020, 1, 1);
inline const QDate kTenYearsLastDay(2029, 12, 31);

void FillTenYearsOfAppointments(CAppointmentBook& book);
