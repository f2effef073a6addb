#pragma once
// One complete setting of a generator output (TReglagesGBF) and its one-line text form
// (ChaineReglagesGBF), the form in which the start-up settings of the outputs and the
// configurations keep it.
//
// The text holds the record's fields in order, each followed by "|", the two harmonic arrays
// interleaved after R_nbH (R_A[i] then R_phiH[i]): 22 + 2 × R_nbH fields. Reals are the
// record's singles in the general form with 15 significant digits and "." ("0.100000001490116"
// for 0.1); "RNM" stands for nothing stored.
#include <QString>
#include <cstdint>
#include <vector>

struct TReglagesGBF {
  bool R_Marche = false;
  std::int32_t R_ModeEmission = -1;  // -1 off, 0 DC, 1 periodic, 2 bursts, 3 AM, 4 FM, 5 pulses
  bool R_MarcheGBFBis = false;
  std::int32_t R_Forme = 0;  // 0 sine, 1 triangle, 2 square, 3 composed
  float R_Freq = 500.0f;
  float R_Ampl = 2.0f;
  float R_Phi = 0.0f;
  float R_CC = 0.0f;
  float R_RC = 0.5f;
  std::int32_t R_nbH = 0;
  std::vector<float> R_A;     // R_nbH relative amplitudes
  std::vector<float> R_phiH;  // R_nbH phases
  float R_FreqSalve = 0.0f;
  float R_DureeSalve = 0.0f;
  float R_PeriodeSalve = 0.0f;
  float R_AmplSalve = 0.0f;
  float R_FreqPor = 0.0f;
  float R_AmplPor = 0.0f;
  float R_ExcursionMFX = 0.0f;
  bool R_ModSurGBFBis = false;
  float R_uContinue = 0.0f;
  float R_FreqImp = 0.0f;
  float R_NiveauImp = 0.0f;
  float R_DureeImp = 0.0f;

  bool operator==(const TReglagesGBF&) const = default;
};

inline const QString kTexteSansReglagesGBF = QStringLiteral("RNM");

// The number of fields of the text of a record with nbH harmonics.
constexpr int NbChampsTexteGBF(int nbH) { return 22 + 2 * nbH; }

// Writes the record's text into sR1: 0 on success; 1, with sR1 emptied, when the record cannot
// be written (a negative harmonic count, or arrays shorter than it).
int TRVersS(const TReglagesGBF& reglages1, QString& sR1);

// Reads a text over the record, field after field: 0 when every field was read, 1 at the first
// field that fails. The fields read before the failure keep their new values, the later ones
// the values the record held. A field fails when it is missing (only the final "|" may be
// left out), when an int or a real is empty or malformed (an infinity, a NaN or a hexadecimal
// form included), when the mode lies outside -1..5 or the shape outside 0..3, and when R_nbH
// is negative or larger than the pairs the rest of the text holds (checked before the arrays
// are sized). A bool never fails: it is true exactly when it reads "TRUE".
int SVersTR(const QString& sR1, TReglagesGBF& Reglages1);
