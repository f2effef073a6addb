/*
 * Turns a stored record into two sheets of a workbook model: a data sheet with titles, headers and
 * rows, then a chart sheet whose series point at ranges of those rows. AjouteFeuillesClasseur
 * picks the layout from the general mode; the layout gathers its series, writes the cells, appends
 * the formatting and hands a TGraphique to ajouteGraphique. The data sheet has to exist first,
 * because the chart stores its name and new names are checked against the sheets already present.
 * Chart ranges repeat the row and column offsets of the cells, so moving a table means changing
 * both.
 */
#include "measurements/files/workbook_layouts.h"

#include <algorithm>
#include <cmath>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "foundation/string_helpers.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"

namespace {

constexpr int kEntreesNomsClasseur[] = {427, 428, 429, 430, 741, 742, 840, 841};
// These values index kEntreesNomsClasseur through NomFeuilleClasseur, so the two lists must keep
// the same order and length.
enum : int { kDonneesBalXY, kDonneesSpectre, kGraphiqueSpectre, kGraphiqueXY, kDonneesBode, kGraphiqueBode, kDonneesZ, kGraphiqueZ };

std::size_t U(long long i) { return static_cast<std::size_t>(i); }

// A reference that cannot be read gives the default zone, which is cell A1 alone, whereas Fusionne
// drops such a reference.
TMiseEnForme Forme(const QString& reference) {
  TMiseEnForme f;
  f.zone = ZoneDepuisReference(reference).value_or(TZoneCellules{});
  return f;
}

void Fusionne(TFeuille& f, const QString& reference) {
  if (const auto z = ZoneDepuisReference(reference)) f.fusions.push_back(*z);
}

// A1:G1 and A2:G2 merged, A1 and A2 filled and bold.
void TitreEtLigne2(TFeuille& f) {
  Fusionne(f, QStringLiteral("A1:G1"));
  Fusionne(f, QStringLiteral("A2:G2"));
  TMiseEnForme t = Forme(QStringLiteral("A1:A2"));
  t.fond = kFondTitre;
  t.gras = true;
  f.formats.push_back(t);
}

// A header block: filled, centred, bold.
void BlocEntetes(TFeuille& f, const QString& reference) {
  TMiseEnForme e = Forme(reference);
  e.fond = kFondEntetes;
  e.centre = true;
  e.gras = true;
  f.formats.push_back(e);
}

// Formats a single cell so that its first character stays normal and the rest is lowered. The
// other fields stay unset, so the fill and bold of the header block around it survive.
void Indice(TFeuille& f, int ligne, int colonne) {
  TMiseEnForme e;
  e.zone = {ligne, colonne, ligne, colonne};
  e.indiceDepuis = 1;
  f.formats.push_back(e);
}

QString Col(int n) { return NumeroVersColonne(n); }

// One object serves one transfer. It keeps references to the workbook, the record and the context,
// so these must outlive it.
class TMiseEnPage : TRedactionClasseur {
 public:
  TMiseEnPage(TClasseur& classeur, const TDonnees& dm, const TContexteClasseur& c, int numTransfert)
      : TRedactionClasseur(dm, c), classeur_(classeur), num_(numTransfert) {}

  void balayageXY();
  void spectre();
  void bodeZ(bool impedance);

