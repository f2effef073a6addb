/*
 * Turns measurement values into export text and works out how many samples or table rows an export
 * can take. The bounds come first: EchantillonsDisponibles gives the usable sample count, which
 * IntervalleEchantillons needs to clip a time span to valid indexes. The text helpers then format
 * times, durations and names, and EcritLignes puts the finished lines on disk in one go.
 * TexteDuree shares the global decimal separator with the number formatting and changes it for a
 * moment.
 */
#include "measurements/files/export_texts.h"

#include <QDateTime>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"
#include "platform/windows1252.h"
#include "scope/acquisition/acquisition_date.h"
#include "scope/screen/label_texts.h"

QString LigneAcquisition(const TDonnees& dm, const TContexteExport& c) {
  const TDateHeure date = DateHeureSerie(dm.heureAcq);
  QString formatHeure = c.locale.timeFormat(QLocale::LongFormat);
  // The time alone, without the time zone.
  formatHeure.remove(QLatin1Char('t'));
  formatHeure = formatHeure.trimmed();
  return FormateTexte(TextesUI[494], {c.locale.toString(date.date, QLocale::ShortFormat),
                                      c.locale.toString(date.heure, formatHeure), dm.nomCentraleDo});
}

QString TexteDuree(long double d, QChar separateurDecimal) {
  // The lower limit sits just under 0.1 so that a 0.1 that lost a little in rounding still takes
  // the plain form; 0.05 and 1500 take the prefixed one.
  if (d > 1000 || d < 0.0999999L) {
    const QChar ancien = SeparateurDecimal;
    // FormateNombre takes no separator argument, so the shared one is swapped for the call and
    // must be put back before returning.
    SeparateurDecimal = separateurDecimal;
    const QString t = FormateNombre(4, 4, d) + QLatin1Char('s');
    SeparateurDecimal = ancien;
    return t;
  }
  return FormeGenerale(VersSimple(d), 6, 2, separateurDecimal) + QStringLiteral(" s");
}

long double TempsEchantillon(std::int64_t j, double dt, float t0) {
  long double t = static_cast<long double>(j) * dt - t0;
  // t0 is a float, so an exact zero is rarely reached: with j = 100, dt = 0.001 and t0 = 0.1f the
  // difference is about -1.5e-9, which becomes 0.
  if (std::fabs(t) < static_cast<long double>(dt) / 2) t = 0;
  ArrondiSignificatif(t, 6);
  return t;
}

QString NomNettoye(const QString& nom, bool crochets) {
  QString n = nom;
  SupprimeJusquaBarre(n);
  if (crochets) SupprimeCrochets(n);
  return n;
}

TIntervalleEchantillons IntervalleEchantillons(float t0, long double tFin, double dt, std::int64_t nbEchantillons) {
  TIntervalleEchantillons r;
  // Written as !(dt > 0) so that a NaN interval is refused too; the default result then has
  // nombre() equal to 0.
  if (!(dt > 0) || !std::isfinite(dt) || nbEchantillons <= 0) return r;
  const long double limite = 4.0e18L;
  // The quotient is held within ±4e18, inside the 64-bit range, because a tiny dt could push it
  // far beyond.
  const long double debut = std::clamp(static_cast<long double>(t0) / dt, -limite, limite);
  const long double fin = std::clamp(tFin / dt, -limite, limite);
  r.premier = ArrondiMaxEtendu(platform::RoundHalfEven(debut), 0);
  // With t0 = 0, tFin = 0.01, dt = 0.001 and 5 samples, the end rounds to 10 and is clipped to 4.
  r.dernier = ArrondiMinEtendu(platform::RoundHalfEven(fin), static_cast<long double>(nbEchantillons - 1));
  return r;
}

std::int64_t EchantillonsDisponibles(const TDonnees& dm, int nbSeries) {
  std::int64_t n = dm.nbPtsDo[0];
  for (int i = 0; i < nbSeries && i < static_cast<int>(dm.VD.size()); ++i) {
    const int v = dm.VD[static_cast<std::size_t>(i)];
    // One index outside VM makes the whole answer 0, so no caller reads a series that does not
    // exist.
    if (v < 0 || v >= static_cast<int>(dm.VM.size())) return 0;
    n = std::min<std::int64_t>(n, static_cast<std::int64_t>(dm.VM[static_cast<std::size_t>(v)].tvA[0].size()));
  }
  return n;
}

TLignesSpectre LignesSpectre(const TDonnees& dm, const std::vector<const TVoieMesureeSpectre*>& series, bool avecRaies) {
  TLignesSpectre l;
  l.temps = std::max<std::int64_t>(dm.nbPtsDoS, 0);
  l.frequences = std::max<std::int64_t>((dm.nbPtsDoS - 1) / 2, 0);
  for (const TVoieMesureeSpectre* s : series) {
    if (s == nullptr) continue;
    l.temps = std::min<std::int64_t>(l.temps, static_cast<std::int64_t>(s->tvA[0].size()));
    if (avecRaies)
      l.frequences = std::min<std::int64_t>(l.frequences, static_cast<std::int64_t>(std::min(s->SPAmpl.size(), s->SPPhiX.size())));
  }
  // The bins share the first rows of the time samples, so there can't be more of them than rows.
  l.frequences = std::min(l.frequences, l.temps);
  return l;
}

void SansSautsDeLigne(QStringList& lignes) {
  for (QString& l : lignes) l.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString EcritLignes(const QString& chemin, const QStringList& lignes) {
  QByteArray octets;
  for (const QString& l : lignes) octets += platform::toWindows1252(l) + "\r\n";
  QSaveFile fichier(chemin);
  // Unbuffered: a write that the disk takes only in part is seen here, not lost in a flush.
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fichier.errorString();
  if (fichier.write(octets) != octets.size()) {
    const QString erreur = fichier.errorString();
    // Without this the partial temporary file could still be committed; cancelled, it leaves the
    // existing target as it was.
    fichier.cancelWriting();
    return erreur.isEmpty() ? TexteAnnexe(TAnnexe::EcritureIncomplete) : erreur;
  }
  if (!fichier.commit()) return fichier.errorString();
  return {};
}
