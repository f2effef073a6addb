// The general mode switch of the scope window over the simulated QL7 with a log of what the
// switch asks of the unit: what leaving a mode undoes for every pair of modes, the trigger
// settings kept across a visit to an analyser, the feature level, the generator windows, the
// channels, the time uncertainties, the track bars, the trigger level's limits, the division
// counts, the legends and the measurement window's previews.
#include <gtest/gtest.h>

#include "foundation/catalogue_annex.h"
#include "foundation/rounding.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"
#include "scope/acquisition/analysis_panel_controls.h"
#include "scope/acquisition/bode_frequency_zoom.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/layout_formulas.h"
#include "scope/display/scope_display.h"
#include "scope/window/general_mode_rules.h"
#include "scope/window/scope_window.h"
#include "tests/scope/acquisition/recording_measurement_window.h"
#include "tests/scope/window/mode_bench.h"

namespace {

using scope_window_testing::BancModes;
using scope_window_testing::Journal;
using scope_window_testing::ModesTest;
using scope_window_testing::QL7Enregistreuse;

// ---- Leaving a mode, for every pair -----------------------------------------------------------

struct CasPaire {
  int de, vers;
  Journal attendu;
};
void PrintTo(const CasPaire& c, std::ostream* os) { *os << c.de << " -> " << c.vers; }

// What the unit is asked, from the mode switch's rules: entering an analyser stops the
// outputs and shares the memory, then the previous mode is left; leaving an analyser for the
// sweep, XY or spectrum stops the outputs, sends them again with the transition (Bode 3, 5, 7;
// impedance 4, 6, 8 for sweep, XY, spectrum) and swaps the calibration back; crossing into an
// analyser swaps it the other way; Bode and impedance exchange no calibration.
std::vector<CasPaire> Paires() {
  const auto entree = [](int m) { return Journal{"arreteSA(3)", "PartageRAM(" + std::to_string(m) + ")"}; };
  const Journal versBodeZ{"Memorise(DFT)", "Restitue(BodeZ)"};
  std::vector<CasPaire> cas;
  for (int de = mgBalayage; de <= mgZ; ++de) {
    for (int vers = mgBalayage; vers <= mgZ; ++vers) {
      Journal j;
      if (vers >= mgBode) j = entree(vers);
      if (de != vers) {
        if (de <= mgSpectre && vers >= mgBode) {
          j.insert(j.end(), versBodeZ.begin(), versBodeZ.end());
        } else if (de >= mgBode && vers <= mgSpectre) {
          const int contexte = (de == mgBode ? 3 : 4) + 2 * vers;
          j.insert(j.end(), {"arreteSA(3)", "MAJEmission(" + std::to_string(contexte) + ")", "Memorise(BodeZ)",
                             "Restitue(DFT)"});
        } else if (de == mgBode && vers == mgZ) {
          j.push_back("MAJEmission(1)");
        } else if (de == mgZ && vers == mgBode) {
          j.insert(j.end(), {"arreteSA(3)", "MAJEmission(2)"});
        }
      }
      cas.push_back({de, vers, j});
    }
  }
  return cas;
}

class PairesModesTest : public ModesTest, public ::testing::WithParamInterface<CasPaire> {};

TEST_P(PairesModesTest, CeQueLaSortieDuModeDemandeALUnite) {
  const CasPaire& c = GetParam();
  b().Bascule(c.de);
  b().Bascule(c.vers);
  EXPECT_EQ(u().journal, c.attendu);
  EXPECT_EQ(f().DM1.modeGeneral, c.vers);
  EXPECT_EQ(f().DM1.ancModeGeneral, c.de);
  // Each mode shows its own panel.
  EXPECT_EQ(!f().PanelTemps_->isHidden(), c.vers <= mgXY);
  EXPECT_EQ(!f().PanelSpectre_->isHidden(), c.vers == mgSpectre);
  EXPECT_EQ(!f().PanelDeclenchement->isHidden(), c.vers <= mgSpectre);
  EXPECT_EQ(!f().PanelBode->isHidden(), c.vers == mgBode);
  EXPECT_EQ(!f().PanelZ->isHidden(), c.vers == mgZ);
  EXPECT_FALSE(f().reglagesEnCours);
}

INSTANTIATE_TEST_SUITE_P(VingtCinq, PairesModesTest, ::testing::ValuesIn(Paires()),
                         [](const ::testing::TestParamInfo<CasPaire>& i) {
                           return "De" + std::to_string(i.param.de) + "Vers" + std::to_string(i.param.vers);
                         });

// ---- The trigger settings across a visit to an analyser ------------------------------------

struct Declenchement {
  float taux;
  int type, sens, canal;
  float USeuil;
};

Declenchement Lis(TFicheOscillo_QL7_001& f) {
  return {f.tauxPretrigApp, f.TypeDecl, f.declenchement.sensDecl, f.declenchement.canalSynchro, f.QL7->USeuilDecl};
}

TEST_F(ModesTest, LesReglagesDeDeclenchementReviennentApresBodeOuImpedance) {
  for (int analyseur : {mgBode, mgZ}) {
    f().changePretrig(30.0f);
    f().changeSensDecl(1);
    f().changeUSeuil(0.4f, true);
    const Declenchement avant = Lis(f());
    b().Bascule(analyseur);
    // What an analyser does to the trigger while it runs.
    f().tauxPretrigApp = 0;
    f().TypeDecl = 0;
    f().declenchement.sensDecl = 0;
    f().QL7->USeuilDecl = 0;
    b().Bascule(mgBalayage);
    const Declenchement apres = Lis(f());
    EXPECT_FLOAT_EQ(apres.taux, avant.taux) << analyseur;
    EXPECT_EQ(apres.type, avant.type) << analyseur;
    EXPECT_EQ(apres.sens, avant.sens) << analyseur;
    EXPECT_EQ(apres.canal, avant.canal) << analyseur;
    EXPECT_NEAR(apres.USeuil, avant.USeuil, 1e-3) << analyseur;
    // And what the front panel shows of them.
    const int pourcent = platform::Round32(avant.taux);
    EXPECT_EQ(f().TBPretrig->Position(), pourcent) << analyseur;
    EXPECT_EQ(f().EditPreTrig->text(), QStringLiteral("  %1 %").arg(pourcent)) << analyseur;
    EXPECT_TRUE(f().SBDescendant->Down()) << analyseur;
  }
  f().changeSensDecl(0);
  f().changePretrig(0.0f);
}

// The window's title follows the mode: an analyser's run names the window after its diagram,
// and leaving for another mode names it again for that mode.
TEST_F(ModesTest, LeTitreDeLaFenetreSuitLeMode) {
  struct Etape {
    int mode;
    const char* titre;
  };
  for (const Etape e : {Etape{mgBode, "Bode"}, Etape{mgBalayage, "Oscilloscope"}, Etape{mgZ, "Diagramme Z"},
                        Etape{mgXY, "Oscilloscope"}, Etape{mgBode, "Bode"}, Etape{mgZ, "Diagramme Z"},
                        Etape{mgSpectre, "Oscilloscope"}, Etape{mgBalayage, "Oscilloscope"}}) {
    b().Bascule(e.mode);
    EXPECT_EQ(f().windowTitle(), e.mode == mgZ ? TexteAnnexe(TAnnexe::DiagrammeZ) : QString::fromLatin1(e.titre))
        << "mode " << e.mode;
  }
  // What an impedance run leaves, then the sweep.
  b().Bascule(mgZ);
  f().setWindowTitle(TitreFenetreMode(mgZ));
  b().Bascule(mgBalayage);
  EXPECT_EQ(f().windowTitle(), QStringLiteral("Oscilloscope"));
}

// Every switch, into any mode, first lets the measurement window's previews be drawn again (the
// closing of a print-options or image-saving window had stopped them).
TEST_F(ModesTest, EverySwitchLetsTheMeasurementWindowsPreviewsBeDrawnAgain) {
  TFenetreMesuresEnregistreuse mesures;
  LieFenetreMesures(&mesures);
  for (int m : {mgXY, mgSpectre, mgBode, mgZ, mgBalayage, mgBalayage}) {
    mesures.appels.clear();
    b().Bascule(m);
    EXPECT_EQ(mesures.appelsDe(QStringLiteral("RAZArretApercus")).size(), 1) << "mode " << m;
  }
  LieFenetreMesures(nullptr);
}

// Bode to impedance exchanges no calibration and saves the settings again; re-applying the
// present mode undoes nothing.
TEST_F(ModesTest, DeBodeAImpedanceLesReglagesSontSauvesDeNouveau) {
  b().Bascule(mgBode);
  f().tauxPretrigApp = 55;
  b().Bascule(mgZ);
  EXPECT_FLOAT_EQ(f().TauxPretrigAppAvantBode, 55.0f);
  for (const std::string& e : u().journal) EXPECT_EQ(e.find("Memorise"), std::string::npos) << e;
  b().Bascule(mgZ);
  EXPECT_EQ(u().journal, (Journal{"arreteSA(3)", "PartageRAM(4)"}));
  b().Bascule(mgBalayage);
  EXPECT_FLOAT_EQ(f().tauxPretrigApp, 55.0f);
  b().Bascule(mgBalayage);
  EXPECT_TRUE(u().journal.empty());
  f().changePretrig(0.0f);
}

// ---- Feature level, generator windows, memory -------------------------------------------------

// Below level 2 an analyser is only recorded: nothing is set up, and leaving it undoes nothing
// (its trigger settings were never saved, and the ones in use stay).
TEST_F(ModesTest, AuNiveauUnUnAnalyseurNeFaitQueLePrologueEtLEpilogue) {
  u().VersionPmMax = 1;
  f().changePretrig(20.0f);
  const Declenchement avant = Lis(f());
  for (int analyseur : {mgBode, mgZ}) {
    b().Bascule(analyseur);
    EXPECT_TRUE(u().journal.empty()) << analyseur;
    EXPECT_TRUE(b().barreJournal.empty()) << analyseur;
    EXPECT_EQ(f().DM1.modeGeneral, analyseur);
    EXPECT_FALSE(f().PanelTemps_->isHidden()) << analyseur;
    EXPECT_TRUE(f().PanelBode->isHidden()) << analyseur;
    b().Bascule(mgBalayage);
    EXPECT_TRUE(u().journal.empty()) << analyseur;
    EXPECT_FLOAT_EQ(f().tauxPretrigApp, avant.taux) << analyseur;
    EXPECT_EQ(f().TypeDecl, avant.type) << analyseur;
  }
  u().VersionPmMax = 2;
  f().changePretrig(0.0f);
}

TEST_F(ModesTest, LesFenetresDesGenerateursSontCacheesPuisRendues) {
  u().taRAMAcqMaxBodeZ = 0;
  b().Bascule(mgBode);
  EXPECT_EQ(b().barreJournal, (Journal{"montreGBF(1,0)", "boutonsGBF(1,0)", "montreGBF(2,0)", "boutonsGBF(2,0)",
                                       "mosaique(0)"}));
  EXPECT_EQ(u().taRAMAcqMaxBodeZ, 8192);
  // Back in the sweep, each window as its show button says.
  b().Bascule(mgBalayage);
  EXPECT_EQ(b().barreJournal, (Journal{"montreGBF(1,1)", "boutonsGBF(1,1)", "montreGBF(2,0)", "boutonsGBF(2,1)",
                                       "mosaique(1)"}));
}

// Entering impedance hides the time panel before the generator windows; Bode hides it with
// its own panels, after them.
TEST_F(ModesTest, LImpedanceCacheLePanneauDesTempsAvantLesFenetresDesGenerateurs) {
  for (const auto& [analyseur, cacheAvant] : {std::pair{mgBode, false}, std::pair{mgZ, true}}) {
    std::vector<bool> caches;
    b().pendantMontreGBF = [&] { caches.push_back(f().PanelTemps_->isHidden()); };
    b().Bascule(analyseur);
    b().pendantMontreGBF = nullptr;
    ASSERT_FALSE(caches.empty()) << analyseur;
    for (const bool cache : caches) EXPECT_EQ(cache, cacheAvant) << analyseur;
    EXPECT_TRUE(f().PanelTemps_->isHidden()) << analyseur;
    b().Bascule(mgBalayage);
  }
}

TEST_F(ModesTest, SansSortieGenerateurAucuneFenetreEtLaMosaiqueResteEnBode) {
  const int nbSA = u().nbSA;
  u().nbSA = 0;
  b().Bascule(mgBode);
  EXPECT_TRUE(b().barreJournal.empty());
  // The impedance analyser disables the mosaic whatever the outputs; leaving it gives the mosaic
  // back.
  b().Bascule(mgZ);
  EXPECT_EQ(b().barreJournal, Journal{"mosaique(0)"});
  b().Bascule(mgBalayage);
  EXPECT_EQ(b().barreJournal, Journal{"mosaique(1)"});
  u().nbSA = nbSA;
}

// ---- Channels and time uncertainties ---------------------------------------------------------

TEST_F(ModesTest, LeBalayageTraiteLesQuatreVoiesMemeSurUneCentraleADeux) {
  const int n = u().nbCanauxUt;
  u().nbCanauxUt = 2;
  b().Bascule(mgXY);
  const auto vu = [this](int v) { return std::count(u().desactives.begin(), u().desactives.end(), v); };
  EXPECT_EQ(vu(2) + vu(3), 0);
  b().Bascule(mgBalayage);
  EXPECT_GE(vu(2), 1);
  EXPECT_GE(vu(3), 1);
  u().nbCanauxUt = n;
  b().Bascule(mgXY);
  b().Bascule(mgBalayage);
}

TEST_F(ModesTest, LesIncertitudesDeTempsDuBalayage) {
  f().DM1.incertTEch = f().DM1.incertTPix = -1;
  b().Bascule(mgXY);
  ASSERT_GT(f().DM1.dtDo, 1e-9);
  EXPECT_FLOAT_EQ(f().DM1.incertTEch, static_cast<float>(f().DM1.dtDo));
  EXPECT_FLOAT_EQ(f().DM1.incertTPix, static_cast<float>(f().DM1.balayageDo / f().EcranO->ppdOh));
  float attendu = std::max(f().DM1.incertTEch, f().DM1.incertTPix);
  ArrondiIncertitude(attendu);
  EXPECT_FLOAT_EQ(f().incertT, attendu);
}

// ---- Track bars, time buttons, trigger level ---------------------------------------------------

TEST_F(ModesTest, LesBarresDesVoiesEtLesBoutonsDeTempsSuiventLeMode) {
  const int nbDiv = f().EcranO->nbDivVO;
  struct Cas {
    int mode, decalMax, decalTick, posMin, posMax, posTick;
  };
  const Cas cas[] = {{mgBalayage, 250, 25, -10 * nbDiv, 10 * nbDiv, 20},
                     {mgXY, 250, 25, -10 * nbDiv, 10 * nbDiv, 10},
                     {mgSpectre, 1000, 100, -20 * nbDiv, 0, 20},
                     {mgBode, 250, 25, -10 * nbDiv, 10 * nbDiv, 10}};
  for (const Cas& c : cas) {
    b().Bascule(c.mode);
    for (std::size_t k = 0; k < 4; ++k) {
      const TTrackBarWidget& decal = *f().TBdecal[k];
      const TTrackBarWidget& pos = *f().TBPosition[k];
      EXPECT_EQ(decal.Min(), 100) << c.mode;
      EXPECT_EQ(decal.Max(), c.decalMax) << c.mode;
      EXPECT_EQ(decal.Frequency(), c.decalTick) << c.mode;
      EXPECT_EQ(pos.Max(), c.posMax) << c.mode;
      EXPECT_EQ(pos.Frequency(), c.posTick) << c.mode;
      // The spectrum's minimum follows its display (with or without the signals' strip).
      if (c.mode != mgSpectre) {
        EXPECT_EQ(pos.Min(), c.posMin) << c.mode;
      }
      // In use for the active channels of the sweep and XY, never in the analysers.
      if (c.mode <= mgXY) {
        EXPECT_EQ(pos.isEnabled(), f().CAOsc[k]) << c.mode << " " << k;
      } else if (c.mode == mgBode) {
        EXPECT_FALSE(pos.isEnabled()) << k;
        EXPECT_FALSE(decal.isEnabled()) << k;
      }
    }
  }
  b().Bascule(mgXY);
  for (std::size_t k = 0; k < f().SBDureesXY.size(); ++k) {
    EXPECT_EQ(f().SBDureesXY[k]->Tag, 380400 + static_cast<int>(k)) << k;
    EXPECT_FALSE(f().SBDureesXY[k]->isHidden()) << k;
    EXPECT_TRUE(f().SBBals1[k]->isHidden()) << k;
  }
  b().Bascule(mgBalayage);
  for (std::size_t k = 0; k < f().SBBals1.size(); ++k) EXPECT_EQ(f().SBBals1[k]->Tag, 110400 + static_cast<int>(k));
}

TEST_F(ModesTest, LesLimitesDuNiveauDeDeclenchement) {
  TFicheOscillo_QL7_001& w = f();
  const int c = w.declenchement.canalSynchro;
  ASSERT_TRUE(c >= 0 && c < 4);
  const auto k = static_cast<std::size_t>(c);
  const float calibre = w.QL7->VoiesX[static_cast<std::size_t>(w.QL7->voieSynchro)].calibreR;
  // Sweep: 0.9 × the screen's span of the channel, at most 0.9 × its input's range.
  w.QL7->USeuilDecl = -1000;
  w.QL7->vSeuilDecl = 1000;
  w.MAJTBUSeuil();
  const float attendu = std::min(w.sensX[k] * 0.9f * w.EcranO->nbDivVO, 0.9f * calibre);
  EXPECT_FLOAT_EQ(w.declenchement.uSeuilDeclMax, attendu);
  EXPECT_FLOAT_EQ(w.QL7->USeuilDecl, -attendu);
  EXPECT_FLOAT_EQ(w.QL7->vSeuilDecl, attendu);
  EXPECT_EQ(w.TBUSeuilX->Frequency(), platform::Round32((w.TBUSeuilX->Max() - w.TBUSeuilX->Min()) / 4.0L));
  // Spectrum: the spectrum's sensitivity over twice its divisions.
  b().Bascule(mgSpectre);
  w.MAJTBUSeuil();
  EXPECT_FLOAT_EQ(w.declenchement.uSeuilDeclMax,
                  std::min(w.sensSpec[k] * 0.9f * w.EcranO->nbDivSpec_v * 2, 0.9f * calibre));
  // The analysers change only the tick spacing.
  b().Bascule(mgBode);
  w.QL7->USeuilDecl = -1000;
  const float max = w.declenchement.uSeuilDeclMax;
  w.TBUSeuilX->setFrequency(1);
  w.MAJTBUSeuil();
  EXPECT_FLOAT_EQ(w.QL7->USeuilDecl, -1000.0f);
  EXPECT_FLOAT_EQ(w.declenchement.uSeuilDeclMax, max);
  EXPECT_EQ(w.TBUSeuilX->Frequency(), platform::Round32((w.TBUSeuilX->Max() - w.TBUSeuilX->Min()) / 4.0L));
  w.QL7->USeuilDecl = 0;
  b().Bascule(mgBalayage);
  w.changeUSeuil(0.0f, true);
}

// ---- Divisions and legends ---------------------------------------------------------------------

TEST_F(ModesTest, LesDivisionsDeLEcran) {
  const int divisions[] = {8, 10, 16, 20};
  for (int i = 0; i < 4; ++i) {
    f().setNbDivEcran(i, 0, 0);
    EXPECT_EQ(f().EcranO->nbDivVO, divisions[i]);
    EXPECT_FLOAT_EQ(f().reglages.coDiv, divisions[i] / 8.0f);
    EXPECT_FLOAT_EQ(f().dOeilX, 20.0f * divisions[i] / 8.0f);
    EXPECT_EQ(f().TBPosition[0]->Max(), 10 * divisions[i]);
    EXPECT_EQ(f().DM1.modeGeneral, mgBalayage);
  }
  f().setNbDivEcran(1, 0, 0);
}

// The impedance screen is drawn again with the impedance quadrants, not the Bode ones.
TEST_F(ModesTest, LesDivisionsRedessinentLesQuadrantsDeLImpedance) {
  b().Bascule(mgZ);
  f().setNbDivEcran(2, 0, 0);
  const QImage fond = f().bmEcran0X.copy();
  const auto quadrants = [this](int type) {
    QImage image(f().bmEcran0X.size(), f().bmEcran0X.format());
    image.fill(Qt::black);
    TAffichageOscillo a(*f().EcranO, f().DM1);
    a.preparePDessinO();
    TParamDessinOsc pd = a.pdOX;
    f().EcranO->prepareCouleursCadre(pd);
    platform::TCanvas canvas(&image);
    f().EcranO->dessineFondCadreBodeZ(canvas, pd, true);
    f().EcranO->DessineQuadBodeZ(canvas, pd, type, f().policeBode, f().policeSymbol1, f().policeBode);
    f().EcranO->dessineContourO(canvas, pd);
    return image;
  };
  // The background is the impedance quadrants' (the screen may add its marks over them).
  const auto differences = [&fond](const QImage& autre) {
    int n = 0;
    for (int y = 0; y < fond.height(); ++y)
      for (int x = 0; x < fond.width(); ++x) n += fond.pixel(x, y) != autre.pixel(x, y) ? 1 : 0;
    return n;
  };
  const int versZ = differences(quadrants(mgZ)), versBode = differences(quadrants(mgBode));
  EXPECT_LT(versZ, versBode);
  EXPECT_LT(versZ, fond.width() * fond.height() / 100);
  f().setNbDivEcran(1, 0, 0);
}

TEST_F(ModesTest, LesLegendesSontDesClesDeCouleurDansLesAnalyseurs) {
  TFicheOscillo_QL7_001& w = f();
  w.reglages.optionAffichageV_Eff = true;
  const double H = w.coDimH, V = w.coDimV;
  for (int mode : {mgBode, mgZ, mgBalayage}) {
    b().Bascule(mode);
    for (std::size_t i = 0; i < 4; ++i) {
      const QRect g = w.iLegendes[i]->geometry();
      const int clientH = w.gbVoies[i]->height() - 2;
      if (mode != mgBalayage) {
        const int h = disposition::t(22 * V) - 2;
        EXPECT_EQ(g, QRect(4, clientH - h - disposition::t(5 * V), disposition::r(35 * H), h)) << mode << " " << i;
      } else {
        // Under the filter buttons, left of the expansion switch.
        const int y0 = disposition::t(3 * V) + w.SBFiltre[i][3]->geometry().bottom() + 1;
        EXPECT_EQ(g, QRect(disposition::r(H) + 1, y0, w.SBDecal[i]->x() - disposition::r(3 * H), clientH - y0 - 2))
            << i;
      }
    }
  }
  w.reglages.optionAffichageV_Eff = false;
  b().Bascule(mgXY);
  b().Bascule(mgBalayage);
}

// ---- Faults of the older behaviour, built soundly ----------------------------------------------

// The analysers get their frequency range low end first, as their interface takes it.
TEST_F(ModesTest, LesAnalyseursRecoiventLeurEtendueDansLOrdre) {
  auto enregistreuse = std::make_unique<scope_window_testing::AnalyseEnregistreuse>(f());
  scope_window_testing::AnalyseEnregistreuse& a = *enregistreuse;
  std::unique_ptr<TAnalyseBodeZ> garde = std::move(f().analyseBodeZ);
  f().analyseBodeZ = std::move(enregistreuse);
  f().DM1.fBMin = 100;
  f().DM1.fBMax = 10000;
  f().DM1.fZMin = 20;
  f().DM1.fZMax = 2000;
  b().Bascule(mgBode);
  b().Bascule(mgZ);
  b().Bascule(mgBalayage);
  const std::vector<std::pair<float, float>> etendues = a.etendues;
  f().analyseBodeZ = std::move(garde);  // the recording analyser is gone from here on
  EXPECT_EQ(etendues, (std::vector<std::pair<float, float>>{{100.0f, 10000.0f}, {20.0f, 2000.0f}}));
}

// Without a trigger channel no trigger-channel button is pressed; with one, the unit triggers on
// the channel shown (not on input 0 because no analyser was visited yet).
TEST_F(ModesTest, LeCanalDeDeclenchementMontreEstCeluiDeLUnite) {
  const int canal = f().declenchement.canalSynchro;
  b().Bascule(mgXY);
  f().declenchement.canalSynchro = -1;
  for (TSpeedButtonWidget* bouton : f().SBVoiesSynchro) bouton->setDown(false);
  b().Bascule(mgBalayage);
  for (TSpeedButtonWidget* bouton : f().SBVoiesSynchro) EXPECT_FALSE(bouton->Down());
  f().declenchement.canalSynchro = canal;
  // Channel 2 on, in the sweep and in XY, to trigger on it.
  const bool actif2 = f().CAOsc[2];
  f().activationCanalX(2, true, true);
  f().changeCanalSynchro(2);
  ASSERT_EQ(u().voieSynchro, 2);
  b().Bascule(mgXY);
  EXPECT_EQ(u().voieSynchro, 2);
  EXPECT_TRUE(f().SBVoiesSynchro[2]->Down());
  b().Bascule(mgBalayage);
  f().changeCanalSynchro(canal);
  f().activationCanalX(2, actif2, true);
}

// The impedance panel's amplitude bar runs from 10 V at 20 to 2 V at 100: entering impedance
// puts it where its own rule gives the amplitude back, within the bar.
TEST_F(ModesTest, LaBarreDeLimitationDeLImpedanceResteDansSaPlage) {
  const float ue = f().UeMaxBodeZ;
  // Both bars span 2 V to 10 V in tenths.
  for (const TTrackBarWidget* tb : {f().TBLimitationUe, f().TBLimitationUeZ}) {
    EXPECT_EQ(tb->Min(), platform::Round32(2.0L * 10));
    EXPECT_EQ(tb->Max(), platform::Round32(10.0L * 10));
  }
  for (float amplitude : {9.8f, 10.0f, 2.0f, 5.5f}) {
    f().UeMaxBodeZ = amplitude;
    b().Bascule(mgZ);
    const TTrackBarWidget& barre = *f().TBLimitationUeZ;
    EXPECT_GE(barre.Position(), 20) << amplitude;
    EXPECT_LE(barre.Position(), 100) << amplitude;
    EXPECT_NEAR(UeMaxZDepuisPosition(barre.Position()), amplitude, 0.1) << amplitude;
    b().Bascule(mgBode);
    EXPECT_EQ(f().TBLimitationUe->Position(), platform::Round32(amplitude * 10.0L)) << amplitude;
    b().Bascule(mgBalayage);
  }
  f().UeMaxBodeZ = ue;
}

// A mode asked for while a switch is under way (a handler that runs in its middle) is applied
// once that switch is over, never inside it.
TEST_F(ModesTest, UnModeDemandePendantUnChangementVientApres) {
  std::vector<int> modesVus;
  b().pendantMontreGBF = [this, &modesVus] {
    modesVus.push_back(f().DM1.modeGeneral);
    f().setModeGeneral(mgXY, false);
  };
  b().Bascule(mgBode);
  b().pendantMontreGBF = nullptr;
  EXPECT_EQ(f().DM1.modeGeneral, mgXY);
  EXPECT_EQ(f().DM1.ancModeGeneral, mgBode);
  ASSERT_FALSE(modesVus.empty());
  EXPECT_EQ(modesVus.front(), mgBode);
  EXPECT_FALSE(f().basculeEnCours);
  b().Bascule(mgBalayage);
}

// The entries into the sweep and XY let window messages run: a mode button clicked then (a user
// who clicks the next mode soon after the last one) is served once that switch is over. The
// click goes through the front panel's handler, as a real one does.
TEST_F(ModesTest, UnBoutonDeModeCliquePendantUnChangementEstServiApres) {
  struct Cas {
    const char* nom;
    int de, vers;
    TSpeedButtonWidget* TFicheOscillo_QL7_001::*bouton;
    int attendu;
  };
  const Cas cas[] = {
      {"BalayagePendantLEntreeEnXY", mgBalayage, mgXY, &TFicheOscillo_QL7_001::SBBalayage, mgBalayage},
      {"SpectrePendantLEntreeEnXY", mgBalayage, mgXY, &TFicheOscillo_QL7_001::SBSpectre, mgSpectre},
      {"XYPendantLEntreeEnBalayage", mgXY, mgBalayage, &TFicheOscillo_QL7_001::SBXY, mgXY},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    b().Bascule(c.de);
    // The mode buttons are offered once the program's windows are up (this window alone has
    // them off).
    TSpeedButtonWidget* bouton = f().*c.bouton;
    const bool offert = bouton->isEnabled();
    bouton->setEnabled(true);
    bool cliquePendant = false;
    int modePendant = -1;
    b().temps.clock.after(0, [&] {
      cliquePendant = f().basculeEnCours;
      modePendant = f().DM1.modeGeneral;
      bouton->Click();
    });
    b().Bascule(c.vers);
    ASSERT_EQ(b().temps.clock.pendingActions(), 0u) << "the switch let no message run";
    EXPECT_TRUE(cliquePendant);
    EXPECT_EQ(modePendant, c.vers);
    EXPECT_EQ(f().DM1.modeGeneral, c.attendu) << "the click during the switch was lost";
    EXPECT_EQ(f().DM1.ancModeGeneral, c.vers);
    EXPECT_TRUE(bouton->Down());
    EXPECT_FALSE(f().basculeEnCours);
    EXPECT_FALSE(f().reglagesEnCours);
    EXPECT_FALSE(f().acquisitionX->dispatcheur.reglagesEnCours);
    bouton->setEnabled(offert);
  }
  b().Bascule(mgBalayage);
}

}  // namespace

