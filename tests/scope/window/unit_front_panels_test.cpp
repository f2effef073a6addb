// The scope window of each unit type, built as the program builds it after a unit change: the
// unit object as the control bar makes it, then the shell's instrument windows (creation, the
// unit type's start-up settings text, the sweep mode and its texts, the window shown). Each
// usable channel has its box with its own title, no box lies over another, every sensitivity
// and trigger-channel button is captioned, and the trigger level shows its unit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "devices/unit/acquisition_unit.h"
#include "devices/unit/active_unit.h"
#include "devices/unit/unit_names.h"
#include "platform/settings_store.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/activation_rules.h"
#include "scope/window/scope_instrument_windows.h"
#include "scope/window/scope_settings_text.h"
#include "scope/window/time_base.h"
#include "shell/options_file.h"
#include "shell/simulated_units_setup.h"
#include "shell/unit_factory.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/simulated_microphones_guard.h"

namespace {

struct CasUnite {
  const char* nom;
  int typeCentrale;
};

void PrintTo(const CasUnite& c, std::ostream* os) { *os << c.nom; }

// The unit of a type over the simulations (simulated units plugged, one scripted microphone),
// created and calibrated as the control bar does on a unit change, made the active unit.
class UniteSimulee {
 public:
  explicit UniteSimulee(int type) {
    qputenv("PELMORAX_SIMULATED_UNITS", "1");
    branchees_ = BrancheUnitesSimulees(testing_support::CheminConstruction("/bin/libftd2xx-k4.so"));
    qunsetenv("PELMORAX_SIMULATED_UNITS");
    const QString bin = testing_support::CheminConstruction("/bin");
    const QStringList chemins = CheminsPilote(type, TDossiersPilotes{bin, bin});
    TFabriqueCentralesPilotes fabrique;
    unite_ = fabrique.CreeCentrale(type, chemins.isEmpty() ? QString() : chemins.first());
    if (unite_ == nullptr) return;
    if (type == kTypeCentraleAudio || unite_->Presente()) {
      unite_->RecupereCalibration();
      unite_->MAJCalibrage();
    }
    unite_->traiterAliasing = false;
    PublieReferenceCentraleActive(&unite_);
  }
  ~UniteSimulee() {
    PublieReferenceCentraleActive(nullptr);
    LibereCentrale(unite_);
    branchees_.reset();
  }
  UniteSimulee(const UniteSimulee&) = delete;
  UniteSimulee& operator=(const UniteSimulee&) = delete;
  TCentrale* unite() const { return unite_; }

 private:
  testing_support::MicrophonesSimulesGuard micros_{testing_support::MicrophonesScriptes(1)};
  std::unique_ptr<TUnitesSimulees> branchees_;
  TCentrale* unite_ = nullptr;
};

// Whether a column of a picture holds one colour from its second row to its last but one.
bool ColonneUnie(const QImage& image, int x) {
  const QRgb premier = image.pixel(x, 1);
  for (int y = 2; y < image.height() - 1; ++y)
    if (image.pixel(x, y) != premier) return false;
  return true;
}

int NombreDeCouleurs(const QImage& image) {
  QSet<QRgb> couleurs;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) couleurs.insert(image.pixel(x, y) & 0xFFFFFF);
  return static_cast<int>(couleurs.size());
}

