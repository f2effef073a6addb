// The scope window and what its unit offers around the channels: the start-up sensor check, the
// sensor poll and when it may run, the sound card's channels following their audio inputs while
// simulated microphones are plugged in and out, the controls of the unit's usable channels, the
// input-choice panel and the switch that enables every command of the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <deque>

#include "devices/audio/soundcard_unit.h"
#include "devices/ql7/ql7_driver.h"
#include "generator/generator_window.h"
#include "platform/numerics.h"
#include "foundation/button_faces.h"
#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "scope/window/scope_instrument_windows.h"
#include "scope/window/sensor_detection.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/scope_generator_windows.h"
#include "tests/support/simulated_microphones_guard.h"

namespace {

using testing_support::FenetreOscilloTest;

// ---- The sensor text of the start-up check -------------------------------------------------------

struct CasTexte {
  int type;
  std::vector<int> capteurs;
  const char* texte;
};

TEST(TexteCapteurs, DigitsOfTheInputsWhoseSensorCounts) {
  const CasTexte cas[] = {
      {1, {0, 33, 0, 66}, "13"},    // the inputs-1-and-3 sensors where they belong
      {1, {33, 0, 45, 0}, ""},      // the same sensors on inputs 0 and 2 do not count
      {1, {12, 0, 0, 7}, "03"},     // any other sensor counts anywhere
      {1, {0, 0, 0, 0}, ""},
      {3, {69, 12, 0, 33}, "13"},   // Telmar: all but 0 and 69
      {3, {69, 0, 69, 0}, ""},
      {2, {5, 5, 5, 5}, ""},        // no check on other units
      {5, {1, 0, 0, 0}, ""},
  };
  for (const CasTexte& c : cas)
    EXPECT_EQ(TexteCapteursPresents(c.type, c.capteurs), QString::fromLatin1(c.texte))
        << "type " << c.type;
}

// ---- A QL7 whose sensors and presence the test decides --------------------------------------------

class QL7Scripte : public TQL7 {
 public:
  using TQL7::TQL7;
  // The sensors read at each round of the start-up check; the last round stays.
  std::deque<std::array<int, 4>> tours{{0, 0, 0, 0}};
  std::uint8_t CapteurBase(std::uint8_t canal) override {
    return static_cast<std::uint8_t>(tours.front()[canal % 4]);
  }
  bool presente = true;
  bool Presente() override { return presente; }
  int detections = 0;
  bool changement = false;
  bool detectionCapteursBAse(bool /*TestModif*/) override {
    ++detections;
    return changement;
  }
};

class CapteursFenetre : public FenetreOscilloTest {
 protected:
  QL7Scripte& Unite() {
    if (unite == nullptr) {
      unite = new QL7Scripte(testing_support::CheminSimulateurQL7Fenetre(), 0);
      champCentrale = unite;
      PublieReferenceCentraleActive(&champCentrale);
    }
    return static_cast<QL7Scripte&>(*unite);
  }
  TFicheOscillo_QL7_001& CreeAvecMessages() {
    Unite();
    TLienBarreOscillo l = Lien();
    l.messageNumerote = [this](int numero, const QString& texte) {
      messages.push_back({numero, texte});
      auto& u = Unite();
      if (u.tours.size() > 1) u.tours.pop_front();  // what the user did meanwhile
      return reponses.empty() ? mrOK : reponses[messages.size() - 1];
    };
    l.activeBoutonsBarre = [this](bool c, bool o, bool q) { barreBoutons.push_back({c, o, q}); };
    fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, l);
    return *fenetre;
  }
  std::vector<std::pair<int, QString>> messages;
  std::vector<int> reponses;
  std::vector<std::array<bool, 3>> barreBoutons;
};

