/*
 * Turns a record into the lines of a text table and writes them to a path. The general mode
 * chooses the table: sampled signals against time, a spectrum beside its signals, or one block of
 * points per Bode or impedance series. Each builder appends to one shared list and formats through
 * the same small helper, which holds the separators, so numbers and names look alike in all modes.
 * Saving goes through the line builder first, and nothing is written before the list is complete.
 */
#include "measurements/files/text_export.h"

#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "foundation/text_template.h"

namespace {

class TTableTexte {
 public:
  // The context is kept by reference, so it must outlive the table; here both last for one call of
  // LignesExportTexte.
  TTableTexte(const TContexteExport& c, QChar s) : c_(c), s_(s) {}
  QString nombre(long double x) const { return FormeGenerale(VersSimple(x), 6, 2, c_.separateurDecimal); }
  // A cell's text keeps to its line; one that holds the separator or a quote is quoted whole,
  // its quotes doubled, so that a reader of the table takes it as one cell.
  QString nom(const QString& n) const {
    QString t = n;
    // Line breaks go first, so that even a quoted cell stays on one line.
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!t.contains(s_) && !t.contains(QLatin1Char('"'))) return t;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
    // doubled as well. With ";" as separator, a;b"c becomes "a;b""c".
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
  }
  QChar s() const { return s_; }
  const TContexteExport& c() const { return c_; }

 private:
  const TContexteExport& c_;
  QChar s_;
};

double ValeurTexte(const TArrayOfDouble& a, std::size_t j) { return j < a.size() ? a[j] : 0.0; }

void BalayageTexte(QStringList& l, const TDonnees& dm, const TTableTexte& t) {
  // The count is held to the length of the selection list and to the column limit; a negative
  // count gives 0, which leaves only the time column.
  const int k = std::clamp(std::min(dm.nbVD, static_cast<int>(dm.VD.size())), 0, kSeriesTexteMaxBalayage);
  const TIntervalleEchantillons iv =
      IntervalleEchantillons(t.c().t0, t.c().tFin, dm.dtDo, EchantillonsDisponibles(dm, k));
  // The heading must not show a negative count; for an interval whose last index is below its
  // first, the row loop does not run either.
  const std::int64_t n = std::max<std::int64_t>(iv.nombre(), 0);
  l << t.c().titreEtVersion << QString() << LigneAcquisition(dm, t.c());
  QString mode = FormateTexte(TextesUI[495], {QString::number(n), TexteDuree(t.c().tFin - t.c().t0, t.c().separateurDecimal)});
  mode += k <= 1 ? QStringLiteral("    ") + TextesUI[140]
                 : QStringLiteral("   ") + FormateTexte(TextesUI[141], {QString::number(k)});
  l << mode << QString();
  QString entetes = QStringLiteral("t(s)");
  // The unit is joined to the name before quoting, so it stays inside the cell: with ";" as
  // separator, a name a;b gives "a;b(V)".
  for (int i = 0; i < k; ++i)
    entetes += t.s() + t.nom(NomNettoye(dm.VM[static_cast<std::size_t>(dm.VD[static_cast<std::size_t>(i)])].sEnteteVMX, false) +
                             QStringLiteral("(V)"));
  l << entetes << QString();
  // j is the index in the record, not a row counter, so it serves both the time and the sample.
  // The sample access has no check of its own and relies on the interval's bounds.
  for (std::int64_t j = iv.premier; j <= iv.dernier; ++j) {
    QString ligne = t.nombre(TempsEchantillon(j, dm.dtDo, t.c().t0));
    for (int i = 0; i < k; ++i)
      ligne += t.s() + t.nombre(dm.VM[static_cast<std::size_t>(dm.VD[static_cast<std::size_t>(i)])].tvA[0][static_cast<std::size_t>(j)]);
    l << ligne;
  }
}

