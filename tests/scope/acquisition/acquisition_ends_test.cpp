#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include "tests/scope/acquisition/scripted_unit.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::TBancAcquisition;

struct CasUnite {
  const char* nom;
  float max;
  float mult;
  const char* unite;
};
class UniteSerie : public ::testing::TestWithParam<CasUnite> {};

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
  const QString mois = fr.monthName(3, QLocale::ShortFormat);
  EXPECT_EQ(TexteDateAcquisition(d, false, fr), QStringLiteral("07 ") + mois + QStringLiteral(" 26 - 09h 05mn"));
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

TEST(FinsAcquisition, MonocoupSurCodeDePresenceMarqueLUniteAbsente) {
  TBancAcquisition b;
  b.moteur.protocole.typeSortieMP = 70;
  b.moteur.SortieNormaleMonocoup();
  EXPECT_EQ(b.hote.Compte("message 2"), 1u);
  EXPECT_EQ(b.hote.Compte("SBMemoriser=1"), 0u);
  EXPECT_FALSE(b.unite.CentralePresente);
  EXPECT_TRUE(b.moteur.aecAuDeb_);
  EXPECT_EQ(b.hote.Compte("relacheSBMonocoup"), 1u);

  TBancAcquisition c;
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
  b.moteur.nbTramesAcq = 0;
  b.moteur.SortieNormaleMPX();
  EXPECT_EQ(b.DM1.trameADess, 1);
  EXPECT_EQ(b.DM1.trameAMemo, 1);
  EXPECT_FALSE(b.moteur.ModePermanent);
  b.moteur.nbTramesAcq = 2;
  b.moteur.SortieNormaleMPX();
  EXPECT_EQ(b.DM1.trameADess, 0);
  EXPECT_EQ(b.DM1.nbPtsTrame1[1], 99);
}

// A start armed during a periodic acquisition, then the continuous mode stopped: the last frame
// stays available to memorise, and no later tick resets the unit.
TEST(FinsAcquisition, ArretDuModePermanentDesarmeLeDemarrageEnAttente) {
  TBancAcquisition b;
  b.moteur.ModePermanent = true;
  b.DM1.BalXYDispoDo = true;
  b.unite.acqPeriodiqueEnCours = true;
  b.moteur.ActiveMinuterie(TMinuterie::AcquisitionX, true);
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
