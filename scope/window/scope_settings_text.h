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
#include <QString>

#include "scope/window/scope_settings_record.h"

// What the text form needs of the active unit.
struct TUniteTexteReglages {
  int typeCentrale = 4;  // 1 QL7, 2 K4, 3 Telmar, 4 simulated QL7, 5 sound card
  int nbCanauxUt = 4;    // channels of the unit
  float fbMaxAbs = 0;    // highest Bode frequency (0: no limit known)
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
