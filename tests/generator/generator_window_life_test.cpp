// The life of a generator window as a user sees it: the fade in and out on the time seam, the
// captions of activation and closing (closing minimises), the drag by the background, and the
// help topic of the background.
#include <QApplication>
#include <QMouseEvent>
#include <optional>

#include "shell/program_state.h"
#include "shell/seam_timer.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/fake_time.h"

namespace {

using generator_testing::FenetreGBFTest;
using generator_testing::LienDeTest;

class VieGBF : public FenetreGBFTest {
 protected:
  void SetUp() override {
    FenetreGBFTest::SetUp();
    temps.clock.setPumpStepMs(0);
    Programme().EffetsFenetres = true;
    Programme().SensFondu = 0;
  }
  void TearDown() override {
    Programme().EffetsFenetres = true;
    Programme().SensFondu = 0;
  }
  // One tick of 10 ms on the seam for each window.
  void Tic(std::initializer_list<TFicheGBF_QL7*> fenetres) {
    temps.clock.advanceMs(10);
    for (TFicheGBF_QL7* f : fenetres) f->TimerAB->Verifie();
  }
  testing_support::FakeTimeGuard temps;
};

TEST_F(VieGBF, AFadeInTakesElevenTicksOfTenMilliseconds) {
  auto f = Cree(1);
  f->MontreAvecFondu();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->AlphaBlendValue, 0);
  EXPECT_TRUE(f->AlphaBlend);
  EXPECT_EQ(f->TimerAB->Intervalle(), 10);
  std::vector<int> alphas;
  for (int k = 0; k < 20 && f->TimerAB->Actif(); ++k) {
    Tic({f.get()});
    alphas.push_back(f->AlphaBlendValue);
  }
  std::vector<int> attendu;
  for (int a = 25; a < 255; a += 25) attendu.push_back(a);
  attendu.push_back(255);
  EXPECT_EQ(alphas, attendu);
  EXPECT_EQ(alphas.size(), 11u);
  EXPECT_FALSE(f->AlphaBlend);
  EXPECT_EQ(Programme().SensFondu, 0);
}

TEST_F(VieGBF, AWindowFreedDuringItsFadeEndsIt) {
  for (const bool entree : {true, false}) {
    auto f = Cree(1);
    f->show();
    if (entree) {
      f->MontreAvecFondu();
    } else {
      f->CacheAvecFondu();
    }
    Tic({f.get()});
    ASSERT_NE(Programme().SensFondu, 0) << entree;
    f.reset();
    EXPECT_EQ(Programme().SensFondu, 0) << entree;
  }
}

// A window freed by what its tick's message pump runs (a unit change chosen meanwhile frees the
// generator windows): the tick and its timer end there, touching nothing of the freed window.
TEST_F(VieGBF, AWindowFreedWhileItsTickPumpsTheMessagesEndsTheTick) {
  for (const bool entree : {true, false}) {
    auto f = Cree(1);
    f->show();
    if (entree) {
      f->MontreAvecFondu();
    } else {
      f->CacheAvecFondu();
    }
    TMinuterieSeam* minuterie = f->TimerAB.get();
    temps.clock.advanceMs(10);
    temps.clock.after(0, [&f] { f.reset(); });
    minuterie->Verifie();
    EXPECT_EQ(f, nullptr) << entree;
    EXPECT_EQ(Programme().SensFondu, 0) << entree;
  }
}

TEST_F(VieGBF, AFadeOutHidesTheWindowAtZero) {
  auto f = Cree(1);
  f->show();
  f->CacheAvecFondu();
  int tics = 0;
  while (f->TimerAB->Actif() && tics < 20) {
    Tic({f.get()});
    ++tics;
    if (f->TimerAB->Actif()) {
      EXPECT_TRUE(f->isVisible());
    }
  }
  EXPECT_EQ(tics, 11);  // 255 − 11 × 25 < 0
  EXPECT_EQ(f->AlphaBlendValue, 0);
  EXPECT_FALSE(f->isVisible());
}