void SpectreTexte(QStringList& l, const TDonnees& dm, const TTableTexte& t) {
  const int k = std::clamp(std::min(dm.nbCDS, static_cast<int>(dm.CDS.size())), 0, kSeriesTexteMax);
  std::vector<const TVoieMesureeSpectre*> series;
  for (int i = 0; i < k; ++i) {
    const int v = dm.CDS[static_cast<std::size_t>(i)];
    // An index outside the record's series is dropped here. Headings and rows both walk the
    // resulting list, so their columns stay aligned.
    if (v >= 0 && v < static_cast<int>(dm.VMS.size())) series.push_back(&dm.VMS[static_cast<std::size_t>(v)]);
  }
  // With type 1 and no series at all this is false, and neither table below is written; only the
  // common heading lines remain.
  const bool fourier = dm.TypeSpectre == 1 && !dm.VMS.empty();
  // The Fourier table shows the first series whatever the selection, so the line count must be
  // worked out from that one alone.
  if (fourier) series.assign(1, &dm.VMS[0]);
  // One line per time sample, as far as every written signal reaches; the frequency bins fill the
  // first lines.
  const TLignesSpectre lignes = LignesSpectre(dm, series, !fourier);
  const std::int64_t n = lignes.temps, m = lignes.frequences;
  const QChar s = t.s();
  l << t.c().titreEtVersion << QString() << LigneAcquisition(dm, t.c())
    << FormateTexte(TextesUI[496], {QString::number(n), TexteDuree(dm.dureeTotaleDoSX, t.c().separateurDecimal)});
  if (dm.TypeSpectre == 0) {
    l << TextesUI[497];
    QString entetes = QStringLiteral("t") + s + QStringLiteral("f");
    QString unites = QStringLiteral("s") + s + QStringLiteral("Hz");
    for (const TVoieMesureeSpectre* v : series) {
      // The doubled separator leaves an empty column before each series. With ";" and one series A
      // the headings are t;f;;A;U(f);phi(f), above the units s;Hz;;V;V;rad.
      entetes += QString(s) + s + t.nom(NomNettoye(v->sEnteteVMS, true)) + s + QStringLiteral("U(f)") + s + QStringLiteral("phi(f)");
      unites += QString(s) + s + QStringLiteral("V") + s + QStringLiteral("V") + s + QStringLiteral("rad");
    }
    l << entetes << unites;
    for (std::int64_t j = 0; j < n; ++j) {
      const auto u = static_cast<std::size_t>(j);
      const bool raie = j < m;
      // Row j also stands for bin j, so a step of 10 Hz puts 30 in row 3. Past the last bin the
      // cell is empty, but its separators remain.
      QString ligne = t.nombre(TempsEchantillon(j, dm.dtDoS, t.c().t0)) + s + (raie ? t.nombre(j * dm.pasFDo) : QString());
      for (const TVoieMesureeSpectre* v : series) {
        ligne += QString(s) + s + t.nombre(v->tvA[0][u]) + s;
        // A row without a bin gets just the separator between the two missing cells, so it has as
        // many columns as the others and the next series does not shift.
        if (raie) ligne += t.nombre(v->SPAmpl[u]) + s + t.nombre(v->SPPhiX[u]);
        else ligne += s;
      }
      l << ligne;
    }
  } else if (fourier) {
    const TVoieMesureeSpectre& v = dm.VMS[0];
    l << FormateTexte(TextesUI[498], {QString::number(dm.nbF)});
    l << QStringLiteral("t") + s + t.nom(NomNettoye(v.sEnteteVMS, true)) + s + s + QStringLiteral("f") + s +
             QStringLiteral("U(f)") + s + QStringLiteral("phi(f)");
    l << QStringLiteral("s") + s + QStringLiteral("V") + s + s + QStringLiteral("Hz") + s + QStringLiteral("V") + s +
             QStringLiteral("rad");
    // Limited by both arrays as well as by the stated number, so each harmonic written has an
    // amplitude and a phase.
    const std::int64_t harmoniques =
        std::min<std::int64_t>(dm.nbF, static_cast<std::int64_t>(std::min(dm.amplF.size(), dm.phiF.size())));
    for (std::int64_t j = 0; j < n; ++j) {
      const auto u = static_cast<std::size_t>(j);
      QString ligne = t.nombre(TempsEchantillon(j, dm.dtDoS, t.c().t0)) + s + t.nombre(v.tvA[0][u]);
      // Harmonics share the rows of the time samples, row 0 having frequency 0. Later rows end
      // after the signal, without padding, and harmonics beyond the last sample row are not
      // written.
      if (j < harmoniques) {
        long double f = static_cast<long double>(j) * dm.FreqFond;
        ArrondiSignificatif(f, 5);
        ligne += QString(s) + s + t.nombre(f) + s + t.nombre(ValeurTexte(dm.amplF, u)) + s + t.nombre(ValeurTexte(dm.phiF, u));
      }
      l << ligne;
    }
  }
}

