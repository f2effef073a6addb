// Every unit type in the real program, reached as a user reaches it: the program starts on
// another unit, the unit's button of the control bar is clicked and the confirmation answered
// with OK. The new front panel is read off the screen and the inventory (one box per input with
// its own title, no box over another, every sensitivity and trigger-channel button captioned, a
// level with its unit); then "Continuous mode" sweeps the simulated signal, whose amplitude and
// period are measured on the trace's pixels against the grid, and "Single shot" takes one frame;
// another time base chosen while stopped empties the legend's value rows with the record. The
// trigger channel chosen stays through a visit to the XY mode. On the sound card, with two
// simulated microphones, the first is then unplugged and plugged back while the program runs:
// the channels follow their inputs with their settings, and the input-choice panel lists the
// inputs there are.
//
// The simulated signals are the simulators' own: the simulated QL7's input EAk carries a sine of
// k/2 V at 100·k Hz; the simulated K4 carries the sine of shell/simulated_units_setup.h, the
// simulated Telmar board that of telmar/simulator/simulation_board.h; a simulated microphone
// plays the sine of its entry in PELMORAX_SIMULATED_MICROPHONES, full scale being 1 V.
//
// The sweep should start within 2 s; the time is reported with the test's results (no test
// asserts a wall-clock time). Under the sanitizers the program may take a while to answer a
// click at all; the time is counted from the first screenshot in which the program has
// answered (the button shows its pressed face, or the screen moved) to the first one in which
// the trace shows (a fiftieth of the grid's width drawn: a slow sweep draws its frame as the
// samples come). The amplitude and period are then read on the first whole frame. Screenshots
// go to build/ci/test-output/unit_<name>_*.png.
#include <gtest/gtest.h>

#include <QColor>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/settings_store.h"
#include "scope/window/time_base.h"
#include "shell/simulated_units_setup.h"
#include "telmar/simulator/simulation_board.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

namespace sessions_unites {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr qint64 kDemarrageObjectifMs = 2000;

// The curve colours of the scope's channels in its default colour set.
constexpr QRgb kCouleursVoies[4] = {qRgb(0xFF, 0xFF, 0xAA), qRgb(0x80, 0xFF, 0x80),
                                    qRgb(0xFF, 0xC3, 0x85), qRgb(0xFF, 0xFF, 0xFF)};

struct CasUnite {
  const char* nom;
  QString depart;       // the unit chosen at start-up
  QString unite;        // the caption of its button on the control bar
  QString microphones;  // PELMORAX_SIMULATED_MICROPHONES
  int nbVoies;          // usable channels of the unit's driver
  int voie;             // the channel that carries the signal
  bool activerVoie;     // the channel is switched on and made the trigger channel first
  QString sensibilite;  // caption of the sensitivity button chosen
  double voltsParDiv;
  QString base;  // caption of the time-base button of the continuous sweep
  double secondesParDiv;
  QString baseMonocoup;  // and of the single shot
  double secondesParDivMonocoup;
  double amplitude;  // volts
  double frequence;  // hertz
  // Sound card: the first microphone unplugged and plugged back after the single shot.
  bool branchements = false;
  // The time base of the start-up settings: 1 ms a division in the settings text; the sound
  // card has no settings text and starts on the reset's 5 ms.
  double secondesParDivDemarrage = 1e-3;
};

void PrintTo(const CasUnite& c, std::ostream* os) { *os << c.nom; }

// Two simulated stereo microphones: shape, frequency (Hz), amplitude (share of the full scale,
// 1 V). The first feeds channels 0 and 1, the second channels 2 and 3.
const QString kMicrophone = QStringLiteral("sine:1000:0.8");
const QString kMicrophone2 = QStringLiteral("square:50:0.3");

CasUnite CarteSon() {
  const QStringList entree = kMicrophone.split(QLatin1Char(':'));
  return CasUnite{"SoundCard", QStringLiteral("SIMULATION QL7"), QStringLiteral("AUDIO"),
                  kMicrophone + QLatin1Char(';') + kMicrophone2, 4, 0, false, QStringLiteral("200 mV"),
                  0.2, QStringLiteral("200 µs"), 200e-6, QStringLiteral("500 µs"), 500e-6,
                  entree.value(2).toDouble(), entree.value(1).toDouble(), true, 5e-3};
}

// The microphones plugged in now, written whole at once for the program to read.
void EcritMicrophones(const QString& fichier, const QString& entrees) {
  QSaveFile f(fichier);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(entrees.toUtf8());
  ASSERT_TRUE(f.commit());
}

// The unit's channel boxes that are shown, by index.
std::vector<const TWidgetProgramme*> BoitesVisibles(const TInventaire& i) {
  std::vector<const TWidgetProgramme*> boites;
  for (int c = 0; c < 4; ++c)
    if (const TWidgetProgramme* w = i.Visible(QStringLiteral("gbVoies[%1]").arg(c))) boites.push_back(w);
  return boites;
}

int NombreDeCouleurs(const QImage& image) {
  QSet<QRgb> couleurs;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) couleurs.insert(image.pixel(x, y) & 0xFFFFFF);
  return static_cast<int>(couleurs.size());
}

