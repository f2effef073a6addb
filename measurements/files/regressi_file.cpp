/*
 * Builds the text of a Regressi file, or of a single page to add to one, as a list of lines. The
 * content is a series of blocks, each headed by a marker, its line count and a key; modeGeneral
 * decides which builder fills them. Modes 0 to 2 share the time-based builder, fed by
 * SeriesBalayage or SeriesSpectre, and modes 3 and 4 share the frequency-based one. The gathered
 * series point into the measurement record instead of copying it, so the record must stay
 * unchanged while the lines are built. SansSautsDeLigne is applied to the finished list before it
 * is returned.
 */
#include "measurements/files/regressi_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "scope/acquisition/acquisition_date.h"

namespace {

const QString kPhaseRegressi = QString(QChar(0x2026));  // "…", byte 0x85 in the file
const QString kCommentaireRegressi = QStringLiteral("Fichier écrit par Pelmorax");

// General form with p significant digits and ".", at least `exposant` exponent digits.
QString GenRegressi(long double x, int p, int exposant = 2) { return FormeGenerale(x, p, exposant, QLatin1Char('.')); }

// Exponent form with two significant digits: 1.0E-04.
QString Exp2Regressi(double x) {
  // std::to_chars would write a non-finite value as inf or nan, so those go through FormeGenerale.
  if (!std::isfinite(x)) return FormeGenerale(x, 2, 2, QLatin1Char('.'));
  char tampon[32];
  // Precision 1 is one digit after the point, hence two significant ones: 0.0001 gives "1.0e-04",
  // then upper case. The longest double in this form, such as "-1.0e-308", fits easily in 32
  // characters.
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific, 1);
  return QString::fromLatin1(tampon, r.ptr - tampon).toUpper();
}

QString TexteRegressi(long double x) { return FormeGenerale(VersSimple(x), 6, 2, QLatin1Char('.')); }

// The shortest text that reads back as the same single, without exponent.
QString FrequenceRegressi(float f) {
  if (!std::isfinite(f)) return FormeGenerale(f, 6, 2, QLatin1Char('.'));
  // Without an exponent the largest single takes 39 digits, and tiny ones need a few dozen zeros
  // after the point; 64 characters hold both.
  char tampon[64];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, f, std::chars_format::fixed);
  return QString::fromLatin1(tampon, r.ptr - tampon);
}

// The header's count is taken from the list itself: three names under the pound marker give "£3
// NOM VAR". Each entry must be a single line, or the count would no longer match. An empty list
// leaves just a header with 0.
void Bloc(QStringList& l, QChar marque, const QString& cle, const QStringList& lignes) {
  l << marque + QString::number(lignes.size()) + QLatin1Char(' ') + cle;
  l << lignes;
}
void BlocLivre(QStringList& l, const QString& cle, const QStringList& lignes) { Bloc(l, QChar(0x00A3), cle, lignes); }
void BlocEt(QStringList& l, const QString& cle, const QStringList& lignes) { Bloc(l, QLatin1Char('&'), cle, lignes); }

QStringList Repete(const QString& t, qsizetype n) {
  QStringList l;
  for (qsizetype i = 0; i < n; ++i) l << t;
  return l;
}

QString TexteNombreSeries(int v) {
  // Below 2, so for 0 as well as 1, a fixed text without the number is used.
  return v < 2 ? TextesUI[516] : FormateTexte(TextesUI[515], {QString::number(v)});
}

// The series of a sweep or spectrum file: their records' names, calibres and samples.
struct TSerieTemporelle {
  QString nomBrut;
  QString nom;  // cleaned
  float cal = 0;
  // Points into the record's samples; not owned.
  const TArrayOfSingle* valeurs = nullptr;
  // Index in the record's own series list, VM for a sweep and VMS for a spectrum. The X-Y graph
  // uses it to keep the abscissa out of the ordinates.
  int indexVM = -1;
};

// Series that share one time step and one inclusive range of sample indexes. The range is bounded
// by the shortest series, which lets LignesValeurs index them all without a check.
struct TDonneesTemporelles {
  std::vector<TSerieTemporelle> series;
  double dt = 0;
  TIntervalleEchantillons lignes;
};

