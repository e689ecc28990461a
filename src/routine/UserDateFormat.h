#pragma once
// A day number written in the user's date format: the routine's DateFormat
// code, with the locale's separator and short month names. Lists, the
// calendar's task list and reports write the dates a user reads through it.
//
//   1 m/d/yy   2 m/d/yyyy   3 mm/dd/yy   4 mm/dd/yyyy   5 yy/mm/dd
//   6 yyyy-mm-dd   8 dd/mm/yyyy   7 and any other code dd-mmm-yy

#include "services/DayNumber.h"

#include <QString>

struct RoutinePreferences;

QString GetUserDateFormat(const RoutinePreferences& preferences, DayNumber theDate);
// In the open routine's format.
QString GetUserDateFormat(DayNumber theDate);
