// Values typed into the scope window's edit boxes and track bars let go, in the real window over
// the simulated QL7: what the user types is applied on Enter or when the box loses the focus,
// Escape and texts that are not numbers change nothing, no edit menu opens; idle the value is
// applied and memorised, while the acquisition runs it is left for the loop with the exit code
// (waiting for the trigger) or the end-of-frame flag (recording).
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/bode_z_labels.h"
#include "scope/window/trigger_settings.h"
#include "scope/window/value_entry.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::FenetreOscilloTest;

// ---- The rules, on their own --------------------------------------------------------------------

TEST(ResistanceSaisie, TheTwelveButtonValuesPressTheirPairAndOthersNone) {
  const std::array<double, 3> valeurs{10, 20, 50};
  const std::array<double, 4> multiplicateurs{1, 10, 100, 1000};
  // Every value the buttons give presses exactly the buttons that give it.
  for (std::size_t a = 0; a < valeurs.size(); ++a) {
    for (std::size_t m = 0; m < multiplicateurs.size(); ++m) {
      const double R = valeurs[a] * multiplicateurs[m];
      SCOPED_TRACE(R);
      for (double v : {R, R * (1 + 0.5e-4), R * (1 - 0.5e-4)}) {
        const TResistanceSaisie r = ResistanceSaisie(v);
        EXPECT_TRUE(r.standard);
        EXPECT_EQ(r.idxZResA, static_cast<int>(a));
        EXPECT_EQ(r.idxZResMult, static_cast<int>(m));
        EXPECT_FLOAT_EQ(r.RModeZ, static_cast<float>(std::clamp(v, 10.0, 50000.0)));
      }
      if (R * 1.001 <= 50000) EXPECT_FALSE(ResistanceSaisie(R * 1.001).standard);
    }
  }
  // Limited to 10..50000 ohms; a limited value is the button value at the end.
  const TResistanceSaisie haut = ResistanceSaisie(60000);
  EXPECT_FLOAT_EQ(haut.RModeZ, 50000);
  EXPECT_TRUE(haut.standard);
  EXPECT_EQ(haut.idxZResA, 2);
  EXPECT_EQ(haut.idxZResMult, 3);
  const TResistanceSaisie bas = ResistanceSaisie(-5);
  EXPECT_FLOAT_EQ(bas.RModeZ, 10);
  EXPECT_EQ(bas.idxZResMult, 0);
  EXPECT_FALSE(ResistanceSaisie(2200).standard);
  EXPECT_FALSE(ResistanceSaisie(33).standard);
}

struct CasEtendue {
  const char* nom;
  bool maximum;
  double v;
};

void PrintTo(const CasEtendue& c, std::ostream* os) { *os << c.nom; }

class EtendueSaisie : public ::testing::TestWithParam<CasEtendue> {};

TEST_P(EtendueSaisie, KeepsBothEndsADecadeApartWithinTheirLimits) {
  const CasEtendue& c = GetParam();
  const float fBMin = 100, fBMax = 10000, fbMinAbs = 1;
  const TEtendueBodeSaisie e = EtendueBodeSaisie(c.maximum, c.v, fBMin, fBMax, fbMinAbs);
  if (c.maximum) {
    EXPECT_FLOAT_EQ(e.fMax, static_cast<float>(std::min(std::max(c.v, 10.0 * fBMin), 500000.0)));
    EXPECT_GE(e.fMax, 10 * fBMin);
    EXPECT_LE(e.fMax, kFreqMaxSaisieBodeZ);
    EXPECT_FLOAT_EQ(e.fMin, std::min(fBMin, fBMax / 10));
  } else {
    EXPECT_FLOAT_EQ(e.fMin, static_cast<float>(std::max(std::min(c.v, fBMax / 10.0), double(fbMinAbs))));
    EXPECT_GE(e.fMin, fbMinAbs);
    EXPECT_LE(e.fMin, fBMax / 10);
    EXPECT_FLOAT_EQ(e.fMax, std::max(fBMax, 10 * fBMin));
  }
}

