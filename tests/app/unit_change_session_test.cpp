// The unit change in the real program, with real clicks and keys, read off the screen: a click on
// another unit while the sweep waits for its trigger ends the loop first (the light goes out,
// continuous mode shows up) and then asks for the confirmation, drawn with its text and
// buttons; Return confirms, Escape and Abandonner keep the unit and the sweep goes on, OK
// confirms; each change ends on the new unit's windows, acquiring. A click on another unit during
// a Bode sweep ends the sweep and asks too. Back on the QL7 its windows take its start-up
// settings: the channels, time base and sensitivities she had turned are gone, unless she made
// them the start-up ones in the preferences.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <string>
#include <utility>

#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace {

using testing_support::Arrete;
using testing_support::AttendsEtat;
using testing_support::Decrit;
using testing_support::EnMarche;
using testing_support::TEtatMarche;
using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TLumiereEcran;
using testing_support::TSessionProgramme;


class ChangementDeCentrale {
 public:
  explicit ChangementDeCentrale(TSessionProgramme& s) : s_(s) {}

  // Clicks the control bar's button of the unit.
  void CliqueCentrale(const QString& legende) {
    const TInventaire i = s_.Inventaire();
    const testing_support::TWidgetProgramme* b = i.VisibleDeTexte(legende);
    ASSERT_NE(b, nullptr) << legende.toStdString();
    ASSERT_EQ(b->parent, QStringLiteral("POutils")) << legende.toStdString();
    s_.X().Clique(b->rect.center());
  }

  // Waits for the confirmation and checks its drawing on the screen; the last inventory.
  TInventaire AttendsConfirmation(const QString& capture) {
    const auto ouverte = s_.AttendsInventaire(
        [](const TInventaire& i) {
          const testing_support::TWidgetProgramme* f = i.Visible(QStringLiteral("FicheMessageNonConnexion"));
          return f != nullptr && i.Visible(QStringLiteral("BOK")) != nullptr;
        },
        testing_support::kDemarrageSessionMs);
    EXPECT_TRUE(ouverte.has_value()) << "no confirmation; " << s_.Erreurs().toStdString();
    if (!ouverte.has_value()) return TInventaire{};
    // Drawn within a few seconds, and then as it stays: its text and its buttons.
    std::string pourquoi;
    QElapsedTimer chrono;
    chrono.start();
    TInventaire i = *ouverte;
    while (!testing_support::MessageDessine(s_, i, &pourquoi) && chrono.elapsed() < testing_support::kEtatAfficheMs) {
      QThread::msleep(100);
      i = s_.Inventaire();
    }
    EXPECT_TRUE(testing_support::MessageDessine(s_, i, &pourquoi)) << pourquoi;
    const testing_support::TWidgetProgramme* texte = i.Visible(QStringLiteral("Label1"));
    EXPECT_TRUE(texte != nullptr && texte->texte.contains(QStringLiteral("change of unit"))) << "the text";
    s_.Capture(capture);
    return i;
  }