// A QL7 at start-up with sensors on inputs 1 and 3: message 50 names them; removed and
// confirmed, the check ends with true; abandoned, the sensor poll stops and it ends with false.
TEST_F(CapteursFenetre, StartUpCheckAsksUntilTheSensorsAreRemoved) {
  struct Cas {
    std::vector<int> reponses;
    std::size_t nbMessages;
    bool resultat;
  };
  for (const Cas& c : {Cas{{mrOK}, 1, true}, Cas{{mrAbandon}, 1, false}}) {
    fenetre.reset();
    messages.clear();
    reponses = c.reponses;
    Unite().tours = {{0, 33, 0, 66}, {0, 0, 0, 0}};
    TFicheOscillo_QL7_001& f = CreeAvecMessages();
    Unite().typeCentrale = 1;  // the unit type the check knows (the simulator's is its own)
    f.TimerCapteurs.Demarre();
    EXPECT_EQ(f.PresenceCapteursInitiale(), c.resultat);
    ASSERT_EQ(messages.size(), c.nbMessages);
    EXPECT_EQ(messages[0].first, 50);
    EXPECT_EQ(messages[0].second, QStringLiteral("13"));
    EXPECT_EQ(f.TimerCapteurs.Actif(), c.resultat) << "the poll stops only when abandoned";
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(unite->capteurs[static_cast<std::size_t>(i)], 0);
      EXPECT_EQ(unite->ACapteurs[static_cast<std::size_t>(i)], -1);
    }
  }
}

TEST_F(CapteursFenetre, SensorsThatDoNotCountAskNothingAndAnUninstalledUnitFails) {
  TFicheOscillo_QL7_001& f = CreeAvecMessages();
  Unite().typeCentrale = 1;
  // A sensor of inputs 1 and 3 on input 2 does not count; any other sensor on input 2 does.
  Unite().tours = {{0, 0, 33, 0}};
  EXPECT_TRUE(f.PresenceCapteursInitiale());
  EXPECT_TRUE(messages.empty());
  Unite().tours = {{0, 0, 12, 0}, {0, 0, 0, 0}};
  EXPECT_TRUE(f.PresenceCapteursInitiale());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].second, QStringLiteral("2"));
  unite->CentraleInstallee = false;
  EXPECT_FALSE(f.PresenceCapteursInitiale());
  unite->CentraleInstallee = true;
}

// The poll asks the unit only when it answers, and during an acquisition only when the unit
// allows it; the window's fade holds it too.
TEST_F(CapteursFenetre, ThePollAsksThePresentUnitOnlyWhenItMay) {
  TFicheOscillo_QL7_001& f = CreeAvecMessages();
  struct Cas {
    bool presente, pdtAcq, acqEnCours, fondu;
    bool demande;
  };
  const Cas cas[] = {
      {true, false, false, false, true},  {false, true, false, false, false},
      {true, false, true, false, false},  {true, true, true, false, true},
      {true, false, false, true, false},  {true, true, false, true, true},
  };
  for (const Cas& c : cas) {
    QL7Scripte& u = Unite();
    u.presente = c.presente;
    u.detectionCapteurPdtAcqPossible = c.pdtAcq;
    u.acqPeriodiqueEnCours = c.acqEnCours;
    if (c.fondu) f.TimerAB.Demarre();
    else f.TimerAB.Arrete();
    u.detections = 0;
    u.changement = false;
    EXPECT_FALSE(f.detectionCapteurs(true));
    EXPECT_EQ(u.detections, c.demande ? 1 : 0)
        << c.presente << c.pdtAcq << c.acqEnCours << c.fondu;
  }
  f.TimerAB.Arrete();
  Unite().acqPeriodiqueEnCours = false;
  Unite().presente = true;
  Unite().changement = true;
  EXPECT_TRUE(f.detectionCapteurs(true)) << "a change is reported";
}

// A sensor found on the second connector of the first pair: the window's sensor buttons take
// their hints from the language file loaded (here the English one).
TEST_F(CapteursFenetre, SensorButtonHintsInTheLanguageLoaded) {
  TFicheOscillo_QL7_001& f = CreeAvecMessages();
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminSources("/lang/pelmorax")),
            LangueChargee);
  QL7Scripte& u = Unite();
  u.capteurs = {0, 38, 0, 0};
  u.ACapteurs = {0, 0, 0, 0};
  u.changement = true;
  EXPECT_TRUE(f.detectionCapteurs(true));
  ASSERT_NE(f.SB_CAP_1[0], nullptr);
  ASSERT_NE(f.SB_CAP_2[1], nullptr);
  EXPECT_TRUE(f.SB_CAP_1[0]->Hint.startsWith(QStringLiteral("Use of the second output of the \r\nsensor ")))
      << f.SB_CAP_1[0]->Hint.toStdString();
  EXPECT_EQ(f.SB_CAP_2[0]->Hint, QStringLiteral("Use of the first\r\ninput of channel 0 - EA0"));
  EXPECT_EQ(f.SB_CAP_2[1]->Hint, QStringLiteral("Use of the first\r\ninput of channel 1 - EA1"));
  InitialiseTextesUI();
}