const CasEtendue kCasEtendue[] = {
    {"MaximumWithin", true, 20000},         {"MaximumAboveTheTop", true, 600000},
    {"MaximumBelowADecade", true, 500},     {"MinimumWithin", false, 50},
    {"MinimumAboveADecade", false, 5000},   {"MinimumBelowTheLowest", false, 0.1},
};

INSTANTIATE_TEST_SUITE_P(Cas, EtendueSaisie, ::testing::ValuesIn(kCasEtendue),
                         [](const ::testing::TestParamInfo<CasEtendue>& i) { return std::string(i.param.nom); });

// ---- In the window ------------------------------------------------------------------------------

class SaisieFenetre : public FenetreOscilloTest {
 protected:
  void TearDown() override {
    // Back to idle before the window goes.
    if (fenetre != nullptr && fenetre->acquisitionX != nullptr) {
      TMoteurAcquisition& m = fenetre->acquisitionX->moteur;
      m.aec = false;
      m.ModePermanent = false;
      m.protocole.EffaceCodes();
      m.protocole.RAZDrapeauxEFDT();
      fenetre->QL7->attenteDeclenchement = false;
      fenetre->QL7->acqPeriodiqueEnCours = false;
    }
    FenetreOscilloTest::TearDown();
  }
  TFicheOscillo_QL7_001& Prete() {
    // The boxes take typed values (the manual-entry option).
    barre.registre.optionSaisieManuelle = true;
    TLienBarreOscillo l = Lien();
    l.FichierAideCHM = QStringLiteral("aide.chm");
    l.ouvreAide = [this](const QString&, int sujet) { sujetsAide.push_back(sujet); };
    if (unite == nullptr) CreeQL7();
    fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, l);
    TFicheOscillo_QL7_001& f = *fenetre;
    f.RAZ();
    f.ModePermanent = false;
    f.SBModePermanent->setDown(false);
    f.MemoriserReglages();
    return f;
  }
  // The user clicks into the box, selects its text and types over it.
  static void Tape(QWidget* e, const QString& texte) {
    QFocusEvent entree(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(e, &entree);
    static_cast<QLineEdit*>(e)->selectAll();
    for (QChar c : texte) {
      QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(e, &appui);
      QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(e, &relache);
    }
  }
  static void Touche(QWidget* e, int key) {
    QKeyEvent appui(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &appui);
    QKeyEvent relache(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &relache);
  }
  static void Quitte(QWidget* e, Qt::FocusReason raison) {
    QFocusEvent sortie(QEvent::FocusOut, raison);
    QCoreApplication::sendEvent(e, &sortie);
  }
  // A track bar let go by the mouse button.
  static void Relache(TTrackBarWidget* tb, int position, Qt::MouseButton bouton = Qt::LeftButton) {
    tb->setPosition(position);
    const QPointF p(2, 2);
    QMouseEvent ev(QEvent::MouseButtonRelease, p, tb->mapToGlobal(p), bouton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tb, &ev);
  }
  // The continuous sweep's loop runs; the unit records a frame or waits for its trigger.
  static void EnMarche(TFicheOscillo_QL7_001& f, bool attente) {
    TMoteurAcquisition& m = f.acquisitionX->moteur;
    m.aec = true;
    m.ModePermanent = true;
    m.protocole.EffaceCodes();
    m.protocole.RAZDrapeauxEFDT();
    m.protocole.sortieBoucleX = false;
    m.memoriserReglageO = false;
    f.QL7->attenteDeclenchement = attente;
  }
  static TProtocoleSortie& Protocole(TFicheOscillo_QL7_001& f) { return f.acquisitionX->moteur.protocole; }
  static QString Lettre(QChar c) { return QString(c); }

  std::vector<int> sujetsAide;
};