// Whether a column of a picture holds one colour from its second row to its last but one.
bool ColonneUnie(const QImage& image, int x) {
  const QRgb premier = image.pixel(x, 1);
  for (int y = 2; y < image.height() - 1; ++y)
    if (image.pixel(x, y) != premier) return false;
  return true;
}

// A caption drawn on a button: in the middle of its face, pixels that stand out from the face.
bool LegendeDessinee(const QImage& bouton) {
  const QRect milieu(bouton.width() / 5, bouton.height() / 4, bouton.width() * 3 / 5,
                     bouton.height() / 2);
  const QRgb fond = bouton.pixel(milieu.left(), milieu.top());
  int marques = 0;
  for (int y = milieu.top(); y <= milieu.bottom(); ++y)
    for (int x = milieu.left(); x <= milieu.right(); ++x) {
      const QRgb p = bouton.pixel(x, y);
      marques += std::abs(qGray(p) - qGray(fond)) > 40;
    }
  return marques >= 5;
}

// The trigger light lit: green, red or yellow pixels (the unlit light is grey).
bool LumiereAllumee(const QImage& led) {
  int couleurs = 0;
  for (int y = 0; y < led.height(); ++y)
    for (int x = 0; x < led.width(); ++x) {
      const QColor c(led.pixel(x, y));
      couleurs += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 80;
    }
  return couleurs * 10 > led.width() * led.height();
}

// After a stop: the acquisition is over once its trigger light is out and the screen keeps
// still (a frame under way is finished first).
void AttendsLaFinDeLAcquisition(TSessionProgramme& s, const TWidgetProgramme& ecran, int maxMs) {
  const TInventaire inventaire = s.Inventaire();
  const TWidgetProgramme* led = inventaire.Visible(QStringLiteral("ILedTrig"));
  ASSERT_NE(led, nullptr);
  const TWidgetProgramme lumiere = *led;
  QElapsedTimer chrono;
  chrono.start();
  QImage avant;
  qint64 immobileDepuis = 0;
  while (chrono.elapsed() < maxMs && !s.Fini()) {
    const QImage vue = s.Zone(ecran);
    if (vue != avant) {
      avant = vue;
      immobileDepuis = chrono.elapsed();
    }
    if (!LumiereAllumee(s.Zone(lumiere)) && chrono.elapsed() - immobileDepuis >= 1000) return;
    QThread::msleep(100);
  }
  ADD_FAILURE() << "the acquisition did not end within " << maxMs << " ms";
}

class SessionUnite : public ::testing::TestWithParam<CasUnite> {
 protected:
  void SetUp() override { testing_support::qtApp(); }

  QString Fichier(const char* etape) const {
    return QStringLiteral("unit_%1_%2.png").arg(QString::fromLatin1(GetParam().nom), QString::fromLatin1(etape));
  }

  // The visible widget of a name and caption among the prefixed ones, or nullptr.
  static const TWidgetProgramme* BoutonDeLegende(const TInventaire& i, const QString& prefixe,
                                                 const QString& legende) {
    return i.VisibleDeTexte(prefixe, legende);
  }

  // Clicks a button and waits for it to show its down face.
  void Enfonce(TSessionProgramme& s, const QString& nom) {
    s.CliqueEtAttendsFace(nom, TFace::Bas, kAttenteMs);
  }

  void VerifiePanneau(TSessionProgramme& s, const TInventaire& i);
  void VerifieBalayage(TSessionProgramme& s);
  void VerifieMonocoup(TSessionProgramme& s);
  void VerifieSynchroApresXY(TSessionProgramme& s);
  void VerifieBranchements(TSessionProgramme& s, const QString& fichierMicros);
  // Opens the input-choice panel of a channel; the panel's buttons once there are n.
  std::vector<TWidgetProgramme> OuvreChoixEntree(TSessionProgramme& s, int canal, std::size_t n);

