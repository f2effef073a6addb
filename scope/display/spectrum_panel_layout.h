#pragma once
// Places of the spectrum panel's controls for the present spectrum display (spectra alone, or
// spectra with the signals of their channels), and of the sampling fields (sampling frequency
// and interval) under the time-base vernier or under the resolution buttons. Computed geometry
// in the panel's own coordinates, from the window's scale factors (see layout_formulas.h).
#include <QSize>
#include <array>
#include <vector>

#include "scope/display/front_panel_layout.h"

struct TEntreeSpectre {
  int clientLargeur = 0;  // client width of the spectrum panel
  int hauteurPanneau = 0;  // height of the time (and spectrum) panel
  int ModeSpectre = 0;     // 1: the signals are shown with their spectra
  int idxMin = 0, idxMax = 15;  // the offered signal time scales (m .. q)
  int nbResSpec = 10;
  int nbEchellesLin = 10, nbEchellesLog = 7;
  // Label sizes.
  QSize LTitreSpectre, LSpectreEchelleTemps, LPositiontSpecX, LEchelleFrequenceSpectre,
      LPositionFrequence, LResolutionSpectreX, LEchelleVerticaleSpec;
};

struct TDispositionSpectre {
  TPlace LTitreSpectre, LSpectreEchelleTemps;
  std::array<TPlace, 16> SBEchtSpec{};  // only m .. q are placed with the signals shown
  TPlace LPositiontSpecX, TBPosTSpec, TBPosFreqSPEC;
  int thumbPos = 0;  // thumb length of both position bars
  TPlace LEchelleFrequenceSpectre, SBSpecEchFreqLin, SBSpecEchFreqLog;
  std::array<TPlace, 10> SBEchFreqSpecLin{};  // the logarithmic buttons share the cells
  TPlace LPositionFrequence, LResolutionSpectreX, PBAcqSpectre;
  std::vector<TPlace> SBResSpec;  // nbResSpec of them, in columns of three
  TPlace LEchelleVerticaleSpec, SBSensSpecEchdB, SBSensSpecEchVolt;
};

TDispositionSpectre DispositionSpectre(const TEchelles& e, const TEntreeSpectre& s);

// The sampling fields and the height they give the time and spectrum panels.
struct TEntreeEchantillonnage {
  bool optionAffichageTeFe = false;
  int modeGeneral = 0;
  int basDecalBal = 0;   // Bottom of the time-base vernier bar
  int basResSpec2 = 0;   // Bottom of the third resolution button
  QSize LFe, LTe;
};

struct TDispositionEchantillonnage {
  bool change = false;   // false in the Bode and impedance modes with the fields asked for
  bool visibles = false;
  TPlace LFe, EditFe, LTe, EditTe;
  int hauteurPanneaux = 0;  // height of the time and spectrum panels
};

TDispositionEchantillonnage DispositionEchantillonnage(const TEchelles& e,
                                                        const TEntreeEchantillonnage& s);
