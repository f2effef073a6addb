#pragma once
// The measurement window's captions and hints from the text catalogue, applied to the
// controls found by name under the window (the tool bar's buttons among them, once placed).
// Hints whose text holds "%0:s" are written with a line break in its place. Called at creation,
// when the tool bar is placed and by the language switch.
#include <QString>
#include <vector>

#include "measurements/window/installed_programs.h"

class QWidget;

enum class TProprieteTexte { Hint, Caption };

struct TTexteControle {
  QString controle;
  TProprieteTexte propriete;
  QString texte;
};

// The texts for the state of the installed programs; the transfer buttons' hints follow it.
std::vector<TTexteControle> TextesFenetreMesures(const TLogicielsInstalles& logiciels, bool excelActif);

// Writes the texts into the controls of that name under `fiche` (the others are passed over).
void MAJTextes(QWidget* fiche, const TLogicielsInstalles& logiciels);
