// The K4 driver on a simulated unit that misbehaves as worn cables and busy hubs make real units
// misbehave: bytes late, lost, doubled or added, a unit gone silent or trickling its bytes. No
// setting is taken on trust, no shifted sample is handed over, and no call waits past its bound.
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_unit_fixture.h"

namespace {

using k4::PanneK4;
using k4_testing::CheminD2XX;
using k4_testing::UniteK4Test;

// Codes whose low byte is 0x10 or more: a byte out of step then always gives a value above 4095.
constexpr std::array<int, 3> kCodes = {0x5A3, 0x9C7, 0x1E5};

double VoltsDu(int code) { return code * (50.0 / 4096.0) - 25.0; }

void Signaux(k4::SimulatedK4& unite, const std::array<int, 3>& codes) {
  for (int e = 0; e < 3; ++e) {
    const double v = VoltsDu(codes[static_cast<std::size_t>(e)]);
    unite.setSignal(e, [v](double) { return v; });
  }
}

void Actives(TTORVAK4& k4, int nbEntrees) {
  for (int v = 0; v < 3; ++v) {
    if (v < nbEntrees) {
      k4.activeVoieA(static_cast<std::uint8_t>(v), false);
    } else {
      k4.desactiveVoieA(static_cast<std::uint8_t>(v), false);
    }
  }
}

// What the reader gave over one run.
struct Lecture {
  std::vector<std::uint16_t> valeurs;
  std::vector<int> blocs;  // the size of each block handed over
  bool erreur = false;
  bool complete = false;
  std::int64_t plusLongAppelMs = 0;
};

Lecture Lit(TTORVAK4& k4, int appels = 3000) {
  Lecture l;
  TFifoQL7 fifo{};
  for (int appel = 0; appel < appels; ++appel) {
    const std::int64_t debut = platform::GetTickCount();
    const int n = k4.LireFifo(&fifo);
    l.plusLongAppelMs = std::max(l.plusLongAppelMs, platform::GetTickCount() - debut);
    if (n < 0) {
      EXPECT_EQ(n, TTORVAK4::kFifoErreurK4);
      l.erreur = true;
      break;
    }
    EXPECT_LE(n, 256);
    if (n > 0) l.blocs.push_back(n);
    l.valeurs.insert(l.valeurs.end(), fifo.begin(), fifo.begin() + n);
    if (static_cast<std::int64_t>(l.valeurs.size()) >= k4.NBValTrame) {
      l.complete = true;
      break;
    }
    if (!k4.acqPeriodiqueEnCours) break;
  }
  return l;
}

// Every value handed over is the code its input gives.
void VerifieValeurs(const TTORVAK4& k4, const std::vector<std::uint16_t>& valeurs,
                    const std::array<int, 3>& codes) {
  const int n = k4.nbVoiesActivesX;
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    const int entree = k4.VoiesActivesX[i % static_cast<std::size_t>(n)];
    ASSERT_EQ(valeurs[i] / 16, codes[static_cast<std::size_t>(entree)]) << "value " << i;
    ASSERT_EQ(valeurs[i] % 16, 0) << i;
  }
}

class K4PannesTest : public UniteK4Test {
 protected:
  TTORVAK4& Cree(int logiUti = 0, const std::array<int, 3>& codes = kCodes) {
    Signaux(*unite, codes);
    return CreeSur(unite, logiUti);
  }
  // By default two inputs, 0.1 s in slow mode (2 ms per frame); settings sent, started.
  void Demarre(TTORVAK4& k4, int entrees = 2, double duree = 0.1, int points = 101) {
    Actives(k4, entrees);
    k4.setDurees(duree, points, false);
    k4.prepareTousPRX(true);
    k4.declencheAcq();
    ASSERT_TRUE(k4.AcqEmiK4EnCours);
  }
  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
};

// ---- Sample bytes --------------------------------------------------------------------------------

enum class Resultat { Exacte, Erreur, Attente };