class PanneauxUnite : public ::testing::TestWithParam<CasUnite> {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    ASSERT_TRUE(dossier.isValid());
    store = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("reglages.ini")));
    unite = std::make_unique<UniteSimulee>(GetParam().typeCentrale);
    ASSERT_NE(unite->unite(), nullptr);
    ASSERT_TRUE(unite->unite()->CentraleInstallee);
    // The shell's order after a unit change: the window, the type's start-up text, the sweep
    // mode and its texts; the start-up text again, the windows enabled and shown.
    fenetres = std::make_unique<TFenetresOscillo>(*store);
    ASSERT_TRUE(fenetres->CreeOscilloscope(unite->unite()));
    fenetres->AppliqueReglageOscillo(TexteOscilloDefaut(GetParam().typeCentrale));
    fenetres->InitialiseOscilloscope();
    fenetres->AppliqueReglageOscillo(TexteOscilloDefaut(GetParam().typeCentrale));
    fenetres->ActiveFenetres(true);
    // The classic screen: an offscreen test needs no X display (the OpenGL screen has tests
    // of its own, under X).
    F().barre().registre.modeGL = false;
    fenetres->MontreOscilloscope();
    QApplication::processEvents();
  }
  void TearDown() override {
    fenetres.reset();
    unite.reset();
  }

  TFicheOscillo_QL7_001& F() { return *fenetres->Oscilloscope(); }
  TCentrale& U() { return *unite->unite(); }

  // The checks, each on the window as the fixture built it.
  void UneBoitePourChaqueVoieSansRecouvrement();
  void ChaqueBoiteASonTitreEntier();
  void BoutonsDeSensibiliteEtDeVoieDeDeclenchementLegendes();
  void LeSeuilMontreSonUnite();
  void LeBalayageADesVoiesAAcquerir();
  void LaBaseDeTempsMontreeEstCelleServie();

  testing_support::FakeTimeGuard temps;
  QTemporaryDir dossier;
  std::unique_ptr<platform::SettingsStore> store;
  std::unique_ptr<UniteSimulee> unite;
  std::unique_ptr<TFenetresOscillo> fenetres;
};

void PanneauxUnite::UneBoitePourChaqueVoieSansRecouvrement() {
  TFicheOscillo_QL7_001& f = F();
  const int n = U().nbCanauxUt;
  ASSERT_GE(n, 1);
  ASSERT_LE(n, 4);
  std::vector<QRect> boites;
  for (int c = 0; c < 4; ++c) {
    const TGroupBoxPm* gb = f.gbVoies[static_cast<std::size_t>(c)];
    ASSERT_NE(gb, nullptr);
    EXPECT_EQ(gb->isVisibleTo(&f), c < n) << "box " << c;
    if (gb->isVisibleTo(&f)) boites.push_back(gb->geometry());
  }
  for (std::size_t a = 0; a < boites.size(); ++a) {
    EXPECT_TRUE(QRect(QPoint(0, 0), f.SBVoies->size()).contains(boites[a])) << "box " << a;
    for (std::size_t b = a + 1; b < boites.size(); ++b)
      EXPECT_FALSE(boites[a].intersects(boites[b])) << "boxes " << a << " and " << b;
  }
}

void PanneauxUnite::ChaqueBoiteASonTitreEntier() {
  TFicheOscillo_QL7_001& f = F();
  const int n = U().nbCanauxUt;
  QSet<QString> titres;
  std::vector<QImage> images;
  for (int c = 0; c < n; ++c) {
    const auto k = static_cast<std::size_t>(c);
    const QString& titre = f.entetesVoies.titres[k];
    EXPECT_FALSE(titre.isEmpty()) << "channel " << c;
    titres.insert(titre);
    const TImagePm* image = f.iTitreGBVoies[k];
    ASSERT_NE(image, nullptr);
    EXPECT_LE(image->geometry().right(), f.gbVoies[k]->width()) << "channel " << c;
    const QImage& p = image->Picture;
    ASSERT_GT(p.width(), 4);
    // Written (more than the background and the frame), and not cut at either side: inside the
    // frame the first and last columns are background.
    EXPECT_GT(NombreDeCouleurs(p), 2) << "channel " << c;
    EXPECT_TRUE(ColonneUnie(p, 1)) << "channel " << c << ": the title reaches the left edge";
    EXPECT_TRUE(ColonneUnie(p, p.width() - 2)) << "channel " << c << ": the title reaches the right edge";
    for (std::size_t autre = 0; autre < images.size(); ++autre)
      EXPECT_NE(images[autre], p) << "channels " << autre << " and " << c << " show the same title";
    images.push_back(p);
  }
  EXPECT_EQ(titres.size(), n);
}