// ---- Controls of the unit's usable channels ------------------------------------------------------

TEST_F(CapteursFenetre, UsableChannelsShowTheirControlsAndTheExternalTriggerFollowsTheUnit) {
  TFicheOscillo_QL7_001& f = CreeAvecMessages();
  f.setModeGeneral(0, false);
  f.show();
  for (const int n : {2, 4}) {
    for (const bool ext : {false, true}) {
      unite->nbCanauxUt = n;
      unite->synchroExterneDispo = ext;
      f.visibiliteComposantsDispoSuivantCentrale();
      for (int c = 0; c < 4; ++c) {
        const auto k = static_cast<std::size_t>(c);
        EXPECT_EQ(f.gbVoies[k]->isVisible(), c < n) << n << " channels, box " << c;
        EXPECT_EQ(f.SBVoiesSynchro[k]->isVisible(), c < n);
        EXPECT_EQ(f.SBVoiesAbs_[k]->isVisible(), c < n);  // the sweep shows the row greyed
      }
      EXPECT_EQ(f.SBSynchroExt->isEnabled(), ext);
    }
  }
}

TEST_F(CapteursFenetre, DifferentialButtonsFollowTheChannelsAndNeverInImpedance) {
  TFicheOscillo_QL7_001& f = CreeAvecMessages();
  for (const int mode : {0, 2, 3, 4}) {
    f.DM1.modeGeneral = mode;
    for (std::size_t c = 0; c < 4; ++c) {
      f.CAOsc[c] = f.CASpectre[c] = f.VABode[c] = c != 1;
    }
    f.MAJActivationSBModeDiff();
    for (int c = 0; c < 4; ++c) {
      const bool attendu = mode != 4 && c != 1 && unite->SelectionModeDiffPossible(static_cast<std::uint8_t>(c));
      EXPECT_EQ(f.SBModeDiff[static_cast<std::size_t>(c)]->isEnabled(), attendu) << "mode " << mode << " channel " << c;
    }
  }
  f.DM1.modeGeneral = 0;
}

// ---- Every command at once ------------------------------------------------------------------------

TEST_F(CapteursFenetre, ActiveLogicielSwitchesTheWindowTheBarAndTheGenerators) {
  Unite();
  testing_support::FenetresOscilloGBF fenetres(*store);
  ASSERT_TRUE(fenetres.CreeOscilloscope(unite));
  TFicheOscillo_QL7_001& f = *fenetres.Oscilloscope();
  f.lien.activeBoutonsBarre = [this](bool c, bool o, bool q) { barreBoutons.push_back({c, o, q}); };
  Programme().NombreFichesGBF = 0;
  for (int n = 1; n <= 2; ++n) {
    ASSERT_TRUE(fenetres.CreeGBF(n, unite));
    ++Programme().NombreFichesGBF;
  }
  Programme().NombreFichesGBF = 0;
  for (const bool actif : {false, true}) {
    for (const bool quitter : {true, false}) {
      barreBoutons.clear();
      f.ActiveLogiciel_(actif, quitter);
      EXPECT_EQ(f.SBBalayage->isEnabled(), actif);
      EXPECT_EQ(f.SBVoiesActives[0]->isEnabledTo(&f), actif);
      ASSERT_EQ(barreBoutons.size(), 1u);
      EXPECT_EQ(barreBoutons[0], (std::array<bool, 3>{actif, actif, quitter}));
      for (int n = 1; n <= 2; ++n) {
        TFicheGBF_QL7* g = fenetres.GBF(n);
        // The window itself is enabled by the start-up; its buttons follow the switch.
        EXPECT_EQ(g->SBtMarcheArret->isEnabledTo(g), actif) << "output " << n;
      }
    }
  }
  fenetres.LibereGBF(2);
  fenetres.LibereGBF(1);
}

// ---- The sound card and its simulated microphones -------------------------------------------------

