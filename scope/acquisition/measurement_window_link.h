#pragma once
// The measurement window as the scope reaches it. The measurement window sits above the scope
// (it draws with the scope's painter), so the scope knows it only through this interface: the
// measurement library implements it and links it at start-up. Memorising writes the stored
// record, the three screens and a few fields through it; the scope's Gestion shows the window
// modally through it.
#include <array>

#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// The measurement window's fields that memorising and Gestion write.
struct TEtatFenetreMesures {
  int AncVoieAbsDo = 0;           // the previous DM2.VoieAbsDo
  bool MAJTableauFaite = false;   // the table is up to date
  int idxClX = 0;                 // colour index of the next series
  float t0 = 0;                   // the time range shown
  long double tFin = 0, t0Exp = 0, tFinExp = 0;
  // The frequency ranges of the Bode and impedance views.
  long double fMinBodeOExpGain = 0, fMaxBodeOExpGain = 0, fMinZOExp = 0, fMaxZOExp = 0;
  // While set, the previews are not prepared; cleared before the window is shown.
  bool suspensionApercus = false;
};

class TLienFenetreMesures {
 public:
  // Modal results of closing the window: series stored, or none any more.
  static constexpr int kResultatSeries = 1;
  static constexpr int kResultatVide = 20;
  // The printer status after LectureParametresImprimante: 0 a printer is present.
  static constexpr int kImprimantePresente = 0;

  virtual ~TLienFenetreMesures() = default;

  // The stored record and the three screens: the window's own, the image-saving one and the
  // print-preview one.
  virtual TDonnees& DM2() = 0;
  // The preferences: the stored sweep and XY (mg1 0, 1) or spectrum (2) series cleared, and the
  // three transfer options (Regressi, Excel, Calc).
  virtual void RAZDM(int mg1) = 0;
  virtual std::array<int, 3> optionsTransfert() = 0;
  virtual void setOptionsTransfert(const std::array<int, 3>& options) = 0;
  virtual TEcranOscillo& ecranOExp() = 0;
  virtual TEcranOscillo& ecranEnrI() = 0;
  virtual TEcranOscillo& ecranImpAp() = 0;
  virtual TEtatFenetreMesures& etat() = 0;

  // Headers, legends, table, display mode and uncertainties.
  virtual void MAJEntetesX(int numV1) = 0;
  virtual void MAJLongEntetes() = 0;
  virtual void PreparePosLegendesX() = 0;
  virtual void MAJTableau(bool avecRedim) = 0;
  virtual void MAJidxVoies() = 0;
  virtual void PrepareExploitation() = 0;
  virtual void setModeGeneral(int mg1, int oCurseurs) = 0;
  virtual void prepareIncertitudesX() = 0;
  // The drawing presets: initial, screen, colour recording, colour print preview, monochrome
  // and grey-level recording; the series from ncl1 on get their default pens.
  virtual void preparePDOIni(int mode1, int ncl1, bool base1) = 0;
  virtual void preparePDOExpX(int mode1, int ncl1, bool base1) = 0;
  virtual void preparePDOEnrC(int epCourbes1, int epQuad1, int mode1, int ncl1, bool base1) = 0;
  virtual void preparePDOImpCAp(int epCourbes1, int epQuad1, int epBatons1, int mode1, int ncl1,
                                bool base1) = 0;
  virtual void preparePDOEnrM(int epCourbes1, int epQuad1) = 0;
  virtual void preparePDOEnrNG(int epCourbes1, int epQuad1) = 0;
  // The printer: its parameters read again, its status, the window's print button.
  virtual void LectureParametresImprimante() = 0;
  virtual int statutImprimante() = 0;
  virtual void activeSBImprimer(bool actif) = 0;
  // The window one pixel wider (its resize handling runs).
  virtual void elargitDUnPixel() = 0;
  // The two flags that stop the previews' drawing (raised by the closing of the print-options
  // and image-saving windows) cleared: the next preview is drawn whole.
  virtual void RAZArretApercus() = 0;
  // Shows the window modally, without alpha blending; returns its modal result.
  virtual int montreModal() = 0;
  // The window is shown; closing it from outside with a modal result.
  virtual bool visible() = 0;
  virtual void fermeAvecResultat(int resultat) = 0;
};

// The measurement window of the running program, linked by the measurement library when it
// creates the window (nullptr when there is none).
TLienFenetreMesures* FenetreMesures();
void LieFenetreMesures(TLienFenetreMesures* fenetre);