struct CasPanneEchantillon {
  const char* nom;
  PanneK4 panne;  // byte counted from the first sample byte after the first frame
  Resultat resultat;
  // The sweep: active inputs, duration and points (slow mode), the inputs' codes.
  int entrees = 2;
  double duree = 0.1;
  int points = 101;
  std::array<int, 3> codes = kCodes;
  std::vector<int> blocs = {};  // the blocks handed over, when the case names them
};

std::ostream& operator<<(std::ostream& os, const CasPanneEchantillon& c) { return os << c.nom; }

class K4PanneEchantillonTest : public K4PannesTest,
                               public ::testing::WithParamInterface<CasPanneEchantillon> {};

TEST_P(K4PanneEchantillonTest, TheSweepIsRightOrEndsInError) {
  const CasPanneEchantillon& cas = GetParam();
  TTORVAK4& k4 = Cree(0, cas.codes);
  Demarre(k4, cas.entrees, cas.duree, cas.points);
  unite->ajoutePanne(cas.panne);
  const Lecture l = Lit(k4, cas.resultat == Resultat::Attente ? 5 : 3000);
  VerifieValeurs(k4, l.valeurs, cas.codes);
  if (!cas.blocs.empty()) {
    EXPECT_EQ(l.blocs, cas.blocs);
  }
  EXPECT_LE(l.plusLongAppelMs, TTORVAK4::kAttenteAppelMaxMs + 100);
  switch (cas.resultat) {
    case Resultat::Exacte:
      EXPECT_TRUE(l.complete);
      EXPECT_FALSE(l.erreur);
      break;
    case Resultat::Erreur:
      EXPECT_TRUE(l.erreur);
      EXPECT_FALSE(l.complete);
      // The run is over, on the unit too, and the unit takes commands again.
      EXPECT_FALSE(k4.acqPeriodiqueEnCours);
      EXPECT_FALSE(k4.AcqEmiK4EnCours);
      EXPECT_FALSE(unite->acquisitionEnCours());
      unite->effacePannes();
      platform::Sleep(15000);  // bytes still on their way have come
      EXPECT_TRUE(k4.prepareInterfacePourAcq(true));
      {
        TFifoQL7 fifo{};
        EXPECT_EQ(k4.LireFifo(&fifo), TTORVAK4::kFifoErreurK4);
      }
      break;
    case Resultat::Attente:
      EXPECT_FALSE(l.complete);
      EXPECT_FALSE(l.erreur);
      EXPECT_TRUE(k4.acqPeriodiqueEnCours);
      break;
  }
}

using TypePanne = PanneK4::Type;