// Two stereo microphones A and B (devices 0 and 1) give the inputs A-left, A-right, B-left,
// B-right.
std::vector<media::MicrophoneSimule> MicrosAB(bool a, bool b) {
  auto micros = testing_support::MicrophonesScriptes(2);
  micros[0].branche = a;
  micros[1].branche = b;
  return micros;
}

// A sound card whose input 1 has a title of one line, as some devices name theirs.
class CarteSonTitres : public TPmAUDIO {
 public:
  using TPmAUDIO::TPmAUDIO;
  bool titreSimple = false;
  QString getIntituleVoie(int numV) override {
    return titreSimple && numV == 1 ? QStringLiteral("Ligne") : TPmAUDIO::getIntituleVoie(numV);
  }
};

class CarteSonFenetre : public FenetreOscilloTest {
 protected:
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    micros_ = std::make_unique<testing_support::MicrophonesSimulesGuard>(MicrosAB(true, true));
    carte = new CarteSonTitres(QString(), 0);
    unite = carte;
    unite->RecupereCalibration();
    unite->MAJCalibrage();
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
    Cree();
  }
  void TearDown() override {
    FenetreOscilloTest::TearDown();
    micros_.reset();
  }
  // Plugs the devices as said and lets the window poll.
  bool Branche(bool a, bool b) {
    media::ConfigureMicrophonesSimules(MicrosAB(a, b));
    return fenetre->detectionCapteurs(true);
  }
  // The device name and device channel of the input that feeds scope channel c ("" for none).
  QString Entree(int c) const {
    const int e = unite->idxCanauxAUDIOUtilises[static_cast<std::size_t>(c)];
    if (e < 0) return QString();
    const TVoieDeMicro& v = unite->LVoiesDeMicro[static_cast<std::size_t>(e)];
    return v.Nom + QStringLiteral("/%1").arg(v.CanalDeMicro);
  }
  // Distinct settings on each scope channel, told apart by the vertical position.
  void ReglagesDistincts() {
    TFicheOscillo_QL7_001& f = *fenetre;
    TReglagesO r;
    f.memoriseUnReglageO(r);
    for (std::size_t c = 0; c < 4; ++c) {
      r.RVAOscX[c] = true;
      r.RPosVertX[c] = 0.5f * static_cast<float>(c + 1);
      r.RIdxSensVAOsc[c] = static_cast<int>(c) + 1;
      r.RInversion[c] = c % 2 == 0 ? -1 : 1;
      r.RFiltre[c] = 1;
    }
    f.reglageOscillo(r);
  }
  std::unique_ptr<testing_support::MicrophonesSimulesGuard> micros_;
  CarteSonTitres* carte = nullptr;
};

QString EntreeA(int canal) { return QStringLiteral("Simulated microphone 0/%1").arg(canal); }
QString EntreeB(int canal) { return QStringLiteral("Simulated microphone 1/%1").arg(canal); }

// A device unplugged and plugged back: its inputs leave their channels, the others move up
// with their settings, and the saved records come back in their order.
struct EtapeBranchement {
  bool a, b;
  std::array<QString, 4> entrees;
  std::array<int, 4> reglageDe;  // the original channel whose settings it shows; -1 defaults
};
struct CasBranchement {
  const char* nom;
  std::vector<EtapeBranchement> etapes;
};

class Branchements : public CarteSonFenetre, public testing::WithParamInterface<CasBranchement> {};

