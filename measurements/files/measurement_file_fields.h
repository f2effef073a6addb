/*
 * Walks the body of a measurement file once for reading and once for writing, with one template
 * per layout, so the order of the calls is the file's format. CorpsPm chooses the layout from the
 * record's general mode, which must be set beforehand. Each layout visits the screen settings,
 * then the counts, and later the series and samples whose number those counts fix. V::kLecture
 * marks the steps that only reading needs: checking counts and sizing lists. Bode and impedance
 * share their structure and series walkers, told apart by a table of member pointers. No function
 * here returns a status, so refusing a bad value is left to the walker.
 */
#pragma once
// The list of the measurement file's fields, in file order, one function per general mode. A
// walker visits each field with its key: the writer writes the field's line, the reader reads
// the line back into the field, checking the key, the number and its bounds. Counts read resize
// their lists before the elements are read (in a copy of the record).
#include <QString>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "measurements/files/measurement_file.h"
#include "scope/window/time_base.h"

namespace fichier_pm {

// The values visited for one sweep or XY series after its v.serie line, from IDX_SENS to DECAL. A
// field added to that loop in BalayageXYPm must be counted here too, since the check on NBVM
// relies on it.
constexpr int kChampsSerieBalayage = 19;
// The same count for a spectrum series, from IDX_SENS to ZOOM in the loop of SpectrePm.
constexpr int kChampsSerieSpectre = 19;
constexpr int kChampsSerieBodeZ = 19;  // SERIE .. CLCMBO and DESSINEE, without the points
// A sensitivity index beyond every unit's scale.
constexpr int kIdxSensibiliteMax = 31;
// The largest NB_ECH accepted. It is 2 to the power 17, so the limit itself passes the
// power-of-two test in SpectrePm.
constexpr int kNbEchMax = 131072;

// Resizes a list while reading (new elements start at zero, the others stay).
template <class V, class T>
void TaillePm(T& tableau, std::int64_t n) {
  // The branch is discarded at compile time for the writer, whose lists are then neither changed
  // nor required to be resizable. While reading, n must already have been checked: a negative
  // value would turn into a huge size in the cast.
  if constexpr (V::kLecture) tableau.resize(static_cast<std::size_t>(n));
}

// A count read from the file checked against what is left of it; the texts say what is wrong.
template <class V>
void VerifiePm(V& v, std::int64_t n, std::int64_t lignes, std::int64_t octets, TAnnexe negatif, TAnnexe manquants) {
  // `lignes` and `octets` are what one element needs at least, not totals. Call this before the
  // list is resized, so that a damaged count cannot ask for a giant allocation first.
  if constexpr (V::kLecture) v.verifieCompte(n, lignes, octets, negatif, manquants);
}

// ---- Pieces shared by the general modes -------------------------------------------------------

// The screen section's first lines: the graph screen's division settings.
template <class V, class E>
void DivisionsPm(V& v, E& e) {
  // These lines open the body in each of the general modes, before the settings of the mode
  // itself. NB_DIV_HOR starts at 1, so a file with zero horizontal divisions is refused.
  v.section("= ECRAN =");
  v.entier("IDX_NB_DIV_VERT", e.idxNbDivVert, 0, 3);
  v.entier("NB_DIV_HOR", e.nbDivHor, 1, 100);
}

// The sample rows: one row a sample, one column a series.
template <class V, class S>
void EchantillonsPm(V& v, S& series, std::int32_t nbSeries, std::int64_t nbPoints) {
  using TColonne = std::conditional_t<V::kLecture, TArrayOfSingle*, const TArrayOfSingle*>;
  // Holds the address of each series' first sample, const when writing. The series list and the
  // sample storage must not be resized between this collection and the call that uses it, or the
  // pointers would dangle; callers therefore size their series long before.
  std::vector<TColonne> colonnes;
  for (std::int32_t i = 0; i < nbSeries; ++i) colonnes.push_back(&series[static_cast<std::size_t>(i)].tvA[0]);
  v.lignesEchantillons(colonnes, nbPoints);
}

// What tells a Bode series from an impedance series in the file: the keys of its point counts
// and the fields of its header, counts, colour, points and of each point's modulus and phase.
template <class S, class P>
struct TChampsSerieBodeZPm {
  // Member pointers let SeriesBodeZPm be written once although the two series types name their
  // members differently. The keys sit beside them because they differ between the two layouts as
  // well.
  const char* cleNbPoints;
  const char* cleNbCorriges;
  QString S::*entete;
  std::int32_t S::*nbPoints;
  std::int32_t S::*nbCorriges;
  platform::TColor S::*couleur;
  std::vector<P> S::*points;
  float P::*module;
  float P::*phase;
};

// The initialisers follow the order of the struct's members. Modulus and phase are both float
// members of the point, so swapping them would compile and silently exchange the two values in the
// file.
inline constexpr TChampsSerieBodeZPm<TSerieBode, TEBode> kChampsSerieBodePm{
    "NBVBODE", "NBVBODECORR", &TSerieBode::sEnteteCMB, &TSerieBode::nbVBode, &TSerieBode::nbVBodeCorrX,
    &TSerieBode::clCMBO, &TSerieBode::VBode, &TEBode::tr, &TEBode::phi};
inline constexpr TChampsSerieBodeZPm<TSerieZ, TEZ> kChampsSerieZPm{
    "NBVZ", "NBVZCORR", &TSerieZ::sEnteteCMZ, &TSerieZ::nbVZ, &TSerieZ::nbVZCorrX,
    &TSerieZ::clCMZO, &TSerieZ::VZ, &TEZ::ZZ, &TEZ::PhiZ};

// The counts of the Bode or impedance series and of the drawn ones, then the list of the drawn.
template <class V>
void StructuresBodeZPm(V& v, const char* cleNb, auto& nb, std::int64_t lignesSerie, const char* cleNbDessinees,
                       auto& nbDessinees, auto& series, auto& dessinees, const char* cleListe) {
  v.section("= STRUCTURES =");
  v.entier(cleNb, nb, 0, std::numeric_limits<std::int32_t>::max());
  // The upper bound on the line above is only that of the type; the real limit comes from this
  // check, which has to precede the resize below.
  VerifiePm(v, nb, lignesSerie, 4 * kChampsSerieBodeZ, TAnnexe::PmSeriesNegatif, TAnnexe::PmSeriesManquantes);
  // Bounded by the series count just read, so the drawn list cannot need more places than there
  // are series.
  v.entier(cleNbDessinees, nbDessinees, 0, nb);
  if constexpr (V::kLecture) {
    series.resize(static_cast<std::size_t>(nb));
    // Sized by the number of series, not of drawn ones, and cleared of the current record's
    // entries. With 4 series of which 2 are drawn, it starts as -1, -1, -1, -1 and the walk then
    // covers the first two places, leaving -1 in the rest.
    dessinees.assign(static_cast<std::size_t>(nb), -1);
  }
  v.liste(cleListe, dessinees, nbDessinees, nb);
}

// The Bode or impedance series with their points, after the section line; `plages` walks the
// ranges of one series.
template <class V, class S, class P>
void SeriesBodeZPm(V& v, auto& series, std::int32_t nb, const TChampsSerieBodeZPm<S, P>& c, auto plages) {
  v.section("= SERIES & DONNEES =");
  for (std::int32_t i = 0; i < nb; ++i) {
    auto& s = series[static_cast<std::size_t>(i)];
    // A copy, because the reader stores what it reads through the reference. The bounds i to i
    // accept just the expected number: the third block must say 2, so a lost or repeated block is
    // noticed at its first line.
    std::int32_t numero = i;
    v.entier("SERIE", numero, i, i);
    v.texte("ENTETE", s.*c.entete);
    auto& nbPoints = s.*c.nbPoints;
    v.entier(c.cleNbPoints, nbPoints, 0, std::numeric_limits<std::int32_t>::max());
    // Each point needs one line and 8 bytes at least: 500 points ask for 500 lines and 4000 bytes
    // still to come.
    VerifiePm(v, nbPoints, 1, 8, TAnnexe::PmPointsNegatif, TAnnexe::PmPointsManquants);
    v.entier(c.cleNbCorriges, s.*c.nbCorriges, 0, nbPoints);
    // The ranges come between the counts and the colour. The caller supplies them since Bode and
    // impedance series keep different ones.
    plages(v, s);
    v.couleur("CLCMBO", s.*c.couleur);
    auto& points = s.*c.points;
    // Points already in the copied record survive the resize and are then overwritten one by one
    // below; without it the loop would index past the end of a shorter list.
    TaillePm<V>(points, nbPoints);
    for (std::int32_t k = 0; k < nbPoints; ++k) {
      auto& p = points[static_cast<std::size_t>(k)];
      v.point(p, p.*c.module, p.*c.phase);
    }
    // Comes after the points, not with the other header fields, so a reader has to get through all
    // the points to reach it.
    v.booleen("DESSINEE", s.dessinee);
  }
}

// ---- The field list, one function per general mode --------------------------------------------

template <class V, class D, class E>
void BalayageXYPm(V& v, D& d, E& e) {
  DivisionsPm(v, e);
  v.section("= STRUCTURES =");
  v.entier("NBVM", d.nbVM, 0, std::numeric_limits<std::int32_t>::max());
  // With the constants above, one series needs 19 lines and 76 bytes, so a count of 3 asks for 57
  // lines and 228 bytes.
  VerifiePm(v, d.nbVM, kChampsSerieBalayage, 4 * kChampsSerieBalayage, TAnnexe::PmSeriesNegatif, TAnnexe::PmSeriesManquantes);
  TaillePm<V>(d.VM, d.nbVM);
  v.entier("NBVD", d.nbVD, 0, d.nbVM);
  TaillePm<V>(d.VD, d.nbVD);
  v.liste("VD", d.VD, d.nbVD, d.nbVM);
  // -1 is accepted besides the series indices: 3 series give -1 to 2. The max keeps the range at
  // -1 to 0 when there is no series, so a record holding 0 there can still be read back.
  v.entier("ABSCISSE", d.VoieAbsDo, -1, std::max(d.nbVM - 1, 0));
  v.section("= ACQUISITION =");
  // Read well before the samples: this first element of nbPtsDo sets the number of rows for all
  // the series at the end of the body.
  v.entier64("NBPTS", d.nbPtsDo[0], 0, std::numeric_limits<std::int32_t>::max());
  v.reel("DUREE_TOTALE", d.dureeTotaleDo);
  v.reel("DT", d.dtDo);
  v.entier64("NDT", d.ndtDo, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  v.reel("DTPRETRIG", d.dtPretrigDo);
  v.section("= PARAMETRES_OSCILLOGRAMME =");
  // The file stores a position in TableBalayages, so the table's size gives the limit, and
  // reordering the table would change what stored files mean.
  v.entier("IDX_BALAYAGE", d.idxBalayageDo, 0, static_cast<std::int64_t>(TableBalayages.size()) - 1);
  v.entier("VOIE_QUAD_BAL", d.voieQuadrilleeBal, -1, std::max(d.nbVM - 1, 0));
  v.entier("VOIE_QUAD_XY", d.voieQuadrilleeXY, -1, std::max(d.nbVM - 1, 0));
  v.reel("DECAL_BAL", d.decalBalDo);
  v.simple("INCERT_T_ECH", d.incertTEch);
  v.section("= SERIES =");
  for (std::int32_t i = 0; i < d.nbVM; ++i) {
    auto& s = d.VM[static_cast<std::size_t>(i)];
    v.serie(i);
    v.entier("IDX_SENS", s.idxSensibVM, 0, kIdxSensibiliteMax);
    v.texte("ENTETE0", s.sEnteteBase);
    v.texte("ENTETE1", s.sEnteteVMX);
    v.simple("MULT", s.multVM);
    v.simple("MAX", s.max);
    v.simple("MIN", s.min);
    v.texte("UNITE", s.sUniteVM);
    v.couleur("CLVMO", s.clVMO);
    v.couleur("CLVMG", s.clVMG);
    v.entier("IDX_CL", s.idxClVM);
    v.simple("SENS.", s.sensVM);
    v.texte("SSENS.", s.sSensVM);
    v.simple("CAL", s.calVM);
    v.booleen("DESSINEE", s.dessinee);
    v.simple("POS_VERT", s.posVertVM);
    v.entier("INV.", s.inversionVM);
    v.entier("POS_VD", s.posVD);
    v.simple("INCERT_ECH", s.incertEchVM);
    v.simple("DECAL", s.decalVM);
  }
  v.section("= DONNEES =");
  EchantillonsPm(v, d.VM, d.nbVM, d.nbPtsDo[0]);
}

template <class V, class D, class E>
void SpectrePm(V& v, D& d, E& e) {
  DivisionsPm(v, e);
  v.section("= STRUCTURES =");
  v.entier("MODE_SPECTRE", d.ModeSpectre);
  v.entier("MODE_SPECTRE2", d.modeSpectre2);
  v.entier("NBVMS", d.nbVMS, 0, std::numeric_limits<std::int32_t>::max());
  VerifiePm(v, d.nbVMS, kChampsSerieSpectre, 4 * kChampsSerieSpectre, TAnnexe::PmSeriesNegatif, TAnnexe::PmSeriesManquantes);
  v.entier("NBCDS", d.nbCDS, 0, d.nbVMS);
  v.entier("NBSSD", d.nbSSD, 0, std::numeric_limits<std::int32_t>::max());
  // One flag needs far less room than a series, hence its own smaller bounds and its own messages.
  VerifiePm(v, d.nbSSD, 1, 2, TAnnexe::PmIndicateursNegatif, TAnnexe::PmIndicateursManquants);
  TaillePm<V>(d.VMS, d.nbVMS);
  TaillePm<V>(d.CDS, d.nbCDS);
  TaillePm<V>(d.SSD_, d.nbSSD);
  v.liste("CDS", d.CDS, d.nbCDS, d.nbVMS);
  v.drapeaux("SSD", d.SSD_, d.nbSSD);
  // Decides further down whether a Fourier section follows, so it has to be read before that point
  // and held to 0 or 1.
  v.entier("TYPE_SPECTRE", d.TypeSpectre, 0, 1);
  v.entier("MODE_DESSIN_SPECTRE", d.ModeDessinSpectre);
  v.entier("MODE_NORME_COURBE", d.ModeNormeCourbe);
  v.simple("NORMECCOM", d.normeCComDo);
  v.entier64("NBPTS", d.nbPtsDoS, 0, std::numeric_limits<std::int32_t>::max());
  v.reel("DUREE_TOTALE", d.dureeTotaleDoSX);
  v.reel("DT", d.dtDoS);
  v.entier64("NDT", d.ndtDoS, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  v.entier("IDX_RES_SPECTRE", d.idxResSpectreDo);
  v.entier("IDX_ECH_SPECTRE", d.idxEchFreqSPEC_LIN_Do);
  v.entier("NB_ECH", d.nbEchDo, 0, kNbEchMax);
  if constexpr (V::kLecture) {
    // The spectra are computed again from the samples: a transform size, unless there is no series.
    const bool puissanceDeDeux = d.nbEchDo >= 2 && (d.nbEchDo & (d.nbEchDo - 1)) == 0;
    // A power of two has a single bit set, so n & (n - 1) is 0: 1024 & 1023 gives 0, while 1000 &
    // 999 gives 992 and is refused. 0 passes only without series, and 1 fails the lower limit of
    // 2.
    if (!puissanceDeDeux && !(d.nbEchDo == 0 && d.nbVMS == 0))
      v.echec(FormateTexte(TexteAnnexe(TAnnexe::PmPasPuissanceDeDeux), {d.nbEchDo, kNbEchMax}));
  }
  v.simple("FREQ_ECH", d.freqEchDo);
  v.simple("DUREE_SPEC", d.dureeSpecDo_);
  v.reel("PAS_T", d.pasTDo);
  v.reel("PAS_F", d.pasFDo);
  v.entier("NBF", d.nbF, 0, std::numeric_limits<std::int32_t>::max());
  v.simple("FREQ_FOND", d.FreqFond);
  v.simple("PER_FOND", d.PerFond);
  v.simple("PER_PTS", d.perPts);
  v.simple("INCERT_FREQ_SPEC", d.incertFreqSpecEch);
  v.simple("FREQ_DEB", d.freqSPEC_LIN_Aff1_Do);
  v.simple("FREQ_FIN", d.freqSPEC_LIN_Aff2_Do);
  v.entier("F1", d.kF1Spec);
  v.entier("F2", d.kF2Spec);
  v.entier("POS_DIV_FREQ", d.posDivFreqSPEC_LIN_Do);
  v.simple("FREQ_PAR_DIV", d.FreqParDivSPEC_LIN_Do);
  v.simple("ECH_TEMPS", d.echTempsSpecDo);
  v.entier("POS_DIV_TPS", d.posDivtSpecDo);
  v.simple("TPS_PAR_DIV", d.tParDivSpecDo);
  v.simple("T_DEB", d.tDebSpecDo);
  // The key is part of the format exactly as spelled: changing the literal would make files
  // written with it fail the key check.
  v.simple("T_FIM", d.tFinSpecDo);
  v.section("= SERIES =");
  for (std::int32_t i = 0; i < d.nbVMS; ++i) {
    auto& s = d.VMS[static_cast<std::size_t>(i)];
    v.serie(i);
    v.entier("IDX_SENS", s.idxSensibVMS, 0, kIdxSensibiliteMax);
    v.texte("ENTETE0", s.sEnteteBase);
    v.texte("ENTETE1", s.sEnteteVMS);
    v.simple("MULT", s.multVMS);
    v.simple("NORMEC", s.normeC);
    v.texte("UNITE", s.sUniteVMS);
    v.couleur("CLVMO", s.clVMO);
    v.couleur("CLVMG", s.clVMG);
    v.entier("ID_CL", s.idxClVMS);
    v.simple("SENS.", s.sensVMS);
    v.texte("SSENS.", s.sSensVMS);
    v.simple("CAL", s.calVMS);
    v.booleen("DESSINEE", s.dessinee);
    v.simple("MAX", s.VMS1Max);
    v.simple("MIN", s.VMS1Min);
    v.simple("INCERT_ECH", s.incertEchVMS);
    v.simple("POS_VERT", s.posVertVMS);
    v.entier("SGN", s.signeCC);
    v.simple("ZOOM", s.zoomOSpecVMS);
  }
  v.section("= DONNEES =");
  v.section("= VALEURS TEMPORELLES =");
  EchantillonsPm(v, d.VMS, d.nbVMS, d.nbEchDo);
  if (d.TypeSpectre == 1) {
    v.section("= FOURIER =");
    // Visits the same field as NBF above. While reading, this second value replaces the first and
    // is the one that sets the number of Fourier rows.
    v.entier("NB_HARMO", d.nbF, 0, std::numeric_limits<std::int32_t>::max());
    v.lignesFourier(d.amplF, d.phiF, d.nbF);
  }
}

template <class V, class S>
void PlagesSerieBodePm(V& v, S& s) {
  v.simple("FR_MIN_VM", s.frMinVM);
  v.simple("FR_MAX_VM", s.frMaxVM);
  v.simple("H_MIN_VM", s.trMinVM);
  v.simple("H_MAX_VM", s.trMaxVM);
  v.simple("G_MIN_VM", s.dbMinVM);
  v.simple("G_MAX_VM", s.dbMaxVM);
  // The maximum comes before the minimum here, unlike the other pairs of this function; the order
  // has to stay because keys are checked in sequence.
  v.simple("PHASE_MAX_VM", s.phiMaxVM);
  v.simple("PHASE_MIN_VM", s.phiMinVM);
  v.simple("NYQ_RE_MIN_VM", s.TrReMinVM);
  v.simple("NYQ_RE_MAX_VM", s.TrReMaxVM);
  v.simple("NYQ_IM_MIN_VM", s.TrImMinVM);
  v.simple("NYQ_IM_MAX_VM", s.TrImMaxVM);
}

template <class V, class S>
void PlagesSerieZPm(V& v, S& s) {
  v.simple("FR_MIN_VM", s.frMinVM);
  v.simple("FR_MAX_VM", s.frMaxVM);
  v.simple("ZZ_MIN_VM", s.ZZMinVM);
  v.simple("ZZ_MAX_VM", s.ZZMaxVM);
  v.simple("REZ_MIN_VM", s.ReZMinVM);
  v.simple("REZ_MAX_VM", s.ReZMaxVM);
  v.simple("IMZ_MIN_VM", s.ImZMinVM);
  v.simple("IMZ_MAX_VM", s.ImZMaxVM);
  v.simple("PHIZ_MIN_VM", s.PhiZMinVM);
  v.simple("PHIZ_MAX_VM", s.PhiZMaxVM);
}

template <class V, class D, class E>
void BodePm(V& v, D& d, E& e) {
  DivisionsPm(v, e);
  v.simple("ECRAN_FMIN", e.fg1BodeZ);
  v.simple("ECRAN_FMAX", e.fg2BodeZ);
  v.simple("ECRAN_G1", e.gg1);
  v.simple("ECRAN_G2", e.gg2);
  v.simple("ECRAN_H1", e.Trg1);
  v.simple("ECRAN_H2", e.Trg2);
  v.simple("ECRAN_PHASE1", e.phaseG1);
  v.simple("ECRAN_PHASE2", e.phaseG2);
  v.simple("ECRAN_NYQ_RE1", e.ReNyqG1);
  v.simple("ECRAN_NYQ_RE2", e.ReNyqG2);
  v.simple("ECRAN_NYQ_IM1", e.ImagNyqG1);
  v.simple("ECRAN_NYQ_IM2", e.ImagNyqG2);
  StructuresBodeZPm(v, "NBCMB", d.nbCourbesBode, kChampsSerieBodeZ, "NBCDB", d.nbCDB, d.CMB, d.CDB, "CDB");
  v.booleens("DIAGRAMMES", d.ModesBode);
  v.simple("FREQ_MIN", d.fBMin);
  v.simple("FREQ_MAX", d.fBMax);
  v.simple("H_MIN", d.trMin);
  v.simple("H_MAX", d.trMax);
  v.simple("G_MIN", d.dbMin);
  v.simple("G_MAX", d.dbMax);
  v.simple("PHASE_MIN", d.phaseMin);
  v.simple("PHASE_MAX", d.phaseMax);
  // The imaginary bounds precede the real ones here, whereas PlagesSerieBodePm has the real ones
  // first.
  v.simple("NYQ_IM_MIN", d.ImagNyqMin);
  v.simple("NYQ_IM_MAX", d.ImagNyqMax);
  // Stored files hold the two real-part bounds under each other's key.
  v.simple("NYQ_RE_MIN", d.ReNyqMax);
  // Writing and reading cross the pair alike, so values survive a round trip: ReNyqMin -2 and
  // ReNyqMax 5 are stored as NYQ_RE_MIN 5 and NYQ_RE_MAX -2, and come back to their own fields.
  v.simple("NYQ_RE_MAX", d.ReNyqMin);
  v.entier("TYPE_ECH_VERT", d.typeEchBodeGain);
  v.entier("TYPE_ECH_FREQ", d.typeEchBodeZFreq);
  v.entier("TYPE_ECH_GLOBAL", d.typeEchBodeGlobal);
  v.booleen("PT_CRITIQUE", d.voirPointCritiqueX);
  v.entier("UNITE_PHASE", d.UnitePhase);
  v.entier("NB_FREQ_BODE", d.nbFreqBodeDo);
  v.booleen("NYQUIST_ORTHO", d.NyquistOrtho);
  // The lambda is needed because the name of a function template cannot be passed for an `auto`
  // parameter; its body lets the series type be deduced.
  SeriesBodeZPm(v, d.CMB, d.nbCourbesBode, kChampsSerieBodePm, [](V& w, auto& s) { PlagesSerieBodePm(w, s); });
}

template <class V, class D, class E>
void ImpedancePm(V& v, D& d, E& e) {
  DivisionsPm(v, e);
  v.simple("ECRAN_FMIN", e.fg1BodeZ);
  v.simple("ECRAN_FMAX", e.fg2BodeZ);
  v.simple("ECRAN_REZ1", e.ReZ1);
  v.simple("ECRAN_REZ2", e.ReZ2);
  v.simple("ECRAN_IMZ1", e.ImZ1);
  v.simple("ECRAN_IMZ2", e.ImZ2);
  v.simple("ECRAN_MODZ1", e.ModZ1);
  v.simple("ECRAN_MODZ2", e.ModZ2);
  v.simple("ECRAN_Z1Ut", e.Z1Ut);
  v.simple("ECRAN_Z2Ut", e.Z2Ut);
  v.simple("ECRAN_LOGZ1Ut", e.LogZ1Ut);
  v.simple("ECRAN_LOGZ2Ut", e.LogZ2Ut);
  v.simple("ECRAN_PHIZ1", e.PhiZ1);
  v.simple("ECRAN_PHIZ2", e.PhiZ2);
  v.simple("ECRAN_RENYQ_Z1Ut", e.ReNyqZ1Ut);
  v.simple("ECRAN_RENYQ_Z2Ut", e.ReNyqZ2Ut);
  v.simple("ECRAN_IMNYQ_Z1Ut", e.ImNyqZ1Ut);
  v.simple("ECRAN_IMNYQ_Z2Ut", e.ImNyqZ2Ut);
  // Two lines fewer per series than for Bode, since PlagesSerieZPm visits ten ranges and
  // PlagesSerieBodePm twelve.
  StructuresBodeZPm(v, "NBCMZ", d.nbCourbesZ, kChampsSerieBodeZ - 2, "NBCDZ", d.nbCDZ, d.CMZ, d.CDZ, "CDZ");
  v.booleens("DIAGRAMMES", d.ModesZ);
  v.simple("FREQ_MIN", d.fZMin);
  v.simple("FREQ_MAX", d.fZMax);
  v.simple("REZ_MIN", d.ZReMin);
  v.simple("REZ_MAX", d.ZReMax);
  v.simple("IMZ_MIN", d.ZImMin);
  v.simple("IMZ_MAX", d.ZImMax);
  v.simple("MODZ_MIN", d.ZModMin);
  v.simple("MODZ_MAX", d.ZModMax);
  v.simple("ZUT_MIN", d.ZUtMin);
  v.simple("ZUT_MAX", d.ZUtMax);
  v.simple("LOGZUT_MIN", d.LogZUtMin);
  v.simple("LOGZUT_MAX", d.LogZUtMax);
  v.simple("PHIZ_MIN", d.PhiZMin);
  v.simple("PHIZ_MAX", d.PhiZMax);
  v.entier("TYPE_ECH_VERT", d.typeEchZZ);
  v.entier("TYPE_ECH_FREQ", d.typeEchBodeZFreq);
  v.entier("TYPE_ECH_GLOBAL", d.typeEchZGlobal);
  v.entier("UNITE_PHASE", d.UnitePhase);
  v.entier("NB_FREQ_Z", d.nbFreqZDo);
  v.booleen("ZNYQUIST_ORTHO", d.ZNyquistOrtho);
  SeriesBodeZPm(v, d.CMZ, d.nbCourbesZ, kChampsSerieZPm, [](V& w, auto& s) { PlagesSerieZPm(w, s); });
}

template <class V, class D, class E>
void CorpsPm(V& v, D& d, E& e) {
  // Modes 0 and 1 share one layout. Any other value outside 2 to 4 visits nothing and reports
  // nothing here, so the mode has to be validated by the caller.
  switch (d.modeGeneral) {
    case 0:
    case 1: BalayageXYPm(v, d, e); return;
    case 2: SpectrePm(v, d, e); return;
    case 3: BodePm(v, d, e); return;
    case 4: ImpedancePm(v, d, e); return;
    default: return;
  }
}

}  // namespace fichier_pm