TDonneesTemporelles SeriesBalayage(const TDonnees& dm, const TContexteExport& c) {
  TDonneesTemporelles t;
  t.dt = dm.dtDo;
  std::int64_t n = dm.nbPtsDo[0];
  // nbVD may exceed the list, and an entry may name no series: the loop stops at the smaller count
  // and skips invalid indexes.
  for (int i = 0; i < std::min(dm.nbVD, static_cast<int>(dm.VD.size())); ++i) {
    const int v = dm.VD[static_cast<std::size_t>(i)];
    if (v < 0 || v >= static_cast<int>(dm.VM.size())) continue;
    const TVoieMesuree& s = dm.VM[static_cast<std::size_t>(v)];
    t.series.push_back({s.sEnteteVMX, NomNettoye(s.sEnteteVMX, true), s.calVM, &s.tvA[0], v});
    // With 1000 points announced and series of 1000 and 800 samples, n ends at 800.
    n = std::min<std::int64_t>(n, static_cast<std::int64_t>(s.tvA[0].size()));
  }
  t.lignes = IntervalleEchantillons(c.t0, c.tFin, t.dt, n);
  return t;
}

TDonneesTemporelles SeriesSpectre(const TDonnees& dm) {
  TDonneesTemporelles t;
  t.dt = dm.dtDoS;
  std::int64_t n = dm.nbPtsDoS;
  for (int i = 0; i < std::min(dm.nbCDS, static_cast<int>(dm.CDS.size())); ++i) {
    const int v = dm.CDS[static_cast<std::size_t>(i)];
    if (v < 0 || v >= static_cast<int>(dm.VMS.size())) continue;
    const TVoieMesureeSpectre& s = dm.VMS[static_cast<std::size_t>(v)];
    t.series.push_back({s.sEnteteVMS, NomNettoye(s.sEnteteVMS, true), s.calVMS, &s.tvA[0], v});
    n = std::min<std::int64_t>(n, static_cast<std::int64_t>(s.tvA[0].size()));
  }
  // Every time sample, whatever the selected span.
  t.lignes.premier = 0;
  // With no samples this is -1, and the loop over the inclusive range does not run.
  t.lignes.dernier = n - 1;
  return t;
}

// One line per sample: the time, then one value per series, in the order in which the variables
// are declared after t.
QStringList LignesValeurs(const TDonneesTemporelles& t, float t0) {
  QStringList l;
  for (std::int64_t j = t.lignes.premier; j <= t.lignes.dernier; ++j) {
    QString ligne = TexteRegressi(TempsEchantillon(j, t.dt, t0));
    for (const TSerieTemporelle& s : t.series) ligne += QLatin1Char(' ') + TexteRegressi((*s.valeurs)[static_cast<std::size_t>(j)]);
    l << ligne;
  }
  return l;
}

// Used for the page inside a full file and for a page on its own, so both have the same layout.
void PageTemporelle(QStringList& l, const TDonnees& dm, const TContexteRegressi& c, const TDonneesTemporelles& t) {
  BlocLivre(l, QStringLiteral("PAGE COMMENT"), {LigneAcquisition(dm, c)});
  BlocEt(l, QStringLiteral("VALEUR VAR"), LignesValeurs(t, c.t0));
}