TEST_P(Branchements, ChannelsFollowTheirInputsWhenDevicesComeAndGo) {
  TFicheOscillo_QL7_001& f = *fenetre;
  ASSERT_EQ(unite->nbEAU, 4);
  ReglagesDistincts();
  const std::array<float, 4> positions = f.posVertX;
  const std::array<int, 4> inversions = f.inversion;
  for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(Entree(ch), ch < 2 ? EntreeA(ch) : EntreeB(ch - 2));
  for (int ch = 0; ch < 4; ++ch) ASSERT_TRUE(f.CAOsc[static_cast<std::size_t>(ch)]);
  for (const EtapeBranchement& e : GetParam().etapes) {
    ASSERT_TRUE(Branche(e.a, e.b));
    EXPECT_EQ(unite->nbCanauxUt, std::min(unite->nbEAU, 4));
    for (int ch = 0; ch < 4; ++ch) {
      const auto k = static_cast<std::size_t>(ch);
      EXPECT_EQ(Entree(ch), e.entrees[k]) << "channel " << ch;
      const int de = e.reglageDe[k];
      if (de >= 0) {
        EXPECT_FLOAT_EQ(f.posVertX[k], positions[static_cast<std::size_t>(de)]) << "channel " << ch;
        EXPECT_EQ(f.inversion[k], inversions[static_cast<std::size_t>(de)]) << "channel " << ch;
        EXPECT_TRUE(f.CAOsc[k]) << "channel " << ch;
      } else {
        // Off with the default settings.
        EXPECT_FALSE(f.CAOsc[k]) << "channel " << ch;
        EXPECT_FLOAT_EQ(f.posVertX[k], 0.0f) << "channel " << ch;
        EXPECT_EQ(f.inversion[k], 1) << "channel " << ch;
        EXPECT_EQ(f.idxSensCAOsc[k], 0) << "channel " << ch;
        EXPECT_EQ(f.filtre[k], 0) << "channel " << ch;
        EXPECT_FALSE(f.decalSensActif[k]) << "channel " << ch;
      }
      if (!e.entrees[k].isEmpty())
        EXPECT_EQ(QString(unite->VoiesX[k].cap.sGrandeur), QStringLiteral("u[%1M]").arg(ch));
    }
    // The boxes of the usable channels spread over the channels' panel, none over another.
    for (int ch = 0; ch < unite->nbCanauxUt; ++ch) {
      const QRect r = f.gbVoies[static_cast<std::size_t>(ch)]->geometry();
      EXPECT_GE(r.left(), 0) << "box " << ch;
      EXPECT_LE(r.right(), f.PanelSensibilites->width()) << "box " << ch;
      if (ch > 0) EXPECT_GT(r.left(), f.gbVoies[static_cast<std::size_t>(ch - 1)]->geometry().right());
    }
    // The history starts again from the present settings.
    EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, 1);
    EXPECT_FLOAT_EQ(f.historiqueO.reglagesO[0].RPosVertX[0], f.posVertX[0]);
    // One input button per input.
    EXPECT_EQ(f.SBChoixEntreesAudio.size(), static_cast<std::size_t>(unite->nbEAU));
  }
}

INSTANTIATE_TEST_SUITE_P(
    CarteSon, Branchements,
    testing::Values(
        CasBranchement{"FirstUnpluggedAndBack",
                       {{false, true, {EntreeB(0), EntreeB(1), QString(), QString()}, {2, 3, -1, -1}},
                        {true, true, {EntreeB(0), EntreeB(1), EntreeA(0), EntreeA(1)}, {2, 3, -1, -1}}}},
        CasBranchement{"SecondUnpluggedAndBack",
                       {{true, false, {EntreeA(0), EntreeA(1), QString(), QString()}, {0, 1, -1, -1}},
                        {true, true, {EntreeA(0), EntreeA(1), EntreeB(0), EntreeB(1)}, {0, 1, 2, 3}}}}),
    [](const testing::TestParamInfo<CasBranchement>& info) { return std::string(info.param.nom); });

// A channel without input shows a caption of its own and never reads the input list with -1.
TEST_F(CarteSonFenetre, AChannelWithoutInputHasADefaultTitle) {
  TFicheOscillo_QL7_001& f = *fenetre;
  ASSERT_TRUE(Branche(false, true));
  ASSERT_EQ(unite->idxCanauxAUDIOUtilises[2], -1);
  unite->nbCanauxUt = 4;  // a title asked for every channel, as a caller may
  f.prepareEntetesVoies();
  EXPECT_FALSE(unite->IntitulesVoies[2].isEmpty());
  EXPECT_NE(unite->IntitulesVoies[2], unite->getIntituleVoie(-1));
  unite->nbCanauxUt = 2;
}

