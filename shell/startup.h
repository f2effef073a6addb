#pragma once
// The program's start-up and shutdown: the single-instance check, the language, the title and
// start-up log windows, the message window, the control bar (which detects and chooses the
// unit), the windows of the unit and the others, the start-up settings, then the message loop;
// afterwards everything is freed in order.
#include <QString>
#include <functional>
#include <memory>

#include "platform/settings_store.h"
#include "shell/instrument_windows.h"
#include "shell/unit_factory.h"

class TRequetesProcessus;

class QApplication;

struct TParametresDemarrage {
  QString cheminExecutable;     // the running program
  QString cheminVerrou;         // the single-instance lock
  TDossiersPilotes dossiers;    // where driver libraries are looked for
  platform::SettingsStore* reglages = nullptr;
  TFabriqueCentrales* fabrique = nullptr;
  TFenetresInstrument* fenetres = nullptr;
  bool langueSystemeFrancaise = false;
  // The programs' bus folder (the user's when empty) and the process queries (the system's when
  // null) of the coordination with Fenra.
  QString dossierBus;
  TRequetesProcessus* requetesProcessus = nullptr;
  // Runs instead of the message loop when set (tests); returns the exit code.
  std::function<int()> boucle;
};

// The whole run; returns the program's exit code.
int ExecutePelmorax(QApplication& app, const TParametresDemarrage& parametres);

// The folders that hold the language files of the program: their codes and names.
void ListeLangues(const QString& cheminExecutable);