TEST_F(SaisieFenetre, ATypedResistanceIsStoredAndPressesItsButtonsOrNone) {
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_NE(f.EditZResA, nullptr);
  const auto bas = [](const auto& boutons) {
    std::vector<int> l;
    for (std::size_t k = 0; k < boutons.size(); ++k)
      if (boutons[k]->Down()) l.push_back(static_cast<int>(k));
    return l;
  };
  struct Cas {
    QString texte;
    float R;
    std::vector<int> valeur, multiplicateur;
  };
  const std::vector<Cas> cas = {
      {QStringLiteral("2 k"), 2000, {1}, {2}},
      {QStringLiteral("2") + SeparateurDecimal + QStringLiteral("2 k"), 2200, {}, {}},
      {QStringLiteral("50000"), 50000, {2}, {3}},
      {QStringLiteral("60000"), 50000, {2}, {3}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte.toStdString());
    Tape(f.EditZResA, c.texte);
    Touche(f.EditZResA, Qt::Key_Return);
    EXPECT_FLOAT_EQ(f.RModeZ, c.R);
    EXPECT_EQ(f.sRModeZ, FormateNombre(1, 6, c.R));
    EXPECT_EQ(f.EditZResA->text(), f.sRModeZ);
    EXPECT_EQ(bas(f.SBZChxResA), c.valeur);
    EXPECT_EQ(bas(f.SBZChxResMult), c.multiplicateur);
    // The buttons can be all up only when none gives the value.
    for (auto* b : f.SBZChxResA) EXPECT_EQ(b->AllowAllUp, c.valeur.empty());
    for (auto* b : f.SBZChxResMult) EXPECT_EQ(b->AllowAllUp, c.valeur.empty());
  }
  // A text that is not a number, and Escape: the resistor stays, the box shows it again.
  const float R = f.RModeZ;
  for (int touche : {Qt::Key_Return, Qt::Key_Escape}) {
    Tape(f.EditZResA, QStringLiteral("k2x"));
    Touche(f.EditZResA, touche);
    EXPECT_FLOAT_EQ(f.RModeZ, R);
    EXPECT_EQ(f.EditZResA->text(), f.sRModeZ);
    EXPECT_EQ(f.LZResUnite->x(), f.EditZResA->x() + f.EditZResA->width());
  }
}

TEST_F(SaisieFenetre, IdleATypedLevelIsAppliedAndMemorised) {
  TFicheOscillo_QL7_001& f = Prete();
  const int avant = f.historiqueO.nbReglagesMemorisesO;
  const QString unite = f.QL7->unitevSeuil;
  Tape(f.EditUSeuilDecl, QStringLiteral("500m"));
  // The box was cleaned as the user typed.
  EXPECT_EQ(f.EditUSeuilDecl->text(), QStringLiteral("500 m") + unite);
  Touche(f.EditUSeuilDecl, Qt::Key_Return);
  EXPECT_FLOAT_EQ(f.QL7->vSeuilDecl, 0.5f);
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, 0.5f);
  EXPECT_EQ(f.TBUSeuilX->Position(), PositionDepuisSeuil(0.5f, f.TBUSeuilX->Min(), f.TBUSeuilX->Max(),
                                                         f.declenchement.uSeuilDeclMax));
  EXPECT_EQ(f.EditUSeuilDecl->text(), TexteSeuil(*f.QL7));
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant + 1);
  EXPECT_FLOAT_EQ(f.historiqueO.reglagesO[0].RUseuilDEcl, 0.5f);

  // Leaving the box with the mouse applies what was typed, as Enter does.
  Tape(f.EditUSeuilDecl, QStringLiteral("-250m"));
  Quitte(f.EditUSeuilDecl, Qt::MouseFocusReason);
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, -0.25f);
  // The pretrigger, the same way.
  Tape(f.EditPreTrig, QStringLiteral("30"));
  Touche(f.EditPreTrig, Qt::Key_Return);
  EXPECT_FLOAT_EQ(f.tauxPretrigApp, 30);
  EXPECT_EQ(f.TBPretrig->Position(), 30);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant + 3);
}

