// The coordination with Fenra over the unit: the payload, the detection of Fenra's unit, the
// start-up, Fenra coming and going during the run, the unit change and the end, with an
// instance named "FenraPro" in the test process and a process table that the test sets, on the
// fake clock; then the stand-in Fenra program found through the system's process table.
#include "shell/fenra_coordination.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>

#include "platform/settings_store.h"
#include "shell/control_bar.h"
#include "shell/message_window.h"
#include "shell/startup.h"
#include "tests/shell/bus_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace {

using bus_testing::PairEnregistreur;
using bus_testing::ProcessusFactices;

// The payload from its rule: the name's length, the name, zeros.
QByteArray MessageAttendu(const QByteArray& nom) {
  QByteArray m(1, static_cast<char>(nom.size()));
  m += nom;
  m += QByteArray(256 - m.size(), '\0');
  return m;
}

TEST(FenraPayload, HoldsTheNameLengthTheNameAndZeros) {
  EXPECT_EQ(TCoordinationFenra::MessageBlocageFenra(QStringLiteral("Pelmorax")), MessageAttendu("Pelmorax"));
  const QByteArray m = TCoordinationFenra::MessageBlocageFenra(QStringLiteral("Pelmorax"));
  ASSERT_EQ(m.size(), 256);
  EXPECT_EQ(m[0], 8);
  EXPECT_EQ(m.mid(1, 8), QByteArray("Pelmorax"));
  EXPECT_EQ(m.mid(9).count('\0'), 256 - 9);
  // A name that would not fit is cut to 255 characters.
  const QString longNom(300, QLatin1Char('n'));
  EXPECT_EQ(TCoordinationFenra::MessageBlocageFenra(longNom), MessageAttendu(QByteArray(255, 'n')));
}

struct CasDetection {
  const char* nom;
  std::vector<const char*> chargees;
  int type;  // typeCentraleDansFenra after the detection, which starts at 7
};

class FenraDetection : public ::testing::TestWithParam<CasDetection> {};

TEST_P(FenraDetection, TakesTheFirstDriverInTheFamilysOrder) {
  testing_support::qtApp();
  bus_testing::DossierBus dossier;
  TBroadCast bus(nullptr, dossier.Chemin());
  ProcessusFactices processus;
  for (const char* b : GetParam().chargees) processus.bibliotheques[QString::fromLatin1(b)] = 0;
  TCoordinationFenra fenra(bus, processus, [] { return 1; });
  fenra.typeCentraleDansFenra = 7;
  fenra.DetecteCentraleFenra();
  EXPECT_EQ(fenra.typeCentraleDansFenra, GetParam().type);
  // Each library checked in the family's order sets its flag, up to the first one loaded.
  const std::pair<const char*, bool TCoordinationFenra::*> ordre[] = {
      {"TORVAQL7.DLL", &TCoordinationFenra::QL7Chargee},
      {"TORVATELMAR.DLL", &TCoordinationFenra::TELMARChargee},
      {"TORVAK4.DLL", &TCoordinationFenra::K4Chargee},
      {"TORVAPCI.DLL", &TCoordinationFenra::PCIChargee},
      {"TORVAZOLB.DLL", &TCoordinationFenra::ZolbChargee}};
  bool trouve = false;
  for (const auto& [fichier, drapeau] : ordre) {
    bool charge = false;
    for (const char* c : GetParam().chargees) charge = charge || QByteArray(c) == fichier;
    SCOPED_TRACE(fichier);
    EXPECT_EQ(fenra.*drapeau, charge && !trouve);
    trouve = trouve || charge;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FenraDetection,
    ::testing::Values(CasDetection{"ql7", {"TORVAQL7.DLL"}, 1}, CasDetection{"telmar", {"TORVATELMAR.DLL"}, 3},
                      CasDetection{"k4", {"TORVAK4.DLL"}, 2}, CasDetection{"pci", {"TORVAPCI.DLL"}, 0},
                      CasDetection{"zolb", {"TORVAZOLB.DLL"}, 0},
                      CasDetection{"ql7BeforeTelmar", {"TORVATELMAR.DLL", "TORVAQL7.DLL"}, 1},
                      CasDetection{"telmarBeforeK4", {"TORVAK4.DLL", "TORVATELMAR.DLL"}, 3},
                      CasDetection{"k4BeforePci", {"TORVAPCI.DLL", "TORVAK4.DLL"}, 2},
                      CasDetection{"noneKeepsTheType", {}, 7}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- The program's start, run and end ------------------------------------------------------------

class FenraProgramTest : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  bus_testing::HorlogeBusGuard temps;
  bus_testing::DossierBus bus;
  QTemporaryDir dossier;
  shell_testing::FabriqueFactice fabrique;
  shell_testing::FenetresEnregistrees fenetres;
  std::unique_ptr<platform::SettingsStore> reglages;
  ProcessusFactices processus;
  TParametresDemarrage parametres;

  void SetUp() override {
    reglages = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("settings.ini")));
    QDir(dossier.path()).mkdir(QStringLiteral("bin"));
    parametres.cheminExecutable = dossier.filePath(QStringLiteral("bin/pelmorax"));
    parametres.cheminVerrou = dossier.filePath(QStringLiteral("pelmorax.lock"));
    parametres.dossiers = {dossier.filePath(QStringLiteral("bin")), dossier.filePath(QStringLiteral("sys"))};
    parametres.reglages = reglages.get();
    parametres.fabrique = &fabrique;
    parametres.fenetres = &fenetres;
    parametres.dossierBus = bus.Chemin();
    parametres.requetesProcessus = &processus;
  }
  void Execute(std::function<void(TPelmorax&)> pendantLaBoucle) {
    parametres.boucle = [pendantLaBoucle] {
      pendantLaBoucle(*Programme().BarrePelmorax);
      return 0;
    };
    ExecutePelmorax(static_cast<QApplication&>(testing_support::qtApp()), parametres);
  }
  static std::vector<int> Types(const PairEnregistreur& p) {
    std::vector<int> t;
    for (const auto& m : p.messages) t.push_back(m.type);
    return t;
  }
};

