/*
 * Lays out the series table for the record's current mode and supplies its texts to the painter
 * and to Qt. A layout pass sets the counts, sizes, units and heading texts, then raises a flag
 * that blocks further passes until the data is reset; the Qt model reports an empty table while
 * that flag is down. Only headings are stored, in a sparse map keyed by column and row. Values are
 * computed from the record on each request, using the multipliers and rounding steps left by the
 * layout, so the layout must come first.
 */
#include "measurements/window/series_table_model.h"

#include <QFont>
#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "foundation/scientific_labels.h"
#include "foundation/string_helpers.h"
#include "measurements/window/number_text.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"
#include "scope/screen/label_texts.h"

using platform::Round32;
using platform::Trunc32;

namespace {

template <typename T>
bool DansTableau(const std::vector<T>& v, std::int64_t i) {
  // The index is signed and 64 bits wide, so a row number less the heading rows can be tested as
  // it is, even when negative.
  return i >= 0 && i < static_cast<std::int64_t>(v.size());
}
template <typename T>
const T& Element(const std::vector<T>& v, std::int64_t i) {
  // Reads without a bounds check; callers test the index with DansTableau beforehand.
  return v[static_cast<std::size_t>(i)];
}

// n significant digits, written in the six-digit general form.
QString Chiffres(long double x, int n) {
  ArrondiSignificatif(x, n);
  return reelVersTexte(static_cast<float>(x), SeparateurDecimal);
}
QString AvecPrefixe(long double x) { return FormateNombre(4, 5, x); }

// Time of a row, from its index and the interval's start; 0 within half a sample.
QString TexteTemps(std::int64_t i, double dt, double debut, float mult, int chiffres) {
  long double t = static_cast<long double>(i) * dt - debut;
  // Subtracting the start can leave a tiny remainder where the time should be zero. With dt =
  // 0.001 and a start of 0.01, row 10 then reads 0 and not a stray power of ten, while row 12
  // gives 0.002, or 2 after a multiplier of 1000.
  if (std::fabs(t) < dt / 2) t = 0;
  return Chiffres(t * mult, chiffres);
}

// Widths are only right if measured in the font the headings are painted with: the same name,
// height and weight as the painter uses for them.
void PoliceEntetes(platform::TCanvas& c) {
  c.Font.Name = QStringLiteral("ms serif");
  c.Font.Height = -12;
  c.Font.Style.Bold = true;
}

// Stands in for typical content when the spectrum, Bode and impedance columns are given their base
// width.
const QString kEchantillonLargeur = QStringLiteral("uEA0-Ma");

// The width of a series header as the cells write it: prefix and square brackets left out.
int LargeurEntete(platform::TCanvas& c, const QString& entete) {
  return LargeurTexteScientifique(c, EnteteTexteSimple(entete));
}

}  // namespace

// A prefix is two characters followed by two slashes: "NM//Ua" gives "Ua", and "NM//" alone gives
// an empty text. Anything shorter, or without the slashes in that place, comes back unchanged.
QString EnteteSansPrefixe(const QString& entete) {
  if (entete.size() >= 4 && entete.mid(2, 2) == QStringLiteral("//")) return entete.mid(4);
  return entete;
}

QString EnteteTexteSimple(const QString& entete) {
  QString s = EnteteSansPrefixe(entete);
  s.remove(QLatin1Char('['));
  s.remove(QLatin1Char(']'));
  return s;
}

// The limits lie slightly above 1 ms and 1 s, so a duration that rounding has pushed just over the
// limit keeps the smaller unit. A duration of 0.001 is shown in µs, 0.5 in ms and 2 in s. The
// three-column spectrum layout uses a narrower tolerance.
TUniteTemps UniteTempsTableau(double duree, bool toutesSeries) {
  const double seuilMicro = toutesSeries ? 0.00100000001 : 0.001000001;
  const double seuilMilli = toutesSeries ? 1.00000001 : 1.0000001;
  if (duree < seuilMicro) return {1000000.0f, QStringLiteral("µs")};
  if (duree < seuilMilli) return {1000.0f, QStringLiteral("ms")};
  return {1.0f, QStringLiteral("s")};
}