// The blocks of the Bode (tableau true) or impedance series: name, headers, the valid points.
template <class S, class P>
void BlocsPoints(QStringList& l, const TTableTexte& t, const std::vector<S>& series, const TArrayOfInteger& selection,
                 int nbSelection, const QStringList& entetes, QString S::*nomSerie, std::vector<P> S::*points,
                 const std::array<float P::*, 3>& valeurs) {
  const QChar s = t.s();
  const int k = std::clamp(std::min(nbSelection, static_cast<int>(selection.size())), 0, kSeriesTexteMax);
  for (int i = 0; i < k; ++i) {
    const int v = selection[static_cast<std::size_t>(i)];
    // An invalid index skips the whole block, name and headings included.
    if (v < 0 || v >= static_cast<int>(series.size())) continue;
    const S& serie = series[static_cast<std::size_t>(v)];
    // Name, heading and point lines each carry five separators, which makes six cells: four
    // headings have three between them and two after.
    l << t.nom(NomNettoye(serie.*nomSerie, false)) + QString(5, s);
    l << entetes.join(s) + s + s;
    // Only the valid points: a point with an error code has no value to give.
    for (const P& p : serie.*points) {
      if (p.err != 0) continue;
      l << t.nombre(p.fr2) + s + t.nombre(p.*valeurs[0]) + s + t.nombre(p.*valeurs[1]) + s + t.nombre(p.*valeurs[2]) + s + s;
    }
  }
}

}  // namespace

// The mode's builder fills the list from top to bottom; a mode outside 0 to 4 gives an empty list.
QStringList LignesExportTexte(const TDonnees& dm, const TContexteExport& c, QChar separateur) {
  QStringList l;
  const TTableTexte t(c, separateur);
  switch (dm.modeGeneral) {
    case 0:
    case 1: BalayageTexte(l, dm, t); break;
    case 2: SpectreTexte(l, dm, t); break;
    case 3:
      l << LigneAcquisition(dm, c)
        << (dm.nbCDB == 1 ? TextesUI[737] : FormateTexte(TextesUI[736], {QString::number(dm.nbCDB)})) << QString();
      // The three members passed last must follow the order of the headings after the frequency,
      // since the template pairs them by position only.
      BlocsPoints<TSerieBode, TEBode>(l, t, dm.CMB, dm.CDB, dm.nbCDB,
                                      {QStringLiteral("f(Hz)"), QStringLiteral("|H|"), QStringLiteral("Gain(dB)"),
                                       QStringLiteral("Phase(rad)")},
                                      &TSerieBode::sEnteteCMB, &TSerieBode::VBode, {&TEBode::tr, &TEBode::db, &TEBode::phi});
      break;
    case 4:
      l << LigneAcquisition(dm, c)
        << (dm.nbCDZ == 1 ? TextesUI[824] : FormateTexte(TextesUI[823], {QString::number(dm.nbCDZ)})) << QString();
      BlocsPoints<TSerieZ, TEZ>(l, t, dm.CMZ, dm.CDZ, dm.nbCDZ,
                                {QStringLiteral("f(Hz)"), QStringLiteral("|Z|"), QStringLiteral("Log(|Z|)"),
                                 QStringLiteral("Phase(Z)(rad)")},
                                &TSerieZ::sEnteteCMZ, &TSerieZ::VZ, {&TEZ::ZZ, &TEZ::LogZZ, &TEZ::PhiZ});
      break;
    default: break;
  }
  // Comes after the switch so that it covers the headings and catalogue texts as well as the rows.
  SansSautsDeLigne(l);
  return l;
}

// Returns an empty text on success. On failure the writer's own message serves only as a signal,
// and the caller gets catalogue entry 499 with the path filled in.
QString EnregistrerTXT(const QString& chemin, const TDonnees& dm, const TContexteExport& c, QChar separateur) {
  const QString erreur = EcritLignes(chemin, LignesExportTexte(dm, c, separateur));
  if (erreur.isEmpty()) return {};
  return FormateTexte(TextesUI[499], {chemin, QStringLiteral("\r\n")});
}