void PanneauxUnite::BoutonsDeSensibiliteEtDeVoieDeDeclenchementLegendes() {
  TFicheOscillo_QL7_001& f = F();
  TCentrale& u = U();
  const int n = u.nbCanauxUt;
  for (int c = 0; c < n; ++c) {
    const auto k = static_cast<std::size_t>(c);
    ASSERT_EQ(f.sbSens[k].size(), static_cast<std::size_t>(u.nbMaxDeSensibs));
    ASSERT_GT(u.sSensibsUt.size(), k);
    for (int s = 0; s < u.nbMaxDeSensibs; ++s) {
      const auto j = static_cast<std::size_t>(s);
      ASSERT_GT(u.sSensibsUt[k].size(), j);
      EXPECT_FALSE(f.sbSens[k][j]->Caption.isEmpty()) << "channel " << c << " button " << s;
      EXPECT_EQ(f.sbSens[k][j]->Caption, u.sSensibsUt[k][j]) << "channel " << c << " button " << s;
    }
  }
  QSet<QString> voies;
  for (int c = 0; c < 4; ++c) {
    const TSpeedButtonWidget* b = f.SBVoiesSynchro[static_cast<std::size_t>(c)];
    EXPECT_EQ(b->isVisibleTo(&f), c < n) << "trigger channel " << c;
    if (c >= n) continue;
    EXPECT_FALSE(b->Caption.isEmpty()) << "trigger channel " << c;
    voies.insert(b->Caption);
  }
  EXPECT_EQ(voies.size(), n) << "the trigger channels are told apart";
}

void PanneauxUnite::LeBalayageADesVoiesAAcquerir() {
  // The start-up settings leave the continuous sweep on with channels to acquire, so that it
  // runs when the acquisition timer fires.
  EXPECT_TRUE(F().ModePermanent);
  EXPECT_GT(F().nbCnxActifsBalXY, 0);
  EXPECT_GT(U().nbVoiesSignaux, 0);
  for (int c = 0; c < F().nbCnxActifsBalXY; ++c) {
    const int voie = F().CnxActifsBalXY[static_cast<std::size_t>(c)];
    EXPECT_TRUE(F().SBVoiesActives[static_cast<std::size_t>(voie)]->Down()) << "channel " << voie;
  }
}

void PanneauxUnite::LeSeuilMontreSonUnite() {
  const QString unite = U().unitevSeuil;
  EXPECT_FALSE(unite.isEmpty());
  EXPECT_TRUE(F().EditUSeuilDecl->text().trimmed().endsWith(unite)) << F().EditUSeuilDecl->text().toStdString();
}

void PanneauxUnite::LaBaseDeTempsMontreeEstCelleServie() {
  TFicheOscillo_QL7_001& f = F();
  const int idx = f.DM1.idxBalayageDo;
  ASSERT_GE(idx, 0);
  ASSERT_LT(idx, f.nbBals) << "the time base has a button";
  ASSERT_EQ(f.SBBals1.size(), static_cast<std::size_t>(f.nbBals));
  int enfonces = 0;
  for (const TSpeedButtonWidget* b : f.SBBals1) enfonces += b->Down() ? 1 : 0;
  EXPECT_EQ(enfonces, 1);
  EXPECT_TRUE(f.SBBals1[static_cast<std::size_t>(idx)]->Down());
  // The sweep text and the legend read the time per division of the index.
  EXPECT_DOUBLE_EQ(f.DM1.balayageDo, TableBalayages[static_cast<std::size_t>(idx)]);
  // The frame the unit samples spans the sweep shown, within the unit's sampling.
  const double affiche = f.DM1.balayageDo * f.EcranO->nbDivHO / f.DM1.decalBalDo;
  EXPECT_NEAR(f.DM1.dureeTotaleDo, affiche, 2 * U().dt0X + 0.01 * affiche)
      << "sampled every " << U().dt0X << " s";
}

