/*
 * Checks what an acquisition leaves behind when it ends: display unit, date text, trigger LED,
 * timers, and the frame offered for memorising. Most tests put a scripted bench into a chosen
 * state, call one exit routine of the engine and read the record, the unit's flags and the host's
 * journal. The slow sweep table instead runs the whole loop and stops it through the dispatcher
 * from inside a scheduled read. In the record, trameADess is the frame drawn and trameAMemo the
 * one a store takes; the stop tests expect both to agree.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include "scope/acquisition/front_panel_requests.h"
#include "scope/acquisition/series_memorising.h"
#include "tests/scope/acquisition/scripted_unit.h"
#include "tests/support/qt_printers.h"
#include "tests/support/dispatcher_host_base.h"

namespace {

using testing_support::TBancAcquisition;

struct CasUnite {
  const char* nom;
  float max;
  float mult;
  const char* unite;
};
class UniteSerie : public ::testing::TestWithParam<CasUnite> {};

// The bounds belong to the larger unit: 1.0 stays in V and 0.001 gives 1 mV with a factor of 1000.
// The sign counts, so -5 is shown in mV although 12 is shown in V.
TEST_P(UniteSerie, ChoisieParLeMaximumSigne) {
  float mult = 0;
  QString unite;
  UniteAffichageSerie(GetParam().max, mult, unite);
  EXPECT_EQ(mult, GetParam().mult);
  EXPECT_EQ(unite, QString::fromUtf8(GetParam().unite));
}

INSTANTIATE_TEST_SUITE_P(Table, UniteSerie,
                         ::testing::Values(CasUnite{"UnVoltExact", 1.0f, 1, "V"},
                                           CasUnite{"MilliemeExact", 0.001f, 1000, "mV"},
                                           CasUnite{"SousLeMillieme", 0.0009f, 1000000, "µV"},
                                           CasUnite{"NegatifProche", -0.0009f, 1000000, "µV"},
                                           CasUnite{"MoinsCinq", -5.0f, 1000, "mV"},
                                           CasUnite{"Douze", 12.0f, 1, "V"}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(FinsAcquisition, TexteDeDate) {
  const QDateTime d(QDate(2026, 3, 7), QTime(9, 5, 4));
  const QLocale fr(QLocale::French, QLocale::France);
  // Taken from the locale rather than written out, because the abbreviation depends on Qt's locale
  // data.
  const QString mois = fr.monthName(3, QLocale::ShortFormat);
  EXPECT_EQ(TexteDateAcquisition(d, false, fr), QStringLiteral("07 ") + mois + QStringLiteral(" 26 - 09h 05mn"));
  // The flag appends the seconds, which unlike the hour and minutes are not padded: 4s, not 04s.
  EXPECT_EQ(TexteDateAcquisition(d, true, fr), QStringLiteral("07 ") + mois + QStringLiteral(" 26 - 09h 05mn4s"));
}

TEST(FinsAcquisition, LaLEDNeSeRedessinePasPourLeMemeEtat) {
  TBancAcquisition b;
  b.moteur.AllumeLEDTrig(0);  // already shown
  b.moteur.AllumeLEDTrig(2);
  b.moteur.AllumeLEDTrig(2);
  b.moteur.AllumeLEDTrig(1);
  EXPECT_EQ(b.hote.leds, (std::vector<int>{2, 1}));
}

// The same exit routine takes two paths by exit code. The no-trigger code reports the unit absent
// and does not offer memorising; the bench's initial code completes the record and offers it.
TEST(FinsAcquisition, MonocoupSurCodeDePresenceMarqueLUniteAbsente) {
  TBancAcquisition b;
  b.moteur.protocole.typeSortieMP = TCodeSortie::PasDeDeclenchement;
  b.moteur.SortieNormaleMonocoup();
  EXPECT_EQ(b.hote.Compte("message 2"), 1u);
  EXPECT_EQ(b.hote.Compte("SBMemoriser=1"), 0u);
  EXPECT_FALSE(b.unite.CentralePresente);
  EXPECT_TRUE(b.moteur.aecAuDeb_);
  EXPECT_EQ(b.hote.Compte("relacheSBMonocoup"), 1u);

  TBancAcquisition c;
  // A maximum of 0.5 lies between 0.001 and 1, hence the mV expected below.
  c.DM1.VM[0].max = 0.5f;
  c.moteur.SortieNormaleMonocoup();
  EXPECT_EQ(c.hote.Compte("SBMemoriser=1"), 1u);
  EXPECT_EQ(c.DM1.VM[0].sUniteVM, QStringLiteral("mV"));
  EXPECT_EQ(c.DM1.VM[0].sEnteteVMX, QStringLiteral("EA0"));
  EXPECT_FALSE(c.DM1.sDateAcq0.isEmpty());
  EXPECT_TRUE(c.moteur.MinuterieActive(TMinuterie::PresenceQL7X));
  EXPECT_TRUE(c.moteur.MinuterieActive(TMinuterie::Capteurs));
}

TEST(FinsAcquisition, ArretDuBalayageLentAvantLaPremiereTrameGardeLaTramePartielle) {
  TBancAcquisition b;
  b.moteur.modeBalayage = 0;
  b.moteur.ModePermanent = true;
  b.DM1.trame = 1;
  // Frame 0 is empty and frame 1 holds 40 points. With no complete frame to fall back on, the
  // partial one must be shown and kept.
  b.DM1.nbPtsTrame1 = {0, 40};
  b.moteur.SortieNormaleMPX();
  EXPECT_EQ(b.DM1.trameADess, 1);
  EXPECT_EQ(b.DM1.trameAMemo, 1);
  EXPECT_FALSE(b.moteur.ModePermanent);
}

// Once a frame was complete, a frame left half-way gives way to it and keeps its own count.
TEST(FinsAcquisition, ArretDuBalayageLentAMiCheminMontreLaDerniereTrameComplete) {
  TBancAcquisition b(1, 100);
  b.moteur.modeBalayage = 0;
  b.moteur.ModePermanent = true;
  // 100 points in blocks of 25 take four reads, so the stop set below after the second read leaves
  // 50 points.
  b.unite.bloc = 25;
  b.moteur.monocoupLent();
  ASSERT_TRUE(b.moteur.trameComplete);
  const int complete = b.DM1.trame;
  b.horloge.aLecture(1, 2, [&] { b.moteur.protocole.sortieBoucleX = true; });
  b.moteur.monocoupLent();
  // The second run has to write into another buffer, otherwise the fallback to the complete frame
  // would prove nothing.
  ASSERT_NE(b.DM1.trame, complete);
  // Cleared so that the 99 expected below, the last index of a 100-point frame, can only come from
  // the exit routine.
  b.DM1.ptFront = 0;
  b.moteur.SortieNormaleMPX();
  EXPECT_EQ(b.DM1.trameADess, complete);
  EXPECT_EQ(b.DM1.trameAMemo, complete);
  EXPECT_EQ(b.DM1.ptFront, 99);
  EXPECT_EQ(b.DM1.nbPtsTrame1[static_cast<std::size_t>(b.DM1.trame)], 50);
}

// A continuous slow sweep of one channel, 100 points a frame in four reads, stopped by its
// button through the front panel's dispatcher at one pump, as the window stops it. Frame k
// carries k + 1 volts, so that a buffer tells which frame it holds.
struct CasArretLent {
  const char* nom;
  int trame, lecture;   // the stop comes in the pump after that read of that frame
  bool attente;         // that frame waits for its trigger: its first reads are empty
  int trameMontree;     // the frame shown and memorised afterwards (-1: none holds samples)
  int points;           // the points it holds
};

// Prints the case name on failure; without it the test library would dump the bytes of the struct.
void PrintTo(const CasArretLent& c, std::ostream* os) { *os << c.nom; }

class ArretDuBalayageLent : public ::testing::TestWithParam<CasArretLent> {};

TEST_P(ArretDuBalayageLent, LaDerniereTrameCompleteResteAMemoriser) {
  const CasArretLent& c = GetParam();
  TBancAcquisition b(1, 100);
  testing_support::HoteDispatcheurVide hoteD;
  TDispatcheurChangements dispatcheur(b.moteur, hoteD);
  b.moteur.modeBalayage = 0;
  b.moteur.ModePermanent = true;
  b.unite.bloc = 25;
  // The source holds a reference to the unit and reads the frame number when called, so the
  // voltage follows the frame under way.
  b.unite.sources[0] = [&u = b.unite](double) { return u.trameCourante + 1.0; };
  // Six empty reads outlast the stop, which comes after the second, so this frame never receives a
  // sample.
  if (c.attente) b.unite.scripts[c.trame] = {0, 0, 0, 0, 0, 0};
  // Runs inside acquisition() below, while the dispatcher and the bench it refers to are still
  // alive.
  b.horloge.aLecture(c.trame, c.lecture, [&] {
    TDemandeControle d;
    d.controle = TControle::SBModePermanent;
    d.enfonce = false;
    dispatcheur.Changements(d);
  });
  b.moteur.acquisition();
  ASSERT_TRUE(b.horloge.toutesFaites());
  ASSERT_FALSE(b.moteur.ModePermanent);
  // Frames count from 0, so a stop in frame 2 means three starts: the stop must not launch another
  // one.
  ASSERT_EQ(b.unite.Compte("declencheAcq"), static_cast<std::size_t>(c.trame + 1));

  // The screen shows the frame that a store would take.
  EXPECT_EQ(b.DM1.trameADess, b.DM1.trameAMemo);
  EXPECT_EQ(DonneesAMemoriser(b.DM1), c.trameMontree >= 0);
  if (c.trameMontree < 0) return;
  // The memorise button, offered, finds the frame.
  const auto bouton = std::find_if(b.hote.journal.rbegin(), b.hote.journal.rend(),
                                   [](const std::string& e) { return e.rfind("SBMemoriser=", 0) == 0; });
  // The search runs backwards to find the button's last state, since earlier entries may differ.
  // The iterator is checked before it is read.
  ASSERT_NE(bouton, b.hote.journal.rend());
  EXPECT_EQ(*bouton, "SBMemoriser=1");
  const auto t = static_cast<std::size_t>(b.DM1.trameAMemo);
  ASSERT_EQ(b.DM1.nbPtsTrame1[t], c.points);
  const auto& tv = b.DM1.VM[0].tvA[t];
  // First, middle and last points show that the buffer holds one frame throughout. Stopped
  // half-way through frame 2, it must read 2 V from frame 1 everywhere; any sample of the cut
  // frame would read 3 V.
  for (int k : {0, c.points / 2, c.points - 1})
    EXPECT_NEAR(tv[static_cast<std::size_t>(k)], c.trameMontree + 1.0, 0.01) << "point " << k;
}

// A cut or waiting frame gives way to the previous complete one. Only in the first frame are 50
// partial points kept, and with no samples at all nothing is offered.
INSTANTIATE_TEST_SUITE_P(
    Table, ArretDuBalayageLent,
    ::testing::Values(CasArretLent{"BeforeAnySample", 0, 2, true, -1, 0},
                      CasArretLent{"HalfWayThroughTheFirstFrame", 0, 2, false, 0, 50},
                      CasArretLent{"AtTheEndOfTheSecondFrame", 1, 4, false, 1, 100},
                      CasArretLent{"WhileTheSecondFrameWaitsForItsTrigger", 1, 2, true, 0, 100},
                      CasArretLent{"HalfWayThroughTheThirdFrame", 2, 2, false, 1, 100},
                      CasArretLent{"WhileTheThirdFrameWaitsForItsTrigger", 2, 2, true, 1, 100}),
    [](const auto& info) { return std::string(info.param.nom); });

// A start armed during a periodic acquisition, then the continuous mode stopped: the last frame
// stays available to memorise, and no later tick resets the unit.
TEST(FinsAcquisition, ArretDuModePermanentDesarmeLeDemarrageEnAttente) {
  TBancAcquisition b;
  b.moteur.ModePermanent = true;
  b.DM1.BalXYDispoDo = true;
  b.unite.acqPeriodiqueEnCours = true;
  b.moteur.ActiveMinuterie(TMinuterie::AcquisitionX, true);
  // A tick during a periodic acquisition leaves the timer armed, which creates the pending start
  // that the stop must cancel.
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::AcquisitionX);
  ASSERT_TRUE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX)) << "armed while the acquisition runs";
  b.unite.acqPeriodiqueEnCours = false;
  b.moteur.SortieNormaleMPX();
  EXPECT_FALSE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX)) << "its tick would reset the unit";
  EXPECT_TRUE(b.moteur.MinuterieActive(TMinuterie::PresenceQL7X));
  EXPECT_EQ(b.unite.Compte("Reset"), 0u);
  EXPECT_EQ(b.hote.Compte("setBalayageX"), 0u);
  EXPECT_TRUE(b.DM1.BalXYDispoDo);
}

// Both acquisition flags must drop, or the engine would still look busy. The presence timer takes
// over from the start timer so that the unit's return can be noticed.
TEST(FinsAcquisition, DebranchementArreteLeDemarrageEtArmeLaSurveillance) {
  TBancAcquisition b;
  b.moteur.ActiveMinuterie(TMinuterie::AcquisitionX, true);
  b.unite.acqPeriodiqueEnCours = true;
  b.unite.attenteDeclenchement = true;
  b.moteur.SortieDebranchement();
  EXPECT_FALSE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX));
  EXPECT_TRUE(b.moteur.MinuterieActive(TMinuterie::PresenceQL7X));
  EXPECT_FALSE(b.unite.acqPeriodiqueEnCours);
  EXPECT_FALSE(b.unite.attenteDeclenchement);
  EXPECT_EQ(b.hote.Compte("message 2 QL7 scriptée"), 1u);
}

}  // namespace
