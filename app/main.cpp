// Program entry. The command-line options that need no window are answered first, before the
// window system is touched; then, without a display, one line says so; else the start-up
// sequence runs the program.
#include <QApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <csignal>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/catalogue.h"
#include "foundation/fft.h"
#include "foundation/system_queries.h"
#include "foundation/numbers.h"
#include "generator/generator_window_factory.h"
#include "platform/leak_check.h"
#include "platform/on_demand_time_source.h"
#include "platform/settings_store.h"
#include "platform/widget_inventory.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "shell/command_line.h"
#include "shell/control_bar.h"
#include "shell/display_check.h"
#include "shell/install_layout.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/simulated_units_setup.h"
#include "shell/single_instance.h"
#include "shell/startup.h"

namespace {

// A termination request (SIGTERM, SIGINT) closes the control bar, as the quit button does, so
// that the program ends through its ordered shutdown. A request that comes during the start-up
// is kept and carried out as soon as the message loop runs; a question the start-up waits on
// (the choice of the unit) is given up first, or the request would wait for the user.
int tubeSignaux[2] = {-1, -1};
bool arretEnAttente = false;

void Arrete() {
  if (Programme().DemarrageEnCours) {
    arretEnAttente = true;
    if (TFicheMessageNonConnexion* message = Programme().FicheMessageNonConnexion) message->abandonneQuestion();
    return;
  }
  arretEnAttente = false;
  if (TPelmorax* barre = Programme().BarrePelmorax) {
    barre->close();
  } else {
    // No bar, so no message loop of the program's own: a second copy waiting on its warning
    // that the program is already open. Every event loop ends, the warning's too.
    QCoreApplication::exit(0);
  }
}

void SignalRecu(int) {
  const char octet = 1;
  [[maybe_unused]] const auto n = ::write(tubeSignaux[1], &octet, 1);
}

void InstalleArretSurSignal(QApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, tubeSignaux) != 0) return;
  auto* notifier = new QSocketNotifier(tubeSignaux[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char octet = 0;
    [[maybe_unused]] const auto n = ::read(tubeSignaux[0], &octet, 1);
    Arrete();
  });
  struct sigaction action = {};
  action.sa_handler = SignalRecu;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int Pelmorax(int argc, char* argv[]) {
  // No floating-point exception stops the program: a division by zero gives an infinity, an
  // invalid operation a NaN, whatever a library loaded before asked of the processor.
  MasqueExceptionsFlottantes();
  if (const auto code = TraiteLigneDeCommande(argc, argv)) return *code;
  if (const auto code = VerifieAffichage(argc, argv)) return *code;

  // The simulated QL7 delivers its samples as a real unit does, on the wall clock (the tests
  // load it with time on demand).
  if (!qEnvironmentVariableIsSet("PELMORAX_QL7SIM_TIME")) qputenv("PELMORAX_QL7SIM_TIME", "realtime");
  // A simulated QL7 on demand has no wall clock: the pauses made for a real unit's sake have
  // nothing to wait for either (see platform/on_demand_time_source.h).
  std::optional<platform::OnDemandTimeSource> tempsALaDemande;
  std::optional<platform::ScopedTimeSource> gardeTemps;
  if (QL7SimuleALaDemande()) {
    tempsALaDemande.emplace(platform::time());
    gardeTemps.emplace(*tempsALaDemande);
  }
  InitialiseTextesUI();
  InitialiseSeparateurDecimal();
  std::optional<TGardeOuvertureAffichage> gardeAffichage(std::in_place,
                                                         EnvironnementAffichage(argc, argv).display);
  QApplication app(argc, argv);
  gardeAffichage.reset();
  // The window system's plugins are loaded now, by Qt's own loader: their initialisation may
  // have unmasked the exceptions again.
  MasqueExceptionsFlottantes();
  InstalleArretSurSignal(app);
  platform::InstalleInventaireSurDemande(app);

  const QString programme = QCoreApplication::applicationFilePath();
  // The driver libraries: beside the program, or in its private library folder once installed;
  // else among the system's libraries.
  TDossiersPilotes dossiers{DispositionProgramme(programme).dossierBibliotheques,
                            QDir(DossierSpecial(36)).filePath(QStringLiteral("lib"))};
  const auto unitesSimulees = BrancheUnitesSimulees(CheminsPilote(2, dossiers).first());

  platform::SettingsStore reglages;
  TFabriqueCentralesPilotes fabrique;
  // The generator windows, which the scope creates with the program's factory.
  TFabriqueGBF fabriqueGBF;
  TFenetresMesures fenetres(reglages, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                            programme);
  fenetres.InstalleFabriqueGBF(&fabriqueGBF);
  TParametresDemarrage parametres;
  parametres.cheminExecutable = programme;
  parametres.cheminVerrou = TInstanceUnique::CheminVerrouParDefaut();
  parametres.dossiers = dossiers;
  parametres.reglages = &reglages;
  parametres.fabrique = &fabrique;
  parametres.fenetres = &fenetres;
  parametres.langueSystemeFrancaise = QLocale::system().language() == QLocale::French;
  parametres.boucle = [&app] {
    if (arretEnAttente) QTimer::singleShot(0, &app, Arrete);
    return app.exec();
  };
  return ExecutePelmorax(app, parametres);
}

}  // namespace

int main(int argc, char* argv[]) {
  const int code = Pelmorax(argc, argv);
  // Everything the program made is destroyed; the leak check of sanitizer builds runs now,
  // before the static destructors, while no thread is ending.
  platform::CheckLeaksBeforeExit();
  return code;
}