// A level typed while idle takes the cursor read-outs again from where the cursors stand: a time
// cursor put on another column without its read-out reads that column's time after it.
TEST_F(SaisieFenetre, IdleATypedLevelTakesTheCursorReadOutsAgain) {
  TFicheOscillo_QL7_001& f = Prete();
  f.setCurseursVisibles(true, false);
  const float colonne = f.xCurVMin[mgBalayage] + 25;
  f.xCurVMin[mgBalayage] = colonne;
  const long double t = f.Transformations().trOsc(colonne);
  ASSERT_GT(std::fabs(static_cast<double>(f.t0O - t)), 1e-9);
  Tape(f.EditUSeuilDecl, QStringLiteral("200m"));
  Touche(f.EditUSeuilDecl, Qt::Key_Return);
  ASSERT_FLOAT_EQ(f.QL7->USeuilDecl, 0.2f);
  EXPECT_NEAR(static_cast<double>(f.t0O), static_cast<double>(t), 1e-12);
  EXPECT_EQ(f.st0O, FormateValeurIncertitude(QStringLiteral("s"), f.t0O, f.incertT));
  EXPECT_NEAR(static_cast<double>(f.rafraichissementO->affichage.curseurs.t0O), static_cast<double>(t), 1e-12);
  f.setCurseursVisibles(false, false);
}

TEST_F(SaisieFenetre, EscapeOrATextThatIsNotANumberChangesNothing) {
  TFicheOscillo_QL7_001& f = Prete();
  f.changeUSeuil(0.3f, true);
  const QString affiche = f.EditUSeuilDecl->text();
  const int avant = f.historiqueO.nbReglagesMemorisesO;
  // Escape after typing.
  Tape(f.EditUSeuilDecl, QStringLiteral("700m"));
  Touche(f.EditUSeuilDecl, Qt::Key_Escape);
  EXPECT_EQ(f.EditUSeuilDecl->text(), affiche);
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, 0.3f);
  // Texts the number reader rejects (written past the cleaning filter).
  const QString sep(SeparateurDecimal);
  for (const QString& texte : {QStringLiteral("1e--2"), QString(), QStringLiteral("  "), QStringLiteral("--5"),
                               QStringLiteral("1") + sep + QStringLiteral("2") + sep + QStringLiteral("3"),
                               QStringLiteral("m")}) {
    SCOPED_TRACE(texte.toStdString());
    QFocusEvent entree(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(f.EditUSeuilDecl, &entree);
    f.EditUSeuilDecl->setText(texte);
    Touche(f.EditUSeuilDecl, Qt::Key_Return);
    EXPECT_EQ(f.EditUSeuilDecl->text(), affiche);
    EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, 0.3f);
  }
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant);
  // Leaving because the window lost the focus applies nothing.
  Tape(f.EditUSeuilDecl, QStringLiteral("700m"));
  Quitte(f.EditUSeuilDecl, Qt::ActiveWindowFocusReason);
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, 0.3f);
}

TEST_F(SaisieFenetre, NoEditMenuOpensInTheBoxes) {
  TFicheOscillo_QL7_001& f = Prete();
  const std::vector<TEditPm*> boites = {f.EditUSeuilDecl, f.EditPreTrig, f.EditZResA, f.EditBodeFreqMin,
                                        f.EditBodeFreqmax, f.EditFe, f.labelsBodeZ.EditLimitationUe,
                                        f.labelsBodeZ.EditLimitationUeZ, f.labelsBodeZ.EditZoomFreq};
  for (TEditPm* e : boites) {
    ASSERT_NE(e, nullptr);
    SCOPED_TRACE(e->objectName().toStdString());
    // A menu that opened would block here: close it and count it.
    bool menuOuvert = false;
    QTimer::singleShot(0, [&menuOuvert] {
      if (QWidget* w = QApplication::activePopupWidget()) {
        menuOuvert = true;
        w->close();
      }
    });
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(3, 3), e->mapToGlobal(QPoint(3, 3)));
    ev.ignore();
    QCoreApplication::sendEvent(e, &ev);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menuOuvert);
    EXPECT_TRUE(ev.isAccepted());
  }
}