  void AttendsFermeture() {
    const auto fermee = s_.AttendsInventaire(
        [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheMessageNonConnexion")) == nullptr; },
        testing_support::kEtatAfficheMs);
    EXPECT_TRUE(fermee.has_value()) << "the confirmation stays open";
  }

  // Waits for the windows of the unit whose first channel has this caption.
  void AttendsUnite(const QString& premiereVoie) {
    const auto pret = s_.AttendsInventaire(
        [&](const TInventaire& i) {
          const testing_support::TWidgetProgramme* titre = i.Trouve(QStringLiteral("FicheOscillo_QL7_Titre"));
          return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr &&
                 testing_support::PremiereVoie(i) == premiereVoie && (titre == nullptr || !titre->visible);
        },
        testing_support::kDemarrageSessionMs);
    EXPECT_TRUE(pret.has_value()) << "not on the windows of " << premiereVoie.toStdString() << "; "
                                  << s_.Erreurs().toStdString();
  }

  void AttendsEtat(const TEtatMarche& attendu, const char* quand) {
    const TEtatMarche vu = testing_support::AttendsEtat(s_, attendu, testing_support::kEtatAfficheMs);
    EXPECT_EQ(vu, attendu) << quand << ": shows " << Decrit(vu) << ", expected " << Decrit(attendu);
  }

 private:
  TSessionProgramme& s_;
};

// The QL7's settings a user turns: EA2 on, 100 ms a division, EA0 at 500 mV a division; and
// what the scope shows of them.
struct TReglagesQL7 {
  TFace ea2 = TFace::Inconnue;
  QString base, sensEA0;
  bool operator==(const TReglagesQL7& o) const { return ea2 == o.ea2 && base == o.base && sensEA0 == o.sensEA0; }
};

std::string Decrit(const TReglagesQL7& r) {
  return std::string("EA2 ") + testing_support::NomFace(r.ea2) + ", " + r.base.toStdString() + ", EA0 at " +
         r.sensEA0.toStdString();
}

TReglagesQL7 ReglagesVus(TSessionProgramme& s) {
  TReglagesQL7 r;
  r.ea2 = s.FaceAffichee(QStringLiteral("SBVoiesActives[2]"));
  const TInventaire i = s.Inventaire();
  for (const testing_support::TWidgetProgramme* b : i.VisiblesCommencantPar(QStringLiteral("SBBals1[")))
    if (s.FaceAffichee(b->nom) == TFace::Bas) r.base = b->texte.simplified();
  for (const testing_support::TWidgetProgramme* b : i.VisiblesCommencantPar(QStringLiteral("sbSens[0][")))
    if (s.FaceAffichee(b->nom) == TFace::Bas) r.sensEA0 = b->texte.simplified();
  return r;
}

TReglagesQL7 RegleLaQL7(TSessionProgramme& s) {
  if (s.FaceAffichee(QStringLiteral("SBVoiesActives[2]")) != TFace::Bas)
    s.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), TFace::Bas, testing_support::kEtatAfficheMs);
  for (const auto& [famille, legende] : {std::pair{"SBBals1[", "100 ms"}, std::pair{"sbSens[0][", "500 mV"}}) {
    const TInventaire i = s.Inventaire();
    const testing_support::TWidgetProgramme* b = i.VisibleDeTexte(QString::fromLatin1(famille), QString::fromLatin1(legende));
    EXPECT_NE(b, nullptr) << legende;
    if (b != nullptr) s.CliqueEtAttendsFace(b->nom, TFace::Bas, testing_support::kEtatAfficheMs);
  }
  const TReglagesQL7 r = ReglagesVus(s);
  EXPECT_EQ(r, (TReglagesQL7{TFace::Bas, QStringLiteral("100 ms"), QStringLiteral("500 mV")})) << Decrit(r);
  return r;
}

// The preferences' "start-up configuration" ticked on their General page, then applied: the
// present settings become the unit type's start-up settings.
void FaitDesReglagesCeuxDuDemarrage(TSessionProgramme& s) {
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) {
                     const testing_support::TWidgetProgramme* b = i.Visible(QStringLiteral("SBTOptions"));
                     return b != nullptr && b->actif;
                   },
                   testing_support::kEtatAfficheMs)
                  .has_value());
  s.Clique(QStringLiteral("SBTOptions"));
  const auto options = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; },
      testing_support::kEtatAfficheMs);
  ASSERT_TRUE(options.has_value()) << "no preferences";
  const testing_support::TWidgetProgramme* onglets = options->Visible(QStringLiteral("qt_tabwidget_tabbar"));
  ASSERT_NE(onglets, nullptr);
  ASSERT_TRUE(s.CliqueEtAttendsClavier(QPoint(onglets->rect.left() + 12, onglets->rect.center().y()),
                                       QStringLiteral("qt_tabwidget_tabbar"), testing_support::kEtatAfficheMs));
  for (int k = 0; k < 7; ++k) s.X().Touche(QStringLiteral("Right"));
  const auto page = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("CBConfigurationDemarrage")) != nullptr; },
      testing_support::kEtatAfficheMs);
  ASSERT_TRUE(page.has_value()) << "the General page did not come";
  const testing_support::TWidgetProgramme* caseDemarrage = page->Visible(QStringLiteral("CBConfigurationDemarrage"));
  ASSERT_TRUE(caseDemarrage->actif);
  // On the box itself, left of its text.
  s.X().Clique(QPoint(caseDemarrage->rect.left() + 8, caseDemarrage->rect.center().y()));
  QThread::msleep(300);
  s.Capture(QStringLiteral("unit_change_startup_configuration.png"));
  s.Clique(QStringLiteral("BAppliquerOptions"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) == nullptr; },
                   testing_support::kEtatAfficheMs)
                  .has_value())
      << "the preferences stay open";
}

