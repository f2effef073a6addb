#pragma once
// The texts of the scope window that depend on a channel or on the general mode, read from the
// catalogue at the moment they are asked for, so that a language switch changes them all.
// LB is a line break (carriage return and line feed); channels are numbered from 0.
#include <QString>

inline const QString kSautLigne = QStringLiteral("\r\n");

// Catalogue entry n with every "%0:s" made a line break.
QString TexteAvecSauts(int n);

// The hints of one channel's controls.
struct THintsVoie {
  QString SBModeDiff, SBVoiesActives, SBInversion, SBFiltre[4];
  QString SBDecal, TBdecal;  // empty in the Bode and impedance modes: left as they are
  QString LbSens;
  QString TBPosition, bbPosCentrage, bbPos1DH, bbPos1DB, bbPos02DH, bbPos02DB;  // empty: unchanged
  QString iLegendes, SBVoiesSynchro, SBVoiesAbs_, SBSpectreSignaux, SBBodeVoiesEn;
};

// canalAbs: the abscissa channel of the XY mode; valeursMontrees: value rows are shown in the
// legends (a mode below 3 and at least one value option on).
THintsVoie HintsVoie(int i, int modeGeneral, int canalAbs, bool valeursMontrees);

// The position hints of a channel for the general mode (unchanged, empty, in modes 3 and 4).
void HintsPosition(int i, int modeGeneral, int canalAbs, THintsVoie& h);

// The catalogue entries of the hints that follow the general mode: 0 leaves the hint as it is,
// -1 switches it off.
struct THintsMode {
  int SBMonocoup = 0, SBMemoriser = 0, SBAjouterCourbes_ = 0;
};
THintsMode HintsMode(int modeGeneral, int modeSpectre2);

// Row labels of the measured values, by kind (RMS, mean, phase, frequency).
QString LabelVCA(int kind);

// The coupling buttons' hint: entry 47, 48, 49 or 51 with (LB, channel).
QString HintFiltre(int option, int i);

// The caption of time-base button k ("1 s" .. "500 ns").
QString LegendeBaseTemps(int k);
// XY-duration button k: the length of a sweep frame of nbDivHO divisions at time base k,
// 3 digits with its prefix, then "s".
QString CaptionDureeXY(int k, int nbDivHO);
// Hints of time-base button k (entry 129: scale, frame length with 4 digits) and of XY-duration
// button k (entry 130: the number of divisions and the scale).
QString HintBaseTemps(int k, int nbDivHO);
QString HintDureeXY(int k, int nbDivHO);

// Captions of the spectrum's signal time scales ("0.5 s" .. "5 µs") and linear frequency
// scales ("50 Hz" .. "50 kHz").
QString LegendeEchelleTempsSpectre(int m);
QString LegendeEchelleFreqLin(int m);
// Hints of the spectrum scale buttons: entry 78 (time scale), 133 (frequency scale, linear or
// in decades), 79 (resolution r in Hz and the acquisition time 1 / r).
QString HintEchelleTempsSpectre(int m);
QString HintEchelleFreqLin(int m);
QString HintEchelleFreqLog(int m);
QString HintResolutionSpectre(double r);