TEST_F(SaisieFenetre, ATypedBodeEndKeepsTheOtherEnd) {
  TFicheOscillo_QL7_001& f = Prete();
  f.setModeGeneral(3, false);
  ASSERT_EQ(f.DM1.modeGeneral, 3);
  const float fMin = f.DM1.fBMin, fMax = f.DM1.fBMax;
  ASSERT_LT(fMin * 10, 20000.0f);
  const int avant = f.historiqueO.nbReglagesMemorisesO;
  Tape(f.EditBodeFreqmax, QStringLiteral("20k"));
  Touche(f.EditBodeFreqmax, Qt::Key_Return);
  EXPECT_FLOAT_EQ(f.DM1.fBMin, fMin);
  EXPECT_FLOAT_EQ(f.DM1.fBMax, 20000);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant + 1);
  // A lowest frequency above a decade below the highest is brought down to it.
  Tape(f.EditBodeFreqMin, QStringLiteral("5k"));
  Touche(f.EditBodeFreqMin, Qt::Key_Return);
  EXPECT_FLOAT_EQ(f.DM1.fBMin, 2000);
  EXPECT_FLOAT_EQ(f.DM1.fBMax, 20000);
  EXPECT_NE(f.DM1.fBMax, fMax);
}

// The numeric keypad's "." is the decimal separator in either locale, in the trigger level's box
// and the Bode ends' boxes.
TEST_F(SaisieFenetre, ADotTypedIsTheDecimalSeparatorInEitherLocale) {
  const QChar ancien = SeparateurDecimal;
  struct Cas {
    TEditPm* TFicheOscillo_QL7_001::*edit;
    int mode;
    const char* texte;
    std::function<double(const TFicheOscillo_QL7_001&)> valeur;
    double attendue;
  };
  const std::vector<Cas> cas = {
      {&TFicheOscillo_QL7_001::EditUSeuilDecl, 0, "0.5",
       [](const TFicheOscillo_QL7_001& f) { return static_cast<double>(f.QL7->USeuilDecl); }, 0.5},
      {&TFicheOscillo_QL7_001::EditUSeuilDecl, 0, "-1.25",
       [](const TFicheOscillo_QL7_001& f) { return static_cast<double>(f.QL7->USeuilDecl); }, -1.25},
      {&TFicheOscillo_QL7_001::EditBodeFreqmax, 3, "12.0k",
       [](const TFicheOscillo_QL7_001& f) { return static_cast<double>(f.DM1.fBMax); }, 12000},
  };
  for (const QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
    SeparateurDecimal = separateur;
    for (const Cas& c : cas) {
      TFicheOscillo_QL7_001& f = Prete();
      if (c.mode != 0) f.setModeGeneral(c.mode, false);
      TEditPm* e = f.*(c.edit);
      SCOPED_TRACE(std::string(c.texte) + " with \"" + std::string(1, separateur.toLatin1()) + "\"");
      Tape(e, QString::fromUtf8(c.texte));
      Touche(e, Qt::Key_Return);
      EXPECT_NEAR(c.valeur(f), c.attendue, std::abs(c.attendue) * 1e-6);
    }
  }
  SeparateurDecimal = ancien;
}