struct CasDemarrage {
  const char* nom;
  const char* pilote;  // the library Fenra has loaded
  int typeUnite;
  bool demande;  // the release is asked for at start-up
};

class FenraAtStartUp : public FenraProgramTest, public ::testing::WithParamInterface<CasDemarrage> {};

TEST_P(FenraAtStartUp, IsAskedToReleaseTheUnitOnlyWhenItDrivesTheSameTypeAndTakesItBackAtTheEnd) {
  const CasDemarrage& cas = GetParam();
  fabrique.Declare(cas.typeUnite, true);
  processus.fenraEnCours = true;
  processus.bibliotheques[QString::fromLatin1(cas.pilote)] = 0;
  PairEnregistreur fenra(bus.Chemin(), QStringLiteral("FenraPro"));
  fenra.bus.Loaded();
  // Whether the program's unit object exists when Fenra is first looked for and when its
  // message arrives.
  std::vector<bool> uniteALaRequete;
  processus.surRequete = [&] {
    if (TPelmorax* b = Programme().BarrePelmorax; b != nullptr) uniteALaRequete.push_back(b->QL7 != nullptr);
  };
  std::vector<bool> uniteALaReception;
  fenra.bus.OnReceiveData = [&](TBroadCast*, const QString& n, int h, const QByteArray& o, int t) {
    fenra.messages.push_back({n, h, t, o});
    TPelmorax* b = Programme().BarrePelmorax;
    uniteALaReception.push_back(b != nullptr && b->QL7 != nullptr);
  };
  std::size_t auDemarrage = 0;
  Execute([&](TPelmorax& barre) {
    auDemarrage = fenra.messages.size();
    EXPECT_TRUE(barre.BroadCast1->ListeNomApplication().contains(QStringLiteral("FenraPro")));
  });
  ASSERT_FALSE(uniteALaRequete.empty());
  EXPECT_FALSE(uniteALaRequete.front()) << "Fenra is looked for before the unit object is made";
  std::vector<int> attendus;
  if (cas.demande) attendus.push_back(TCoordinationFenra::kBloqueCarteFenra);
  EXPECT_EQ(auDemarrage, attendus.size());
  if (cas.demande) {
    ASSERT_FALSE(uniteALaReception.empty());
    EXPECT_FALSE(uniteALaReception.front());
  }
  // The end hands the unit back.
  attendus.push_back(TCoordinationFenra::kDebloqueCarteFenra);
  EXPECT_EQ(Types(fenra), attendus);
  for (const auto& m : fenra.messages) {
    EXPECT_EQ(m.octets, MessageAttendu("Pelmorax"));
    EXPECT_EQ(m.nom, QStringLiteral("Pelmorax"));
  }
  // The program said goodbye.
  platform::ProcessMessages();
  EXPECT_TRUE(fenra.bus.ListeNomApplication().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FenraAtStartUp,
                         ::testing::Values(CasDemarrage{"telmarDriverQl7Unit", "TORVATELMAR.DLL", 1, false},
                                           CasDemarrage{"ql7DriverQl7Unit", "TORVAQL7.DLL", 1, true},
                                           CasDemarrage{"k4DriverK4Unit", "TORVAK4.DLL", 2, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasApparition {
  const char* nom;
  const char* pilote;  // empty: none within the tries
  int delaiMs;         // when it is loaded after Fenra appeared
  bool demande;
};

class FenraDuringTheRun : public FenraProgramTest, public ::testing::WithParamInterface<CasApparition> {};

TEST_P(FenraDuringTheRun, IsWatchedForItsDriverThenAskedToReleaseTheSameUnit) {
  const CasApparition& cas = GetParam();
  fabrique.Declare(1, true);
  std::unique_ptr<PairEnregistreur> fenra;
  std::int64_t debut = 0, fin = 0;
  int essais = 0;
  std::vector<int> recus;
  Execute([&](TPelmorax& barre) {
    processus.fenraEnCours = true;
    debut = platform::GetTickCount();
    if (*cas.pilote != '\0') processus.bibliotheques[QString::fromLatin1(cas.pilote)] = debut + cas.delaiMs;
    fenra = std::make_unique<PairEnregistreur>(bus.Chemin(), QStringLiteral("FenraPro"));
    fenra->bus.Loaded();  // the bar notices it while this lets events run
    EXPECT_TRUE(barre.fenra->fenraProLanceX);
    // The list change returned at once: the wait runs from the event loop.
    EXPECT_TRUE(barre.fenra->AttenteEnCours());
    EXPECT_EQ(barre.fenra->essaisDetection, 0);
    fin = bus_testing::LaisseFiniLAttente(*barre.fenra);
    essais = barre.fenra->essaisDetection;
    recus = Types(*fenra);
    // Fenra closes.
    fenra->bus.OnReceiveData = nullptr;
    fenra.reset();
    platform::ProcessMessages();
    EXPECT_FALSE(barre.fenra->fenraProLanceX);
  });
  // A try every 500 ms until the driver shows (30 at most), then 500 ms more.
  const int essaisAttendus =
      *cas.pilote == '\0' ? TCoordinationFenra::kEssais
                          : std::max(1, static_cast<int>(std::ceil(cas.delaiMs / double(TCoordinationFenra::kAttenteEssaiMs))));
  EXPECT_EQ(essais, essaisAttendus);
  EXPECT_EQ(recus, cas.demande ? std::vector<int>{TCoordinationFenra::kBloqueCarteFenra} : std::vector<int>{});
  EXPECT_GE(fin - debut, (essaisAttendus + 1) * TCoordinationFenra::kAttenteEssaiMs);
  EXPECT_LT(fin - debut, (essaisAttendus + 1) * TCoordinationFenra::kAttenteEssaiMs + 400);
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("Message FENRAPRO fermé")));
}

INSTANTIATE_TEST_SUITE_P(Cases, FenraDuringTheRun,
                         ::testing::Values(CasApparition{"ql7DriverAfter2s", "TORVAQL7.DLL", 2000, true},
                                           CasApparition{"telmarDriverAtOnce", "TORVATELMAR.DLL", 0, false},
                                           CasApparition{"noDriver", "", 0, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(FenraProgramTest, AListChangeDuringTheWaitStartsNoSecondWait) {
  fabrique.Declare(1, true);
  std::unique_ptr<PairEnregistreur> premier, second;
  int essais = 0;
  Execute([&](TPelmorax& barre) {
    processus.fenraEnCours = true;
    const std::int64_t debut = platform::GetTickCount();
    processus.bibliotheques[QStringLiteral("TORVAQL7.DLL")] = debut + 2000;
    // One second into the wait, Fenra closes (its instance says goodbye) and starts again.
    temps.horloge.faux.at(debut + 1000, [&] {
      premier->bus.setVisible(false);
      second = std::make_unique<PairEnregistreur>(bus.Chemin(), QStringLiteral("FenraPro"));
      second->bus.Loaded();
    });
    premier = std::make_unique<PairEnregistreur>(bus.Chemin(), QStringLiteral("FenraPro"));
    premier->bus.Loaded();
    bus_testing::LaisseFiniLAttente(*barre.fenra);
    essais = barre.fenra->essaisDetection;
  });
  EXPECT_EQ(essais, 4);  // four tries, once
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(Types(*premier).empty());
  // The release once the wait ended; at the end the unit is handed back after the message loop
  // (Fenra seen coming with the QL7 driver) and again as the bar goes.
  EXPECT_EQ(Types(*second), (std::vector<int>{TCoordinationFenra::kBloqueCarteFenra,
                                              TCoordinationFenra::kDebloqueCarteFenra,
                                              TCoordinationFenra::kDebloqueCarteFenra}));
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("Message FENRAPRO fermé")));
}

// On a loaded machine a look at the processes (every process's map read) can take longer than
// the wait between two tries: each try is still followed by a whole interval, in which the
// event loop runs, and the five drivers cost one look.
TEST(FenraWait, ATryLongerThanTheIntervalIsFollowedByAWholeIntervalNotByTheTicksItMissed) {
  bus_testing::HorlogeBusGuard temps;
  bus_testing::DossierBus dossier;
  TBroadCast bus(nullptr, dossier.Chemin());
  ProcessusFactices processus;
  constexpr std::int64_t kDureeRegardMs = 800;
  std::vector<std::pair<std::int64_t, std::int64_t>> essais;  // the start and end of each look
  processus.surRequete = [&] {
    const std::int64_t debut = platform::GetTickCount();
    temps.horloge.faux.advanceMs(kDureeRegardMs);
    essais.emplace_back(debut, platform::GetTickCount());
  };
  TCoordinationFenra fenra(bus, processus, [] { return 1; });
  fenra.BroadCast1MAJListeClient(QStringLiteral("0 : FenraPro / 7\r"));
  ASSERT_TRUE(fenra.AttenteEnCours());
  // The event loop's turns: each checks the timer once.
  std::size_t essaisParTour = 0;
  const std::int64_t limite = platform::GetTickCount() + 120000;
  while (fenra.AttenteEnCours() && platform::GetTickCount() < limite) {
    platform::Sleep(10);
    const std::size_t avant = essais.size();
    fenra.AttenteFenra.Verifie();
    essaisParTour = std::max(essaisParTour, essais.size() - avant);
  }
  EXPECT_FALSE(fenra.AttenteEnCours());
  EXPECT_EQ(fenra.essaisDetection, TCoordinationFenra::kEssais);
  EXPECT_EQ(processus.requetesModules, TCoordinationFenra::kEssais);
  EXPECT_EQ(essaisParTour, 1u) << "tries ran back to back without the event loop";
  ASSERT_EQ(essais.size(), static_cast<std::size_t>(TCoordinationFenra::kEssais));
  for (std::size_t i = 1; i < essais.size(); ++i)
    EXPECT_GE(essais[i].first - essais[i - 1].second, TCoordinationFenra::kAttenteEssaiMs) << "try " << i + 1;
}

// ---- The unit change -----------------------------------------------------------------------------

struct CasChangement {
  const char* nom;
  const char* pilote;  // Fenra's
  int attendu;         // the message at the change
};

class FenraAtAUnitChange : public ::testing::TestWithParam<CasChangement> {};

TEST_P(FenraAtAUnitChange, IsToldToReleaseOrTakeBackAfterTheOldUnitIsFreed) {
  shell_testing::EtatShellGuard etat;
  bus_testing::HorlogeBusGuard temps;
  bus_testing::DossierBus bus;
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("s.ini"))};
  shell_testing::FabriqueFactice fabrique;
  shell_testing::FenetresEnregistrees fenetres;
  TFicheMessageNonConnexion message;
  Programme().DossierProgramme = dossier.path();
  Programme().FicheMessageNonConnexion = &message;
  ProcessusFactices processus;
  fabrique.Declare(2, false);
  fabrique.Declare(4, true);
  PairEnregistreur fenra(bus.Chemin(), QStringLiteral("FenraPro"));
  fenra.bus.Loaded();
  // Declared before the bar: the bar tells Fenra goodbye when it is destroyed, and the peer's
  // handler below still writes it.
  bool ancienneLiberee = false;
  TPelmorax barre(TContexteBarre{reglages, fabrique,
                                 {dossier.filePath(QStringLiteral("a")), dossier.filePath(QStringLiteral("b"))},
                                 fenetres, bus.Chemin(), &processus});
  barre.GestionFENRAauDemarrage();
  barre.initialiseCentrale();
  barre.prepareFichesPourCentrales();
  ASSERT_EQ(barre.typeCentraleActive, 4);
  processus.fenraEnCours = true;
  processus.bibliotheques[QString::fromLatin1(GetParam().pilote)] = 0;
  fenra.bus.OnReceiveData = [&](TBroadCast*, const QString& n, int h, const QByteArray& o, int t) {
    fenra.messages.push_back({n, h, t, o});
    ancienneLiberee = fabrique.Vivante(4) == nullptr;
  };
  shell_testing::DesQuePossible([&] { message.BOK->click(); });
  ASSERT_TRUE(barre.gestionChoixCentrale(2));
  ASSERT_EQ(fenra.messages.size(), 1u);
  EXPECT_EQ(fenra.messages[0].type, GetParam().attendu);
  EXPECT_EQ(fenra.messages[0].octets, MessageAttendu("Pelmorax"));
  EXPECT_TRUE(ancienneLiberee);
  EXPECT_FALSE(barre.fenra->bloqueBroadCast);
  Programme().FicheMessageNonConnexion = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, FenraAtAUnitChange,
                         ::testing::Values(CasChangement{"fenraOnTheNewType", "TORVAK4.DLL", 1},
                                           CasChangement{"fenraOnAnotherType", "TORVATELMAR.DLL", 2}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Fenra as another program ---------------------------------------------------------------------

TEST(FenraProgram, IsFoundByItsProcessAndDriverAndReceivesTheReleaseRequest) {
  testing_support::qtApp();
  QTemporaryDir execution;
  // Its driver named in other letter cases than the family's.
  bus_testing::PairFenraExterne fenra(execution.path(),
                                      {QStringLiteral("--bibliotheque"), QStringLiteral("TorvaQl7.dll")});
  ASSERT_TRUE(fenra.Demarre());
  ASSERT_FALSE(fenra.AttendsLigne(QStringLiteral("bibliotheque ")).isEmpty());
  TRequetesProcessus systeme;
  EXPECT_TRUE(systeme.ProcessusEnCours(QStringLiteral("FENRAPRO.EXE")));
  EXPECT_EQ(systeme.ModulesEnCours({QStringLiteral("TORVAK4.DLL"), QStringLiteral("TORVAQL7.DLL")}),
            (std::vector<bool>{false, true}));

  TBroadCast pelmorax(nullptr, QDir(execution.path()).filePath(QStringLiteral("pelmorax-bus")));
  pelmorax.setNomApplication(QStringLiteral("Pelmorax"));
  pelmorax.Loaded();
  ASSERT_TRUE(bus_testing::AttendsQue([&] { return pelmorax.ListeHandle().Count() == 1; }));
  TCoordinationFenra coordination(pelmorax, systeme, [] { return 1; });
  coordination.GestionFENRAauDemarrage(1);
  EXPECT_TRUE(coordination.QL7Chargee);
  EXPECT_EQ(coordination.typeCentraleDansFenra, 1);
  EXPECT_EQ(fenra.AttendsLigne(QStringLiteral("donnees ")),
            QStringLiteral("donnees 1 Pelmorax ") + QString::fromLatin1(MessageAttendu("Pelmorax").toHex()));
  ASSERT_TRUE(fenra.Termine());
}

}  // namespace