 private:
  // The data sheet and the chart sheet added under their names; the data sheet first.
  TFeuille& ajouteDonnees(int base) {
    // The returned reference points into the vector of sheets and can dangle once another sheet is
    // added. The layouts therefore copy the name out of it and look the sheet up again by that
    // name.
    TFeuille f;
    f.nom = NomFeuilleClasseur(base, num_, classeur_);
    classeur_.feuilles.push_back(std::move(f));
    return classeur_.feuilles.back();
  }
  void ajouteGraphique(int base, TGraphique g, const QString& donnees) {
    TFeuille f;
    // The name is chosen before the sheet is appended, so the new sheet does not clash with
    // itself, while the data sheet added earlier is taken into account.
    f.nom = NomFeuilleClasseur(base, num_, classeur_);
    g.feuilleDonnees = donnees;
    f.graphique = std::move(g);
    classeur_.feuilles.push_back(std::move(f));
  }
  TClasseur& classeur_;
  int num_;
};

// Serves both the sweep (mode 0) and the XY display: the table is the same, with time in column 0
// and series j in column j + 1, and the modes differ in the chart's abscissa.
void TMiseEnPage::balayageXY() {
  etat(530);
  // The stored count is limited by the real length of the selection and kept from going negative.
  // The second title line reports this count even when the table stops at kSeriesClasseurBalayage.
  const int nbVD = std::clamp(std::min(dm_.nbVD, static_cast<int>(dm_.VD.size())), 0, 1 << 30);
  const int nbCol = std::min(nbVD, kSeriesClasseurBalayage);
  const TIntervalleEchantillons iv = IntervalleEchantillons(c_.exportation.t0, c_.exportation.tFin, dm_.dtDo,
                                                            EchantillonsDisponibles(dm_, nbCol));
  const std::int64_t n = std::max<std::int64_t>(iv.nombre(), 0);
  const QString nomDonnees = ajouteDonnees(kDonneesBalXY).nom;
  TFeuille* f = classeur_.feuille(nomDonnees);
  f->texte(0, 0, titre());
  f->texte(1, 0, FormateTexte(TextesUI[495], {QString::number(n), duree(c_.exportation.tFin - c_.exportation.t0)}) +
                     QStringLiteral("    ") +
                     (nbVD > 1 ? FormateTexte(TextesUI[515], {QString::number(nbVD)}) : TextesUI[516]));
  f->texte(2, 0, QStringLiteral("t"));
  f->texte(3, 0, QStringLiteral("s"));
  for (int j = 0; j < nbCol; ++j) {
    f->texte(2, j + 1, NomNettoye(dm_.VM[U(dm_.VD[U(j)])].sEnteteVMX, true));
    f->texte(3, j + 1, QStringLiteral("V"));
  }
  // Rows 0 and 1 hold the titles and rows 2 and 3 the names and units, so samples start at row 4.
  int ligne = 4;
  for (std::int64_t i = iv.premier; i <= iv.dernier; ++i, ++ligne) {
    f->nombre(ligne, 0, ValeurTableau(TempsEchantillon(i, dm_.dtDo, c_.exportation.t0)));
    for (int j = 0; j < nbCol; ++j) f->nombre(ligne, j + 1, ValeurTableau(dm_.VM[U(dm_.VD[U(j)])].tvA[0][U(i)]));
    // Reporting every 500 rows limits the calls to the callback; the extra report on the last row
    // brings the progress to 100.
    if ((i - iv.premier) % 500 == 0 || i == iv.dernier) progression(static_cast<long double>(i), static_cast<long double>(iv.dernier));
  }
  TitreEtLigne2(*f);
  // Columns count from 0 and time takes the first, so Col(nbCol) is the last used column: two
  // series give $A$3:$C4, which covers A to C.
  BlocEntetes(*f, QStringLiteral("$A$3:$") + Col(nbCol) + QStringLiteral("4"));
  for (int j = 0; j < nbCol; ++j) Indice(*f, 2, j + 1);

  // The chart covers the rows written, at most the chart's limit.
  const int lignes = static_cast<int>(std::min<std::int64_t>(n, kLignesGraphique));
  TGraphique g;
  g.type = TTypeGraphique::NuageLisse;
  // Zones include both corners, hence the 3 + lignes: 100 rows run from row 4 to row 103. The
  // series takes its name from the header cell in row 2.
  const auto serie = [&](int x, int y) {
    return TSerieGraphique{{4, x, 3 + lignes, x}, {4, y, 3 + lignes, y}, std::make_pair(2, y)};
  };
  if (dm_.modeGeneral == 0) {
    for (int j = 1; j <= nbCol; ++j) g.series.push_back(serie(0, j));
    g.titre = FormateTexte(TextesUI[531], {QStringLiteral("t")});
    g.titreX = QStringLiteral("t (s)");
    g.titreY = QStringLiteral("u (V)");
  } else {
    // The abscissa's column; without it among the exported series, the time.
    int colonneX = 0;
    // The abscissa is looked up among the exported series, and its table column is one more than
    // its position there. That series is then left out of the curves so that it is not drawn
    // against itself.
    for (int j = 0; j < nbCol; ++j)
      if (dm_.VD[U(j)] == dm_.VoieAbsDo) colonneX = j + 1;
    for (int j = 1; j <= nbCol; ++j)
      if (j != colonneX) g.series.push_back(serie(colonneX, j));
    const QString abscisse = dm_.VoieAbsDo >= 0 && dm_.VoieAbsDo < static_cast<int>(dm_.VM.size())
                                 ? NomNettoye(dm_.VM[U(dm_.VoieAbsDo)].sEnteteVMX, true)
                                 : QStringLiteral("t");
    g.titre = FormateTexte(TextesUI[531], {abscisse});
    g.titreX = abscisse;
    g.titreY = TextesUI[532];
    g.grilleXPrincipale = true;
  }
  // Without rows the zones would run from row 4 back to row 3, so the chart is added with no
  // series.
  if (lignes == 0) g.series.clear();
  ajouteGraphique(kGraphiqueXY, std::move(g), nomDonnees);
}

// Lays out two different tables. The ordinary spectrum puts time and frequency in A and B and
// gives each series a block of its own; the Fourier form has the signal in A and B and the
// harmonics in D to F.
void TMiseEnPage::spectre() {
  etat(525);
  const int nbCDS = std::clamp(std::min(dm_.nbCDS, static_cast<int>(dm_.CDS.size())), 0, 1 << 30);
  std::vector<const TVoieMesureeSpectre*> series;
  // A selected index outside VMS is skipped, and the series after it move up, so column blocks
  // follow the position in this vector and not the position in CDS.
  for (int k = 0; k < std::min(nbCDS, kSeriesClasseur); ++k) {
    const int v = dm_.CDS[U(k)];
    if (v >= 0 && v < static_cast<int>(dm_.VMS.size())) series.push_back(&dm_.VMS[U(v)]);
  }
  const bool fourier = dm_.TypeSpectre == 1;
  // The Fourier form ignores the selection and takes the first measured channel, or nothing when
  // there is none.
  if (fourier) {
    series.clear();
    if (!dm_.VMS.empty()) series.push_back(&dm_.VMS[0]);
  }
  // A row per time sample; the frequency bins fill the first rows.
  const TLignesSpectre lignesSpectre = LignesSpectre(dm_, series, !fourier);
  const std::int64_t n = lignesSpectre.temps, m = lignesSpectre.frequences;
  const QString nomDonnees = ajouteDonnees(kDonneesSpectre).nom;
  TFeuille* f = classeur_.feuille(nomDonnees);
  f->texte(0, 0, titre());
  f->texte(1, 0, FormateTexte(TextesUI[496], {QString::number(n), duree(dm_.dureeTotaleDoSX)}));
  const auto temps = [&](std::int64_t i) { return ValeurTableau(TempsEchantillon(i, dm_.dtDoS, c_.exportation.t0)); };
  TGraphique g;
  if (!fourier) {
    f->texte(2, 0, TextesUI[497]);
    f->texte(3, 0, QStringLiteral("t"));
    f->texte(3, 1, QStringLiteral("f"));
    f->texte(4, 0, QStringLiteral("s"));
    f->texte(4, 1, QStringLiteral("Hz"));
    for (std::size_t k = 0; k < series.size(); ++k) {
      // A block is three columns wide and followed by an empty one: series 0 uses D to F, series 1
      // uses H to J. The same formula returns for the headers and the chart and must stay equal in
      // all three places.
      const int c = 4 * static_cast<int>(k) + 3;
      f->texte(3, c, NomNettoye(series[k]->sEnteteVMS, true));
      f->texte(3, c + 1, QStringLiteral("U(f)"));
      f->texte(3, c + 2, QStringLiteral("φ(f)"));
      f->texte(4, c, QStringLiteral("V"));
      f->texte(4, c + 1, QStringLiteral("V"));
      f->texte(4, c + 2, QStringLiteral("rad"));
    }
    for (std::int64_t i = 0; i < n; ++i) {
      const int l = 5 + static_cast<int>(i);
      // The time signal has more rows to fill than the spectrum may have bins; past the last bin
      // the frequency, amplitude and phase cells are left out.
      const bool raie = i < m;
      f->nombre(l, 0, temps(i));
      if (raie) f->nombre(l, 1, ValeurTableau(static_cast<long double>(i) * dm_.pasFDo));
      for (std::size_t k = 0; k < series.size(); ++k) {
        const int c = 4 * static_cast<int>(k) + 3;
        f->nombre(l, c, ValeurTableau(series[k]->tvA[0][U(i)]));
        if (!raie) continue;
        f->nombre(l, c + 1, ValeurTableau(series[k]->SPAmpl[U(i)]));
        f->nombre(l, c + 2, ValeurTableau(series[k]->SPPhiX[U(i)]));
      }
      if (i % 500 == 0 || i == n - 1) progression(static_cast<long double>(i), static_cast<long double>(n - 1));
    }
    TitreEtLigne2(*f);
    BlocEntetes(*f, QStringLiteral("$A$4:$B$5"));
    for (std::size_t k = 0; k < series.size(); ++k) {
      const int c = 4 * static_cast<int>(k) + 3;
      BlocEntetes(*f, QStringLiteral("$") + Col(c) + QStringLiteral("4:$") + Col(c + 2) + QStringLiteral("$5"));
      Indice(*f, 3, c);
    }
    // The chart shows amplitude against frequency, so its length follows the number of bins and
    // not the number of samples.
    const int lignes = static_cast<int>(std::min<std::int64_t>(m, kLignesGraphique));
    g.type = TTypeGraphique::NuageLisse;
    if (lignes > 0)
      for (std::size_t k = 0; k < series.size(); ++k) {
        const int c = 4 * static_cast<int>(k) + 3;
        // The abscissa is the shared frequency column B and the ordinate the amplitude at c + 1,
        // while the name comes from the channel header at c. With 10 bins the rows run from 5 to
        // 14.
        g.series.push_back({{5, 1, 4 + lignes, 1}, {5, c + 1, 4 + lignes, c + 1}, std::make_pair(3, c)});
      }
    g.titre = nbCDS == 1 ? TextesUI[731] : TextesUI[732];
    g.titreX = QStringLiteral("f (Hz) ");
    g.titreY = QStringLiteral("u(V)");
    g.grilleXPrincipale = false;
    g.grilleYPrincipale = true;
    const double pasDiv = dm_.FreqParDivSPEC_LIN_Do;
    // The bounds reproduce the visible part of the spectrum graph: a start of 2 divisions, 10
    // divisions across and 100 Hz per division give 200 to 1200 Hz.
    const double xMin = static_cast<double>(dm_.posDivFreqSPEC_LIN_Do) * pasDiv;
    const double xMax = static_cast<double>(dm_.posDivFreqSPEC_LIN_Do + c_.nbDivSpec_h) * pasDiv;
    // An axis is given its bounds only when they make an interval.
    if (std::isfinite(xMin) && std::isfinite(xMax) && xMax > xMin) {
      g.xMin = xMin;
      g.xMax = xMax;
    }
  } else {
    // With no channel the pointer is null: the headers are still written, without the channel
    // name, and the loop over the samples does not run.
    const TVoieMesureeSpectre* s = series.empty() ? nullptr : series[0];
    f->texte(2, 0, FormateTexte(TextesUI[498], {QString::number(dm_.nbF)}));
    const QStringList l4 = {QStringLiteral("t"), s != nullptr ? NomNettoye(s->sEnteteVMS, true) : QString(), QString(),
                            QStringLiteral("f"), QStringLiteral("U(f)"), QStringLiteral("φ(f)")};
    const QStringList l5 = {QStringLiteral("s"), QStringLiteral("V"), QString(), QStringLiteral("Hz"),
                            QStringLiteral("V"), QStringLiteral("rad")};
    // Empty entries create no cell, which keeps column C as a blank gap between the signal and the
    // harmonics.
    for (int c = 0; c < 6; ++c) {
      if (!l4[c].isEmpty()) f->texte(3, c, l4[c]);
      if (!l5[c].isEmpty()) f->texte(4, c, l5[c]);
    }
    for (std::int64_t i = 0; s != nullptr && i < n; ++i) {
      f->nombre(5 + static_cast<int>(i), 0, temps(i));
      f->nombre(5 + static_cast<int>(i), 1, ValeurTableau(s->tvA[0][U(i)]));
      if (i % 500 == 0 || i == n - 1) progression(static_cast<long double>(i), static_cast<long double>(n - 1));
    }
    // The stored count is cut to the shorter of the two arrays, since amplitude and phase are read
    // with the same index.
    const int nbF = std::clamp(dm_.nbF, 0, static_cast<int>(std::min(dm_.amplF.size(), dm_.phiF.size())));
    for (int j = 0; j < nbF; ++j) {
      // Harmonic j lies at j times the fundamental, starting with 0 for the constant part: 50 Hz
      // gives 0, 50, 100. Rounding removes the small errors of the multiplication.
      long double fr = static_cast<long double>(j) * dm_.FreqFond;
      ArrondiSignificatif(fr, 5);
      f->nombre(5 + j, 3, ValeurTableau(fr));
      f->nombre(5 + j, 4, ValeurTableau(dm_.amplF[U(j)]));
      f->nombre(5 + j, 5, ValeurTableau(dm_.phiF[U(j)]));
    }
    TitreEtLigne2(*f);
    BlocEntetes(*f, QStringLiteral("$A$4:$B$5"));
    BlocEntetes(*f, QStringLiteral("$D$4:$F$5"));
    Indice(*f, 3, 1);
    g.type = TTypeGraphique::Colonnes;
    // The frequencies serve as categories and the amplitudes as column heights. The single series
    // has no name cell, which is also why the legend is switched off below.
    if (nbF > 0) g.series.push_back({{5, 3, 4 + nbF, 3}, {5, 4, 4 + nbF, 4}, std::nullopt});
    g.titre = TextesUI[527];
    g.titreX = TextesUI[528];
    g.titreY = TextesUI[529];
    g.legende = false;
    g.ecartColonnes = 500;
  }
  ajouteGraphique(kGraphiqueSpectre, std::move(g), nomDonnees);
}

// Works in two passes: it first copies the usable points of every chosen series into a common
// form, then writes them. Both record types thus share one writing loop, and the total is known
// before the first progress report.
void TMiseEnPage::bodeZ(bool impedance) {
  struct TSerieLue {
    QString nom;
    std::vector<std::array<float, 4>> points;
  };
  etat(impedance ? 837 : 743);
  std::vector<TSerieLue> lues;
  const int compte = impedance ? dm_.nbCDZ : dm_.nbCDB;
  const TArrayOfInteger& selection = impedance ? dm_.CDZ : dm_.CDB;
  // The smallest of the stored count, the selection's length and the table limit applies; a
  // negative count gives no series.
  const int nbCol = std::clamp(std::min({compte, static_cast<int>(selection.size()), kSeriesClasseur}), 0, kSeriesClasseur);
  std::int64_t total = 0;
  for (int k = 0; k < nbCol; ++k) {
    const int v = selection[U(k)];
    // An index outside the record leaves this entry without name or points, but it is still added
    // and keeps its block of columns.
    TSerieLue l;
    if (impedance && v >= 0 && v < static_cast<int>(dm_.CMZ.size())) {
      const TSerieZ& s = dm_.CMZ[U(v)];
      l.nom = NomNettoye(s.sEnteteCMZ, true);
      // Points marked with an error are dropped and the rest close up, so the same row may hold
      // different frequencies in two series. That is why each block carries its own frequency
      // column.
      for (const TEZ& p : s.VZ)
        if (p.err == 0) l.points.push_back({p.fr2, p.ZZ, p.LogZZ, p.PhiZ});
    } else if (!impedance && v >= 0 && v < static_cast<int>(dm_.CMB.size())) {
      const TSerieBode& s = dm_.CMB[U(v)];
      l.nom = NomNettoye(s.sEnteteCMB, true);
      for (const TEBode& p : s.VBode)
        if (p.err == 0) l.points.push_back({p.fr2, p.tr, p.db, p.phi});
    }
    total += static_cast<std::int64_t>(l.points.size());
    lues.push_back(std::move(l));
  }
  const QString nomDonnees = ajouteDonnees(impedance ? kDonneesZ : kDonneesBode).nom;
  TFeuille* f = classeur_.feuille(nomDonnees);
  f->texte(0, 0, titre());
  f->texte(1, 0, compte == 1 ? TextesUI[impedance ? 824 : 737]
                             : FormateTexte(TextesUI[impedance ? 823 : 736], {QString::number(compte)}));
  const QStringList entetes = impedance ? QStringList{QStringLiteral("f"), QStringLiteral("| Z ( f ) |"),
                                                      QStringLiteral("Log |Z( f )|"), QStringLiteral("φ (Z(f) )")}
                                        : QStringList{QStringLiteral("f"), QStringLiteral("| H ( f ) |"),
                                                      QStringLiteral("Gain ( f )"), QStringLiteral("φ ( H(f) )")};
  const QStringList unites = impedance ? QStringList{QStringLiteral("Hz"), QStringLiteral("Ω"), QString(), QStringLiteral("rad")}
                                       : QStringList{QStringLiteral("Hz"), QString(), QStringLiteral("dB"), QStringLiteral("rad")};
  std::int64_t ecrits = 0;
  TitreEtLigne2(*f);
  for (std::size_t k = 0; k < lues.size(); ++k) {
    // Four columns and a gap make a block: series 0 uses A to D, series 1 uses F to I.
    const int c = 5 * static_cast<int>(k);
    f->texte(3, c, lues[k].nom);
    for (int j = 0; j < 4; ++j) {
      f->texte(4, c + j, entetes[j]);
      if (!unites[j].isEmpty()) f->texte(5, c + j, unites[j]);
    }
    // Points start at row 6, below the two title rows, an empty row and the three header rows.
    for (std::size_t i = 0; i < lues[k].points.size(); ++i)
      for (int j = 0; j < 4; ++j) f->nombre(6 + static_cast<int>(i), c + j, ValeurTableau(lues[k].points[i][U(j)]));
    ecrits += static_cast<std::int64_t>(lues[k].points.size());
    // When no series has a point the total is 0, and Progression then answers 100 instead of
    // dividing.
    progression(static_cast<long double>(ecrits), static_cast<long double>(total));
    // The series name sits in the first cell of its block and is merged over the four columns; the
    // header format then covers name, column titles and units.
    Fusionne(*f, QStringLiteral("$") + Col(c) + QStringLiteral("4:$") + Col(c + 3) + QStringLiteral("$4"));
    BlocEntetes(*f, QStringLiteral("$") + Col(c) + QStringLiteral("4:$") + Col(c + 3) + QStringLiteral("$6"));
  }
  TGraphique g;
  g.type = TTypeGraphique::NuageLisse;
  for (std::size_t k = 0; k < lues.size() && k < static_cast<std::size_t>(kSeriesGraphiqueBodeZ); ++k) {
    const int c = 5 * static_cast<int>(k);
    const int m = static_cast<int>(lues[k].points.size());
    if (m == 0) continue;
    // The curve uses the third column of the block, the gain in dB or the logarithm of the
    // impedance, against the block's own frequencies. With 50 points the rows run from 6 to 55.
    g.series.push_back({{6, c, 5 + m, c}, {6, c + 2, 5 + m, c + 2}, std::make_pair(3, c)});
  }
  g.titre = compte == 1 ? TextesUI[impedance ? 844 : 744] : TextesUI[impedance ? 845 : 745];
  g.titreX = QStringLiteral("f (Hz) ");
  g.titreY = impedance ? QStringLiteral("Log|Z|)") : QStringLiteral("gain(dB)");
  g.grilleXPrincipale = g.grilleXSecondaire = true;
  g.xLogarithmique = true;
  const double f1 = c_.f1DecEntBodeZ;
  // The axis starts at fg1BodeZ unless that lies below f1DecEntBodeZ, with a small tolerance for
  // single precision; otherwise it starts a decade under f1DecEntBodeZ. With f1 = 100, fg1 = 50
  // gives 10. With f1 = 1 the rounded tenth is 0, which the test below rejects, leaving the axis
  // without bounds.
  const double xMin = c_.fg1BodeZ >= 0.99999 * f1 ? static_cast<double>(c_.fg1BodeZ)
                                                   : static_cast<double>(platform::Round(f1 / 10.0));
  const double xMax = c_.fg2BodeZ;
  // A logarithmic axis takes bounds only above zero and in order.
  if (std::isfinite(xMin) && std::isfinite(xMax) && xMin > 0 && xMax > xMin) {
    g.xMin = xMin;
    g.xMax = xMax;
  }
  ajouteGraphique(impedance ? kGraphiqueZ : kGraphiqueBode, std::move(g), nomDonnees);
  // The data sheet is named a second time by the same rule: it moves on to its next variant,
  // and the chart follows it.
  TFeuille* donnees = classeur_.feuille(nomDonnees);
  // The sheet still holds its present name, so NomUnique finds it taken and moves at least one
  // step, for example from a base followed by 1 to the same with 1a.
  const QString renomme = NomUnique(nomDonnees, classeur_, [] {
    std::vector<QString> b;
    for (const QString& n : NomsFeuillesClasseur()) b.push_back(BaseNomFeuille(n, 0));
    return b;
  }());
  donnees->nom = renomme;
  // The chart sheet is the one just appended, so back() reaches it. Without this update its series
  // would refer to a sheet name that is gone.
  classeur_.feuilles.back().graphique->feuilleDonnees = renomme;
}

}  // namespace

