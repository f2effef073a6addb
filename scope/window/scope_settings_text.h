#pragma once
// The one-line text form of the scope settings (ChaineReglagesOscillo): how a TReglagesO is
// stored as the start-up settings of a unit type and in the configurations file.
//
// Every field is followed by "|", the last one too. An int is written in decimal, a real in
// the general form with up to 15 significant digits ("9.80000019073486" for the single 9.8),
// a bool as "TRUE" or "FALSE"; the decimal separator is always "." in the text, whatever the
// locale's. The fields and their order depend on the unit type:
//   - QL7, Telmar, simulated QL7 (1, 3, 4): 121 fields, the Bode and impedance settings among
//     them;
//   - K4 (2): 81 fields, no Bode or impedance settings; the channels the unit does not have are
//     written as fixed fields;
//   - sound card (5): an empty text.
//
// Configurations files written by older versions hold an older layout of 65 fields (V1), read
// by SVersTRV1 and turned into the present text by conversionConfigV1V2.
#include <QString>

#include "scope/window/scope_settings_record.h"

// What the text form needs of the active unit.
struct TUniteTexteReglages {
  int typeCentrale = 4;  // 1 QL7, 2 K4, 3 Telmar, 4 simulated QL7, 5 sound card
  int nbCanauxUt = 4;    // channels of the unit
  float fbMaxAbs = 0;    // highest Bode frequency (0: no limit known)
  int nbSensibilites = 0;  // sensitivities of a channel (0: not known, not checked)
};

// Number of fields of the unit type's text (0 for the sound card).
int NbChampsTexteReglages(int typeCentrale);

// Writes the record's text into sR1: 0 on success; 1, with sR1 emptied, when it could not be
// written.
int TRVersS(const TReglagesO& reglages1, const TUniteTexteReglages& unite, QString& sR1);

// Reads the text over the record, field after field in the unit type's order:
//   - the fields the text does not reach (an older, shorter text) keep their values;
//   - a field that is not a number of its kind (an int, a real) keeps its value, and the
//     reading goes on with the next field of the text, so that every later field is still
//     read from its own place;
//   - a bool is true exactly when its text is "TRUE";
//   - RfBMax read above the unit's highest Bode frequency is lowered to it.
// Returns 0 (1 only if the reading itself failed).
int SVersTRV2(const QString& sR1, TReglagesO& Reglages1, const TUniteTexteReglages& unite);

// Whether a text can be read as the unit type's settings: it holds at most the type's fields, and
// each int and real field it holds is a number of its kind (the text of an older version may
// stop early). Any text is readable for a type without a text form (the sound card).
bool TexteReglagesLisible(const QString& sR1, int typeCentrale);

// Reads an older (V1) text over the record. Its fields, each cut and converted as above:
//   1. RModeGeneral, RModePermanent;
//   2. for each channel 0..3: n giving RPosVertX = -n / 20, RIdxSensVAOsc, RIdxSensibVASpec,
//      RInversion, RCanauxDiff, RVAOscX, RFiltre;
//   3. RSensDecl, RTypeDecl, RUseuilDEcl, RCanalSynchro, RTauxPretrig, RCurseursVisibles,
//      RVoieQuadrilleeBALPhys, RVoieQuadrilleeXYPhys, RIdxBalayageDo, RVoieAbsPhys,
//      RModeSpectre, RTypeSpectre, RPosDivFreqDoLIN, RPosDivtSpecDo,
//      RVoieQuadrilleeSpectrePhys, RIdxEchFreqSpecDoLIN, RIdxResSpectreDo, RIdxEchtSpectreDo;
//   4. for each channel 0..3: n giving RZoomOSpec = (60 - n) / 10;
//   5. RDecalBal, RDecalBalActif, RDecalSens[0..3], RDecalSensActif[0..3], RPosDivFreqDoLOG,
//      RIdxEchFreqSpecDoLIN (again), RIdxEchFreqSpecDoLOG.
// A field that is missing or not a number of its kind stops the reading in blocks 1 to 4 (the
// fields from it on keep their values; result 1); in block 5 it gives the whole block its
// defaults (expansions 1.0 and off, the spectrum scales 0; result 0). An index outside its
// table (channel, time base, sensitivity, filter, spectrum scale) keeps the record's value.
int SVersTRV1(const QString& sR1, TReglagesO& Reglages1, const TUniteTexteReglages& unite);

// What the conversion of a V1 text needs besides the unit.
struct TContexteConversionV1 {
  int niveauFonctions = 2;     // the unit's feature level
  int optionLimitationUe = 0;  // the window's amplitude-limit option
  QString texteDefaut;         // the unit type's default start-up text
};

// A V1 text in, the present text out (empty for the sound card). The record starts from the
// default start-up text, takes the V1 fields over it, then the spectrum fields of the feature
// level and the defaults of the Bode and impedance analysers.
QString conversionConfigV1V2(const QString& sR1, const TUniteTexteReglages& unite,
                             const TContexteConversionV1& contexte);
