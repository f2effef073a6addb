/*
 * Builds the data sheet of a record in the layout of its general mode. RemplitFeuilleTableur picks
 * a method of TFeuilleTableur, which merges the title ranges, pastes titles and headings, streams
 * the values through TBlocsDonnees and formats the ranges last. TBlocsDonnees gathers rows into a
 * block and hands it, with an anchor computed from the rows already pasted, to ColleBloc, which
 * writes the cells into the sheet. Cells in a block count from 1 with the column first, whereas
 * the sheet counts from 0 with the row first. BlocFeuille goes the other way and turns a filled
 * sheet into one block.
 */
#include "measurements/files/ods_layouts.h"

#include <algorithm>
#include <array>

#include "foundation/catalogue.h"
#include "foundation/rounding.h"
#include "foundation/string_helpers.h"
#include "foundation/text_template.h"

namespace {

// Indices into TextesUI, in the order NomsFeuillesTableur returns the names. 431, 432, 838 and 842
// appear again in NomFeuilleTableurMode, so a change here has to be made there too.
constexpr int kEntreesNomsTableur[] = {431, 432, 433, 434, 838, 839, 842, 843};
constexpr std::uint32_t kBleu = kFondTitre;
constexpr std::uint32_t kJaune = kFondEntetes;

// A negative index becomes a huge unsigned value, so it fails a "less than size" test instead of
// passing it.
std::size_t U(long long i) { return static_cast<std::size_t>(i); }
QString Col(int n) { return NumeroVersColonne(n); }
QString N(long long n) { return QString::number(n); }

// The formatting commands of the layouts on the sheet: go to a range, then fill, bold, centre or
// number format it.
class TCommandes {
 public:
  // Keeps a reference to the sheet, which must outlive this object. A reference text that gives no
  // zone is skipped without an error.
  explicit TCommandes(TFeuille& f) : f_(f) {}
  void fusionne(const QString& reference) {
    if (const auto z = ZoneDepuisReference(reference)) f_.fusions.push_back(*z);
  }
  void forme(const QString& reference, std::optional<std::uint32_t> fond, bool gras, bool centre, bool valeurs) {
    const auto z = ZoneDepuisReference(reference);
    if (!z) return;
    TMiseEnForme m;
    m.zone = *z;
    m.fond = fond;
    // Attributes not asked for keep the default of TMiseEnForme; passing false does not switch
    // them off explicitly.
    if (gras) m.gras = true;
    if (centre) m.centre = true;
    if (valeurs) m.formatNombre = QString::fromLatin1(kFormatValeursFeuille);
    f_.formats.push_back(m);
  }

 private:
  TFeuille& f_;
};

// Rows collected into blocks of at most `chunk` rows, each pasted at its anchor once full.
class TBlocsDonnees {
 public:
  using TColle = std::function<void(const QString& ancre, const TBlocSylk& bloc)>;
  // A chunk below 1 is raised to 1. The function ancre receives the number of rows already pasted
  // and returns the reference for the next block.
  TBlocsDonnees(TColle colle, long long chunk, std::function<QString(long long)> ancre)
      : colle_(std::move(colle)), chunk_(std::max(chunk, 1LL)), ancre_(std::move(ancre)) {}
  // Starts a row; its cells go to row `ligne()` of the block.
  int ligne() const { return static_cast<int>(dansBloc_ + 1); }
  TBlocSylk& bloc() { return bloc_; }
  // Ends the row; pastes the block when it is full or on the last row. True when it pasted.
  bool finLigne(bool derniere) {
    // The anchor is computed before the count grows: with a chunk of 2 and five rows, the pastes
    // come after rows 2, 4 and 5 with counts 0, 2 and 4. The caller must pass true on its last
    // row, or the rows of a partly filled block are never pasted.
    ++dansBloc_;
    if (dansBloc_ < chunk_ && !derniere) return false;
    colle_(ancre_(colles_), bloc_);
    colles_ += dansBloc_;
    dansBloc_ = 0;
    bloc_ = TBlocSylk();
    return true;
  }
  // Rows pasted so far; rows still waiting in the block are not counted.
  long long colles() const { return colles_; }