double ValeurTableau(long double x) {
  const float s = VersSimple(x);
  if (!std::isfinite(s)) return static_cast<double>(s);
  return FormeGenerale(s, 6, 2, QLatin1Char('.')).toDouble();
}

void TRedactionClasseur::etat(int entree) const {
  if (c_.etat) c_.etat(FormateTexte(TextesUI[entree], {c_.nomSuite}));
}

void TRedactionClasseur::progression(long double i, long double fin) const {
  if (c_.progression) c_.progression(Progression(i, fin));
}

QString TRedactionClasseur::titre() const { return LigneAcquisition(dm_, c_.exportation); }

QString TRedactionClasseur::duree(long double d) const { return TexteDuree(d, c_.exportation.separateurDecimal); }

int Progression(long double i, long double fin) {
  // Written as a negation so that a NaN limit also ends here. Otherwise i = 500 of 2000 gives 25.
  if (!(fin > 0)) return 100;
  return static_cast<int>(std::clamp<std::int64_t>(platform::Round(100.0L * i / fin), 0, 100));
}

int PointsValides(const TSerieBode& s) {
  return static_cast<int>(std::count_if(s.VBode.begin(), s.VBode.end(), [](const TEBode& p) { return p.err == 0; }));
}

int PointsValides(const TSerieZ& s) {
  return static_cast<int>(std::count_if(s.VZ.begin(), s.VZ.end(), [](const TEZ& p) { return p.err == 0; }));
}