// A hide clicked while a fade-in tick lets the messages run (a show while a fade-out's does)
// turns the fade round: the window ends as the last click asked.
TEST_F(VieGBF, AFadeTurnedRoundDuringATickEndsAsTheLastClickAsked) {
  struct Cas {
    const char* nom;
    bool entree;  // the fade under way when the click comes
  };
  for (const Cas& c : {Cas{"a hide during the fade-in", true}, Cas{"a show during the fade-out", false}}) {
    SCOPED_TRACE(c.nom);
    auto f = Cree(1);
    if (c.entree) {
      f->MontreAvecFondu();
    } else {
      f->show();
      f->CacheAvecFondu();
    }
    Tic({f.get()});
    // The click, taken by the next tick's message pump.
    temps.clock.after(0, [&] {
      if (c.entree) {
        f->CacheAvecFondu();
      } else {
        f->MontreAvecFondu();
      }
    });
    for (int k = 0; k < 30 && f->TimerAB->Actif(); ++k) Tic({f.get()});
    EXPECT_FALSE(f->TimerAB->Actif());
    EXPECT_EQ(f->isVisible(), !c.entree);
    EXPECT_EQ(f->AlphaBlendValue, c.entree ? 0 : 255);
    EXPECT_EQ(Programme().SensFondu, 0);
  }
}

TEST_F(VieGBF, WithoutWindowEffectsTheTimerStopsAtItsNextTick) {
  auto f = Cree(1);
  f->MontreAvecFondu();
  Tic({f.get()});
  const int alpha = f->AlphaBlendValue;
  Programme().EffetsFenetres = false;
  Tic({f.get()});
  EXPECT_FALSE(f->TimerAB->Actif());
  EXPECT_EQ(f->AlphaBlendValue, alpha);
}

TEST_F(VieGBF, TwoWindowsFadingTogetherBothEndOpaque) {
  auto un = Cree(1);
  auto deux = Cree(2);
  un->MontreAvecFondu();
  deux->MontreAvecFondu();
  for (int k = 0; k < 30 && (un->TimerAB->Actif() || deux->TimerAB->Actif()); ++k)
    Tic({un.get(), deux.get()});
  EXPECT_EQ(un->AlphaBlendValue, 255);
  EXPECT_EQ(deux->AlphaBlendValue, 255);
  EXPECT_FALSE(un->TimerAB->Actif());
  EXPECT_FALSE(deux->TimerAB->Actif());
  EXPECT_DOUBLE_EQ(deux->windowOpacity(), 1.0);
}

TEST_F(VieGBF, ActivationAndClosingSetTheCaptionsAndClosingOnlyMinimises) {
  auto f = Cree(1);
  f->show();
  f->FormActivate();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Générateur basse fréquence - SA1"));
  EXPECT_TRUE(f->SBtMarcheArret->isEnabled());
  f->prepareJeuCl(3);
  // The system's close command (the real program's test sends it through the display server).
  f->FormClose();
  EXPECT_TRUE(f->windowState() & Qt::WindowMinimized);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("GBF - SA1"));
  EXPECT_EQ(f->idxJeuClGBF, 3);  // the window and its settings stay
  // A close the program asks for (the application quitting) is not refused.
  f->showNormal();
  EXPECT_TRUE(f->close());
  unite.CentraleInstallee = false;
  f->FormActivate();
  EXPECT_FALSE(f->SBtMarcheArret->isEnabled());
}