 private:
  TColle colle_;
  long long chunk_;
  std::function<QString(long long)> ancre_;
  TBlocSylk bloc_;
  long long dansBloc_ = 0, colles_ = 0;
};

class TFeuilleTableur : TRedactionClasseur {
 public:
  TFeuilleTableur(TFeuille& f, const TDonnees& dm, const TContexteClasseur& c)
      : TRedactionClasseur(dm, c), f_(f), cmd_(f) {}
  void balayageXY();
  void spectre();
  void bodeZ(bool impedance);

 private:
  // The paste step: the block pasted at its anchor.
  void colle(const QString& ancre, const TBlocSylk& bloc) const { ColleBloc(f_, ancre, bloc); }
  // The returned function captures this, so the TBlocsDonnees that holds it must not outlive the
  // TFeuilleTableur; the methods below keep theirs as locals.
  TBlocsDonnees::TColle colleur() const {
    return [this](const QString& ancre, const TBlocSylk& bloc) { colle(ancre, bloc); };
  }
  TFeuille& f_;
  TCommandes cmd_;
};

void TFeuilleTableur::balayageXY() {
  etat(530);
  cmd_.fusionne(QStringLiteral("$A$1:$G$1"));
  cmd_.fusionne(QStringLiteral("$A$2:$G$2"));
  // The stored count is limited to the size of the selection and to at least 0, so the loops over
  // the series stay within VD.
  const int nbVD = std::clamp(std::min(dm_.nbVD, static_cast<int>(dm_.VD.size())), 0, 1 << 30);
  // Limits the series written to the sheet; the chunk size below still uses the larger nbVD.
  const int nS = std::min(nbVD, kSeriesClasseurBalayage);
  const TIntervalleEchantillons iv = IntervalleEchantillons(c_.exportation.t0, c_.exportation.tFin, dm_.dtDo,
                                                            EchantillonsDisponibles(dm_, nS));
  const long long nPts = std::max<long long>(iv.nombre(), 0);
  // One time column plus nbVD value columns: for nbVD = 4 this is 500 / 5 + 1 = 101 rows, about
  // 500 cells a block.
  const long long chunk = std::max(500 / (nbVD + 1) + 1, 1);
  TBlocSylk entete;
  entete.texte(1, 1, titre());
  entete.texte(1, 2, FormateTexte(TextesUI[514], {N(nPts), duree(c_.exportation.tFin - c_.exportation.t0)}) +
                         QStringLiteral("_____") +
                         (nS > 1 ? FormateTexte(TextesUI[515], {N(nS)}) : TextesUI[516]));
  entete.texte(1, 3, QStringLiteral("t"));
  entete.texte(1, 4, QStringLiteral("s"));
  for (int k = 0; k < nS; ++k) {
    // Column 1 holds the time, so series k goes to column k + 2, here as in the data rows.
    entete.texte(k + 2, 3, NomNettoye(dm_.VM[U(dm_.VD[U(k)])].sEnteteVMX, true));
    entete.texte(k + 2, 4, QStringLiteral("V"));
  }
  colle(QStringLiteral("$A$1:$A$1"), entete);
  // Rows 1 to 4 hold titles, names and units, so data starts at row 5; with a chunk of 101 the
  // second block is anchored at A106.
  TBlocsDonnees blocs(colleur(), chunk, [](long long colles) { return QStringLiteral("A") + N(5 + colles); });
  // The sample index i runs over the exported interval, while the row comes from the block. An
  // empty interval pastes no data and leaves the headings alone.
  for (std::int64_t i = iv.premier; i <= iv.dernier; ++i) {
    const int r = blocs.ligne();
    blocs.bloc().valeur(1, r, TempsEchantillon(i, dm_.dtDo, c_.exportation.t0));
    for (int k = 0; k < nS; ++k) blocs.bloc().valeur(k + 2, r, dm_.VM[U(dm_.VD[U(k)])].tvA[0][U(i)]);
    if (blocs.finLigne(i == iv.dernier)) progression(static_cast<long double>(i), static_cast<long double>(iv.dernier));
  }
  cmd_.forme(QStringLiteral("$A$1:$A$2"), kBleu, true, false, false);
  // Col counts columns from 0, the blocks from 1: with nS = 2 the last series is in block column
  // 3, which is Col(2), column C.
  cmd_.forme(QStringLiteral("$A$3:$") + Col(nS) + QStringLiteral("4"), kJaune, true, true, false);
  cmd_.forme(QStringLiteral("A5:") + Col(nS) + N(nPts + 5), std::nullopt, false, true, true);
}

void TFeuilleTableur::spectre() {
  etat(525);
  progression(0, 1);
  cmd_.fusionne(QStringLiteral("$A$1:$G$1"));
  cmd_.fusionne(QStringLiteral("$A$2:$G$2"));
  cmd_.fusionne(QStringLiteral("$A$3:$G$3"));
  const int nS = std::clamp(std::min(dm_.nbCDS, static_cast<int>(dm_.CDS.size())), 0, 1 << 30);
  // A row has time, frequency and three values per series: for two series 500 / 8 + 1 = 63 rows a
  // block.
  const long long chunk = std::max(500 / (3 * nS + 2) + 1, 1);
  std::vector<const TVoieMesureeSpectre*> series;
  for (int k = 0; k < nS; ++k) {
    const int v = dm_.CDS[U(k)];
    // A selection index outside VMS gives a null entry instead of being dropped, so the series
    // after it keep their column groups.
    series.push_back(v >= 0 && v < static_cast<int>(dm_.VMS.size()) ? &dm_.VMS[U(v)] : nullptr);
  }
  // A row per time sample; the frequency bins fill the first rows.
  const bool fourier = dm_.TypeSpectre == 1;
  // The Fourier layout takes its row count from the first channel alone, the other layout from the
  // selected series.
  const TLignesSpectre lignes =
      fourier ? LignesSpectre(dm_, {dm_.VMS.empty() ? nullptr : &dm_.VMS[0]}, false) : LignesSpectre(dm_, series, true);
  const long long nL = lignes.temps, nRaies = lignes.frequences;
  TBlocSylk titres;
  titres.texte(1, 1, titre());
  titres.texte(1, 2, FormateTexte(TextesUI[496], {N(nL), duree(dm_.dureeTotaleDoSX)}));
  colle(QStringLiteral("$A$1:$A$1"), titres);
  const auto temps = [&](long long i) { return TempsEchantillon(i, dm_.dtDoS, c_.exportation.t0); };
  // Beyond the end of an array these two helpers give 0, so channels of unequal length can share
  // the same rows.
  const auto echantillon = [](const TArrayOfSingle& a, long long i) { return U(i) < a.size() ? a[U(i)] : 0.0f; };
  const auto valeur = [](const TArrayOfDouble& a, long long i) { return U(i) < a.size() ? a[U(i)] : 0.0; };
  TBlocsDonnees blocs(colleur(), chunk, [](long long colles) { return QStringLiteral("A") + N(6 + colles); });
  if (dm_.TypeSpectre == 0) {
    TBlocSylk e;
    e.texte(1, 3, TextesUI[497]);
    e.texte(1, 4, QStringLiteral("t"));
    e.texte(2, 4, QStringLiteral("f"));
    e.texte(1, 5, QStringLiteral("s"));
    e.texte(2, 5, QStringLiteral("Hz"));
    for (int k = 0; k < nS; ++k) {
      // Series k takes columns 4k + 4 to 4k + 6: D to F for the first, H to J for the second, with
      // an empty column before each group.
      e.texte(4 * k + 4, 4, series[U(k)] != nullptr ? NomNettoye(series[U(k)]->sEnteteVMS, true) : QString());
      e.texte(4 * k + 5, 4, QStringLiteral("U(f)"));
      e.texte(4 * k + 6, 4, QStringLiteral("Phase(f)"));
      e.texte(4 * k + 4, 5, QStringLiteral("V"));
      e.texte(4 * k + 5, 5, QStringLiteral("V"));
      e.texte(4 * k + 6, 5, QStringLiteral("rad"));
    }
    colle(QStringLiteral("$A$1:$A$1"), e);
    for (long long i = 0; i < nL; ++i) {
      const int r = blocs.ligne();
      // There can be fewer frequency bins than time samples; from row nRaies on, the frequency,
      // amplitude and phase cells stay empty.
      const bool raie = i < nRaies;
      blocs.bloc().valeur(1, r, temps(i));
      if (raie) blocs.bloc().valeur(2, r, static_cast<long double>(i) * dm_.pasFDo);
      for (int k = 0; k < nS; ++k) {
        const TVoieMesureeSpectre* s = series[U(k)];
        // The columns of a null series get headings but no values.
        if (s == nullptr) continue;
        blocs.bloc().valeur(4 * k + 4, r, echantillon(s->tvA[0], i));
        if (!raie) continue;
        blocs.bloc().valeur(4 * k + 5, r, valeur(s->SPAmpl, i));
        blocs.bloc().valeur(4 * k + 6, r, valeur(s->SPPhiX, i));
      }
      if (blocs.finLigne(i == nL - 1)) progression(static_cast<long double>(i), static_cast<long double>(nL - 1));
    }
  } else if (fourier) {
    const TVoieMesureeSpectre* s = dm_.VMS.empty() ? nullptr : &dm_.VMS[0];
    TBlocSylk e;
    e.texte(1, 3, FormateTexte(TextesUI[498], {N(dm_.nbF)}));
    // A null pointer marks a cell without fixed text. Column 2 of row 4 receives the channel name
    // below, and column 3 separates the samples from the Fourier table.
    const std::array<const char*, 6> l4 = {"t", nullptr, nullptr, "f", "U(f)", "phase(f)"};
    const std::array<const char*, 6> l5 = {"s", "V", nullptr, "Hz", "V", "rad"};
    for (int x = 0; x < 6; ++x) {
      if (l4[U(x)] != nullptr) e.texte(x + 1, 4, QString::fromUtf8(l4[U(x)]));
      if (l5[U(x)] != nullptr) e.texte(x + 1, 5, QString::fromUtf8(l5[U(x)]));
    }
    e.texte(2, 4, s != nullptr ? NomNettoye(s->sEnteteVMS, true) : QString());
    colle(QStringLiteral("$A$1:$A$1"), e);
    for (long long i = 0; i < nL; ++i) {
      const int r = blocs.ligne();
      blocs.bloc().valeur(1, r, temps(i));
      if (s != nullptr) blocs.bloc().valeur(2, r, echantillon(s->tvA[0], i));
      if (blocs.finLigne(i == nL - 1)) progression(static_cast<long double>(i), static_cast<long double>(nL - 1));
    }
    TBlocSylk h;
    // The Fourier table has its own length: one row per multiple j of FreqFond from j = 0, pasted
    // as a single block at D6 beside the samples. Rows beyond the stored amplitudes or phases show
    // 0.
    for (int j = 0; j < dm_.nbF; ++j) {
      long double fr = static_cast<long double>(j) * dm_.FreqFond;
      ArrondiSignificatif(fr, 5);
      h.valeur(1, j + 1, fr);
      h.valeur(2, j + 1, valeur(dm_.amplF, j));
      h.valeur(3, j + 1, valeur(dm_.phiF, j));
    }
    colle(QStringLiteral("D6"), h);
  }
  cmd_.forme(QStringLiteral("$A$1:$A$3"), kBleu, true, false, false);
  if (dm_.TypeSpectre == 0) {
    // For two series the last column is Col(9), column J, the phase of the second. With no series
    // it is Col(1), so the time and frequency headings are still coloured.
    cmd_.forme(QStringLiteral("$A$4:$") + Col(4 * (nS - 1) + 5) + QStringLiteral("$5"), kJaune, true, true, false);
    cmd_.forme(QStringLiteral("$A$6:$B$") + N(nL + 6), std::nullopt, false, true, true);
    // Formatted group by group, which leaves the empty separator columns without a format.
    for (int k = 0; k < nS; ++k)
      cmd_.forme(QStringLiteral("$") + Col(4 * k + 3) + QStringLiteral("$6:$") + Col(4 * k + 5) + QStringLiteral("$") + N(nL + 6),
                 std::nullopt, false, true, true);
  } else if (dm_.TypeSpectre == 1) {
    cmd_.forme(QStringLiteral("$A$4:$F$5"), kJaune, true, true, false);
    cmd_.forme(QStringLiteral("$A$6:$G$") + N(nL + 6), std::nullopt, false, true, true);
  }
}

void TFeuilleTableur::bodeZ(bool impedance) {
  etat(impedance ? 837 : 743);
  progression(0, 1);
  const int compte = impedance ? dm_.nbCDZ : dm_.nbCDB;
  const TArrayOfInteger& selection = impedance ? dm_.CDZ : dm_.CDB;
  const int n = std::clamp(std::min(compte, static_cast<int>(selection.size())), 0, 1 << 30);
  // The valid points of each series, in point order.
  std::vector<std::vector<std::array<float, 4>>> points(U(n));
  std::vector<QString> noms(U(n));
  for (int k = 0; k < n; ++k) {
    const int v = selection[U(k)];
    if (impedance && v >= 0 && v < static_cast<int>(dm_.CMZ.size())) {
      noms[U(k)] = NomNettoye(dm_.CMZ[U(v)].sEnteteCMZ, true);
      for (const TEZ& p : dm_.CMZ[U(v)].VZ)
        if (p.err == 0) points[U(k)].push_back({p.fr2, p.ZZ, p.LogZZ, p.PhiZ});
    } else if (!impedance && v >= 0 && v < static_cast<int>(dm_.CMB.size())) {
      noms[U(k)] = NomNettoye(dm_.CMB[U(v)].sEnteteCMB, true);
      for (const TEBode& p : dm_.CMB[U(v)].VBode)
        if (p.err == 0) points[U(k)].push_back({p.fr2, p.tr, p.db, p.phi});
    }
  }
  const auto c = [](int k) { return Col(5 * k); };
  const auto c3 = [](int k) { return Col(5 * k + 3); };
  cmd_.fusionne(QStringLiteral("$A$1:$G$1"));
  cmd_.fusionne(QStringLiteral("$A$2:$G$2"));
  for (int k = 0; k < n; ++k) cmd_.fusionne(QStringLiteral("$") + c(k) + QStringLiteral("$4:$") + c3(k) + QStringLiteral("$4"));
  const int nS = std::min(n, kSeriesClasseur);
  // Counts the points of the pasted series only, so the progress reaches total with the last
  // block.
  long long total = 0;
  for (int k = 0; k < nS; ++k) total += static_cast<long long>(points[U(k)].size());
  // The inner maximum avoids a division by zero when nothing is selected.
  const long long chunk = std::max(500 / std::max(3 * n, 1) + 1, 1);
  TBlocSylk titres;
  titres.texte(1, 1, titre());
  // A count of exactly 1 uses a text of its own without a number; the title shows the stored
  // count, not the limited n.
  titres.texte(1, 2, compte == 1 ? TextesUI[impedance ? 824 : 737]
                                 : FormateTexte(TextesUI[impedance ? 823 : 736], {N(compte)}));
  colle(QStringLiteral("$A$1:$A$1"), titres);
  const QStringList entetes = impedance ? QStringList{QStringLiteral("f"), QStringLiteral("| Z(f) |"),
                                                      QStringLiteral("Log|Z(f)|"), QStringLiteral("Phase(Z(f))")}
                                        : QStringList{QStringLiteral("f"), QStringLiteral("| H (f) |"),
                                                      QStringLiteral("Gain (f)"), QStringLiteral("Phase (f)")};
  const QStringList unites = impedance ? QStringList{QStringLiteral("Hz"), QStringLiteral("ohms"), QString(), QStringLiteral("rad")}
                                       : QStringList{QStringLiteral("Hz"), QString(), QStringLiteral("dB"), QStringLiteral("rad")};
  // Rows pasted for the series already finished. Each series has a new TBlocsDonnees whose count
  // restarts at 0, so the progress adds the two.
  long long colles = 0;
  for (int k = 0; k < nS; ++k) {
    // The three rows of this block land on sheet rows 4 to 6: name, column headings, units.
    TBlocSylk e;
    e.texte(1, 1, noms[U(k)]);
    for (int j = 0; j < 4; ++j) {
      e.texte(j + 1, 2, entetes[j]);
      if (!unites[j].isEmpty()) e.texte(j + 1, 3, unites[j]);
    }
    const QString ancreEntete = QStringLiteral("$") + c(k) + QStringLiteral("$4:$") + c(k) + QStringLiteral("$4");
    colle(ancreEntete, e);
    const auto& p = points[U(k)];
    // The anchor function captures k by reference, which holds because blocs lives within one pass
    // of the loop. Row 7 is the first below the headings.
    TBlocsDonnees blocs(colleur(), chunk, [&](long long deja) {
      const QString m = N(7 + deja);
      return QStringLiteral("$") + c(k) + QStringLiteral("$") + m + QStringLiteral(":$") + c(k) + QStringLiteral("$") + m;
    });
    // A series without valid points pastes no data and reports no progress, but its headings are
    // already on the sheet.
    for (std::size_t i = 0; i < p.size(); ++i) {
      const int r = blocs.ligne();
      for (int j = 0; j < 4; ++j) blocs.bloc().valeur(j + 1, r, p[i][U(j)]);
      if (blocs.finLigne(i + 1 == p.size()))
        progression(static_cast<long double>(colles + blocs.colles()), static_cast<long double>(total));
    }
    colles += blocs.colles();
  }
  cmd_.forme(QStringLiteral("$A$1:$A$2"), kBleu, true, false, false);
  for (int k = 0; k < n; ++k)
    cmd_.forme(QStringLiteral("$") + c(k) + QStringLiteral("$4:$") + c3(k) + QStringLiteral("$4"), kJaune, true, true, false);
  // For impedance the fill covers rows 4 to 6, for Bode only the heading row 5, so the Bode unit
  // row gets no fill.
  for (int k = 0; k < n; ++k)
    cmd_.forme(impedance ? QStringLiteral("$") + c(k) + QStringLiteral("$4:$") + c3(k) + QStringLiteral("$6")
                         : QStringLiteral("$") + c(k) + QStringLiteral("$5:$") + c3(k) + QStringLiteral("$5"),
               kJaune, true, true, false);
  // Values start at row 7, so the last of 10 points is on row 16, which is 10 + 6.
  for (int k = 0; k < n; ++k)
    cmd_.forme(QStringLiteral("$") + c(k) + QStringLiteral("$5:$") + c3(k) + QStringLiteral("$") +
                   N(static_cast<long long>(points[U(k)].size()) + 6),
               std::nullopt, false, true, true);
}

}  // namespace