// The unit follows the step between lines, not the highest frequency. A step of 50 gives Hz, 100
// gives kHz, and exactly 100000 still gives kHz. NaN is tested by name because it would fail both
// comparisons and end up as kHz.
TUniteFrequence UniteFrequenceTableau(double pas) {
  if (std::isnan(pas) || pas < 100) return {1, QStringLiteral("Hz")};
  if (pas >= 100000.0001) return {0.000001L, QStringLiteral("MHz")};
  return {0.001L, QStringLiteral("kHz")};
}

bool AvecSablier(const TDonnees& d) {
  switch (d.modeGeneral) {
    case 0:
    // The product is taken in 64 bits, so a long record with many series cannot overflow an int.
    // Three series of 1000 points make 3000 and stay false; four make 4000 and give true.
    case 1: return d.nbVM != 0 && static_cast<std::int64_t>(d.nbVM) * d.nbPtsDo[0] > 3000;
    case 2: return d.spectreDispoDo && d.nbVMS != 0;
    case 3: return d.BodeDispoDo && d.nbCourbesBode != 0;
    case 4: return d.ZDispoDo && d.nbCourbesZ != 0;
    default: return false;
  }
}

QString TTableauSeries::TexteCoin() { return QStringLiteral("n°"); }

// The panel takes the width its columns need plus 20, but leaves 250 of the given width free and
// never drops below 30. With 1000 available and larColsSG at 400 the result is min(750, 420) =
// 420; with 270 available it is 30.
int TTableauSeries::LargeurPanneau(int largeurPanelEcranTab) const {
  const int l = Round32(std::min<long double>(largeurPanelEcranTab - 250, larColsSG + 20));
  return std::max(l, 30);
}

// Returns true only when a new layout was made. The checks for missing data run before anything is
// cleared, so a refused call leaves the previous layout as it was and the flag down, and a later
// call can try again.
bool TTableauSeries::MAJTableau(platform::TCanvas& mesure) {
  if (MAJTableauFaite) return false;
  TDonnees& d = dm_;
  switch (d.modeGeneral) {
    case 0:
    case 1:
      if (d.nbPtsDo[0] == 0 || d.nbVM == 0) return false;
      break;
    case 2:
      if (!d.spectreDispoDo || d.nbVMS == 0) return false;
      break;
    case 3:
      if (!d.BodeDispoDo || d.nbCourbesBode == 0) return false;
      break;
    case 4:
      if (!d.ZDispoDo || d.nbCourbesZ == 0) return false;
      break;
    default: return false;
  }
  sablier = AvecSablier(d);
  // The map has to be emptied because a layout writes only its own headings; those of a wider
  // table would otherwise survive.
  textes_.clear();
  hauteursLignes.clear();
  // Comes before the layout methods, which measure texts without setting a font themselves.
  PoliceEntetes(mesure);
  textes_[{0, 0}] = TexteCoin();
  switch (d.modeGeneral) {
    case 0:
    case 1: DisposeBalayage(mesure); break;
    case 2: DisposeSpectre(mesure); break;
    // Only modes 3 and 4 get here, since the first switch has returned for other values.
    default: DisposeBodeZ(mesure, d.modeGeneral == 3); break;
  }
  nbLignes = std::clamp<std::int64_t>(nbLignes, 0, kLignesMaxTableau);
  MAJTableauFaite = true;
  largsSG = largeurs;
  return true;
}

void TTableauSeries::DisposeBalayage(platform::TCanvas& c) {
  TDonnees& d = dm_;
  // The stored count and the vector's size may differ; the smaller of the two keeps the indexes
  // below in range.
  const int n = std::min<int>(d.nbVM, static_cast<int>(d.VM.size()));
  lignesFixes = 3;
  nbColonnes = n + 2;
  nbLignes = d.nbPtsDo[0] + 3;
  hauteurLigneDefaut = 18;
  hauteursLignes = {{0, 20}, {2, 21}};
  const TUniteTemps u = UniteTempsTableau(d.dureeTotaleDo);
  multTExp = u.mult;
  sUniteTExp = u.texte;
  textes_[{0, 1}] = TextesUI[474];
  textes_[{1, 0}] = QStringLiteral("t");
  textes_[{1, 1}] = sUniteTExp;
  int s = 0;
  for (int k = 0; k < n; ++k) {
    const TVoieMesuree& v = d.VM[static_cast<std::size_t>(k)];
    textes_[{k + 2, 0}] = v.sEnteteVMX;
    textes_[{k + 2, 1}] = v.sUniteVM;
    s = std::max(s, LargeurEntete(c, v.sEnteteVMX));
  }
  // The time column and the series share one width, set by the widest name. A name of 60 pixels
  // gives 70, and names up to 35 leave the minimum of 45.
  largeurs.assign(static_cast<std::size_t>(nbColonnes), Round32(std::max(45, s + 10)));
  largeurs[0] = largeurColonneDefaut;
  larColsSG = largeurs[0] + largeurs[1] + n * (s + 6) + 80;
}