// The range's zoom buttons draw the frequency strip again at the new zoom (no other redraw comes
// until something else changes): the strip after "+" differs from the one before, and is the one
// a full redraw of the analyser gives at that zoom; "-" brings the first drawing back.
TEST_F(ModesTest, TheRangeZoomButtonsRedrawTheFrequencyStripAtTheNewZoom) {
  for (const int mode : {mgBode, mgZ}) {
    SCOPED_TRACE(mode);
    b().Bascule(mode);
    ASSERT_FLOAT_EQ(f().zoomEchFIBZ, 1.0f);
    ASSERT_TRUE(f().SBZoomFreqBodeZPlus->isEnabled());
    const QImage zoom1 = f().IPosFreqBode->Picture;
    ASSERT_FALSE(zoom1.isNull());
    f().SBZoomFreqBodeZPlus->Click();
    ASSERT_FLOAT_EQ(f().zoomEchFIBZ, 1.5f);
    EXPECT_EQ(f().labelsBodeZ.EditZoomFreq->text(), TexteZoomFreqBodeZ(1.5f));
    const QImage zoom15 = f().IPosFreqBode->Picture;
    EXPECT_TRUE(zoom15 != zoom1) << "the strip kept its drawing at zoom 1";
    if (mode == mgBode) f().analyseBodeZ->MAJBode();
    else f().analyseBodeZ->MAJZ();
    EXPECT_TRUE(f().IPosFreqBode->Picture == zoom15) << "the strip drawn by the button is not the one of zoom 1.5";
    f().SBZoomFreqBodeZMoins->Click();
    ASSERT_FLOAT_EQ(f().zoomEchFIBZ, 1.0f);
    EXPECT_TRUE(f().IPosFreqBode->Picture == zoom1) << "the strip kept its drawing at zoom 1.5";
  }
  b().Bascule(mgBalayage);
}