// Byte 2k is the low byte of a value, 2k + 1 its high byte.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4PanneEchantillonTest,
    ::testing::Values(
        CasPanneEchantillon{"OctetHautPerdu", {TypePanne::Perte, 41, 0, 0}, Resultat::Erreur},
        CasPanneEchantillon{"OctetBasPerdu", {TypePanne::Perte, 40, 0, 0}, Resultat::Erreur},
        CasPanneEchantillon{"OctetDouble", {TypePanne::Doublon, 41, 0, 0}, Resultat::Erreur},
        CasPanneEchantillon{"OctetAjoute", {TypePanne::Insertion, 40, 0, 0x33}, Resultat::Erreur},
        CasPanneEchantillon{"OctetAjouteNul", {TypePanne::Insertion, 60, 0, 0x00}, Resultat::Erreur},
        CasPanneEchantillon{"OctetHautEnRetardDe3s", {TypePanne::Retard, 41, 3000, 0}, Resultat::Exacte},
        CasPanneEchantillon{"OctetHautEnRetardDe12s", {TypePanne::Retard, 41, 12000, 0}, Resultat::Erreur},
        CasPanneEchantillon{"OctetBasEnRetardDe12s", {TypePanne::Retard, 40, 12000, 0}, Resultat::Exacte},
        // One input, 1001 points: the byte late comes after 256 values, which the call that
        // waits for it hands over before its bound; a low byte late leaves the sweep whole, a
        // high byte late (its low byte come 10 s before) ends it in error at the next call.
        CasPanneEchantillon{"OctetBasEnRetardApresUnBloc", {TypePanne::Retard, 510, 12000, 0},
                            Resultat::Exacte, 1, 1.0, 1001, kCodes, {256, 256, 256, 234}},
        CasPanneEchantillon{"OctetHautEnRetardApresUnBloc", {TypePanne::Retard, 511, 12000, 0},
                            Resultat::Erreur, 1, 1.0, 1001, kCodes, {256}},
        // The converter's largest code is a value like any other.
        CasPanneEchantillon{"EntreesAuCodeMaximal", {TypePanne::Retard, 0, 0, 0}, Resultat::Exacte, 2, 0.1,
                            101, {4095, 4095, 4095}},
        CasPanneEchantillon{"OctetsAuCompteGouttes", {TypePanne::Goutte, 0, 3000, 0}, Resultat::Exacte},
        CasPanneEchantillon{"SilenceEntreDeuxValeurs", {TypePanne::Silence, 40, 0, 0}, Resultat::Attente},
        CasPanneEchantillon{"SilenceAuMilieuDUneValeur", {TypePanne::Silence, 41, 0, 0}, Resultat::Erreur}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Settings ------------------------------------------------------------------------------------

TEST_F(K4PannesTest, ASettingWhoseEchoComesTooLateIsSentAgainBeforeAnyStart) {
  TTORVAK4& k4 = Cree();
  Actives(k4, 2);
  k4.setDurees(0.1, 101, false);
  // The echo of the V text's first character comes 1.5 s late: the unit is left in the middle
  // of that command.
  unite->ajoutePanne({TypePanne::Retard, 0, 1500, 0});
  EXPECT_FALSE(k4.prepareInterfacePourAcq(true));
  unite->effacePannes();

  // Applied settings leave the unit marked ready whatever the sending gave; the start is refused.
  k4.CentralePretePourAcq = true;
  const std::size_t avant = unite->commandes().size();
  k4.declencheAcq();
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  EXPECT_FALSE(k4.acqPeriodiqueEnCours);
  EXPECT_EQ(unite->commandes().size(), avant);  // no "G"
  TFifoQL7 fifo{};
  k4.attenteDeclenchement = true;  // as the loop sets it after a start
  EXPECT_EQ(k4.LireFifo(&fifo), TTORVAK4::kFifoErreurK4);

  // The next preparation (the acquisition timer comes back later) sends everything again; the
  // unit then holds exactly the driver's texts.
  platform::Sleep(2000);
  EXPECT_TRUE(k4.prepareInterfacePourAcq(false));
  EXPECT_EQ(unite->texteEnVigueur('V'), k4.ccV_VoiesAAcq.toStdString());
  EXPECT_EQ(unite->texteEnVigueur('P'), k4.ccP_TempsEch.toStdString());
  EXPECT_EQ(unite->texteEnVigueur('N'), k4.ccN_NbPoints.toStdString());
  EXPECT_EQ(unite->texteEnVigueur('E'), k4.ccE_Synchro.toStdString());
  EXPECT_EQ(unite->texteEnVigueur('O'), k4.ccO_Pretrig.toStdString());
  k4.declencheAcq();
  ASSERT_TRUE(k4.AcqEmiK4EnCours);
  const Lecture l = Lit(k4);
  EXPECT_TRUE(l.complete);
  VerifieValeurs(k4, l.valeurs, kCodes);  // not mid-scale: the inputs asked for
}

TEST_F(K4PannesTest, ALateReplyIsNotTakenForTheAcknowledgementOfTheTable) {
  TTORVAK4& k4 = Cree();
  Actives(k4, 1);
  k4.emissionUtilisateur[1] = true;
  k4.setDurees(0.1, 101, false);
  k4.PrepRemplissageRAM(0, 2);
  TFifoQL7 codes{};
  codes[0] = 0x0101;
  codes[1] = 0x0202;
  k4.EcrireFifo(&codes, 2);
  k4.FinRemplissageRAM();
  k4.prepareTousPRX(true);
  // A reply of an earlier command is still on its way: the table's acknowledgement comes only
  // before it: ":O" is not taken for the table's ":@".
  unite->ajoutePanne({TypePanne::Insertion, 1, 0, ':'});
  unite->ajoutePanne({TypePanne::Insertion, 1, 0, 'O'});
  EXPECT_FALSE(k4.transmissionRAMEmission());
  unite->effacePannes();
  EXPECT_TRUE(k4.transmissionRAMEmission());
  EXPECT_EQ(unite->tableSortie(), (std::vector<std::uint16_t>{0x0101, 0x0202}));
}

TEST_F(K4PannesTest, ADirectReadingOfAWrongLengthIsNoReading) {
  TTORVAK4& k4 = Cree();
  Actives(k4, 1);
  k4.MesureDirecte();
  EXPECT_EQ(k4.VoiesX[0].mesDir, kCodes[0]);
  k4.VoiesX[0].mesDir = 1234;
  // "A0" echoed (2 bytes), ":", then the three digits: the first one comes twice.
  unite->ajoutePanne({TypePanne::Doublon, 3, 0, 0});
  k4.MesureDirecte();
  EXPECT_EQ(k4.VoiesX[0].mesDir, 1234);
  unite->effacePannes();
  k4.MesureDirecte();
  EXPECT_EQ(k4.VoiesX[0].mesDir, kCodes[0]);
}

TEST_F(K4PannesTest, WaitingForSlowBytesPumpsEventsSoThatAStopEndsTheCall) {
  TTORVAK4& k4 = Cree();
  Demarre(k4);
  unite->ajoutePanne({TypePanne::Silence, 40, 0, 0});
  temps.clock.after(2500, [&k4] { k4.arreteAcq(); });
  TFifoQL7 fifo{};
  const std::int64_t debut = Maintenant();
  EXPECT_EQ(k4.LireFifo(&fifo), 0);
  EXPECT_LT(Maintenant() - debut, 2700);
  EXPECT_FALSE(k4.acqPeriodiqueEnCours);
}

TEST_F(K4PannesTest, AGarbledNoticeEndsTheRunInError) {
  TTORVAK4& k4 = Cree(1);  // fast mode: the notice comes once the sweep is recorded
  Actives(k4, 1);
  k4.setDurees(0.1, 1001, false);
  ASSERT_EQ(k4.modeAcq, 0);
  k4.prepareTousPRX(true);
  k4.declencheAcq();
  ASSERT_TRUE(k4.AcqEmiK4EnCours);
  unite->ajoutePanne({TypePanne::Perte, 3, 0, 0});  // the "@" of ":OK@"
  const Lecture l = Lit(k4);
  EXPECT_TRUE(l.erreur);
  EXPECT_TRUE(l.valeurs.empty());
  EXPECT_FALSE(unite->acquisitionEnCours());
}

TEST_F(K4PannesTest, SynchroSourceWithoutApplyOnASilentUnitCostsOneEchoWait) {
  TTORVAK4& k4 = Cree();
  // On a unit that answers, the texts are sent though applique is false.
  const std::size_t avant = unite->commandes().size();
  k4.ccV_VoiesAAcqMod = true;
  EXPECT_EQ(k4.setVoieSynchro(0, false), 0);
  ASSERT_GE(unite->commandes().size(), avant + 2);
  EXPECT_EQ(unite->commandes()[avant], k4.ccV_VoiesAAcq.toStdString());
  EXPECT_EQ(unite->commandes().back(), k4.ccO_Pretrig.toStdString());

  unite->setMuette(true);
  const std::int64_t debut = Maintenant();
  EXPECT_EQ(k4.setVoieSynchro(0, false), 0);
  const std::int64_t duree = Maintenant() - debut;
  // The V text's first echo awaited 1 s, then ESC's 100 ms to bring the unit back.
  EXPECT_EQ(duree, 1000 + 1 + 100 + 1);
  RecordProperty("silent_unit_ms", static_cast<int>(duree));
  EXPECT_TRUE(k4.ccV_VoiesAAcqMod);
}

// ---- Seeded rounds -------------------------------------------------------------------------------

// Rounds of detection, settings, a start, the reads and a stop, each on a unit with random
// faults on the bytes it sends after the driver found it.
TEST_F(K4PannesTest, SeededRoundsOfRandomFaults) {
  std::mt19937 alea(20261212);
  auto tire = [&alea](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
  constexpr int kTours = 150;
  int completes = 0;
  int erreurs = 0;
  for (int tour = 0; tour < kTours; ++tour) {
    SCOPED_TRACE("round " + std::to_string(tour));
    auto u = std::make_shared<k4::SimulatedK4>("K4000017");
    std::array<int, 3> codes{};
    for (int& c : codes) c = tire(0, 0xF) * 0x100 + tire(0x10, 0xFF);
    Signaux(*u, codes);
    Branche(u);
    auto* k4 = new TTORVAK4(CheminD2XX(), tire(0, 1));
    k4->acquisitionUtilisateur = true;
    ASSERT_TRUE(k4->CentralePresente);
    Actives(*k4, tire(1, 3));
    k4->setModeDeclenchement(tire(0, 1) * 2, false);
    k4->setDurees(0.01 * tire(2, 20), 101, false);

    // At most one fault that changes the count of the bytes: two of them may cancel out into a
    // shift by whole values, which an unframed stream cannot show.
    bool compteChange = false;
    for (int n = tire(0, 3); n > 0; --n) {
      PanneK4 p;
      p.octet = tire(0, 500);
      switch (tire(0, 5)) {
        case 0:
          p.type = TypePanne::Retard;
          p.dureeMs = tire(100, 15000);
          break;
        case 1:
          p.type = compteChange ? TypePanne::Retard : TypePanne::Perte;
          compteChange = true;
          p.dureeMs = 500;
          break;
        case 2:
          p.type = compteChange ? TypePanne::Retard : TypePanne::Doublon;
          compteChange = true;
          p.dureeMs = 500;
          break;
        case 3:
          p.type = compteChange ? TypePanne::Retard : TypePanne::Insertion;
          compteChange = true;
          p.valeur = static_cast<std::uint8_t>(tire(0, 255));
          p.dureeMs = 500;
          break;
        case 4:
          p.type = TypePanne::Silence;
          break;
        default:
          p.type = TypePanne::Goutte;
          p.dureeMs = tire(1, 3000);
          break;
      }
      u->ajoutePanne(p);
    }

    // Settings: each text's exchange is bounded by its characters' waits.
    std::int64_t debut = Maintenant();
    const bool reglee = k4->prepareInterfacePourAcq(true);
    EXPECT_LE(Maintenant() - debut, 5 * (12 * 1001 + 1001 + 65 * 5001 + 2002 + 200));
    k4->CentralePretePourAcq = true;  // as applied settings leave it
    debut = Maintenant();
    k4->declencheAcq();
    EXPECT_LE(Maintenant() - debut, 400);
    if (k4->AcqEmiK4EnCours) {
      // No start on settings the unit did not get.
      EXPECT_TRUE(reglee);
      EXPECT_EQ(u->texteEnVigueur('V'), k4->ccV_VoiesAAcq.toStdString());
      EXPECT_EQ(u->texteEnVigueur('P'), k4->ccP_TempsEch.toStdString());
      EXPECT_EQ(u->texteEnVigueur('N'), k4->ccN_NbPoints.toStdString());
      EXPECT_EQ(u->texteEnVigueur('E'), k4->ccE_Synchro.toStdString());
      EXPECT_EQ(u->texteEnVigueur('O'), k4->ccO_Pretrig.toStdString());
    }
    k4->attenteDeclenchement = k4->AcqEmiK4EnCours;
    const Lecture l = Lit(*k4, 200);
    EXPECT_LE(l.plusLongAppelMs, TTORVAK4::kAttenteAppelMaxMs + 1000);
    // Every value handed over is right: delays give the right values or an error, and a byte
    // lost or added ends the sweep in error.
    VerifieValeurs(*k4, l.valeurs, codes);
    completes += l.complete ? 1 : 0;
    erreurs += l.erreur ? 1 : 0;

    debut = Maintenant();
    k4->arreteAcq();
    EXPECT_LE(Maintenant() - debut, 200);
    k4->free(true);
    unites->unplugAll();
  }
  // The rounds went both ways.
  RecordProperty("complete_sweeps", completes);
  RecordProperty("sweeps_in_error", erreurs);
  EXPECT_GT(completes, 0);
  EXPECT_GT(erreurs, 0);
}

}  // namespace
