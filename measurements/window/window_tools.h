#pragma once
// The measurement window's tool bar with what stands behind it: the sub-modes, the general modes
// and the commands, wired to the bar's buttons. The window creates one, places `barre` at the
// left of its strip of buttons (and may take the Bode and impedance panels into its own), and
// gives the hosts that reach its graph, table, dialogs and neighbours.
#include <QObject>

#include "measurements/render/preview_flags.h"
#include "measurements/window/general_modes.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/tool_bar.h"
#include "measurements/window/tool_bar_commands.h"

class TOutilsMesures {
 public:
  TOutilsMesures(TDonnees& dm, THoteSousModes& hoteSousModes, THoteModesGeneraux& hoteModes,
                 THoteCommandes& hoteCommandes, QWidget* parentBarre = nullptr,
                 TDrapeauxApercu& drapeaux = DrapeauxApercu());

  // The button size and spacing of the window's size (Trunc(26 codimH), Trunc(3 codimH)); the
  // bar is laid out and its faces built. The Calc button follows the suites found.
  void PrepareOutils(float codimH, bool libreOfficeInstalle, bool openOfficeInstalle);
  // The bar shows the sub-mode group and the mode buttons of the record.
  void MontreEtat();
  // The mode and view buttons as prepareBtnModeGeneralExp sets them.
  void MontreBoutons(const TEtatBoutonsModes& e);

  TSousModes sousModes;
  TModesGeneraux modesGeneraux;
  TCommandesOutils commandes;
  TBarreOutilsMesures* barre;
  int larBtn = 26, espaBtn = 3;

 private:
  TDonnees& dm_;
};