void TTableauSeries::PlusGrandesComposantes() {
  TDonnees& d = dm_;
  if (d.TypeSpectre == 0) {
    for (TVoieMesureeSpectre& v : d.VMS) {
      v.SPAmplMax = 0;
      std::size_t imax = 0;
      for (std::size_t i = 1; i < v.SPAmpl.size(); ++i)
        if (v.SPAmpl[i] > v.SPAmplMax) {
          v.SPAmplMax = static_cast<float>(v.SPAmpl[i]);
          imax = i;
        }
      // A spectrum without any positive line keeps the frequency of its mean value.
      v.freqM = static_cast<float>(static_cast<double>(imax) * d.pasFDo);
    }
  } else if (d.TypeSpectre == 1) {
    d.amplFMax = 0;
    std::size_t imax = 0;
    for (std::size_t i = 1; i < d.amplF.size(); ++i)
      if (d.amplF[i] > d.amplFMax) {
        d.amplFMax = static_cast<float>(d.amplF[i]);
        imax = i;
      }
    // This type has a single spectrum, amplF, so its main frequency is given to all the series
    // alike.
    for (TVoieMesureeSpectre& v : d.VMS) v.freqM = static_cast<float>(static_cast<double>(imax) * d.FreqFond);
  }
}

void TTableauSeries::DisposeSpectre(platform::TCanvas& c) {
  TDonnees& d = dm_;
  // Refreshes the maxima with each layout, so the emphasis matches the data being shown.
  PlusGrandesComposantes();
  const bool toutes = d.TypeSpectre == 0 && d.modeSpectre2 == 1;
  const int n = std::min<int>(d.nbVMS, static_cast<int>(d.VMS.size()));
  lignesFixes = 2;
  hauteurLigneDefaut = 18;
  hauteursLignes = {{0, 20}, {2, 21}};
  const TUniteTemps u = UniteTempsTableau(d.dureeTotaleDoSX, toutes);
  multTExp = u.mult;
  sUniteTExp = u.texte;
  const TUniteFrequence f = UniteFrequenceTableau(d.TypeSpectre == 1 ? d.FreqFond : d.pasFDo);
  multFSG = f.mult;
  if (d.TypeSpectre == 0) {
    long double pas = d.pasFDo;
    // The step is rounded to one significant digit, and the displayed frequencies are snapped to
    // multiples of it: a step of 48.8 becomes 50.
    ArrondiSignificatif(pas, 1);
    arrFreqSG = pas;
  }
  // More points need more digits to tell neighbouring frequencies apart. For 2048 points log10 is
  // about 3.31, cut to 3, which gives 5 digits; the test keeps zero away from the logarithm.
  nbChiffresSG = d.nbPtsDoS > 0 ? Trunc32(std::log10(static_cast<long double>(d.nbPtsDoS))) + 2 : 2;
  textes_[{0, 1}] = TexteAnnexe(TAnnexe::EnteteUnites);
  textes_[{1, 0}] = QStringLiteral("t");
  textes_[{1, 1}] = sUniteTExp;
  if (toutes) {
    nbColonnes = 3 * n + 3;
    nbLignes = d.nbPtsDoS + 2;
    textes_[{2, 0}] = QStringLiteral("f");
    textes_[{2, 1}] = f.texte;
    // Series k owns columns 3k + 3 to 3k + 5, so the second one has 6, 7 and 8. The painter and
    // TexteValeur do the same arithmetic in reverse, so the three must agree.
    for (int k = 0; k < n; ++k) {
      const TVoieMesureeSpectre& v = d.VMS[static_cast<std::size_t>(k)];
      textes_[{3 * k + 3, 0}] = v.sEnteteVMS;
      textes_[{3 * k + 3, 1}] = v.sUniteVMS;
      textes_[{3 * k + 4, 0}] = QStringLiteral("ampl(f)");
      textes_[{3 * k + 4, 1}] = QStringLiteral("V");
      textes_[{3 * k + 5, 0}] = QStringLiteral("phi((f))");
      textes_[{3 * k + 5, 1}] = QStringLiteral("rad");
    }
  } else {
    // The six columns are number, time, signal, frequency, amplitude and phase. Only the first
    // series of the vector is shown.
    nbColonnes = 6;
    nbLignes = d.nbPtsDoS + 1;
    if (n > 0) {
      textes_[{2, 0}] = d.VMS[0].sEnteteVMS;
      textes_[{2, 1}] = d.VMS[0].sUniteVMS;
    }
    textes_[{3, 0}] = QStringLiteral("f");
    textes_[{3, 1}] = f.texte;
    textes_[{4, 0}] = QStringLiteral("ampl(f)");
    textes_[{4, 1}] = QStringLiteral("V");
    textes_[{5, 0}] = QStringLiteral("phi((f))");
    textes_[{5, 1}] = QStringLiteral("rad");
  }
  const int w = c.TextWidth(kEchantillonLargeur);
  largeurs.assign(static_cast<std::size_t>(nbColonnes), Round32(std::max(45, w + 5)));
  largeurs[0] = largeurColonneDefaut;
  larColsSG = largeurs[0] + largeurs[1] + 6 * (w + 6) + 80;
  // Widening reads the heading texts and the base widths, so it runs after both are in place.
  if (toutes)
    for (int k = 0; k < n; ++k) ElargitPourEntete(c, 3 * k + 3);
  else
    ElargitPourEntete(c, 2);
}

