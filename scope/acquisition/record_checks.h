#pragma once
// Consistency checks of a measurement record: its index lists and the frames of a stored
// record. Each check returns an empty text when the record holds, else a description of the
// first fault found (for logs and test messages).
#include <QString>

#include "scope/acquisition/measurement_record.h"

// VD/LDX over VM (with VM[VD[k]].posVD = k), CDS/LDS over VMS (with posVD), CDB/LDB over CMB
// (with posCDB) and CDZ/LDZ over CMZ (with posCDZ); counts within their arrays.
QString VerifieListesIndex(const TDonnees& dm);
// A stored record: frame 0 only, tvA[0] holding exactly nbPtsDo[0] samples, tvA[1] empty,
// nbPtsDo[1] = 0 and trameADess = 0.
QString VerifieEnregistrementStocke(const TDonnees& dm);
// The frames of the scope's record: trame, trameAMemo, trameADess in 0..1 and every used
// series holding at least nbPtsDo[t] samples in frame t.
QString VerifieTrames(const TDonnees& dm);