// The sweep (and spectrum) file; `memo` is the mode text that ends the second memo line,
// `nbLignesMemo` and `duree` the figures of that line.
void FichierTemporel(QStringList& l, const TDonnees& dm, const TContexteRegressi& c, const TDonneesTemporelles& t,
                     std::int64_t nbLignesMemo, long double duree, const QString& memo) {
  const auto v = static_cast<int>(t.series.size());
  // These lists run in parallel: entry 0 describes the time t, and each series adds one entry to
  // every list. A new column must be added to all five, since the blocks below announce their
  // lengths separately.
  QStringList noms{QStringLiteral("t")}, unites{QStringLiteral("s")}, precisions{QStringLiteral("6")},
      significations{QStringLiteral("Temps")}, incertitudes{Exp2Regressi(t.dt)};
  for (const TSerieTemporelle& s : t.series) {
    noms << s.nom;
    unites << QStringLiteral("V");
    precisions << QStringLiteral("4");
    significations << SignificationSerie(s.nomBrut, s.nom, dm.typeCentraleDo);
    // Twice the calibre over 4096: a calibre of 5 gives about 0.00244.
    incertitudes << GenRegressi(2.0L * s.cal / 4096, 3);
  }
  const qsizetype N = noms.size();
  l << QString::fromLatin1(kPremiereLigneRegressi);
  BlocLivre(l, QStringLiteral("NOM VAR"), noms);
  BlocLivre(l, QStringLiteral("GENRE VAR"), Repete(QStringLiteral("0"), N));
  BlocLivre(l, QStringLiteral("UNITE VAR"), unites);
  BlocLivre(l, QStringLiteral("FORMAT VAR"), Repete(QStringLiteral("0"), N));
  BlocLivre(l, QStringLiteral("PRECISION VAR"), precisions);
  BlocLivre(l, QStringLiteral("SIGNIF VAR"), significations);
  BlocLivre(l, QStringLiteral("INCERTITUDE"), incertitudes);
  BlocLivre(l, QStringLiteral("TRIGO"), {QStringLiteral("0")});
  BlocLivre(l, QStringLiteral("uniteSI"), {QStringLiteral("0")});
  BlocLivre(l, QStringLiteral("DATETIME"), {QStringLiteral("dd/MM/yy"), QStringLiteral("hh:mm:ss")});
  BlocLivre(l, QStringLiteral("LOGBOX"), {QStringLiteral("0")});
  BlocLivre(l, QStringLiteral("MEMO GRANDEURS"),
            {QLatin1Char('\'') + LigneAcquisition(dm, c),
             QLatin1Char('\'') +
                 FormateTexte(TextesUI[514], {QString::number(nbLignesMemo), TexteDuree(duree, c.separateurDecimal)}) +
                 QStringLiteral("    ") + TexteNombreSeries(v) + QStringLiteral(" - ") + memo});
  BlocLivre(l, QStringLiteral("ACQUISITION"), {QStringLiteral("EXTERNE"), c.cheminProgramme});
  BlocLivre(l, QStringLiteral("GRAPHE VAR"), {});
  if (dm.modeGeneral == 1) {
    // The abscissa is a series of the record; its place among the displayed ones is its posVD.
    const int a = dm.VoieAbsDo;
    // When the abscissa index names no series, the curves are drawn against the time t.
    const bool abscisseValable = a >= 0 && a < static_cast<int>(dm.VM.size());
    const QString nomAbscisse = abscisseValable ? NomNettoye(dm.VM[static_cast<std::size_t>(a)].sEnteteVMX, true) : QStringLiteral("t");
    // One series serves as abscissa, so v series leave up to v - 1 curves, capped at 6: four
    // series give 3, and a single one gives blocks with 0 lines.
    const int k = std::clamp(v - 1, 0, 6);
    QStringList y;
    for (const TSerieTemporelle& s : t.series) {
      if (y.size() >= k) break;
      if (s.indexVM != a) y << s.nom;
    }
    QStringList trace;
    // The first curve gets "3", the others "1".
    for (qsizetype i = 0; i < y.size(); ++i) trace << (i == 0 ? QStringLiteral("3") : QStringLiteral("1"));
    BlocEt(l, QStringLiteral("X"), Repete(nomAbscisse, y.size()));
    BlocEt(l, QStringLiteral("Y"), y);
    BlocEt(l, QStringLiteral("TRACE"), trace);
    BlocEt(l, QStringLiteral("MONDE"), Repete(QStringLiteral("1"), y.size()));
  } else {
    const int R = std::min(6, v);
    BlocEt(l, QStringLiteral("X"), Repete(QStringLiteral("t"), R));
    // mid(1, R) skips t, which is the abscissa here. With eight series, R is 6 and the first six
    // are drawn.
    BlocEt(l, QStringLiteral("Y"), noms.mid(1, R));
    BlocEt(l, QStringLiteral("TRACE"), Repete(QStringLiteral("1"), R));
    BlocEt(l, QStringLiteral("MONDE"), Repete(QStringLiteral("1"), R));
  }
  BlocEt(l, QStringLiteral("GRADUATION"), Repete(QStringLiteral("0"), 3));
  BlocEt(l, QStringLiteral("ZERO"), Repete(QStringLiteral("1"), 3));
  BlocEt(l, QStringLiteral("OPTIONS"),
         QStringList{QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3")} +
             Repete(QStringLiteral("0"), 7));
  BlocEt(l, QStringLiteral("ANIMATION temporelle"), {QStringLiteral("1"), QStringLiteral("FALSE")});
  BlocEt(l, QStringLiteral("COM PERSO"), {kCommentaireRegressi});
  PageTemporelle(l, dm, c, t);
  BlocEt(l, QStringLiteral("OPTIONS"), {QStringLiteral("1"), QStringLiteral("1")});
  BlocEt(l, QStringLiteral("VALEUR PARAM"), Repete(QString::fromLatin1(kCelluleVideRegressi), 10));
  BlocEt(l, QStringLiteral("INCERT PARAM"), Repete(QStringLiteral("0"), 10));
  BlocEt(l, QStringLiteral("ORIGINE TEMPS"), {c.locale.toString(DateHeureSerie(dm.heureAcq).date, QLocale::ShortFormat)});
}

// The valid points of the selected Bode or impedance series, in selection order.
template <class P>
struct TSerieFrequentielle {
  QString nom;
  // Pointers into the record's point lists, valid while the record is unchanged.
  std::vector<const P*> points;
};

// The member pointers tell which field holds the name and which the points, so Bode and impedance
// series go through the same selection. P cannot be deduced from a single argument kind alone in
// every call's reading, so callers spell out both types.
template <class S, class P>
std::vector<TSerieFrequentielle<P>> SeriesFrequentielles(const std::vector<S>& series, const TArrayOfInteger& selection,
                                                         int nbSelection, QString S::*nom, std::vector<P> S::*points) {
  std::vector<TSerieFrequentielle<P>> r;
  for (int i = 0; i < std::min(nbSelection, static_cast<int>(selection.size())); ++i) {
    const int v = selection[static_cast<std::size_t>(i)];
    if (v < 0 || v >= static_cast<int>(series.size())) continue;
    const S& s = series[static_cast<std::size_t>(v)];
    TSerieFrequentielle<P> f{s.*nom, {}};
    // Points whose err is not 0 are left out. A series that loses all its points is still
    // returned, so it keeps its page and its place in the selection.
    for (const P& p : s.*points)
      if (p.err == 0) f.points.push_back(&p);
    r.push_back(std::move(f));
  }
  return r;
}

QString Point12(float x) { return GenRegressi(x, 12, 4); }

// Writes one page per series, so series measured at different frequencies need no merging. Each
// line holds the frequency, the modulus and the phase, the first three variables declared by
// FichierFrequentiel; the other three have their formulas in MEMO GRANDEURS.
template <class P>
void PagesFrequentielles(QStringList& l, const TDonnees& dm, const TContexteRegressi& c,
                         const std::vector<TSerieFrequentielle<P>>& series, float P::*module, float P::*phase) {
  for (const auto& s : series) {
    BlocLivre(l, QStringLiteral("PAGE COMMENT"), {LigneAcquisition(dm, c) + QStringLiteral(" - ") + NomNettoye(s.nom, true)});
    QStringList valeurs;
    for (const P* p : s.points)
      valeurs << Point12(p->fr2) + QLatin1Char(' ') + Point12(p->*module) + QLatin1Char(' ') + Point12(p->*phase);
    BlocEt(l, QStringLiteral("VALEUR VAR"), valeurs);
    BlocEt(l, QStringLiteral("OPTIONS"), {QStringLiteral("1"), QStringLiteral("1")});
  }
}

// Parallel lists: monde holds one entry for each curve of y.
struct TGrapheZ {
  QStringList y, monde;
};

// Picks the curves of the impedance graph from the display flags. The result stays empty when a
// mode is said to be active but none of the real, imaginary or modulus flags is set; the caller
// then writes no X, Y, TRACE or MONDE block.
TGrapheZ GrapheImpedance(const TDonnees& dm, bool unModeZZActif) {
  const bool re = dm.ModesZ[0], im = dm.ModesZ[1], mod = dm.ModesZ[2], ph = dm.ModesZ[3];
  const bool log = dm.typeEchZZ == 1;
  TGrapheZ g;
  // Gives the listed curves "1" and, when the phase is shown, adds it last with "2": ReZ and ImZ
  // with phase give "1", "1", "2".
  const auto avecPhase = [&](QStringList y) {
    g.y = y;
    g.monde = Repete(QStringLiteral("1"), y.size());
    if (ph) {
      g.y << kPhaseRegressi;
      g.monde << QStringLiteral("2");
    }
  };
  if (!unModeZZActif) {
    // The phase against f, or else the Nyquist diagram: ImZ against ReZ.
    g.y = {ph ? kPhaseRegressi : QStringLiteral("ImZ")};
    g.monde = {QStringLiteral("1")};
    return g;
  }
  // Tested first, so with typeEchZZ at 1 the modulus flag wins over the others: real part and
  // modulus together give LogZ alone, plus the phase if shown.
  if (log && mod) avecPhase({QStringLiteral("LogZ")});
  else if (re && !im && !mod) avecPhase({QStringLiteral("ReZ")});
  else if (im && !re && !mod) avecPhase({QStringLiteral("ImZ")});
  else if (mod && !re && !im) avecPhase({QStringLiteral("Z")});
  else if (re && im && !mod) avecPhase({QStringLiteral("ReZ"), QStringLiteral("ImZ")});
  else if (re && mod && !im) avecPhase({QStringLiteral("ReZ"), QStringLiteral("Z")});
  else if (im && mod && !re) avecPhase({QStringLiteral("ImZ"), QStringLiteral("Z")});
  else if (re && im && mod) {
    // Here the phase comes second, right after Z, so avecPhase, which appends it, cannot be used.
    if (ph) {
      g.y = {QStringLiteral("Z"), kPhaseRegressi, QStringLiteral("ReZ"), QStringLiteral("ImZ")};
      g.monde = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")};
    } else {
      avecPhase({QStringLiteral("Z"), QStringLiteral("ReZ"), QStringLiteral("ImZ")});
    }
  }
  return g;
}

// Writes the Bode or impedance file. Both declare six variables in the same order, and the blocks
// that differ do so only in names, units, texts and graph.
void FichierFrequentiel(QStringList& l, const TDonnees& dm, const TContexteRegressi& c, bool impedance) {
  const int nbSelection = impedance ? dm.nbCDZ : dm.nbCDB;
  l << QString::fromLatin1(kPremiereLigneRegressi);
  if (impedance)
    BlocLivre(l, QStringLiteral("NOM VAR"), {QStringLiteral("f"), QStringLiteral("Z"), kPhaseRegressi, QStringLiteral("LogZ"),
                                             QStringLiteral("ReZ"), QStringLiteral("ImZ")});
  else
    BlocLivre(l, QStringLiteral("NOM VAR"), {QStringLiteral("f"), QStringLiteral("H"), kPhaseRegressi, QStringLiteral("G"),
                                             QStringLiteral("ReH"), QStringLiteral("ImH")});
  // "0" for the three variables that the pages fill, "1" for the three obtained from formulas.
  BlocLivre(l, QStringLiteral("GENRE VAR"), {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                                             QStringLiteral("1"), QStringLiteral("1")});
  if (impedance)
    BlocLivre(l, QStringLiteral("UNITE VAR"), {QStringLiteral("Hz"), QString(QChar(0x9D)), QStringLiteral("rad"), {}, {}, {}});
  else
    BlocLivre(l, QStringLiteral("UNITE VAR"), {QStringLiteral("Hz"), {}, QStringLiteral("rad"), QStringLiteral("dB"), {}, {}});
  BlocLivre(l, QStringLiteral("FORMAT VAR"), Repete(QStringLiteral("0"), 6));
  BlocLivre(l, QStringLiteral("PRECISION VAR"), {QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("6"),
                                                 QStringLiteral("6"), QStringLiteral("6")});
  if (impedance)
    BlocLivre(l, QStringLiteral("SIGNIF VAR"), {QStringLiteral("Fréquence"), QStringLiteral("Module de l'impédance Z"),
                                                QStringLiteral("Argument (Phase) de l'impédance")});
  else
    BlocLivre(l, QStringLiteral("SIGNIF VAR"), {QStringLiteral("Fréquence"), QStringLiteral("Module de la fonction de tranfert H"),
                                                QStringLiteral("Argument (Phase) de la fonction de transfert H")});
  // Only the three filled variables get an uncertainty; the phase's is 2π / 100, about 0.0628.
  BlocLivre(l, QStringLiteral("INCERTITUDE"), {Exp2Regressi(0.1), QStringLiteral("0.0002"),
                                               GenRegressi(2 * std::numbers::pi_v<long double> / 100, 15)});
  BlocLivre(l, QStringLiteral("TRIGO"), {QStringLiteral("0")});
  BlocLivre(l, QStringLiteral("uniteSI"), {QStringLiteral("0")});
  BlocLivre(l, QStringLiteral("DATETIME"), {QStringLiteral("dd/MM/yy"), QStringLiteral("hh:mm:ss")});
  BlocLivre(l, QStringLiteral("LOGBOX"), {QStringLiteral("0")});
  // The leading apostrophe marks this as a text line, unlike the formula lines that follow it in
  // the same block.
  const QString memo2 = QStringLiteral("' - ") + TexteNombreSeries(nbSelection);
  if (impedance)
    BlocLivre(l, QStringLiteral("MEMO GRANDEURS"),
              {QLatin1Char('\'') + LigneAcquisition(dm, c), memo2 + QStringLiteral("-  Z(f) - "), QStringLiteral("LogZ=log(Z)"),
               QStringLiteral("ReZ=Z*cos(") + kPhaseRegressi + QLatin1Char(')'),
               QStringLiteral("ImZ=Z*sin(") + kPhaseRegressi + QLatin1Char(')')});
  else
    BlocLivre(l, QStringLiteral("MEMO GRANDEURS"),
              {QLatin1Char('\'') + LigneAcquisition(dm, c), memo2 + QStringLiteral("-  BODE - NYQUIST - BLACK"),
               QStringLiteral("G=20*log(H)_dB"), QStringLiteral("ReH=H*cos(") + kPhaseRegressi + QLatin1Char(')'),
               QStringLiteral("ImH=H*sin(") + kPhaseRegressi + QLatin1Char(')')});
  BlocLivre(l, QStringLiteral("ACQUISITION"), {QStringLiteral("EXTERNE"), c.cheminProgramme});
  BlocLivre(l, QStringLiteral("GRAPHE VAR"), {});
  BlocEt(l, QStringLiteral("LIGNE"), {QStringLiteral("0"), QStringLiteral("0")});
  BlocEt(l, QStringLiteral("MOTIF"), {QStringLiteral("0"), QStringLiteral("1")});
  if (impedance) {
    const TGrapheZ g = GrapheImpedance(dm, c.unModeZZActif);
    if (!g.y.isEmpty()) {
      // Must match the case where GrapheImpedance returns ImZ with no active mode: only then is
      // the abscissa ReZ instead of f.
      const bool nyquist = !c.unModeZZActif && !dm.ModesZ[3];
      BlocEt(l, QStringLiteral("X"), Repete(nyquist ? QStringLiteral("ReZ") : QStringLiteral("f"), g.y.size()));
      BlocEt(l, QStringLiteral("Y"), g.y);
      BlocEt(l, QStringLiteral("TRACE"), Repete(QStringLiteral("3"), g.y.size()));
      BlocEt(l, QStringLiteral("MONDE"), g.monde);
    }
  } else {
    // Gain and phase, both against f; the phase gets the second MONDE value, as in the impedance
    // graph.
    BlocEt(l, QStringLiteral("X"), {QStringLiteral("f"), QStringLiteral("f")});
    BlocEt(l, QStringLiteral("Y"), {QStringLiteral("G"), kPhaseRegressi});
    BlocEt(l, QStringLiteral("TRACE"), {QStringLiteral("3"), QStringLiteral("3")});
    BlocEt(l, QStringLiteral("MONDE"), {QStringLiteral("1"), QStringLiteral("2")});
  }
  BlocEt(l, QStringLiteral("GRADUATION"), {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
  BlocEt(l, QStringLiteral("ZERO"), Repete(QStringLiteral("0"), 3));
  BlocEt(l, QStringLiteral("INVERSE"), Repete(QStringLiteral("0"), 3));
  // The split yields 22 lines, and Bloc takes the announced count from it.
  BlocEt(l, QStringLiteral("OPTIONS"),
         QStringLiteral("1 2 1 3 2 0 0 0 0 -1 0 0 6 0 3 1 1 0 0 32 32 3").split(QLatin1Char(' ')));
  BlocEt(l, QStringLiteral("COM PERSO"), {kCommentaireRegressi});
  if (impedance)
    PagesFrequentielles<TEZ>(l, dm, c, SeriesFrequentielles<TSerieZ, TEZ>(dm.CMZ, dm.CDZ, dm.nbCDZ, &TSerieZ::sEnteteCMZ, &TSerieZ::VZ),
                             &TEZ::ZZ, &TEZ::PhiZ);
  else
    PagesFrequentielles<TEBode>(
        l, dm, c, SeriesFrequentielles<TSerieBode, TEBode>(dm.CMB, dm.CDB, dm.nbCDB, &TSerieBode::sEnteteCMB, &TSerieBode::VBode),
        &TEBode::tr, &TEBode::phi);
}

}  // namespace

// Only raw names starting with "NM" are interpreted; any other series is described by its cleaned
// name.
QString SignificationSerie(const QString& nomBrut, const QString& nomNettoye, int typeCentrale) {
  if (!nomBrut.startsWith(QStringLiteral("NM"))) return nomNettoye;
  // Positions count from 0 in the cleaned name, and one past its end gives a space, so short names
  // need no check. In "ABC1DMEF", car(3) is "1" and car(5) is "M", which selects text 918 with
  // "1".
  const auto car = [&](int i) { return i < nomNettoye.size() ? QString(nomNettoye[i]) : QStringLiteral(" "); };
  switch (typeCentrale) {
    case 1:
    case 4:
      if (car(5) == QStringLiteral("M")) return FormateTexte(TextesUI[918], {car(3)});
      return FormateTexte(TextesUI[501], {car(3), car(7)});
    case 2: return QStringLiteral("Provisoire");
    case 3: return FormateTexte(TextesUI[924], {nomNettoye});
    default: return nomNettoye;
  }
}

// Returns the lines of a complete file for the record's mode, or an empty list for a mode it does
// not know.
QStringList FichierRegressi(const TDonnees& dm, const TContexteRegressi& c) {
  QStringList l;
  switch (dm.modeGeneral) {
    case 0:
    case 1: {
      const TDonneesTemporelles t = SeriesBalayage(dm, c);
      FichierTemporel(l, dm, c, t, std::max<std::int64_t>(t.lignes.nombre(), 0), c.tFin - c.t0,
                      dm.modeGeneral == 0 ? TextesUI[506] : TextesUI[507]);
      break;
    }
    case 2: {
      const TDonneesTemporelles t = SeriesSpectre(dm);
      // The span of the time samples is their number times the step: 1000 points at 0.001 s make 1
      // s.
      FichierTemporel(l, dm, c, t, dm.nbPtsDoS, static_cast<long double>(dm.nbPtsDoS) * dm.dtDoS, TextesUI[730]);
      break;
    }
    case 3: FichierFrequentiel(l, dm, c, false); break;
    case 4: FichierFrequentiel(l, dm, c, true); break;
    default: break;
  }
  SansSautsDeLigne(l);
  return l;
}

// Merges the selected Bode series into one table with a row per distinct frequency. Cells where a
// series has no point at that frequency keep the empty-cell text.
std::vector<TLigneBodeFusionnee> TableBodeFusionnee(const TDonnees& dm) {
  const auto series = SeriesFrequentielles<TSerieBode, TEBode>(dm.CMB, dm.CDB, dm.nbCDB, &TSerieBode::sEnteteCMB, &TSerieBode::VBode);
  // One column for the frequency and two per series: three series make 7 columns.
  const auto colonnes = static_cast<qsizetype>(1 + 2 * series.size());
  std::vector<TLigneBodeFusionnee> t;
  // Builds a row for one point of series s. Its modulus and phase go to columns 2s + 1 and 2s + 2,
  // so the second series, s = 1, fills columns 3 and 4.
  const auto nouvelle = [&](const TEBode& p, std::size_t s) {
    TLigneBodeFusionnee l{p.fr2, Repete(QString::fromLatin1(kCelluleVideRegressi), colonnes)};
    l.cellules[0] = FrequenceRegressi(p.fr2);
    l.cellules[static_cast<qsizetype>(2 * s + 1)] = GenRegressi(p.tr, 6);
    l.cellules[static_cast<qsizetype>(2 * s + 2)] = GenRegressi(p.phi, 6);
    return l;
  };
  for (std::size_t s = 0; s < series.size(); ++s) {
    // The row cursor restarts for each series and then only moves forward, so the table stays
    // sorted only when each series has ascending frequencies. Merging 10, 50 and 200 into rows 10
    // and 100 fills the row of 10, inserts 50 before 100 and appends 200.
    std::size_t r = 0;
    const auto& points = series[s].points;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const TEBode& p = *points[k];
      while (r + 1 < t.size() && t[r].frequence < p.fr2) ++r;
      if (t.empty() || (r + 1 == t.size() && t[r].frequence < p.fr2)) {
        // Past the last row: this point and the following ones are new rows at the end.
        for (; k < points.size(); ++k) t.push_back(nouvelle(*points[k], s));
        break;
      }
      // The match is exact: 99.99 and 100 stay on separate rows.
      if (t[r].frequence == p.fr2) {
        t[r].cellules[static_cast<qsizetype>(2 * s + 1)] = GenRegressi(p.tr, 6);
        t[r].cellules[static_cast<qsizetype>(2 * s + 2)] = GenRegressi(p.phi, 6);
      } else {
        // The insertion leaves r on the new row, and the search for the next point goes on from
        // there.
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(r), nouvelle(p, s));
      }
    }
  }
  return t;
}