void TTableauSeries::ElargitPourEntete(platform::TCanvas& c, int colonne) {
  // A column that writes a series' name is as wide as the name, as in the sweep table; the table
  // panel grows by as much.
  auto& l = largeurs[static_cast<std::size_t>(colonne)];
  // Adds the same margin of 10 as the sweep table. A name of 60 pixels in a column of 45 asks for
  // 70, and larColsSG grows by 25.
  const int voulue = LargeurEntete(c, TexteCellule(colonne, 0)) + 10;
  if (voulue <= l) return;
  // The difference needs the old width, so the total is corrected before the column.
  larColsSG += voulue - l;
  l = voulue;
}

void TTableauSeries::DisposeBodeZ(platform::TCanvas& c, bool bode) {
  TDonnees& d = dm_;
  colonnesFixes = 0;
  lignesFixes = 0;
  int n = 0, points = 0;
  if (bode) {
    n = std::min<int>(d.nbCourbesBode, static_cast<int>(d.CMB.size()));
    // The curves may differ in length and the longest sets the number of rows. Shorter ones have
    // empty cells below their last point.
    for (int k = 0; k < n; ++k) points = std::max(points, d.CMB[static_cast<std::size_t>(k)].nbVBode);
    d.nbFreqBodeDo = points;
  } else {
    n = std::min<int>(d.nbCourbesZ, static_cast<int>(d.CMZ.size()));
    for (int k = 0; k < n; ++k) points = std::max(points, d.CMZ[static_cast<std::size_t>(k)].nbVZ);
    d.nbFreqZDo = points;
  }
  nbColonnes = 3 * n + 1;
  nbLignes = static_cast<std::int64_t>(points) + 3;
  hauteurLigneDefaut = 21;
  hauteursLignes = {{0, 24}, {1, 24}, {2, 24}};
  textes_[{0, 2}] = TexteAnnexe(TAnnexe::EnteteUnites);
  for (int k = 0; k < n; ++k) {
    // Row 0 carries the name over the first of the three columns only; the painter uses the middle
    // one for the controls.
    textes_[{3 * k + 1, 0}] = bode ? d.CMB[static_cast<std::size_t>(k)].sEnteteCMB : d.CMZ[static_cast<std::size_t>(k)].sEnteteCMZ;
    textes_[{3 * k + 1, 1}] = QStringLiteral("f");
    textes_[{3 * k + 1, 2}] = QStringLiteral("Hz");
    textes_[{3 * k + 2, 1}] = bode ? QStringLiteral("Gain") : QStringLiteral("|Z|");
    // The W is meant for the symbol font, in which it shows as a capital omega.
    textes_[{3 * k + 2, 2}] = bode ? QStringLiteral("dB") : QStringLiteral("W");
    textes_[{3 * k + 3, 1}] = QStringLiteral("phi");
    textes_[{3 * k + 3, 2}] = d.sUPhase;
  }
  const int w = c.TextWidth(kEchantillonLargeur);
  const int s = Round32(std::max(40, w + 5));
  largeurs.assign(static_cast<std::size_t>(nbColonnes), s);
  largeurs[0] = largeurColonneDefaut;
  larColsSG = largeurs[0] + 3 * n * s + 15;
  for (int k = 0; k < n; ++k) ElargitPourEntete(c, 3 * k + 1);
}

