// The acquisition's date: the wall-clock date and time where it was taken, as a day number from
// 30 December 1899, whatever the machine's time zone.
#include <gtest/gtest.h>

#include <QDateTime>
#include <ctime>

#include "scope/acquisition/acquisition_date.h"
#include "tests/scope/acquisition/scripted_unit.h"

namespace {

// The time zone of the process for the length of a test.
class FuseauHoraire {
 public:
  // Both members are read before TZ is overwritten. qgetenv gives an empty array for an unset
  // variable as well as an empty one, so the separate flag is what lets the destructor choose
  // between restoring and unsetting.
  explicit FuseauHoraire(const char* tz) : avant_(qgetenv("TZ")), defini_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", tz);
    ::tzset();
  }
  ~FuseauHoraire() {
    if (defini_) qputenv("TZ", avant_);
    else qunsetenv("TZ");
    ::tzset();
  }

 private:
  QByteArray avant_;
  bool defini_;
};

struct CasDate {
  const char* nom;
  QDate date;
  QTime heure;
  double serie;
};

class DateSerieTable : public ::testing::TestWithParam<CasDate> {};

TEST_P(DateSerieTable, TheWallClockGivesTheDayNumberAndBack) {
  const CasDate& c = GetParam();
  // The zones lie on both sides of UTC, up to 14 hours ahead, so a conversion that passed through
  // UTC would shift the number or even the day.
  for (const char* tz : {"UTC", "Europe/Paris", "America/New_York", "Pacific/Kiritimati"}) {
    SCOPED_TRACE(tz);
    // Must precede the QDateTime below, which is read as local time in the current zone; it is
    // undone at the end of each turn.
    const FuseauHoraire fuseau(tz);
    // 1e-9 of a day is about 0.09 ms, finer than the millisecond that QTime holds.
    EXPECT_NEAR(DateSerie(QDateTime(c.date, c.heure)), c.serie, 1e-9);
    const TDateHeure relue = DateHeureSerie(c.serie);
    EXPECT_EQ(relue.date, c.date);
    EXPECT_EQ(relue.heure, c.heure);
  }
}

// The fraction is the elapsed part of the day: noon is 0.5, and 17:59:59 is 64799 s out of 86400.
INSTANTIATE_TEST_SUITE_P(
    Table, DateSerieTable,
    ::testing::Values(CasDate{"DayZero", QDate(1899, 12, 30), QTime(0, 0), 0.0},
                      CasDate{"NewYear2024Noon", QDate(2024, 1, 1), QTime(12, 0), 45292.5},
                      CasDate{"SummerEvening2017", QDate(2017, 6, 13), QTime(17, 59, 59), 42899.0 + 64799.0 / 86400.0},
                      CasDate{"WinterMorning", QDate(2026, 12, 14), QTime(6, 30), 46370.0 + 0.2708333333333333},
                      CasDate{"LastMillisecondOfADay", QDate(2020, 2, 29), QTime(23, 59, 59, 999), 43890.0 + 86399999.0 / 86400000.0}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(DateAcquisition, ANumberThatIsNotFiniteReadsAsDayZeroAndAFarOneStaysWithinTheCalendar) {
  EXPECT_EQ(DateHeureSerie(std::numeric_limits<double>::quiet_NaN()).date, QDate(1899, 12, 30));
  EXPECT_EQ(DateHeureSerie(std::numeric_limits<double>::infinity()).date, QDate(1899, 12, 30));
  EXPECT_EQ(DateHeureSerie(1e300).date, QDate(9999, 12, 31));
  EXPECT_EQ(DateHeureSerie(-1e300).date, QDate(1, 1, 1));
  // Half a millisecond before midnight rounds to the next day's first instant.
  const TDateHeure minuit = DateHeureSerie(45292.0 - 0.4 / 86400000.0);
  // The rounding must carry into the date: truncation would leave 31 December 2023 at
  // 23:59:59.999.
  EXPECT_EQ(minuit.date, QDate(2024, 1, 1));
  EXPECT_EQ(minuit.heure, QTime(0, 0));
}

TEST(DateAcquisition, AFrameStoresTheLocalWallClockWhateverTheTimeZone) {
  for (const char* tz : {"UTC", "Europe/Paris"}) {
    SCOPED_TRACE(tz);
    const FuseauHoraire fuseau(tz);
    // A new bench for each zone, so the stored time cannot be left over from the previous turn.
    testing_support::TBancAcquisition b;
    b.moteur.CompleteEnregistrement(QDateTime(QDate(2017, 6, 13), QTime(17, 59, 59)));
    EXPECT_NEAR(b.DM1.heureAcq, 42899.0 + 64799.0 / 86400.0, 1e-9);
  }
}

}  // namespace