TEST(ProgramUnitChange, ConfirmedByKeysAndMouseAfterTheLoopHasLeft) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), testing_support::kDemarrageSessionMs);
  ChangementDeCentrale c(session);
  ASSERT_EQ(testing_support::PremiereVoie(session.Inventaire()), QStringLiteral("EA0"));
  // The start-up sweep waits for a trigger on EA0, which carries nothing.
  c.AttendsEtat(EnMarche(), "the start-up sweep");
  // The settings the QL7 starts with, and those she turns before changing the unit.
  const TReglagesQL7 auDemarrage = ReglagesVus(session);
  const TReglagesQL7 regles = RegleLaQL7(session);
  ASSERT_FALSE(regles == auDemarrage);

  // During the waiting sweep: the loop leaves first (nothing runs while the confirmation is
  // shown), then Return confirms.
  c.CliqueCentrale(QStringLiteral("TORVA TELMAR"));
  c.AttendsConfirmation(QStringLiteral("unit_change_from_waiting_sweep.png"));
  {
    const TEtatMarche pendant = testing_support::EtatAffiche(session);
    EXPECT_EQ(pendant.lumiere, TLumiereEcran::Eteinte) << Decrit(pendant);
    EXPECT_EQ(pendant.permanent, TFace::Haut) << Decrit(pendant);
  }
  ASSERT_TRUE(session.AttendsClavierDansLaFenetreDe(QStringLiteral("FicheMessageNonConnexion"), testing_support::kEtatAfficheMs))
      << "the confirmation has not the keyboard";
  session.X().Touche(QStringLiteral("Return"));
  c.AttendsFermeture();
  c.AttendsUnite(QStringLiteral("V1"));
  c.AttendsEtat(EnMarche(), "on the Telmar unit after the change");
  session.Capture(QStringLiteral("unit_change_telmar.png"));

  // Escape abandons: the unit stays and its sweep goes on.
  c.CliqueCentrale(QStringLiteral("SIMULATION QL7"));
  c.AttendsConfirmation(QStringLiteral("unit_change_escape.png"));
  ASSERT_TRUE(session.AttendsClavierDansLaFenetreDe(QStringLiteral("FicheMessageNonConnexion"), testing_support::kEtatAfficheMs))
      << "the confirmation has not the keyboard";
  session.X().Touche(QStringLiteral("Escape"));
  c.AttendsFermeture();
  c.AttendsEtat(EnMarche(), "after Escape");
  EXPECT_EQ(testing_support::PremiereVoie(session.Inventaire()), QStringLiteral("V1"));

  // Stopped: a click opens the confirmation at once; the mouse abandons, then confirms.
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, testing_support::kEtatAfficheMs);
  c.AttendsEtat(Arrete(), "stopped on the Telmar unit");
  c.CliqueCentrale(QStringLiteral("SIMULATION QL7"));
  c.AttendsConfirmation(QStringLiteral("unit_change_idle.png"));
  session.Clique(QStringLiteral("BAbandonner"));
  c.AttendsFermeture();
  c.AttendsEtat(Arrete(), "after Abandonner");
  EXPECT_EQ(testing_support::PremiereVoie(session.Inventaire()), QStringLiteral("V1"));

  // The windows tiled, then the unit changed: the new unit's windows come as they are, and the
  // mosaic button is up again.
  session.CliqueEtAttendsFace(QStringLiteral("SBTMosaique"), TFace::Bas, testing_support::kEtatAfficheMs);
  c.CliqueCentrale(QStringLiteral("SIMULATION QL7"));
  c.AttendsConfirmation(QStringLiteral("unit_change_idle_ok.png"));
  session.Clique(QStringLiteral("BOK"));
  c.AttendsFermeture();
  c.AttendsUnite(QStringLiteral("EA0"));
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBTMosaique"), TFace::Haut, testing_support::kEtatAfficheMs))
      << "the mosaic button stayed down (it shows " << NomFace(session.FaceAffichee(QStringLiteral("SBTMosaique"))) << ")";
  // The start-up settings of the QL7 choose continuous mode again, and give back its start-up
  // channels, time base and sensitivities: a unit's windows are built anew for it.
  c.AttendsEtat(EnMarche(), "on the QL7 after the change");
  session.Capture(QStringLiteral("unit_change_back_to_ql7.png"));
  {
    const TReglagesQL7 apres = ReglagesVus(session);
    EXPECT_EQ(apres, auDemarrage) << Decrit(apres);
  }
  // Her settings again, made the start-up ones in the preferences: they are the QL7's after the
  // next change back.
  RegleLaQL7(session);
  FaitDesReglagesCeuxDuDemarrage(session);
  ASSERT_FALSE(HasFatalFailure());

  // During a Bode sweep the unit buttons are off with the bar's other tools: a click asks nothing
  // and the sweep goes on. The sweep stopped, the buttons come back, and OK changes the unit.
  session.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, testing_support::kEtatAfficheMs);
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; },
                                        testing_support::kEtatAfficheMs)
                  .has_value())
      << "no Bode panel";
  const auto boutonTelmar = [](bool actif) {
    return [actif](const TInventaire& i) {
      const testing_support::TWidgetProgramme* b = i.VisibleDeTexte(QStringLiteral("TORVA TELMAR"));
      return b != nullptr && b->actif == actif;
    };
  };
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, testing_support::kEtatAfficheMs);
  EXPECT_TRUE(session.AttendsInventaire(boutonTelmar(false), testing_support::kEtatAfficheMs).has_value())
      << "the unit button stays on during the Bode sweep";
  c.CliqueCentrale(QStringLiteral("TORVA TELMAR"));
  // What a click on a button that is off would open comes within this time, if it comes.
  QThread::msleep(2000);
  EXPECT_EQ(session.Inventaire().Visible(QStringLiteral("FicheMessageNonConnexion")), nullptr)
      << "a unit change asked during the Bode sweep";
  ASSERT_EQ(session.FaceAffichee(QStringLiteral("SBMonocoup")), TFace::Bas) << "the Bode sweep ended";
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, testing_support::kEtatAfficheMs);
  ASSERT_TRUE(session.AttendsInventaire(boutonTelmar(true), testing_support::kEtatAfficheMs).has_value())
      << "the unit button stays off after the Bode sweep";
  c.CliqueCentrale(QStringLiteral("TORVA TELMAR"));
  c.AttendsConfirmation(QStringLiteral("unit_change_during_bode.png"));
  session.Clique(QStringLiteral("BOK"));
  c.AttendsFermeture();
  c.AttendsUnite(QStringLiteral("V1"));
  session.Capture(QStringLiteral("unit_change_after_bode.png"));

  // Back on the QL7: the start-up settings she made hers.
  session.ChangeDUniteSurLaBarre(
      QStringLiteral("SIMULATION QL7"),
      [](const TInventaire& i) { return testing_support::PremiereVoie(i) == QStringLiteral("EA0"); },
      testing_support::kDemarrageSessionMs);
  c.AttendsEtat(EnMarche(), "on the QL7 with her start-up settings");
  {
    const TReglagesQL7 gardes = ReglagesVus(session);
    EXPECT_EQ(gardes, regles) << Decrit(gardes);
  }
  session.Capture(QStringLiteral("unit_change_back_to_ql7_startup_configuration.png"));
  EXPECT_EQ(session.Termine(testing_support::kDemarrageSessionMs), 0) << session.Erreurs().toStdString();
}