  // The screen image's pixels now, its grid and the channel's trace.
  struct Vue {
    QImage image;
    testing_support::TGrilleEcran grille;
    testing_support::TMesureTrace trace;
  };
  Vue Regarde(TSessionProgramme& s) const {
    Vue v;
    v.image = s.Zone(ecran_);
    v.grille = testing_support::LitGrille(v.image);
    v.trace = testing_support::MesureTrace(v.image, v.grille, kCouleursVoies[GetParam().voie]);
    return v;
  }
  // The same on a grid already read: quick enough to watch the screen closely.
  Vue Regarde(TSessionProgramme& s, const testing_support::TGrilleEcran& grille) const {
    Vue v;
    v.image = s.Zone(ecran_);
    v.grille = grille;
    v.trace = testing_support::MesureTrace(v.image, v.grille, kCouleursVoies[GetParam().voie]);
    return v;
  }
  // The trace against the grid: its amplitude, its middle at the channel's zero and its period.
  void VerifieTrace(const Vue& v, double secondesParDiv) const {
    const CasUnite& c = GetParam();
    ASSERT_TRUE(v.grille.valide);
    ASSERT_TRUE(v.trace.complete()) << v.trace.colonnes << " of " << v.trace.colonnesGrille << " columns";
    const double amplitude = v.trace.crete / 2 / v.grille.pxParDivV * c.voltsParDiv;
    EXPECT_NEAR(amplitude, c.amplitude, c.amplitude * 0.03 + c.voltsParDiv / v.grille.pxParDivV)
        << "amplitude read on the screen";
    EXPECT_NEAR(v.trace.milieu, v.grille.ligneMilieu, 2.0 + v.trace.crete * 0.02) << "the trace's middle";
    ASSERT_GE(v.trace.montees, 2) << "too few periods on the screen";
    const double periode = v.trace.periode / v.grille.pxParDivH * secondesParDiv;
    EXPECT_NEAR(periode, 1.0 / c.frequence, 0.02 / c.frequence + secondesParDiv / v.grille.pxParDivH)
        << "period read on the screen";
  }

  TWidgetProgramme ecran_;
};

void SessionUnite::VerifiePanneau(TSessionProgramme& s, const TInventaire& i) {
  const CasUnite& c = GetParam();
  const QImage ecran = s.Ecran();
  // One box per input, none over another.
  const auto boites = BoitesVisibles(i);
  ASSERT_EQ(static_cast<int>(boites.size()), c.nbVoies);
  for (int v = 0; v < c.nbVoies; ++v) {
    ASSERT_NE(i.Visible(QStringLiteral("gbVoies[%1]").arg(v)), nullptr) << "box " << v;
    for (int w = v + 1; w < c.nbVoies; ++w)
      EXPECT_FALSE(boites[static_cast<std::size_t>(v)]->rect.intersects(boites[static_cast<std::size_t>(w)]->rect))
          << "boxes " << v << " and " << w << " overlap";
  }
  // Each title is an image of its own, written, whole.
  std::vector<QImage> titres;
  for (int v = 0; v < c.nbVoies; ++v) {
    const TWidgetProgramme* t = i.Visible(QStringLiteral("iTitreGBVoies[%1]").arg(v));
    ASSERT_NE(t, nullptr) << "title " << v;
    EXPECT_TRUE(boites[static_cast<std::size_t>(v)]->rect.contains(t->rect)) << "title " << v;
    const QImage image = ecran.copy(t->rect);
    EXPECT_GT(NombreDeCouleurs(image), 2) << "title " << v << " is empty";
    EXPECT_TRUE(ColonneUnie(image, 1) && ColonneUnie(image, image.width() - 2)) << "title " << v << " is cut";
    for (std::size_t autre = 0; autre < titres.size(); ++autre)
      EXPECT_NE(titres[autre], image) << "titles " << autre << " and " << v << " are the same";
    titres.push_back(image);
  }
  // The pretrigger's caption clear of its bar.
  {
    const TWidgetProgramme* legende = i.Visible(QStringLiteral("LPreAcq"));
    const TWidgetProgramme* barre = i.Visible(QStringLiteral("TBPretrig"));
    ASSERT_TRUE(legende != nullptr && barre != nullptr);
    EXPECT_FALSE(legende->rect.intersects(barre->rect)) << "the pretrigger bar covers \"" << legende->texte.toStdString() << "\"";
  }
  // Every sensitivity and trigger-channel button of the usable channels is captioned.
  for (int v = 0; v < c.nbVoies; ++v) {
    const auto sens = i.VisiblesCommencantPar(QStringLiteral("sbSens[%1][").arg(v));
    EXPECT_FALSE(sens.empty()) << "channel " << v;
    for (const TWidgetProgramme* b : sens) {
      EXPECT_FALSE(b->texte.simplified().isEmpty()) << b->nom.toStdString();
      EXPECT_TRUE(LegendeDessinee(ecran.copy(b->rect))) << b->nom.toStdString() << " shows no caption";
    }
  }
  QSet<QString> voies;
  for (int v = 0; v < 4; ++v) {
    const TWidgetProgramme* b = i.Visible(QStringLiteral("SBVoiesSynchro[%1]").arg(v));
    EXPECT_EQ(b != nullptr, v < c.nbVoies) << "trigger channel " << v;
    if (b == nullptr) continue;
    EXPECT_TRUE(LegendeDessinee(ecran.copy(b->rect))) << b->nom.toStdString() << " shows no caption";
    voies.insert(b->texte.simplified());
  }
  EXPECT_EQ(voies.size(), c.nbVoies) << "trigger channels told apart";
  EXPECT_FALSE(voies.contains(QString()));
  // The level shows its unit.
  const TWidgetProgramme* seuil = i.Visible(QStringLiteral("EditUSeuilDecl"));
  ASSERT_NE(seuil, nullptr);
  static const QRegularExpression kNiveau(QStringLiteral("^-?[0-9]+([.,][0-9]+)? ?[pnµumkM]?V$"));
  EXPECT_TRUE(kNiveau.match(seuil->texte.simplified()).hasMatch()) << seuil->texte.toStdString();
  EXPECT_GT(NombreDeCouleurs(ecran.copy(seuil->rect)), 2);
}