// A missing entry gives an empty text, which the Qt model takes as the sign to ask for a value.
QString TTableauSeries::TexteCellule(int colonne, int ligne) const {
  const auto it = textes_.find({colonne, ligne});
  return it != textes_.end() ? it->second : QString();
}

// Turns a cell into its text on demand. Heading rows and positions outside the data give an empty
// text, so callers may ask for any cell of the grid.
QString TTableauSeries::TexteValeur(int col, std::int64_t ligne) const {
  const TDonnees& d = dm_;
  switch (d.modeGeneral) {
    case 0:
    case 1: {
      const std::int64_t i = ligne - 3;
      if (i < 0) return {};
      if (col == 0) return QString::number(i);
      if (col == 1) return TexteTemps(i, d.dtDo, t0, multTExp, 4);
      const int k = col - 2;
      // The order of the two tests matters: the second one reads the series that the first has
      // just shown to exist.
      if (!DansTableau(d.VM, k) || !DansTableau(Element(d.VM, k).tvA[0], i)) return {};
      const TVoieMesuree& v = Element(d.VM, k);
      const long double x = static_cast<long double>(Element(v.tvA[0], i)) * v.multVM;
      // After scaling, anything below 0.01 in size is written as a plain zero: 0.004 reads 0,
      // while 0.0123 keeps its digits.
      return std::fabs(x) < 0.01L ? QStringLiteral("0") : Chiffres(x, 4);
    }
    case 2: {
      const bool toutes = d.TypeSpectre == 0 && d.modeSpectre2 == 1;
      const std::int64_t i = ligne - (toutes ? 3 : 2);
      if (i < 0) return {};
      if (col == 0) return QString::number(i);
      auto frequence = [&] {
        long double f = 0;
        if (arrFreqSG != 0) f = std::round(static_cast<long double>(i) * d.pasFDo / arrFreqSG) * arrFreqSG;
        f *= multFSG;
        ArrondiSignificatif(f, std::max(nbChiffresSG, 1));
        // Fifteen digits in the general form write the rounded value without binary residue or
        // trailing zeros.
        return QString::number(static_cast<double>(f), 'g', 15).replace(QLatin1Char('.'), SeparateurDecimal);
      };
      if (d.TypeSpectre == 1) {
        if (d.VMS.empty()) return {};
        const TVoieMesureeSpectre& v = d.VMS[0];
        switch (col) {
          case 1: return TexteTemps(i, d.dtDoS, 0, multTExp, 4);
          case 2: return DansTableau(v.tvA[0], i) ? Chiffres(static_cast<long double>(Element(v.tvA[0], i)) * v.multVMS, 4) : QString();
          case 3: {
            // Frequency, amplitude and phase stop with the last harmonic, while time and signal go
            // on with the samples.
            if (!DansTableau(d.amplF, i)) return {};
            long double f = static_cast<long double>(i) * d.FreqFond;
            ArrondiSignificatif(f, 4);
            return Chiffres(f * multFSG, 4);
          }
          case 4: return DansTableau(d.amplF, i) ? AvecPrefixe(Element(d.amplF, i)) : QString();
          case 5: return DansTableau(d.amplF, i) && DansTableau(d.phiF, i) ? AvecPrefixe(Element(d.phiF, i)) : QString();
          default: return {};
        }
      }
      if (col == 1) return TexteTemps(i, d.dtDoS, 0, multTExp, 6);
      int k = 0, place = 0;
      if (toutes) {
        if (col == 2) return frequence();
        k = (col - 3) / 3;
        place = (col - 3) % 3;
      } else {
        if (col == 3) return frequence();
        // Brings both layouts to the same numbering: signal 0, amplitude 1, phase 2. Columns 2, 4
        // and 5 are the ones left here, as the frequency in column 3 has already returned.
        place = col == 2 ? 0 : col - 3;
      }
      if (!DansTableau(d.VMS, k)) return {};
      const TVoieMesureeSpectre& v = Element(d.VMS, k);
      if (place == 0) return DansTableau(v.tvA[0], i) ? Chiffres(static_cast<long double>(Element(v.tvA[0], i)) * v.multVMS, 4) : QString();
      if (place == 1) return DansTableau(v.SPAmpl, i) ? AvecPrefixe(Element(v.SPAmpl, i)) : QString();
      return DansTableau(v.SPPhiX, i) ? AvecPrefixe(Element(v.SPPhiX, i)) : QString();
    }
    case 3:
    case 4: {
      const std::int64_t i = ligne - 3;
      if (i < 0) return {};
      if (col == 0) return QString::number(i);
      const int k = (col - 1) / 3, m = (col - 1) % 3;
      const bool bode = d.modeGeneral == 3;
      const TEBode* p = nullptr;
      // Index 0 is left at zero and not read, since the frequency column returns before the array
      // is used.
      float valeurs[3] = {};
      if (bode) {
        // A row needs a curve, a place within the curve's stated count and an element in its
        // vector; the tests run in that order because each later one reads through the curve.
        if (!DansTableau(d.CMB, k) || i >= Element(d.CMB, k).nbVBode || !DansTableau(Element(d.CMB, k).VBode, i)) return {};
        const TEBode& e = Element(Element(d.CMB, k).VBode, i);
        p = &e;
        valeurs[1] = e.db;
        // The phase in the unit its column's header names (sUPhase, with its factor coPhaseDo).
        valeurs[2] = e.phi * d.coPhaseDo;
      } else {
        if (!DansTableau(d.CMZ, k) || i >= Element(d.CMZ, k).nbVZ || !DansTableau(Element(d.CMZ, k).VZ, i)) return {};
        const TEZ& e = Element(Element(d.CMZ, k).VZ, i);
        p = &e;
        valeurs[1] = e.ZZ;
        valeurs[2] = e.PhiZ * d.coPhaseDo;
      }
      // The frequency is written before the error test, so a failed point still shows where it was
      // taken. It has six digits against four for the other columns.
      if (m == 0) return Chiffres(p->fr2, 6);
      // A point with an error shows this mark in both its remaining columns in place of numbers.
      if (p->err != 0) return bode ? QStringLiteral("G.H.L.") : QStringLiteral("Z.H.L.");
      return Chiffres(valeurs[m], 4);
    }
    default: return {};
  }
}