TEST_F(SaisieFenetre, WhileRecordingATypedLevelWaitsForTheEndOfTheFrame) {
  TFicheOscillo_QL7_001& f = Prete();
  TDispatcheurChangements& d = f.acquisitionX->dispatcheur;
  const int avant = f.historiqueO.nbReglagesMemorisesO;
  const float USeuilAvant = f.QL7->USeuilDecl;
  EnMarche(f, false);
  f.baseTemps.modeBalayage = 0;  // the slow sweep: the unit keeps its level until the frame ends
  // Beyond the level's limit: limited to it.
  Tape(f.EditUSeuilDecl, QStringLiteral("900"));
  Touche(f.EditUSeuilDecl, Qt::Key_Return);
  TProtocoleSortie& p = Protocole(f);
  EXPECT_FLOAT_EQ(p.MPVSeuil, d.vSeuilDeclMax);
  EXPECT_FLOAT_EQ(d.NouvVSeuil, d.vSeuilDeclMax);
  EXPECT_TRUE(p.Drapeau(TDrapeauEFDT::changeSeuil));
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun);
  EXPECT_FALSE(p.sortieBoucleX);
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, USeuilAvant);
  EXPECT_EQ(f.EditUSeuilDecl->text(), QStringLiteral("  ") + FormateNombre(3, 4, d.vSeuilDeclMax) + f.QL7->unitevSeuil);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant);
  EXPECT_TRUE(f.acquisitionX->moteur.memoriserReglageO);
  // The loop serves the flag at the end of the frame.
  f.acquisitionX->moteur.ServirDrapeaux(TBoucle::BalayagePermanent);
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, p.MPUSeuil);
  EXPECT_FLOAT_EQ(f.QL7->vSeuilDecl, d.vSeuilDeclMax);

  // A typed pretrigger, recording: stored for the end of the frame.
  EnMarche(f, false);
  Tape(f.EditPreTrig, QStringLiteral("40"));
  Touche(f.EditPreTrig, Qt::Key_Return);
  EXPECT_EQ(p.MPPretrig, 40);
  EXPECT_TRUE(p.Drapeau(TDrapeauEFDT::changePretrig));
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun);
}

TEST_F(SaisieFenetre, WhileWaitingForTheTriggerATypedValueLeavesTheLoopWithItsCode) {
  TFicheOscillo_QL7_001& f = Prete();
  TProtocoleSortie& p = Protocole(f);
  EnMarche(f, true);
  Tape(f.EditUSeuilDecl, QStringLiteral("-200m"));
  Touche(f.EditUSeuilDecl, Qt::Key_Return);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::SeuilSaisi);
  EXPECT_TRUE(p.sortieBoucleX);
  EXPECT_FALSE(p.Drapeau(TDrapeauEFDT::changeSeuil));
  EXPECT_FLOAT_EQ(p.MPVSeuil, -0.2f);
  // The loop serves SeuilSaisi with the pending level.
  f.acquisitionX->appliqueCode(TCodeSortie::SeuilSaisi, TBoucle::BalayagePermanent);
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, p.MPUSeuil);
  EXPECT_FLOAT_EQ(f.QL7->vSeuilDecl, -0.2f);

  EnMarche(f, true);
  Tape(f.EditPreTrig, QStringLiteral("70"));
  Touche(f.EditPreTrig, Qt::Key_Return);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::Pretrig);
  EXPECT_TRUE(p.sortieBoucleX);
  EXPECT_EQ(p.MPPretrig, 70);
}

struct CasBarre {
  const char* nom;
  bool attente;
  TCodeSortie code;           // the exit code posted (Aucun: none)
  TDrapeauEFDT drapeau;       // the flag raised when no code is posted
};

void PrintTo(const CasBarre& c, std::ostream* os) { *os << c.nom; }

class BarreRelachee : public SaisieFenetre, public ::testing::WithParamInterface<CasBarre> {};

