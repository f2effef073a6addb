// The spectrum frame: the whole frame gathered with its progress, the transform window filled
// up with zeros, then the frame measured, its spectrum computed and the screen drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "scope/acquisition/channel_measurements.h"
#include "scope/acquisition/spectrum_calculations.h"
#include "tests/scope/acquisition/slow_frame_host.h"

namespace {

using testing_support::TCentraleScriptee;

constexpr double kQuantumSpectre = TCentraleScriptee::kVoltsParCode;

// Unit, clock, spectrum record, host and engine: m channels, frames of nbPts samples, a
// transform window of nbEch samples.
struct TBancSpectre {
  explicit TBancSpectre(int m = 1, std::int64_t nbPts = 256, int nbEch = 256, double dt = 1e-4)
      : unite(m, nbPts, dt), horloge(unite), hote(DM1), moteur(DM1, hote) {
    testing_support::PrepareEnregistrementSpectre(DM1, m, nbEch, nbPts, dt);
    moteur.unite = &unite;
    for (int i = 0; i < m; ++i) moteur.CnxActifsSpectre.push_back(i);
    unite.tempsReel = false;
  }
  const TArrayOfSingle& trame() const { return DM1.VMS[0].tvA[static_cast<std::size_t>(DM1.trame)]; }
  TCentraleScriptee unite;
  testing_support::THorlogeScriptee horloge;
  TDonnees DM1;
  testing_support::THoteLent hote;
  TMoteurAcquisition moteur;
};

void SourceIndexee(TBancSpectre& b) {
  const double dt = b.unite.dt0X;
  b.unite.sources[0] = [dt](double t) { return std::round(t / dt) * kQuantumSpectre; };
}

TEST(TrameSpectre, DeclenchementAutomatiqueDeLUniteFinitSansDonnees) {
  TBancSpectre b;
  b.unite.modeDecl = 3;
  b.moteur.monocoupSpectre();
  EXPECT_EQ(b.unite.Compte("declencheAcq"), 1u);
  EXPECT_EQ(b.unite.Compte("arreteAcq"), 1u);
  EXPECT_EQ(b.unite.lectureCourante, 0);
  EXPECT_FALSE(b.moteur.trameComplete);
  EXPECT_FALSE(b.DM1.spectreDispoDo);
  EXPECT_EQ(b.hote.dessins, 0);
}

// The FIFO's error results: an interrupted stream posts 82 and leaves the exit flag alone; a
// missing trigger in the threshold loop posts 71 with the exit flag; in the plain loop it is a
// unit error, which ends the frame without a code.
TEST(TrameSpectre, CodesDesErreursDeLecture) {
  struct Cas {
    const char* nom;
    int modeDecl;
    int resultat;
    TCodeSortie code;
    bool sortie;
  };
  for (const Cas& c : {Cas{"FluxInterrompu", 0, -50, TCodeSortie::FluxAudioInterrompu, false},
                       Cas{"SansDeclenchementAuSeuil", 1, -51, TCodeSortie::PasDEchantillons, true},
                       Cas{"SansDeclenchementSimple", 0, -51, TCodeSortie::Aucun, false},
                       Cas{"ErreurUnite", 1, -12, TCodeSortie::Aucun, false}}) {
    SCOPED_TRACE(c.nom);
    TBancSpectre b;
    b.unite.modeDecl = c.modeDecl;
    b.unite.scripts[0] = {64, c.resultat};
    b.moteur.monocoupSpectre();
    EXPECT_EQ(b.moteur.protocole.typeSortieMP, c.code);
    EXPECT_EQ(b.moteur.protocole.sortieBoucleX, c.sortie);
    EXPECT_EQ(b.unite.lectureCourante, 2);
    EXPECT_FALSE(b.moteur.trameComplete);
    EXPECT_EQ(b.hote.progressions.back(), 0);
  }
}

// A frame shorter than the transform window: the window's tail is zero and the spectrum is
// computed on it. A constant over half the window has half the mean of the constant over the
// whole window.
TEST(TrameSpectre, LaFinDeLaFenetreEstNulleEtLeSpectreYEstCalcule) {
  TBancSpectre plein(1, 256, 256);
  plein.unite.sources[0] = testing_support::Continu(1.0);
  plein.moteur.monocoupSpectre();
  ASSERT_TRUE(plein.DM1.spectreDispoDo);
  const double ccPlein = plein.DM1.VMS[0].SPAmpl[0];
  ASSERT_GT(ccPlein, 0.5);

  TBancSpectre demi(1, 128, 256);
  demi.unite.sources[0] = testing_support::Continu(1.0);
  demi.DM1.VMS[0].tvA[0].assign(257, 5.0f);  // whatever the buffers held before
  demi.DM1.VMS[0].tvA[1].assign(257, 5.0f);
  demi.moteur.monocoupSpectre();
  ASSERT_TRUE(demi.moteur.trameComplete);
  const auto& tv = demi.trame();
  for (std::size_t k = 128; k < 256; ++k) EXPECT_EQ(tv[k], 0.0f) << k;
  EXPECT_NEAR(tv[0], 1.0, kQuantumSpectre);
  EXPECT_NEAR(demi.DM1.VMS[0].SPAmpl[0], ccPlein / 2, 1e-3 * ccPlein);
}

// With nbPtsPC = k > 0 the first k samples all land on index 0; the stored frame starts with
// sample k.
TEST(TrameSpectre, LesPointsAvantLePremierGardeTombentSurLIndexZero) {
  for (int k : {0, 1, 7}) {
    SCOPED_TRACE(k);
    TBancSpectre b(1, 256 + k, 256);
    SourceIndexee(b);
    b.moteur.nbPtsPC = k;
    b.moteur.monocoupSpectre();
    const auto& tv = b.trame();
    for (int i = 0; i < 256; ++i) EXPECT_FLOAT_EQ(tv[static_cast<std::size_t>(i)], static_cast<float>((i + k) * kQuantumSpectre)) << i;
    // Only the kept samples count in the extremes.
    EXPECT_NEAR(b.DM1.VMS[0].min, k * kQuantumSpectre, 1e-6);
    EXPECT_NEAR(b.DM1.VMS[0].max, (255 + k) * kQuantumSpectre, 1e-6);
  }
}

// The progress bar shows the share of the frame received, repainted after every read, and goes
// back to 0 at the end.
TEST(TrameSpectre, LaBarreDeProgression) {
  TBancSpectre b(2, 300, 512);
  b.unite.bloc = 2 * 64;
  b.moteur.monocoupSpectre();
  std::vector<int> attendu;
  for (int recus = 64; recus < 300 + 64; recus += 64)
    attendu.push_back(static_cast<int>(std::nearbyint(std::min(recus, 300) / 300.0 * 100)));
  attendu.push_back(0);
  EXPECT_EQ(b.hote.progressions, attendu);
}

// A frame left before it is complete keeps the previous spectrum, the frame to memorise and the
// frame drawn.
TEST(TrameSpectre, UneTrameArreteeTotGardeLeSpectrePrecedent) {
  TBancSpectre b(1, 256, 256);
  b.unite.sources[0] = testing_support::Sinus(1.0, 500.0);
  b.moteur.monocoupSpectre();
  ASSERT_TRUE(b.DM1.spectreDispoDo);
  const TArrayOfDouble spectre = b.DM1.VMS[0].SPAmpl;
  const int memo = b.DM1.trameAMemo, dessinee = b.DM1.trameADess;
  EXPECT_EQ(memo, b.DM1.trame);
  EXPECT_EQ(b.hote.dessins, 1);
  b.unite.sources[0] = testing_support::Continu(2.0);
  b.unite.bloc = 64;
  b.horloge.aLecture(1, 2, [&] { b.moteur.protocole.sortieBoucleX = true; });
  b.moteur.monocoupSpectre();
  EXPECT_FALSE(b.moteur.trameComplete);
  EXPECT_EQ(b.DM1.VMS[0].SPAmpl, spectre);
  EXPECT_EQ(b.DM1.trameAMemo, memo);
  EXPECT_EQ(b.DM1.trameADess, dessinee);
  EXPECT_EQ(b.hote.dessins, 1);
  EXPECT_EQ(b.hote.journal.back(), "SBMemoriser=1");
}

// The common norm of the signals shown with the spectrum counts only the shown ones; each
// channel's own norm is its largest magnitude.
TEST(TrameSpectre, LaNormeCommuneNeCompteQueLesSignauxMontres) {
  TBancSpectre b(2, 256, 256);
  b.unite.sources[0] = testing_support::Sinus(1.0, 500.0);
  b.unite.sources[1] = testing_support::Sinus(3.0, 500.0);
  b.moteur.SignauxAffSpec = {true, false, false, false};
  b.moteur.monocoupSpectre();
  EXPECT_NEAR(b.moteur.normesCSpec[0], 1.0, 2 * kQuantumSpectre);
  EXPECT_NEAR(b.moteur.normesCSpec[1], 3.0, 2 * kQuantumSpectre);
  EXPECT_NEAR(b.DM1.normeCComDo, b.moteur.normesCSpec[0], 1e-6);
  EXPECT_FLOAT_EQ(b.DM1.VMS[1].normeC, b.moteur.normesCSpec[1]);
  b.moteur.SignauxAffSpec = {true, true, false, false};
  b.moteur.monocoupSpectre();
  EXPECT_NEAR(b.DM1.normeCComDo, b.moteur.normesCSpec[1], 1e-6);
}

// Only a filtered channel carries its filter offset to the next frame.
TEST(TrameSpectre, SeulUnCanalFiltreGardeSonDecalage) {
  TBancSpectre b(2, 256, 256);
  b.unite.sources[0] = testing_support::Continu(1.0);
  b.unite.sources[1] = testing_support::Continu(1.0);
  b.moteur.filtre[0] = 1;
  b.moteur.us1[1] = 3.0f;  // stale values of another mode
  b.moteur.ue1[1] = 1.0f;
  b.moteur.monocoupSpectre();
  EXPECT_NE(b.moteur.dernCC[0], 0.0f);
  EXPECT_FLOAT_EQ(b.moteur.dernCC[0], b.moteur.us1[0] - b.moteur.ue1[0]);
  EXPECT_EQ(b.moteur.dernCC[1], 0.0f);
}

// A 500 Hz square of 2 V on a threshold-triggered frame of 4096 samples at the resolutions
// the spectrum offers (2 Hz: 16.4 samples a period; 50 Hz: 410): its frequency and its RMS
// over the whole periods, from the samples as converted. A value moved to the trigger instant
// (the unit reports the crossing halfway between the two samples of an edge) or read between
// two samples puts a square's edges halfway and would read 1.83 V at 2 Hz.
TEST(TrameSpectre, UnCarreLuAChaqueResolution) {
  const double haut = TCentraleScriptee::VoltsDe(TCentraleScriptee::CodeDe(2.0));
  const double bas = TCentraleScriptee::VoltsDe(TCentraleScriptee::CodeDe(-2.0));
  const double efficace = std::sqrt((haut * haut + bas * bas) / 2);
  for (const double resolution : {2.0, 5.0, 20.0, 50.0}) {
    SCOPED_TRACE(resolution);
    const int n = 4096;
    const double dt = 1.0 / (n * resolution);
    TBancSpectre b(1, n, n, dt);
    b.DM1.dureeSpecDo_ = static_cast<float>(n * dt);
    b.DM1.freqEchDo = static_cast<float>(1.0 / dt);
    b.DM1.tDebSpecDo = 0;
    b.DM1.tFinSpecDo = b.DM1.dureeSpecDo_;
    b.unite.modeDecl = 1;
    b.unite.dtPretrigScript = 0.5 * dt;
    b.unite.sources[0] = [](double t) { return std::fmod(t * 500.0, 1.0) < 0.5 ? 2.0 : -2.0; };
    b.moteur.monocoupSpectre();
    ASSERT_TRUE(b.moteur.trameComplete);
    TContexteMesures ctx;
    ctx.nbCnxActifsSpec = 1;
    ctx.nbPts0XMax = n;
    ctx.dt0X = dt;
    ctx.optionAffichageV_Eff = true;
    ctx.optionAffichageFrequence = true;
    rechercheMaxAmplVMS(b.DM1);
    rechercheFondamentauxVMS(b.DM1, ctx);
    const TVoieMesureeSpectre& v = b.DM1.VMS[0];
    ASSERT_EQ(v.ErreurRP, 0);
    EXPECT_NEAR(1.0 / v.perR, 500.0, 0.05);
    calculeMoyenneEtEfficace(b.DM1);
    EXPECT_NEAR(v.Ueff, efficace, 0.002 * efficace);
    EXPECT_NEAR(v.UMoyPer, (haut + bas) / 2, 0.002);
  }
}

}  // namespace