void SessionUnite::VerifieBalayage(TSessionProgramme& s) {
  const CasUnite& c = GetParam();
  const Vue avant = Regarde(s);
  ASSERT_TRUE(avant.grille.valide) << "no grid on the screen";
  ASSERT_FALSE(avant.trace.complete()) << "a frame is on the screen before the sweep";
  ASSERT_EQ(s.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Haut);  // its faces written
  const TWidgetProgramme bouton = *s.Inventaire().Visible(QStringLiteral("SBModePermanent"));
  s.Clique(QStringLiteral("SBModePermanent"));
  // From the first screenshot in which the program answered (the button pressed, or the screen
  // moved) to the first one with the trace, then to a whole frame.
  QElapsedTimer chrono;
  chrono.start();
  qint64 premierMouvement = -1, premiereTrace = -1;
  Vue v;
  while (chrono.elapsed() < kAttenteMs && !s.Fini()) {
    v = Regarde(s, avant.grille);
    const qint64 t = chrono.elapsed();
    if (premierMouvement < 0 && (v.image != avant.image ||
                                 s.FaceDansImage(bouton.nom, s.Zone(bouton)) == TFace::Bas))
      premierMouvement = t;
    if (premiereTrace < 0 && premierMouvement >= 0 && v.trace.colonnes * 50 >= v.trace.colonnesGrille)
      premiereTrace = t;
    if (premiereTrace >= 0 && v.trace.complete()) break;
    QThread::msleep(20);
  }
  s.Capture(Fichier("continuous"));
  ASSERT_GE(premiereTrace, 0) << "the trace did not appear within " << kAttenteMs << " ms";
  // The start-up time is reported, not asserted: on a loaded machine under the sanitizers a
  // wall-clock limit would fail for reasons that are not the program's.
  const qint64 demarrage = premiereTrace - premierMouvement;
  RecordProperty("sweep_start_ms", static_cast<int>(demarrage));
  if (demarrage > kDemarrageObjectifMs)
    std::printf("note: the sweep showed %lld ms after the first moving frame (aim: %lld ms)\n",
                static_cast<long long>(demarrage), static_cast<long long>(kDemarrageObjectifMs));
  ASSERT_TRUE(v.trace.complete()) << "no whole frame of the trace within " << kAttenteMs << " ms";
  // The trace is measured against the grid read off its own picture. The continuous sweep draws
  // the screen anew with every frame, so a picture taken at any moment may hold a frame that is
  // not whole: the picture measured is one that shows a whole frame, as the one above did.
  testing_support::AttendsEnTempsReel(
      [&] {
        v = Regarde(s);
        return v.trace.complete() || s.Fini();
      },
      kAttenteMs, 20);
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas);
  {
    SCOPED_TRACE("continuous sweep");
    VerifieTrace(v, c.secondesParDiv);
  }
}