// The names are read from the catalogue on each call, so they follow the texts loaded at that
// moment.
std::vector<QString> NomsFeuillesClasseur() {
  std::vector<QString> noms;
  for (const int e : kEntreesNomsClasseur) noms.push_back(TextesUI[e]);
  return noms;
}

QString NomFeuilleClasseur(int base, int numTransfert, const TClasseur& classeur) {
  // A transfer number below 1 adds no digits to the name.
  const QString numero = numTransfert >= 1 ? QString::number(numTransfert) : QString();
  // Room for the number and two letters of the counter.
  const int reserve = static_cast<int>(numero.size()) + 2;
  std::vector<QString> bases;
  // The bases are cut with the same reserve as the name itself; otherwise NomUnique might not
  // recognise the base at the start of a shortened name. Transfer 12 reserves 4 characters and
  // leaves 27 for the base.
  for (const QString& n : NomsFeuillesClasseur()) bases.push_back(BaseNomFeuille(n, reserve));
  return NomUnique(bases[U(std::clamp(base, 0, 7))] + numero, classeur, bases);
}

// A mode outside 0 to 4 returns before a layout runs, so the workbook stays unchanged.
bool AjouteFeuillesClasseur(TClasseur& classeur, const TDonnees& dm, const TContexteClasseur& c, int numTransfert) {
  TMiseEnPage p(classeur, dm, c, numTransfert);
  switch (dm.modeGeneral) {
    case 0:
    case 1: p.balayageXY(); return true;
    case 2: p.spectre(); return true;
    case 3: p.bodeZ(false); return true;
    case 4: p.bodeZ(true); return true;
    default: return false;
  }
}