// Returns just the data page, without the variable declarations. Bode series share one merged page
// here, while FichierRegressi gives each its own. Modes outside 0 to 3, impedance included, return
// an empty list.
QStringList PageRegressi(const TDonnees& dm, const TContexteRegressi& c) {
  QStringList l;
  switch (dm.modeGeneral) {
    case 0:
    case 1: PageTemporelle(l, dm, c, SeriesBalayage(dm, c)); break;
    case 2: PageTemporelle(l, dm, c, SeriesSpectre(dm)); break;
    case 3: {
      QStringList valeurs;
      for (const TLigneBodeFusionnee& r : TableBodeFusionnee(dm)) valeurs << r.cellules.join(QLatin1Char(' '));
      BlocLivre(l, QStringLiteral("PAGE COMMENT"), {LigneAcquisition(dm, c)});
      BlocEt(l, QStringLiteral("VALEUR VAR"), valeurs);
      break;
    }
    default: return l;
  }
  BlocEt(l, QStringLiteral("OPTIONS"), {QStringLiteral("1"), QStringLiteral("1")});
  SansSautsDeLigne(l);
  return l;
}

QString EnregistrerREGRESSI(const QString& chemin, const TDonnees& dm, const TContexteRegressi& c) {
  // EcritLignes's own text only tells whether the write failed; the caller gets a message with the
  // path instead.
  const QString erreur = EcritLignes(chemin, FichierRegressi(dm, c));
  if (erreur.isEmpty()) return {};
  return FormateTexte(TextesUI[499], {chemin, QStringLiteral("\r\n")});
}