// Renames the series from index numV1 on when their base name is already used by an earlier one.
// With numV1 at 0 or below there are no earlier series, so each simply gets its base name back.
void TTableauSeries::MAJEntetesX(int numV1) {
  auto unique = [numV1](auto& series, auto entete) {
    const int n = static_cast<int>(series.size());
    const int debut = std::max(numV1, 0);
    // Back to the base names first, so suffixes from a previous call neither pile up nor take part
    // in the comparisons below.
    for (int i = debut; i < n; ++i) series[static_cast<std::size_t>(i)].*entete = series[static_cast<std::size_t>(i)].sEnteteBase;
    for (int i = debut; i < n; ++i) {
      const QString b = EnteteSansPrefixe(series[static_cast<std::size_t>(i)].sEnteteBase);
      bool pris = false;
      for (int j = 0; j < debut && j < n && !pris; ++j)
        pris = EnteteSansPrefixe(series[static_cast<std::size_t>(j)].sEnteteBase) == b;
      if (!pris) continue;
      // Tries the suffix for 0, then 1 and so on until the candidate is free. The result carries a
      // prefix that EnteteSansPrefixe removes again before display or comparison.
      for (int lettres = 0;; ++lettres) {
        const QString candidat = b + NumeroVersColonneMinuscule(lettres);
        bool rejete = false;
        for (int j = 0; j <= debut && j < n && !rejete; ++j)
          rejete = EnteteSansPrefixe(series[static_cast<std::size_t>(j)].*entete) == candidat;
        if (!rejete) {
          series[static_cast<std::size_t>(i)].*entete = QStringLiteral("NM//") + candidat;
          break;
        }
      }
    }
  };
  if (dm_.modeGeneral <= 1) unique(dm_.VM, &TVoieMesuree::sEnteteVMX);
  else if (dm_.modeGeneral == 2) unique(dm_.VMS, &TVoieMesureeSpectre::sEnteteVMS);
}