// The start-up settings text and the reset choose a time base: each unit runs the one it shows,
// the fastest it offers when the text asks for a faster one, and the text's own where it can.
TEST_P(PanneauxUnite, TheTimeBaseShownIsTheTimeBaseServed) {
  TReglagesO texte;
  texte.RIdxBalayageDo = -1;
  ASSERT_EQ(SVersTRV2(TexteOscilloDefaut(GetParam().typeCentrale), texte, F().UniteTexteReglages()), 0);
  if (texte.RIdxBalayageDo >= 0)
    EXPECT_EQ(F().DM1.idxBalayageDo, std::min(texte.RIdxBalayageDo, F().nbBals - 1));
  {
    SCOPED_TRACE("start-up text");
    LaBaseDeTempsMontreeEstCelleServie();
  }
  F().RAZ();
  EXPECT_EQ(F().DM1.idxBalayageDo, std::min(7, F().nbBals - 1));
  {
    SCOPED_TRACE("reset");
    LaBaseDeTempsMontreeEstCelleServie();
  }
}

// The K4 samples its inputs one after another: every input switched on lengthens its step, and
// the count of time bases that its window offers is worked out again for it, at rest and while
// the continuous sweep runs; the buttons enabled are the first ones of that count.
class BasesOffertes : public PanneauxUnite {
 protected:
  struct TOffre {
    int compte = -1;    // time bases offered for the unit's step
    int boutons = -1;   // time-base buttons enabled
    double tSkip = 0;   // the unit's step then
  };
  TOffre Offre() {
    TOffre o{F().look.nbBalsActifs, 0, U().tSkipAcq};
    for (const TSpeedButtonWidget* b : F().SBBals1) o.boutons += b->isEnabled() ? 1 : 0;
    return o;
  }
  void Voie(int c, bool allumee) {
    TSpeedButtonWidget* b = F().SBVoiesActives[static_cast<std::size_t>(c)];
    b->setDown(allumee);
    F().Changements(b);
  }
  void OffreSuitLePas(const TOffre& o) {
    EXPECT_EQ(o.compte, NbBalsActifs(o.tSkip)) << "step " << o.tSkip << " s";
    EXPECT_EQ(o.boutons, std::min(o.compte, F().nbBals));
  }
};

TEST_P(BasesOffertes, TheTimeBasesOfferedFollowTheChannelsSwitchedOn) {
  TFicheOscillo_QL7_001& f = F();
  const int n = U().nbCanauxUt;
  ASSERT_GE(n, 2);
  f.SBModePermanent->setDown(false);
  f.Changements(f.SBModePermanent);
  for (int c = 1; c < n; ++c) Voie(c, false);
  Voie(0, true);
  const TOffre uneVoie = Offre();
  OffreSuitLePas(uneVoie);
  // At rest: every channel on.
  for (int c = 1; c < n; ++c) Voie(c, true);
  const TOffre toutes = Offre();
  OffreSuitLePas(toutes);
  ASSERT_GT(toutes.tSkip, uneVoie.tSkip);
  EXPECT_LT(toutes.compte, uneVoie.compte);
  // While the continuous sweep runs: back to one channel.
  bool enCours = false;
  TOffre pendant;
  temps.clock.after(400, [&] {
    enCours = f.aec;
    for (int c = 1; c < n; ++c) Voie(c, false);
  });
  temps.clock.after(1600, [&] {
    pendant = Offre();
    f.SBModePermanent->setDown(false);
    f.Changements(f.SBModePermanent);
  });
  temps.clock.after(9000, [&f] {
    if (!f.aec) return;
    f.acquisitionX->moteur.ModePermanent = false;
    f.acquisitionX->moteur.protocole.PosteCode(TCodeSortie::ArretPermanent);
  });
  f.SBModePermanent->setDown(true);
  f.Changements(f.SBModePermanent);
  EXPECT_TRUE(enCours);
  EXPECT_FALSE(f.aec);
  OffreSuitLePas(pendant);
  EXPECT_LT(pendant.tSkip, toutes.tSkip);
  EXPECT_GT(pendant.compte, toutes.compte);
}