void SessionUnite::VerifieMonocoup(TSessionProgramme& s) {
  const CasUnite& c = GetParam();
  // Stopped, on another time base: the single shot is offered.
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  AttendsLaFinDeLAcquisition(s, ecran_, kAttenteMs);
  const TInventaire inventaire = s.Inventaire();
  const TWidgetProgramme* base = BoutonDeLegende(inventaire, QStringLiteral("SBBals1["), c.baseMonocoup);
  ASSERT_NE(base, nullptr) << c.baseMonocoup.toStdString();
  Enfonce(s, base->nom);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs)) << "single shot not offered";
  const testing_support::TGrilleEcran grille = Regarde(s).grille;
  ASSERT_TRUE(grille.valide) << "no grid on the screen";
  s.Clique(QStringLiteral("SBMonocoup"));
  // One whole frame, at the new time base, and the button up again.
  Vue v;
  const auto trameFaite = [&] {
    v = Regarde(s, grille);
    if (!v.trace.complete() || v.trace.montees < 2) return false;
    const double periode = v.trace.periode / v.grille.pxParDivH * c.secondesParDivMonocoup;
    return std::abs(periode * c.frequence - 1.0) < 0.1;
  };
  QElapsedTimer chrono;
  chrono.start();
  bool faite = false;
  while (!(faite = trameFaite()) && chrono.elapsed() < kAttenteMs && !s.Fini()) QThread::msleep(50);
  if (!faite) s.Capture(Fichier("single"));
  ASSERT_TRUE(faite) << "the single shot drew no frame at " << c.baseMonocoup.toStdString();
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs));
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Haut);
  const Vue apres = Regarde(s);
  s.Capture(Fichier("single"));
  {
    SCOPED_TRACE("single shot");
    VerifieTrace(apres, c.secondesParDivMonocoup);
  }
  // No other frame follows.
  QThread::msleep(1500);
  EXPECT_TRUE(Regarde(s).image == apres.image) << "the screen changed after the single shot";

  // Another time base, still stopped, empties the record: the trace goes, and the channel's
  // values with it; its legend then shows the empty rows of a channel that is off.
  const TInventaire apresMonocoup = s.Inventaire();
  int eteint = -1;
  for (int k = 0; k < c.nbVoies && eteint < 0; ++k)
    if (k != c.voie && s.FaceAffichee(QStringLiteral("SBVoiesActives[%1]").arg(k)) != TFace::Bas) eteint = k;
  ASSERT_GE(eteint, 0) << "no channel off to compare the legends with";
  const TWidgetProgramme* legende = apresMonocoup.Visible(QStringLiteral("iLegendes[%1]").arg(c.voie));
  const TWidgetProgramme* legendeEteinte = apresMonocoup.Visible(QStringLiteral("iLegendes[%1]").arg(eteint));
  ASSERT_TRUE(legende != nullptr && legendeEteinte != nullptr);
  EXPECT_NE(s.Zone(*legende), s.Zone(*legendeEteinte)) << "no values in the legend after the single shot";
  const TWidgetProgramme* autreBase = BoutonDeLegende(apresMonocoup, QStringLiteral("SBBals1["), c.base);
  ASSERT_NE(autreBase, nullptr) << c.base.toStdString();
  Enfonce(s, autreBase->nom);
  QElapsedTimer attente;
  attente.start();
  while (s.Zone(*legende) != s.Zone(*legendeEteinte) && attente.elapsed() < kAttenteMs && !s.Fini()) QThread::msleep(100);
  s.Capture(Fichier("time_base_stopped"));
  EXPECT_EQ(s.Zone(*legende), s.Zone(*legendeEteinte)) << "the value rows kept the values of the record erased by the time base";
  // Only the channel's flat zero mark is left in its colour.
  EXPECT_LT(Regarde(s).trace.crete, apres.trace.crete / 4) << "the trace stayed";
}

// The trigger channel chosen stays through a visit to the XY mode: a channel on after the first
// one on (which the channels switched on again would otherwise make the trigger channel), pressed
// in XY and back in the sweep. The signal's channel is the trigger channel again afterwards.
void SessionUnite::VerifieSynchroApresXY(TSessionProgramme& s) {
  const CasUnite& c = GetParam();
  const int canal = c.voie > 0 ? c.voie : 1;
  const QString synchro = QStringLiteral("SBVoiesSynchro[%1]").arg(canal);
  for (const QString& actif : {QStringLiteral("SBVoiesActives[0]"), QStringLiteral("SBVoiesActives[%1]").arg(canal)})
    if (s.FaceAffichee(actif) != TFace::Bas) Enfonce(s, actif);
  if (s.FaceAffichee(synchro) != TFace::Bas) Enfonce(s, synchro);
  // Each switch puts the channels on again one by one, the first one on being the trigger channel
  // for a moment (the switch lets the window's messages run meanwhile, and ignores the user's
  // clicks), and then gives the chosen one back, near its end. The mode's button is down from the
  // click on, and the buttons show the state the switch ends in before it starts: the switch is
  // seen begun when the time base's title changes (the mode writes its own before the channels
  // come back), and ended once the buttons have stayed as it leaves them for a second. The next
  // click comes only then.
  const QString premier = QStringLiteral("SBVoiesSynchro[0]");
  const QString titre = QStringLiteral("LTitreTempsX_");
  const auto bascule = [&](const QString& mode, const char* nom) {
    const QImage titreAvant = s.Zone(titre);
    Enfonce(s, mode);
    EXPECT_TRUE(testing_support::AttendsEnTempsReel([&] { return s.Zone(titre) != titreAvant; }, kAttenteMs, 100))
        << "the time base's title did not change in " << nom;
    QElapsedTimer tenue;
    const bool rendue = testing_support::AttendsEnTempsReel(
        [&] {
          if (s.FaceAffichee(synchro) != TFace::Bas || s.FaceAffichee(premier) == TFace::Bas) {
            tenue.invalidate();
            return false;
          }
          if (!tenue.isValid()) tenue.start();
          return tenue.elapsed() >= 1000;
        },
        kAttenteMs, 200);
    EXPECT_TRUE(rendue) << "the trigger channel changed in " << nom << ": "
                        << testing_support::NomFace(s.FaceAffichee(synchro)) << " on the chosen one, "
                        << testing_support::NomFace(s.FaceAffichee(premier)) << " on the first one";
  };
  bascule(QStringLiteral("SBXY"), "XY");
  s.Capture(Fichier("xy"));
  bascule(QStringLiteral("SBBalayage"), "the sweep");
  s.Capture(Fichier("back_from_xy"));
  if (canal != c.voie) Enfonce(s, QStringLiteral("SBVoiesSynchro[%1]").arg(c.voie));
}