// Finds the longest name in characters and the widest in pixels, which need not be the same
// series. The width depends on the font the caller has left on the canvas.
void TTableauSeries::MAJLongEntetes(platform::TCanvas& canvasImage) {
  if (dm_.modeGeneral > 1 || dm_.VM.empty()) return;
  dm_.maxEntetesX = 3;
  int plusLarge = 0;
  dm_.EntPlusLongue = 0;
  for (int i = 0; i < static_cast<int>(dm_.VM.size()); ++i) {
    const QString h = EnteteSansPrefixe(dm_.VM[static_cast<std::size_t>(i)].sEnteteVMX);
    QString simple = h;
    simple.remove(QLatin1Char('['));
    simple.remove(QLatin1Char(']'));
    // Counts one character more than the name without its brackets, and not less than 3: a
    // five-letter name gives 6.
    dm_.maxEntetesX = std::max<int>(static_cast<int>(simple.size()) + 1, dm_.maxEntetesX);
    const int l = LargeurTexteScientifique(canvasImage, h);
    // The strict comparison keeps the first of several equally wide names.
    if (l > plusLarge) {
      plusLarge = l;
      dm_.EntPlusLongue = i;
    }
  }
  sMaxEntete = EnteteSansPrefixe(dm_.VM[static_cast<std::size_t>(dm_.EntPlusLongue)].sEnteteVMX);
}

// Empties the sweep or spectrum data; for other modes the record's curves stay.
void TTableauSeries::RAZDM(int mg1) {
  if (mg1 == 0 || mg1 == 1) {
    dm_.BalXYDispoDo = false;
    dm_.nbVM = 0;
    dm_.nbVD = 0;
    dm_.VM.clear();
  } else if (mg1 == 2) {
    dm_.spectreDispoDo = false;
    dm_.nbVMS = 0;
    dm_.nbCDS = 0;
    dm_.VMS.clear();
  }
  // Lowering the flag makes the Qt model report no rows or columns and lets MAJTableau build a new
  // layout once there is data.
  MAJTableauFaite = false;
}

// ---- Qt model ---------------------------------------------------------------------------------

int TModeleTableauSeries::rowCount(const QModelIndex& parent) const {
  // Cells have no children, so a valid parent gives 0, as Qt expects of a table model.
  if (parent.isValid() || !tableau_.MAJTableauFaite) return 0;
  // Qt counts rows in int, so the 64-bit count is capped before the conversion.
  return static_cast<int>(std::min<std::int64_t>(tableau_.nbLignes, INT_MAX));
}

int TModeleTableauSeries::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || !tableau_.MAJTableauFaite) return 0;
  return tableau_.nbColonnes;
}

QVariant TModeleTableauSeries::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const QString entete = tableau_.TexteCellule(index.column(), index.row());
  // Headings win over values. An unset heading cell goes on to TexteValeur, which returns an empty
  // text for rows above the first sample.
  if (!entete.isEmpty()) return entete;
  return tableau_.TexteValeur(index.column(), index.row());
}

Qt::ItemFlags TModeleTableauSeries::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Without a selectionnable function each valid cell can be selected. A cell it refuses stays
  // enabled, so it is not greyed out.
  if (selectionnable && !selectionnable(index.column(), index.row())) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Makes attached views drop their indexes and ask for the counts again. It changes nothing in the
// table, so it is of use once the table has been laid out or reset.
void TModeleTableauSeries::Reinitialise() {
  beginResetModel();
  endResetModel();
}