// From a unit with fewer generator outputs (the sound card none, the K4 one) to the QL7 (two):
// the bar lays its two generator panels out between the scope's and the tools, each naming its
// generator; the generator window of the output that the QL7's start-up settings switch on comes
// up in front of the scope, clear of its mode buttons, and generator 2's button brings its window
// up.
struct CasUniteDeDepart {
  const char* nom;
  const char* legende;
  const char* microphones;
  bool gbf1;  // the starting unit's bar shows generator 1's panel
};

class ProgramUnitChangeToTheQL7 : public ::testing::TestWithParam<CasUniteDeDepart> {};

TEST_P(ProgramUnitChangeToTheQL7, TheBarShowsBothGeneratorPanelsWindow1ComesUpAndGenerator2Opens) {
  testing_support::qtApp();
  const CasUniteDeDepart& cas = GetParam();
  testing_support::TOptionsSession options;
  options.microphones = QString::fromLatin1(cas.microphones);
  options.garderGenerateurs = true;
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QString::fromLatin1(cas.legende), testing_support::kDemarrageSessionMs);
  ASSERT_FALSE(HasFatalFailure());
  const TInventaire depart = session.Inventaire();
  ASSERT_NE(depart.Visible(QStringLiteral("FicheOscillo_QL7_001")), nullptr);
  EXPECT_EQ(depart.Visible(QStringLiteral("PVisibiliteGBF1")) != nullptr, cas.gbf1) << "generator 1's panel on " << cas.nom;
  EXPECT_EQ(depart.Visible(QStringLiteral("PVisibiliteGBF2")), nullptr) << "a generator 2 panel on " << cas.nom;
  session.Capture(QStringLiteral("unit_change_from_%1.png").arg(QString::fromLatin1(cas.nom)));

  const TInventaire ql7 = session.ChangeDUniteSurLaBarre(
      QStringLiteral("SIMULATION QL7"),
      [](const TInventaire& i) {
        return testing_support::PremiereVoie(i) == QStringLiteral("EA0") && i.Visible(QStringLiteral("PVisibiliteGBF2")) != nullptr &&
               i.Visible(QStringLiteral("FicheGBF_QL7")) != nullptr;
      },
      testing_support::kDemarrageSessionMs);
  ASSERT_FALSE(HasFailure()) << "the QL7's windows did not come";
  session.Capture(QStringLiteral("unit_change_from_%1_to_ql7.png").arg(QString::fromLatin1(cas.nom)));
  const testing_support::TWidgetProgramme* oscillo = ql7.Visible(QStringLiteral("PVisibiliteOscilloscope"));
  const testing_support::TWidgetProgramme* gbf1 = ql7.Visible(QStringLiteral("PVisibiliteGBF1"));
  const testing_support::TWidgetProgramme* gbf2 = ql7.Visible(QStringLiteral("PVisibiliteGBF2"));
  const testing_support::TWidgetProgramme* outils = ql7.Visible(QStringLiteral("POutils"));
  ASSERT_TRUE(oscillo != nullptr && gbf1 != nullptr && gbf2 != nullptr && outils != nullptr)
      << "the bar does not show both generator panels";
  // Side by side on the bar's row, in this order.
  EXPECT_LT(oscillo->rect.right(), gbf1->rect.left());
  EXPECT_LT(gbf1->rect.right(), gbf2->rect.left());
  EXPECT_LT(gbf2->rect.right(), outils->rect.left());
  EXPECT_EQ(gbf1->rect.top(), outils->rect.top());
  // Each panel names its generator.
  const testing_support::TWidgetProgramme* l1 = ql7.Visible(QStringLiteral("LVoirGBF1"));
  const testing_support::TWidgetProgramme* l2 = ql7.Visible(QStringLiteral("LVoirGBF2"));
  ASSERT_TRUE(l1 != nullptr && l2 != nullptr);
  EXPECT_TRUE(l1->texte.endsWith(QLatin1Char('1'))) << l1->texte.toStdString();
  EXPECT_TRUE(l2->texte.endsWith(QLatin1Char('2'))) << l2->texte.toStdString();

  // The generator window in front of the scope window, its mode buttons in sight.
  EXPECT_TRUE(session.DevantDe(QStringLiteral("FicheGBF_QL7"), QStringLiteral("FicheOscillo_QL7_001")));
  EXPECT_EQ(ql7.Visible(QStringLiteral("FicheGBF_QL7_2")), nullptr) << "output 2 is off: its window stays hidden";
  const QRect g1 = ql7.Visible(QStringLiteral("FicheGBF_QL7"))->rect;
  for (const char* nom : {"SBBalayage", "SBXY", "SBSpectre", "SBBode", "SBZ", "SBModePermanent"}) {
    const testing_support::TWidgetProgramme* b = ql7.Visible(QString::fromLatin1(nom));
    ASSERT_NE(b, nullptr) << nom;
    EXPECT_FALSE(g1.intersects(b->rect)) << nom << " covered";
  }

  // Generator 2's button on the bar brings its window up, titled as generator 2's.
  session.Clique(QStringLiteral("SBVoirGBF2"));
  const auto gbf2Montre = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheGBF_QL7_2")) != nullptr; },
      testing_support::kDemarrageSessionMs);
  session.Capture(QStringLiteral("unit_change_from_%1_generator_2.png").arg(QString::fromLatin1(cas.nom)));
  ASSERT_TRUE(gbf2Montre.has_value()) << "generator 2's window did not come up after the change from " << cas.nom;
  const testing_support::TWidgetProgramme* fenetre2 = gbf2Montre->Visible(QStringLiteral("FicheGBF_QL7_2"));
  EXPECT_GT(fenetre2->rect.width(), 100);
  EXPECT_GT(fenetre2->rect.height(), 100);
  EXPECT_EQ(session.Termine(testing_support::kDemarrageSessionMs), 0) << session.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(StartingUnits, ProgramUnitChangeToTheQL7,
                         ::testing::Values(CasUniteDeDepart{"sound_card", "AUDIO", "sine:1000:0.8", false},
                                           CasUniteDeDepart{"K4", "TORVA K4", "none", true}),
                         [](const ::testing::TestParamInfo<CasUniteDeDepart>& i) { return std::string(i.param.nom); });

}  // namespace