std::vector<QString> NomsFeuillesTableur() {
  std::vector<QString> noms;
  for (const int e : kEntreesNomsTableur) noms.push_back(TextesUI[e]);
  return noms;
}

// The modes with a name here must stay the same as those RemplitFeuilleTableur accepts; modes 0
// and 1 share one layout and one name.
QString NomFeuilleTableurMode(int modeGeneral) {
  switch (modeGeneral) {
    case 0:
    case 1: return TextesUI[431];
    case 2: return TextesUI[432];
    case 3: return TextesUI[838];
    case 4: return TextesUI[842];
    default: return {};
  }
}

// The 1 is subtracted because the zone is counted from 0 and the block from 1: block column 2, row
// 3 pasted at D6 lands in E8. Only the top-left cell of the anchor matters, and an anchor that
// gives no zone pastes nothing.
void ColleBloc(TFeuille& feuille, const QString& ancre, const TBlocSylk& bloc) {
  const auto z = ZoneDepuisReference(ancre);
  if (!z) return;
  // The block's own cells: the sheet is Unicode and keeps every character of a text, which the
  // block's Windows-1252 records (the clipboard's) cannot.
  for (const TCelluleSylk& c : bloc.cellules()) {
    if (c.texte) feuille.texte(z->ligne1 + c.y - 1, z->colonne1 + c.x - 1, c.t);
    else feuille.nombre(z->ligne1 + c.y - 1, z->colonne1 + c.x - 1, c.v);
  }
}

// Adds the 1 that ColleBloc subtracts, so pasting the result at A1 puts the cells back at their
// own positions. Text and number cells keep their kind.
TBlocSylk BlocFeuille(const TFeuille& feuille) {
  TBlocSylk bloc;
  for (const auto& [position, cellule] : feuille.cellules) {
    const auto [ligne, colonne] = position;
    if (cellule.texte) bloc.texte(colonne + 1, ligne + 1, cellule.t);
    else bloc.valeur(colonne + 1, ligne + 1, cellule.v);
  }
  return bloc;
}

// An unsupported mode returns false before a cell, merge or format is added to the sheet.
bool RemplitFeuilleTableur(TFeuille& feuille, const TDonnees& dm, const TContexteClasseur& c) {
  TFeuilleTableur f(feuille, dm, c);
  switch (dm.modeGeneral) {
    case 0:
    case 1: f.balayageXY(); return true;
    case 2: f.spectre(); return true;
    case 3: f.bodeZ(false); return true;
    case 4: f.bodeZ(true); return true;
    default: return false;
  }
}
