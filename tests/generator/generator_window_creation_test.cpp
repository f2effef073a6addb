// A generator window as its creation leaves it: its buttons with their tags and groups, its
// ranges, the output's start values in the unit, its place beside the control bar and its
// values written back to the settings store.
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "tests/generator/generator_fixture.h"

namespace {

using generator_testing::FenetreGBFTest;
using generator_testing::LienDeTest;
using generator_testing::UniteGBF;

struct LigneBouton {
  const char* nom;
  const char* parent;
  int tag;
  int groupe;
  bool actif;
  bool bas;
  bool toutesHaut;  // AllowAllUp
};

// The buttons of the window at creation (unit with FreqMaxGBF 200 kHz: 6 ranges, 4 burst ranges).
std::vector<LigneBouton> TableBoutons() {
  std::vector<LigneBouton> v = {
      {"SBtMarcheArret", "PanelMA", 5089999, 1, true, false, true},
      {"SBUPer", "PanelBoutonsFc", 5010001, 1, false, true, false},
      {"SBSalves", "PanelBoutonsFc", 5020002, 1, false, false, false},
      {"SBModAmp", "PanelBoutonsFc", 5030003, 1, false, false, false},
      {"SBModFreq", "PanelBoutonsFc", 5040004, 1, false, false, false},
      {"SBUContinue", "PanelBoutonsFc", 5050000, 1, false, false, false},
      {"SBImpulsions", "PanelBoutonsFc", 5060005, 1, false, false, false},
      {"SBReglagePrecedentGBF", "PanelMA", 7010000, 0, false, false, false},
      {"SBReglageSuivantGBF", "PanelMA", 7020000, 0, false, false, false},
      {"SBSignalSinus", "PanelPeriodiqueX", 5110100, 1, true, true, false},
      {"SBSignalDents", "PanelPeriodiqueX", 5130101, 1, true, false, false},
      {"SBSignalCreneaux", "PanelPeriodiqueX", 5120102, 1, true, false, false},
      {"SBSIGNALCompose", "PanelPeriodiqueX", 5140103, 1, true, false, false},
      {"SBModSurGBFBis", "PanelPeriodiqueX", 5730000, 1298, true, false, true},
      {"SBCCZero", "GBCompCont", 5340000, 0, true, false, true},
      {"SBRC50", "GBrappCycl", 5360000, 0, true, false, true},
  };
  static std::vector<std::string> noms;  // the names built below live as long as the table
  noms.clear();
  noms.reserve(64);
  const auto ajoute = [&v](const std::string& nom, const char* parent, int tag, int groupe,
                           bool actif, bool bas, bool toutesHaut) {
    noms.push_back(nom);
    v.push_back({noms.back().c_str(), parent, tag, groupe, actif, bas, toutesHaut});
  };
  for (int i = 0; i < 6; ++i) {
    const std::string k = "[" + std::to_string(i) + "]";
    ajoute("SBMultFreq" + k, "PanelFrequenceAmplitude", 5210200 + i, 2, false, false, false);
    ajoute("SBMultFreqPor" + k, "PanelPorteuseMA", 5710800 + i, 8, false, false, false);
    ajoute("SBMultFreqImpulsions" + k, "PanelImpulsions", 6811100 + i, 11, false, false, false);
    if (i < 4) ajoute("SBMultFreqSalve" + k, "PanelSalves", 5510600 + i, 6, false, false, false);
    if (i < 3) {
      ajoute("SBMultAmpl" + k, "PanelFrequenceAmplitude", 5240300 + i, 3, true, false, false);
      ajoute("SBMultCC" + k, "GBCompCont", 5330400 + i, 4, true, i == 0, false);
      ajoute("SBMultAmplSalve" + k, "PanelSalves", 5520700 + i, 7, true, false, false);
      ajoute("SBMultAmplPor" + k, "PanelPorteuseMA", 5720900 + i, 9, true, false, false);
      ajoute("SBMultUContinue" + k, "PanelUContinue", 5811000 + i, 10, true, false, false);
      ajoute("SBMultNiveauImpulsions" + k, "PanelImpulsions", 6821200 + i, 12, true, false, false);
    }
    if (i < 5) ajoute("SBphases" + k, "GBPhase", 5380500 + i, 0, true, false, true);
  }
  return v;
}

// The range of a value that its family of range buttons shows (nothing for the other buttons).
std::optional<int> GammeMontree(const TCentrale& u, int n, const char* nom) {
  const std::string famille(nom, std::strcspn(nom, "["));
  const auto k = static_cast<std::size_t>(n);
  if (famille == "SBMultFreq") return u.uPer[k]->idxCoFreq;
  if (famille == "SBMultAmpl") return u.uPer[k]->idxCoAmpl;
  if (famille == "SBMultFreqSalve") return u.uSalve[k]->idxCoFreq;
  if (famille == "SBMultAmplSalve") return u.uSalve[k]->idxCoAmpl;
  if (famille == "SBMultFreqPor") return u.uPorteuse[k]->idxCoFreq;
  if (famille == "SBMultAmplPor") return u.uPorteuse[k]->idxCoAmpl;
  if (famille == "SBMultFreqImpulsions") return u.uImp[k]->idxCoFreq;
  if (famille == "SBMultNiveauImpulsions") return u.uImp[k]->idxCoAmpl;
  return std::nullopt;
}

TEST_F(FenetreGBFTest, EveryButtonHasItsParentTagGroupAndState) {
  auto f = Cree(1);
  const auto boutons = f->TousLesBoutons();
  const auto table = TableBoutons();
  EXPECT_EQ(boutons.size(), table.size());
  for (const LigneBouton& l : table) {
    const auto* b = f->findChild<TSpeedButtonWidget*>(QString::fromUtf8(l.nom));
    ASSERT_NE(b, nullptr) << l.nom;
    EXPECT_EQ(b->parentWidget()->objectName(), QString::fromUtf8(l.parent)) << l.nom;
    EXPECT_EQ(b->Tag, l.tag) << l.nom;
    EXPECT_EQ(b->GroupIndex, l.groupe) << l.nom;
    // The button's own state (the periodic panel, disabled as a whole, is checked below).
    EXPECT_EQ(!b->testAttribute(Qt::WA_ForceDisabled), l.actif) << l.nom;
    // A range button of a value is down when the window's value lies in its range.
    const std::optional<int> gamme = GammeMontree(unite, 1, l.nom);
    const std::string nom(l.nom);
    const int indice = gamme ? std::stoi(nom.substr(nom.find('[') + 1)) : -1;
    EXPECT_EQ(b->Down(), gamme ? indice == *gamme : l.bas) << l.nom;
    EXPECT_EQ(b->AllowAllUp, l.toutesHaut) << l.nom;
    // The command code and the help topic that the handlers read from the tag.
    EXPECT_EQ(b->Tag % 10000, l.tag - (l.tag / 10000) * 10000) << l.nom;
    EXPECT_EQ(b->Tag / 10000, l.tag / 10000) << l.nom;
    EXPECT_EQ(b->NumGlyphs, 4) << l.nom;
  }
  EXPECT_FALSE(f->SBModSurGBFBis->Visible());
  EXPECT_FALSE(f->PanelPeriodiqueX->isEnabled());
}

TEST_F(FenetreGBFTest, TheOutputStartsOffWithThePeriodicModePreselected) {
  auto f = Cree(2);
  EXPECT_EQ(unite.modeEmissionPm[2], TCentrale::kEmissionArret);
  EXPECT_EQ(unite.modeEmissionPmAvantArret[2], TCentrale::kEmissionPeriodique);
  EXPECT_TRUE(f->SBSignalSinus->Down());
  EXPECT_TRUE(f->SBUPer->Down());
  EXPECT_FALSE(f->SBtMarcheArret->Down());
  EXPECT_EQ(f->TBRappCycl->value(), 500);
  EXPECT_EQ(f->TBPhase->value(), 20000);
  EXPECT_EQ(f->TBExcMFX->value(), 100);
  EXPECT_EQ(f->UDNbHarmoniques->value(), 10);
  EXPECT_EQ(unite.uPer[2]->nbH, 10);
  // The offset bar from the offset: 100 for 0 V on the 10 V range.
  EXPECT_EQ(f->TBCCX->value(), 100);
  EXPECT_EQ(f->EditRappCycl->text(), QString::number(static_cast<int>(std::lround(
                                         static_cast<double>(unite.uPer[2]->RC) * 100))));
  // Carrier and pulses from the periodic signal.
  EXPECT_DOUBLE_EQ(static_cast<double>(unite.uPorteuse[2]->freq), 20 * static_cast<double>(unite.uPer[2]->freq));
  EXPECT_DOUBLE_EQ(static_cast<double>(unite.uPorteuse[2]->Ampl), 2 * static_cast<double>(unite.uPer[2]->Ampl));
  EXPECT_DOUBLE_EQ(static_cast<double>(unite.uPorteuse[2]->per), 1 / static_cast<double>(unite.uPorteuse[2]->freq));
  EXPECT_DOUBLE_EQ(static_cast<double>(unite.uImp[2]->Niveau), 10.0);
  // The duration as its bar holds it: a single.
  EXPECT_FLOAT_EQ(static_cast<float>(unite.uImp[2]->Duree), 1e-6f);
  EXPECT_DOUBLE_EQ(static_cast<double>(unite.uImp[2]->freq), 100.0);
  // The other output is left alone.
  EXPECT_NE(unite.modeEmissionPmAvantArret[1], TCentrale::kEmissionPeriodique);
  // The unit recomputes its output step, then its highest frequency; the controls' setters
  // refresh the highest frequency again, the step is not recomputed.
  ASSERT_GE(unite.appels.size(), 2u);
  EXPECT_EQ((std::vector<int>(unite.appels.begin(), unite.appels.begin() + 2)), (std::vector<int>{1, 2}));
  EXPECT_EQ(std::count(unite.appels.begin(), unite.appels.end(), 1), 1);
  // The settings history starts empty; only the composed shape shows the harmonics tab.
  EXPECT_EQ(f->nbReglagesMemorisesGBF, 0);
  EXPECT_EQ(f->idxReglagesCourantsGBF, -1);
  EXPECT_TRUE(f->premiereMiseEnMarche);
  EXPECT_FALSE(f->PCUper->isTabVisible(f->PCUper->indexOf(f->TSFormes)));
  EXPECT_EQ(f->PCUper->currentWidget(), f->TSAmpl);
  EXPECT_FALSE(f->bloqueReglages);
}

struct CasGammesFenetre {
  float freqMax;
  int N;
  int salves;
};

TEST_F(FenetreGBFTest, TheRangesFollowTheUnitsHighestFrequency) {
  for (const CasGammesFenetre& c : {CasGammesFenetre{200000.0f, 6, 4}, CasGammesFenetre{20000.0f, 5, 3},
                                    CasGammesFenetre{2000.0f, 4, 2}, CasGammesFenetre{10.0f, 2, 1}}) {
    UniteGBF u(c.freqMax);
    TFicheGBF_QL7 f(&u, 1, LienDeTest(nullptr));
    EXPECT_EQ(u.uPer[1]->nbMultFreq, c.N) << c.freqMax;
    EXPECT_EQ(u.uSalve[1]->nbMultFreqPor, c.salves) << c.freqMax;
    EXPECT_EQ(u.uImp[1]->nbMultFreq, c.N);
    EXPECT_EQ(u.uPorteuse[1]->nbMultFreq, c.N);
    EXPECT_EQ(u.UBodeZ->nbMultFreq, c.N);
    EXPECT_EQ(f.SBMultFreq.size(), static_cast<std::size_t>(c.N));
    EXPECT_EQ(f.SBMultFreqPor.size(), static_cast<std::size_t>(c.N));
    EXPECT_EQ(f.SBMultFreqImpulsions.size(), static_cast<std::size_t>(c.N));
    EXPECT_EQ(f.SBMultFreqSalve.size(), static_cast<std::size_t>(c.salves));
    EXPECT_EQ(f.sMultFreq.size(), static_cast<std::size_t>(c.N));
    EXPECT_EQ(f.sMultFreqSalves.size(), static_cast<std::size_t>(c.salves));
  }
}

TEST_F(FenetreGBFTest, WindowsOpenBesideTheBarInsideTheWorkArea) {
  struct Cas {
    QRect zone;
    int topBarre, hauteurBarre;
  };
  for (const Cas& c : {Cas{QRect(0, 0, 1600, 1160), 0, 50}, Cas{QRect(0, 30, 1600, 700), 30, 60},
                       Cas{QRect(0, 0, 1300, 500), 200, 80}}) {
    for (int n = 1; n <= 2; ++n) {
      TLienFenetreGBF l = LienDeTest(nullptr);
      l.larScr = 1600;
      l.RectWorkArea = c.zone;
      l.topBarre = c.topBarre;
      l.hauteurBarre = c.hauteurBarre;
      auto f = Cree(n, l);
      // Placed from the client size of the periodic panel as creation first sizes it.
      const float co = 0.8f;
      const int W = static_cast<int>(195 * co) + 2 + static_cast<int>(368 * co) + 2;
      const int H = 33 + 2 + static_cast<int>(462 * co);
      const int gauche = std::min(c.zone.x() + c.zone.width() - W - 20, (1600 - W) * (n - 1));
      const int haut = std::min(c.zone.y() + c.zone.height() - H, c.topBarre + c.hauteurBarre + 10 * n);
      EXPECT_EQ(f->pos(), QPoint(gauche, haut)) << "window " << n << " zone " << c.zone.height();
      if (n == 1) {
        EXPECT_EQ(f->x(), 0);
      }
    }
  }
}

TEST_F(FenetreGBFTest, DestructionWritesTheValuesOnlyForAnInstalledUnit) {
  {
    auto f = Cree(2);
    f->prepareJeuCl(4);
    f->optionTailleGBF = 70;
  }
  ASSERT_TRUE(store->openKey(CleGBF(unite.nomCentrale, 2), false));
  EXPECT_EQ(store->readInteger(NomValeurJeuCouleursGBF(2)), 4);
  EXPECT_EQ(store->readInteger(NomValeurTailleGBF(2)), 70);
  store->closeKey();
  unite.CentraleInstallee = false;
  {
    auto f = Cree(1);
    f->prepareJeuCl(6);
  }
  EXPECT_FALSE(store->keyExists(CleGBF(unite.nomCentrale, 1)));
}

TEST_F(FenetreGBFTest, AStoredColourSetOutsideTheTableGivesSetZeroNotBlack) {
  ASSERT_TRUE(store->openKey(CleGBF(unite.nomCentrale, 1), true));
  store->writeInteger(NomValeurJeuCouleursGBF(1), 17);
  store->closeKey();
  auto f = Cree(1);
  EXPECT_EQ(f->idxJeuClGBF, 0);
  EXPECT_EQ(f->JeuClGBF, *JeuCouleursGBF(0, 1));
  EXPECT_NE(f->Color, 0u);
  // Later choices of an unknown set keep the colours as they are.
  const TJeuCouleursGBF avant = f->JeuClGBF;
  f->prepareJeuCl(20);
  EXPECT_EQ(f->idxJeuClGBF, 20);
  EXPECT_EQ(f->JeuClGBF, avant);
}

}  // namespace