// The input-choice panel: one button per input, placed and tagged by the rule, its faces painted
// with the input's title.
TEST_F(CarteSonFenetre, InputPanelHasOneButtonPerInputWithItsTitle) {
  TFicheOscillo_QL7_001& f = *fenetre;
  carte->titreSimple = true;
  f.prepareBoutonsChoixCanalAudio_();
  f.DESSINBoutonsChoixCanalAudio();
  ASSERT_NE(f.PSChoixCanalAudio, nullptr);
  ASSERT_EQ(f.SBChoixEntreesAudio.size(), 4u);
  const int h = platform::Trunc32(24.0L * f.coDimV);
  for (int j = 0; j < 4; ++j) {
    const TSpeedButtonWidget& b = *f.SBChoixEntreesAudio[static_cast<std::size_t>(j)];
    EXPECT_EQ(b.Tag, 487100 + j);
    EXPECT_EQ(b.GroupIndex, 2698);
    EXPECT_EQ(b.y(), h * j + 2);
    EXPECT_EQ(b.x(), 2);
    EXPECT_EQ(b.height(), h);
    EXPECT_EQ(b.width(), f.PSChoixCanalAudio->widget()->width() - 4);
    EXPECT_GT(b.width(), f.PSChoixCanalAudio->width() / 2) << "the button spans the panel";
    // Its faces fit it (the panel is hidden until a channel's input is chosen).
    EXPECT_EQ(b.Glyph.size(), QSize(4 * b.width() + 16, b.height() + 4));
    EXPECT_EQ(b.Font.Height, -platform::Trunc32(6.0L * f.coDimH));
    EXPECT_EQ(b.objectName(), QStringLiteral("SBChoixEntreesAudio[%1]").arg(j));
    QString titre = unite->getIntituleVoie(j);
    if (titre.contains(QStringLiteral("=====")))
      titre.replace(titre.indexOf(QStringLiteral("=====")), 5, QStringLiteral("-"));
    else
      titre.prepend(QStringLiteral("-"));
    EXPECT_EQ(b.Caption, titre);
  }
  EXPECT_EQ(f.SBChoixEntreesAudio[1]->Caption, QStringLiteral("-Ligne"));
  // The panel as high as its buttons, or as the box leaves room for under its title.
  const QRect client = f.gbVoies[0]->contentsRect();
  const int libre = client.height() - f.iTitreGBVoies[0]->height() - f.iTitreGBVoies[0]->y() - 2;
  EXPECT_EQ(f.PSChoixCanalAudio->height(), std::min(libre, h * 4 + 4));
  // The faces carry the caption: the up face differs from the same face painted without one.
  const TSpeedButtonWidget& b = *f.SBChoixEntreesAudio[0];
  TSpeedButton vide;
  vide.Width = b.Width;
  vide.Height = b.Height;
  PrepareGlyphe4Etats(vide);
  const TCouleursOscillo& c = f.look.couleurs;
  HabilleBouton(vide, c.clFd2, c.clBoutonDesactive, c.clBoutonDown, c.JeuCl.JCLTexteActif,
                c.JeuCl.JCLTexteInactif, c.JeuCl.JCLTexteDown, 0, f.rlfB4, QString(), b.Font,
                StyleFaces(f));
  ASSERT_EQ(b.Glyph.size(), vide.Glyph.size());
  const int g = b.Glyph.width() / 4;
  int differents = 0;
  for (int y = 0; y < b.Glyph.height(); ++y)
    for (int x = 0; x < g; ++x) differents += b.Glyph.pixel(x, y) != vide.Glyph.pixel(x, y);
  EXPECT_GT(differents, 10) << "the caption is painted on the up face";

  // Choosing an input for channel 1: the panel opens in its box with the channel's input down,
  // and a click on another input feeds the channel from it and closes the panel.
  f.show();
  f.SBChangerSourceAudio[1]->Click();
  EXPECT_TRUE(f.PSChoixCanalAudio->isVisible());
  EXPECT_EQ(f.PSChoixCanalAudio->parentWidget(), f.gbVoies[1]);
  EXPECT_TRUE(f.SBChoixEntreesAudio[static_cast<std::size_t>(unite->idxCanauxAUDIOUtilises[1])]->Down());
  f.SBChoixEntreesAudio[3]->Click();
  EXPECT_EQ(unite->idxCanauxAUDIOUtilises[1], 3);
  EXPECT_FALSE(f.PSChoixCanalAudio->isVisible());

  // After a device change the panel holds one button per input again.
  ASSERT_TRUE(Branche(false, true));
  EXPECT_EQ(f.SBChoixEntreesAudio.size(), 2u);
}

}  // namespace
