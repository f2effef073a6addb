#pragma once
// The date of an acquisition as the records and their files keep it: the wall-clock date and
// time where it was taken, as a day number from 30 December 1899 with the time of day as its
// fraction (1 January 2024 12:00 is 45292.5). It carries no time zone: a record reads the same on
// every machine, and a file written elsewhere is printed as its writer saw the clock.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "scope/acquisition/record_types.h"

// The day number of a date and time read off the local clock (its date and time as shown, the
// zone dropped).
TDateTime DateSerie(const QDateTime& heureLocale);

// The date and time of a day number, as they were stored; a number that is not finite reads as
// day 0, and days are kept within the years 1 .. 9999.
struct TDateHeure {
  QDate date;
  QTime heure;
};
TDateHeure DateHeureSerie(TDateTime serie);