std::vector<TWidgetProgramme> SessionUnite::OuvreChoixEntree(TSessionProgramme& s, int canal, std::size_t n) {
  s.Clique(QStringLiteral("SBChangerSourceAudio[%1]").arg(canal));
  const auto inv = s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* ps = i.Visible(QStringLiteral("PSChoixCanalAudio"));
        const TWidgetProgramme* gb = i.Visible(QStringLiteral("gbVoies[%1]").arg(canal));
        return ps != nullptr && gb != nullptr && gb->rect.contains(ps->rect) &&
               i.VisiblesCommencantPar(QStringLiteral("SBChoixEntreesAudio[")).size() == n;
      },
      kAttenteMs);
  std::vector<TWidgetProgramme> boutons;
  if (!inv) {
    ADD_FAILURE() << "the input panel of channel " << canal << " with " << n << " inputs did not open";
    return boutons;
  }
  // One button under the other, each across the panel.
  const QRect panneau = inv->Visible(QStringLiteral("PSChoixCanalAudio"))->rect;
  for (std::size_t j = 0; j < n; ++j) {
    const TWidgetProgramme& b = *inv->Visible(QStringLiteral("SBChoixEntreesAudio[%1]").arg(j));
    EXPECT_GT(b.rect.width() * 3, panneau.width() * 2) << b.nom.toStdString();
    EXPECT_GE(b.rect.height(), 12) << b.nom.toStdString();
    if (!boutons.empty()) EXPECT_GE(b.rect.top(), boutons.back().rect.bottom()) << b.nom.toStdString();
    boutons.push_back(b);
  }
  return boutons;
}

void SessionUnite::VerifieBranchements(TSessionProgramme& s, const QString& fichierMicros) {
  const CasUnite& c = GetParam();
  const auto boites = [](std::size_t n) {
    return [n](const TInventaire& i) { return BoitesVisibles(i).size() == n; };
  };
  // The channel boxes laid out again: none under the parameter column.
  const auto verifieDisposition = [](const TInventaire& i) {
    for (const TWidgetProgramme* b : BoitesVisibles(i))
      for (const char* colonne : {"PanelMode", "PanelTemps_", "PanelDeclenchement", "PanelGestionMesures"})
        if (const TWidgetProgramme* p = i.Visible(QString::fromLatin1(colonne)))
          EXPECT_FALSE(b->rect.intersects(p->rect)) << b->nom.toStdString() << " under " << colonne;
  };
  // Settings that tell the channels apart: channel 2 (the second microphone's left input) on and
  // inverted, channel 0 (the first's) not inverted.
  if (s.FaceAffichee(QStringLiteral("SBVoiesActives[2]")) != TFace::Bas)
    Enfonce(s, QStringLiteral("SBVoiesActives[2]"));
  Enfonce(s, QStringLiteral("SBInversion[2]"));
  if (s.FaceAffichee(QStringLiteral("SBInversion[0]")) == TFace::Bas)
    s.CliqueEtAttendsFace(QStringLiteral("SBInversion[0]"), TFace::Haut, kAttenteMs);

  // The first microphone unplugged: the second one's inputs move to channels 0 and 1, with
  // their settings; two channels are left.
  EcritMicrophones(fichierMicros, QStringLiteral("unplugged;") + kMicrophone2);
  const auto debranche = s.AttendsInventaire(boites(2), kAttenteMs);
  ASSERT_TRUE(debranche) << "the channels did not follow the unplugging";
  verifieDisposition(*debranche);
  EXPECT_TRUE(s.AttendsFace(QStringLiteral("SBInversion[0]"), TFace::Bas, kAttenteMs))
      << "channel 0 does not show the moved input's inversion";
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBVoiesActives[0]")), TFace::Bas);
  s.Capture(Fichier("unplugged"));
  // The input panel of channel 0 offers the two inputs there are, that of the second microphone
  // pressed; each button is captioned on the screen.
  {
    const auto boutons = OuvreChoixEntree(s, 0, 2);
    ASSERT_EQ(boutons.size(), 2u);
    for (const TWidgetProgramme& b : boutons) {
      EXPECT_TRUE(b.texte.startsWith(QStringLiteral("Simulated microphone 1"))) << b.texte.toStdString();
      EXPECT_TRUE(LegendeDessinee(s.Zone(b))) << b.nom.toStdString() << " shows no caption";
    }
    EXPECT_TRUE(s.AttendsFace(boutons[0].nom, TFace::Bas, kAttenteMs));
    EXPECT_NE(s.FaceAffichee(boutons[1].nom), TFace::Bas);
    s.Capture(Fichier("input_panel"));
    s.Clique(boutons[0].nom);  // the same input again: the panel closes
    EXPECT_TRUE(s.AttendsInventaire(
        [](const TInventaire& i) { return i.Visible(QStringLiteral("PSChoixCanalAudio")) == nullptr; },
        kAttenteMs));
  }

  // Plugged back: the saved channels keep their settings in their order (channel 0 still the
  // second microphone's, inverted), the first microphone's inputs come on channels 2 and 3, off,
  // with the default settings.
  EcritMicrophones(fichierMicros, c.microphones);
  const auto rebranche = s.AttendsInventaire(boites(4), kAttenteMs);
  ASSERT_TRUE(rebranche) << "the channels did not follow the plugging";
  verifieDisposition(*rebranche);
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBInversion[0]")), TFace::Bas);
  EXPECT_NE(s.FaceAffichee(QStringLiteral("SBVoiesActives[2]")), TFace::Bas);
  EXPECT_NE(s.FaceAffichee(QStringLiteral("SBInversion[2]")), TFace::Bas);
  {
    const auto boutons = OuvreChoixEntree(s, 2, 4);
    ASSERT_EQ(boutons.size(), 4u);
    EXPECT_TRUE(boutons[0].texte.startsWith(QStringLiteral("Simulated microphone 0"))) << boutons[0].texte.toStdString();
    EXPECT_TRUE(s.AttendsFace(boutons[0].nom, TFace::Bas, kAttenteMs)) << "channel 2 fed by the first microphone";
    s.Capture(Fichier("plugged_back"));
    s.Clique(boutons[0].nom);  // the same input again: the panel closes
    ASSERT_TRUE(s.AttendsInventaire(
        [](const TInventaire& i) { return i.Visible(QStringLiteral("PSChoixCanalAudio")) == nullptr; }, kAttenteMs));
  }

  // Every microphone unplugged: the unit is gone and the program says so; one plugged back
  // brings the unit, its channels and the sweep back, and the message goes.
  EcritMicrophones(fichierMicros, QStringLiteral("unplugged;unplugged"));
  const auto absente = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheMessageNonConnexion")) != nullptr; },
      kAttenteMs);
  ASSERT_TRUE(absente) << "no message when every microphone was unplugged";
  s.Capture(Fichier("all_unplugged"));
  EcritMicrophones(fichierMicros, QStringLiteral("unplugged;") + kMicrophone2);
  const auto revenue = s.AttendsInventaire(
      [&](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheMessageNonConnexion")) == nullptr && boites(2)(i);
      },
      kAttenteMs);
  ASSERT_TRUE(revenue) << "the unit did not come back with a microphone plugged in again";
  if (s.FaceAffichee(QStringLiteral("SBVoiesActives[0]")) != TFace::Bas) Enfonce(s, QStringLiteral("SBVoiesActives[0]"));
  if (s.FaceAffichee(QStringLiteral("SBModePermanent")) != TFace::Bas)
    s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs);
  // The sweep runs again on the microphone's 50 Hz square, shown whole at 10 ms a division.
  const TInventaire bases = s.Inventaire();
  const TWidgetProgramme* dixMs = BoutonDeLegende(bases, QStringLiteral("SBBals1["), QStringLiteral("10 ms"));
  ASSERT_NE(dixMs, nullptr);
  Enfonce(s, dixMs->nom);
  QElapsedTimer chrono;
  chrono.start();
  Vue v = Regarde(s);
  while (!(v.trace.complete() && v.trace.montees >= 2) && chrono.elapsed() < kAttenteMs && !s.Fini()) {
    QThread::msleep(100);
    v = Regarde(s);
  }
  EXPECT_TRUE(v.trace.complete() && v.trace.montees >= 2)
      << "no square swept after the microphone came back: " << v.trace.colonnes << " columns, " << v.trace.montees
      << " rises";
  s.Capture(Fichier("one_plugged_back"));
}

