#pragma once
// What the text export and the data-processing file share: the context of an export (the
// selected time span, the locale, the program's title), the acquisition line, the duration
// text, the time of a sample, the cleaned series names, and the writing of 8-bit lines with
// CR LF through a temporary file.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

#include "scope/acquisition/measurement_record.h"

struct TContexteExport {
  float t0 = 0;          // start of the selected time span, s
  long double tFin = 0;  // its end, s
  QLocale locale = QLocale::system();  // date and time formats
  QChar separateurDecimal = QLatin1Char('.');  // of the numbers that follow the locale
  QString titreEtVersion;  // "Pelmorax - Version ..."
  QString cheminProgramme;  // the program's executable
};

// "Mesures réalisées avec PELMORAX et l'interface <unit> le <date> à <time>", the date and time as
// the record keeps them (no time zone applied).
QString LigneAcquisition(const TDonnees& dm, const TContexteExport& c);
// A duration: below 0.1 s or above 1000 s with an SI prefix, otherwise "<value> s".
QString TexteDuree(long double d, QChar separateurDecimal);
// The time of sample j for the interval dt after the span's start: 0 within half an interval of
// it, rounded to 6 significant digits.
long double TempsEchantillon(std::int64_t j, double dt, float t0);
// A series name without its prefix up to the first "/"; with `crochets`, also without its first
// "[" and "]".
QString NomNettoye(const QString& nom, bool crochets);

// The first and last sample of the selected span, clipped to the `nbEchantillons` samples; an
// empty range (last < first) without a usable interval.
struct TIntervalleEchantillons {
  std::int64_t premier = 0, dernier = -1;
  std::int64_t nombre() const { return dernier - premier + 1; }
};
TIntervalleEchantillons IntervalleEchantillons(float t0, long double tFin, double dt, std::int64_t nbEchantillons);

// The number of sweep samples that every listed series holds (its arrays may be shorter than
// the record's count).
std::int64_t EchantillonsDisponibles(const TDonnees& dm, int nbSeries);

// The lines of a spectrum table: one per time sample of the signals, the first of them also
// carrying the frequency bins ((count - 1) div 2 of them). Each count is bounded by what every
// listed series holds (its time samples; with `avecRaies`, its amplitudes and phases too).
struct TLignesSpectre {
  std::int64_t temps = 0;
  std::int64_t frequences = 0;
};
TLignesSpectre LignesSpectre(const TDonnees& dm, const std::vector<const TVoieMesureeSpectre*>& series, bool avecRaies);

// Line breaks inside the lines become blanks: a name or a unit's text that holds one would
// otherwise split its line and shift every column or block that follows.
void SansSautsDeLigne(QStringList& lignes);

// Writes the lines as CP1252 text, CR LF after each, through a temporary file. Returns the
// error text of the system, empty on success.
QString EcritLignes(const QString& chemin, const QStringList& lignes);