TEST_P(BarreRelachee, LeavesItsValueForTheLoopWithItsCodeOrFlag) {
  const CasBarre& c = GetParam();
  TFicheOscillo_QL7_001& f = Prete();
  TProtocoleSortie& p = Protocole(f);
  const bool pretrig = c.drapeau == TDrapeauEFDT::changePretrig;
  TTrackBarWidget* tb = pretrig ? f.TBPretrig : f.TBUSeuilX;
  const int position = pretrig ? 35 : -90;
  {
    // Moved by the program, before the test's release.
    tb->blockSignals(true);
    tb->setPosition(position);
    tb->blockSignals(false);
  }
  EnMarche(f, c.attente);
  const int trame = f.DM1.trame;
  Relache(tb, position);
  if (pretrig) {
    EXPECT_EQ(p.MPPretrig, position);
  } else {
    const float v = -static_cast<float>(position) / (tb->Max() - tb->Min()) * f.acquisitionX->dispatcheur.vSeuilDeclMax * 2;
    EXPECT_FLOAT_EQ(p.MPVSeuil, v);
    EXPECT_EQ(p.MPUSeuilY, position);
  }
  EXPECT_EQ(p.typeSortieMP, c.code);
  EXPECT_EQ(p.sortieBoucleX, c.code != TCodeSortie::Aucun);
  EXPECT_EQ(p.Drapeau(c.drapeau), c.code == TCodeSortie::Aucun);
  EXPECT_TRUE(f.acquisitionX->moteur.memoriserReglageO);
  // Only the pretrigger let go while waiting flips the frame.
  EXPECT_EQ(f.DM1.trame, pretrig && c.attente ? 1 - trame : trame);
}

const CasBarre kCasBarres[] = {
    {"LevelWhileRecording", false, TCodeSortie::Aucun, TDrapeauEFDT::changeSeuil},
    {"LevelWhileWaiting", true, TCodeSortie::SeuilSaisi, TDrapeauEFDT::changeSeuil},
    {"PretriggerWhileRecording", false, TCodeSortie::Aucun, TDrapeauEFDT::changePretrig},
    {"PretriggerWhileWaiting", true, TCodeSortie::Pretrig, TDrapeauEFDT::changePretrig},
};

INSTANTIATE_TEST_SUITE_P(Cas, BarreRelachee, ::testing::ValuesIn(kCasBarres),
                         [](const ::testing::TestParamInfo<CasBarre>& i) { return std::string(i.param.nom); });

TEST_F(SaisieFenetre, TheTimeBaseVernierLetGoAppliesAtOnceOrThroughTheLoop) {
  TFicheOscillo_QL7_001& f = Prete();
  f.setDecalBal(true);
  const int avant = f.historiqueO.nbReglagesMemorisesO;
  // Idle: applied with the time base, and memorised.
  Relache(f.TBDecalBAL, 180);
  EXPECT_FLOAT_EQ(f.decalBal, 1.8f);
  EXPECT_DOUBLE_EQ(f.DM1.decalBalDo, static_cast<double>(1.8f));
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant + 1);
  // Running: DecalBal with the pending factor, applied when the loop serves it.
  EnMarche(f, false);
  TProtocoleSortie& p = Protocole(f);
  Relache(f.TBDecalBAL, 220);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::DecalBal);
  EXPECT_TRUE(p.sortieBoucleX);
  EXPECT_FLOAT_EQ(p.MPValDecalBal, 2.2f);
  EXPECT_FLOAT_EQ(f.decalBal, 1.8f);
  f.acquisitionX->appliqueCode(TCodeSortie::DecalBal, TBoucle::BalayagePermanent);
  EXPECT_FLOAT_EQ(f.decalBal, 2.2f);
  EXPECT_DOUBLE_EQ(f.DM1.decalBalDo, static_cast<double>(2.2f));
}

TEST_F(SaisieFenetre, TheRightButtonOnATrackBarOpensItsHelpAndTheOthersMemorise) {
  TFicheOscillo_QL7_001& f = Prete();
  const float U = f.QL7->USeuilDecl;
  Relache(f.TBUSeuilX, f.TBUSeuilX->Position(), Qt::RightButton);
  EXPECT_EQ(sujetsAide, (std::vector<int>{f.TBUSeuilX->HelpContext}));
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, U);
  // A vertical position bar let go: the settings are memorised.
  const int avant = f.historiqueO.nbReglagesMemorisesO;
  Relache(f.TBPosition[0], f.TBPosition[0]->Position());
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant + 1);
}

}  // namespace