INSTANTIATE_TEST_SUITE_P(K4, BasesOffertes, ::testing::Values(CasUnite{"K4", kTypeCentraleK4}),
                         [](const auto& info) { return std::string(info.param.nom); });

// One window per unit type: its creation is nearly all of the time.
TEST_P(PanneauxUnite, FrontPanelAsTheProgramShowsIt) {
  {
    SCOPED_TRACE("boxes");
    UneBoitePourChaqueVoieSansRecouvrement();
  }
  {
    SCOPED_TRACE("titles");
    ChaqueBoiteASonTitreEntier();
  }
  {
    SCOPED_TRACE("buttons");
    BoutonsDeSensibiliteEtDeVoieDeDeclenchementLegendes();
  }
  {
    SCOPED_TRACE("trigger level");
    LeSeuilMontreSonUnite();
  }
  {
    SCOPED_TRACE("channels of the sweep");
    LeBalayageADesVoiesAAcquerir();
  }
}

INSTANTIATE_TEST_SUITE_P(Unites, PanneauxUnite,
                         ::testing::Values(CasUnite{"SimulatedQL7", kTypeCentraleSimulationQL7},
                                           CasUnite{"K4", kTypeCentraleK4},
                                           CasUnite{"Telmar", kTypeCentraleTelmar},
                                           CasUnite{"SoundCard", kTypeCentraleAudio}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace

namespace {

// The start-up settings text is applied after the generator windows have taken theirs: on the
// K4, whose generator in use takes its trigger away, the trigger controls follow what the unit
// can do once the scope's text is applied (the text's trigger type would enable them); a unit
// not installed keeps the whole front panel off.
struct CasDemarrageDeclenchement {
  const char* nom;
  bool installee;
  bool generateurEnService;
  bool commandesActives;
};

TEST(DemarrageDeclenchement, TriggerControlsFollowTheUnitAfterTheStartUpText) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  platform::SettingsStore store(dossier.filePath(QStringLiteral("reglages.ini")));
  UniteSimulee unite(kTypeCentraleK4);
  ASSERT_NE(unite.unite(), nullptr);
  TCentrale& u = *unite.unite();
  ASSERT_TRUE(u.CentraleInstallee);
  for (const CasDemarrageDeclenchement& c :
       {CasDemarrageDeclenchement{"generator in use", true, true, false},
        CasDemarrageDeclenchement{"generator free", true, false, true},
        CasDemarrageDeclenchement{"unit not installed", false, false, false}}) {
    SCOPED_TRACE(c.nom);
    u.CentraleInstallee = c.installee;
    TFenetresOscillo fenetres(store);
    ASSERT_TRUE(fenetres.CreeOscilloscope(&u));
    TFicheOscillo_QL7_001& f = *fenetres.Oscilloscope();
    u.emissionUtilisateur[1] = c.generateurEnService;
    ASSERT_EQ(u.synchroDisponible(), !c.generateurEnService);
    fenetres.AppliqueReglageOscillo(TexteOscilloDefaut(kTypeCentraleK4));
    EXPECT_EQ(f.SBSynchroSeuil->isEnabled(), c.commandesActives);
    EXPECT_EQ(f.SBSynchroAuto->isEnabled(), c.commandesActives);
    if (c.installee) EXPECT_EQ(f.synchroActivee, c.commandesActives);
    if (!c.commandesActives) {
      EXPECT_FALSE(f.TBUSeuilX->isEnabled());
      EXPECT_FALSE(f.EditUSeuilDecl->isEnabled());
      EXPECT_FALSE(f.TBPretrig->isEnabled());
    }
    u.emissionUtilisateur[1] = false;
    u.CentraleInstallee = true;
    fenetres.LibereOscilloscope();
  }
}

}  // namespace
