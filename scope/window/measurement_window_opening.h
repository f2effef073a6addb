#pragma once
// Gestion: the measurement window shown modally from the scope. While it is open the scope
// window, the control bar and the generator windows are hidden, the sensor poll paused and the
// continuous mode put aside; all of it comes back when the window closes, also when an
// exception passes. A modal result of 20 means the window holds no series any more: the
// measurement buttons and the appending choices are then turned off.
#include "scope/acquisition/measurement_record.h"
#include "scope/acquisition/measurement_window_link.h"
#include "scope/acquisition/series_memorising.h"
#include "scope/screen/scope_screen.h"

// What Gestion asks of the scope and the windows around it.
class THoteGestionMesures {
 public:
  virtual ~THoteGestionMesures() = default;
  virtual void activeTimerCapteurs(bool actif) = 0;
  // The control bar moved to the desktop's top-left corner, its size unchanged.
  virtual void barreEnHautAGauche() = 0;
  // The unit's generator outputs; whether generator window n (1, 2) is shown; shows or hides it.
  virtual int nbSA() = 0;
  virtual bool generateurVisible(int n) = 0;
  virtual void montreGenerateur(int n, bool visible) = 0;
  // The control bar and the scope window hidden (true) or shown again (false).
  virtual void cacheBarreEtOscillo(bool cache) = 0;
  // The control bar enabled, in front and on top of the others; the scope window enabled and
  // focused; the application's top-most windows restored.
  virtual void premierPlan() = 0;
  virtual void activeSBGererMesures(bool actif) = 0;
  // The window was emptied: AGererMesures disabled, SBAjouterCourbes_ released and disabled.
  virtual void mesuresVidees() = 0;
  virtual void prepareCBAjouterCourbes() = 0;
  virtual void MAJEmission(int contexte) = 0;
  // ModePermanent := AModepermanent; its new value.
  virtual bool restaureModePermanent() = 0;
};

struct TContexteGestion {
  TDonnees& DM1;
  const TEcranOscillo& EcranO;
  TDrapeauxMemorisation& drapeaux;
  bool& transfertFenraFait;
};

// Shows the measurement window modally and restores the other windows; returns the modal
// result. An exception leaves with every window shown again and the continuous mode restored.
int Gestion(TLienFenetreMesures& fenetre, THoteGestionMesures& hote, TContexteGestion c);
