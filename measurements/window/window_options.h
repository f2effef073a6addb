#pragma once
// Small decisions of the measurement window's life: the Fenra button, the result of closing
// the window, the registration with Regressi's list of acquisition programs, and the transfer
// options read at creation.
#include <QString>

#include "platform/settings_store.h"
#include "scope/acquisition/measurement_record.h"

// The oldest Fenra version that takes our curves, as its zero-padded version text.
inline constexpr const char* kVersionFenraMinimale = "00004.00000.00000.00140";

// Whether the zero-padded version text is at least the minimal version (compared as text).
bool FenraUtilisable(const QString& versionZeroPadded);

// Modal result of closing the window: 1 while the record holds a series of any kind, else 20
// (the opener then disables its button).
inline constexpr int kResultatSeries = 1;
inline constexpr int kResultatVide = 20;
int ResultatFermeture(const TDonnees& dm);

// Registers `cheminProgramme` in Regressi's list (values "0" to "5" of the key, which is never
// created): all six slots are read first; when none holds the program (compared ignoring case)
// it goes into the first empty one. Returns the slot written, or -1.
int EnregistreDansRegressi(platform::SettingsStore& store, const QString& cheminProgramme);
