/*
 * Splits a day number into date and time of day, and builds one, to the millisecond.
 */
#include "scope/acquisition/acquisition_date.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"

namespace {

const QDate kJourZero(1899, 12, 30);
constexpr std::int64_t kMsParJour = 86400000;

}  // namespace

TDateTime DateSerie(const QDateTime& heureLocale) {
  const QDate jour = heureLocale.date();
  const QTime heure = heureLocale.time();
  if (!jour.isValid() || !heure.isValid()) return 0;
  return static_cast<double>(kJourZero.daysTo(jour)) + static_cast<double>(heure.msecsSinceStartOfDay()) / kMsParJour;
}

TDateHeure DateHeureSerie(TDateTime serie) {
  if (!std::isfinite(serie)) serie = 0;
  // 1 January of year 1 and 31 December 9999.
  serie = std::clamp(serie, -693593.0, 2958465.999);
  // Floor keeps the time of day positive before day zero: -1.25 gives day -2 and 0.75, which is
  // 18:00.
  const long double jours = std::floor(static_cast<long double>(serie));
  std::int64_t ms = platform::Round((static_cast<long double>(serie) - jours) * kMsParJour);
  std::int64_t j = platform::ToInt64(jours);
  // Rounding can reach 86400000, which is no valid time of day; it becomes 00:00 of the next day.
  if (ms >= kMsParJour) {
    ++j;
    ms -= kMsParJour;
  }
  return {kJourZero.addDays(j), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))};
}