void Souris(QWidget* w, QEvent::Type type, Qt::MouseButton bouton, QPoint global) {
  const QPointF local = w->mapFromGlobal(global);
  const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(bouton);
  QMouseEvent e(type, local, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : bouton, boutons,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A drag on a control: press, two moves, release.
void Glisse(QWidget* w, Qt::MouseButton bouton, QPoint depart, QPoint delta) {
  Souris(w, QEvent::MouseButtonPress, bouton, depart);
  Souris(w, QEvent::MouseMove, bouton, depart + delta / 2);
  Souris(w, QEvent::MouseMove, bouton, depart + delta);
  Souris(w, QEvent::MouseButtonRelease, bouton, depart + delta);
}

// A point of a drag area that no other control covers (none when another control covers it all).
std::optional<QPoint> PointDuFond(const TFicheGBF_QL7& f, QWidget* zone) {
  const auto zones = f.ZonesDeGlissement();
  for (int y = 1; y < zone->height(); y += 2)
    for (int x = 1; x < zone->width(); x += 2) {
      QWidget* dessous = zone->childAt(x, y);
      if (dessous == nullptr || std::find(zones.begin(), zones.end(), dessous) != zones.end())
        return zone->mapToGlobal(QPoint(x, y));
    }
  return std::nullopt;
}

// A double click on the periodic panel itself does what the window's activation does: the long
// caption back, the on/off button as the unit allows; on a control of the panel, nothing.
TEST_F(VieGBF, ADoubleClickOnThePeriodicPanelActsAsTheActivation) {
  auto f = Cree(1);
  f->show();
  f->PanelPeriodiqueX->setEnabled(true);
  f->FormClose();
  ASSERT_EQ(f->windowTitle(), QStringLiteral("GBF - SA1"));
  unite.CentraleInstallee = false;
  const auto doubleClic = [](QWidget* w, QPoint local) {
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  // On its title, a label of its own: nothing.
  QWidget* titre = f->LTitreUper;
  doubleClic(titre, QPoint(titre->width() / 2, titre->height() / 2));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("GBF - SA1"));
  EXPECT_TRUE(f->SBtMarcheArret->isEnabled());
  // On the panel where no control covers it.
  QWidget* panneau = f->PanelPeriodiqueX;
  std::optional<QPoint> libre;
  for (int y = 1; y < panneau->height() && !libre; y += 2)
    for (int x = 1; x < panneau->width() && !libre; x += 2)
      if (panneau->childAt(x, y) == nullptr) libre = QPoint(x, y);
  ASSERT_TRUE(libre.has_value());
  doubleClic(panneau, *libre);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Générateur basse fréquence - SA1"));
  EXPECT_FALSE(f->SBtMarcheArret->isEnabled());
  unite.CentraleInstallee = true;
}

TEST_F(VieGBF, ALeftDragOnAnyBackgroundAreaMovesTheWindowWithThePointer) {
  auto f = Cree(1);
  f->show();
  unite.modeEmissionPm[1] = TCentrale::kEmissionModFreq;  // the carrier and deviation panels too
  f->AjusteClientAuMode();
  const auto zones = f->ZonesDeGlissement();
  EXPECT_EQ(zones.size(), 26u);
  int k = 0, essayees = 0;
  for (QWidget* zone : zones) {
    const auto depart = PointDuFond(*f, zone);
    ++k;
    if (!depart) continue;  // wholly covered by its own controls
    ++essayees;
    const QPoint avant = f->pos();
    const QPoint delta(7 + k % 5, 5 + k % 3);
    Glisse(zone, Qt::LeftButton, *depart, delta);
    EXPECT_EQ(f->pos(), avant + delta) << zone->objectName().toStdString();
    EXPECT_EQ(f->modeSouris, 0);
  }
  EXPECT_GE(essayees, 24);
  // The form itself, where no control covers it.
  const QPoint avant = f->pos();
  Glisse(f.get(), Qt::LeftButton, f->mapToGlobal(QPoint(f->width() - 1, f->height() - 1)), QPoint(-9, -4));
  EXPECT_EQ(f->pos(), avant + QPoint(-9, -4));
  // A press on a control of its own (a group box, a range button) drags nothing.
  const QPoint fixe = f->pos();
  Glisse(f->GBCompCont, Qt::LeftButton, f->GBCompCont->mapToGlobal(QPoint(3, 3)), QPoint(12, 12));
  EXPECT_EQ(f->pos(), fixe);
}

TEST_F(VieGBF, ARightDragDoesNotMoveTheWindowAndItsReleaseOpensTheWindowsTopic) {
  std::vector<int> sujets;
  TLienFenetreGBF l = LienDeTest(store.get());
  l.FichierAideCHM = QStringLiteral("/tmp/aide.chm");
  l.ouvreAide = [&sujets](const QString&, int s) { sujets.push_back(s); };
  auto f = Cree(1, l);
  f->show();
  const QPoint avant = f->pos();
  Glisse(f->PanelTitreGBF, Qt::RightButton, avant + QPoint(4, 4), QPoint(30, 20));
  EXPECT_EQ(f->pos(), avant);
  EXPECT_EQ(sujets, std::vector<int>{500});
  // Without a help file nothing opens.
  f->lien.FichierAideCHM.clear();
  Glisse(f->PanelTitreGBF, Qt::RightButton, avant + QPoint(4, 4), QPoint(1, 1));
  EXPECT_EQ(sujets.size(), 1u);
}

}  // namespace