TEST_P(SessionUnite, ChosenFromTheBarItsPanelSweepAndSingleShot) {
  const CasUnite& c = GetParam();
  testing_support::TOptionsSession options;
  options.microphones = c.microphones;
  // The new unit's legends show the four value rows; the screen drawn by the window itself, as at
  // a first start.
  options.reglages = [&c](platform::SettingsStore& r) {
    testing_support::ValeursAffichees(r, c.unite);
    testing_support::ChoixDEcran(r, false);
  };
  // Microphones that come and go are read from a file that the test rewrites.
  QTemporaryDir dossierMicros;
  const QString fichierMicros = dossierMicros.filePath(QStringLiteral("microphones"));
  if (c.branchements) {
    EcritMicrophones(fichierMicros, c.microphones);
    options.microphones = QLatin1Char('@') + fichierMicros;
  }
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(c.depart, kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  // The start-up sweep is stopped first: a unit button acts on an idle scope.
  if (s.FaceAffichee(QStringLiteral("SBModePermanent")) == TFace::Bas)
    s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  const TInventaire i = s.ChangeDUniteSurLaBarre(
      c.unite, [&](const TInventaire& inv) { return static_cast<int>(BoitesVisibles(inv).size()) == c.nbVoies; },
      kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  const TWidgetProgramme* ecran = i.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(ecran, nullptr);
  ecran_ = *ecran;
  // The new window listed is shown once the X server has it painted: its grid and its titles.
  {
    QElapsedTimer chrono;
    chrono.start();
    const auto peint = [&] {
      for (const TWidgetProgramme* t : i.VisiblesCommencantPar(QStringLiteral("iTitreGBVoies[")))
        if (NombreDeCouleurs(s.Zone(*t)) <= 1) return false;
      return testing_support::LitGrille(s.Zone(ecran_)).valide;
    };
    while (!peint() && chrono.elapsed() < kAttenteMs && !s.Fini()) QThread::msleep(100);
  }
  s.Capture(Fichier("chosen"));
  {
    SCOPED_TRACE("front panel");
    VerifiePanneau(s, i);
  }
  {
    // The start-up time base; a unit with fewer time bases runs and shows the fastest of its own.
    SCOPED_TRACE("start-up time base");
    const int nbBals = static_cast<int>(i.VisiblesCommencantPar(QStringLiteral("SBBals1[")).size());
    ASSERT_GT(nbBals, 0);
    const auto demarrage = std::find(TableBalayages.begin(), TableBalayages.end(), c.secondesParDivDemarrage);
    ASSERT_NE(demarrage, TableBalayages.end());
    const int attendu = std::min(static_cast<int>(demarrage - TableBalayages.begin()), nbBals - 1);
    EXPECT_TRUE(s.AttendsFace(QStringLiteral("SBBals1[%1]").arg(attendu), TFace::Bas, kAttenteMs));
  }
  // The new unit's scope goes on with its start-up settings: the continuous sweep runs. It is
  // stopped to set the channel up.
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs))
      << "the continuous sweep did not start after the unit change";
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  AttendsLaFinDeLAcquisition(s, ecran_, kAttenteMs);
  if (c.activerVoie) {
    Enfonce(s, QStringLiteral("SBVoiesActives[%1]").arg(c.voie));
    Enfonce(s, QStringLiteral("SBVoiesSynchro[%1]").arg(c.voie));
  }
  const TInventaire reglages = s.Inventaire();
  const TWidgetProgramme* sens =
      BoutonDeLegende(reglages, QStringLiteral("sbSens[%1][").arg(c.voie), c.sensibilite);
  ASSERT_NE(sens, nullptr) << c.sensibilite.toStdString();
  Enfonce(s, sens->nom);
  const TWidgetProgramme* base = BoutonDeLegende(reglages, QStringLiteral("SBBals1["), c.base);
  ASSERT_NE(base, nullptr) << c.base.toStdString();
  // Another time base first: one chosen while stopped empties the record, so that the sweep below
  // starts from an empty screen whether or not the start-up sweep drew a frame before it stopped
  // (the time base to set may be the start-up one, which changes nothing).
  const TWidgetProgramme* autreBase = BoutonDeLegende(reglages, QStringLiteral("SBBals1["), c.baseMonocoup);
  ASSERT_NE(autreBase, nullptr) << c.baseMonocoup.toStdString();
  Enfonce(s, autreBase->nom);
  Enfonce(s, base->nom);
  EXPECT_TRUE(testing_support::AttendsEnTempsReel([&] { return !Regarde(s).trace.complete(); }, kAttenteMs, 200))
      << "the time bases chosen while stopped left the frame on the screen";
  {
    SCOPED_TRACE("continuous mode");
    VerifieBalayage(s);
  }
  {
    SCOPED_TRACE("single shot");
    VerifieMonocoup(s);
  }
  {
    SCOPED_TRACE("trigger channel after XY");
    VerifieSynchroApresXY(s);
  }
  if (c.branchements) {
    SCOPED_TRACE("microphones unplugged and plugged back");
    VerifieBranchements(s, fichierMicros);
  }
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// The signals: the simulated QL7's EA2 (k = 2), the simulators' sines, the microphone's entry.
INSTANTIATE_TEST_SUITE_P(
    Unites, SessionUnite,
    ::testing::Values(
        CasUnite{"SimulatedQL7", QStringLiteral("TORVA K4"), QStringLiteral("SIMULATION QL7"),
                 QStringLiteral("none"), 4, 2, true, QStringLiteral("500 mV"), 0.5,
                 QStringLiteral("1 ms"), 1e-3, QStringLiteral("2 ms"), 2e-3, 2 / 2.0, 100.0 * 2},
        CasUnite{"K4", QStringLiteral("SIMULATION QL7"), QStringLiteral("TORVA K4"), QStringLiteral("none"),
                 3, 0, false, QStringLiteral("-1/+1 V"), 1.0, QStringLiteral("50 ms"), 50e-3,
                 QStringLiteral("100 ms"), 100e-3, kSinusK4Simule.amplitude, kSinusK4Simule.frequence},
        CasUnite{"Telmar", QStringLiteral("TORVA K4"), QStringLiteral("TORVA TELMAR"), QStringLiteral("none"),
                 4, 0, false, QStringLiteral("1 V"), 1.0, QStringLiteral("1 ms"), 1e-3,
                 QStringLiteral("2 ms"), 2e-3, telmar::simulator::kAmplitudeSimulation,
                 telmar::simulator::kFrequenceSimulation},
        CarteSon()),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace sessions_unites
