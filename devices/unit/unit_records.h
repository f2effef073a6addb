#pragma once
// Small records that cross the unit's interface: the FIFO buffer, the calibration memo, the
// timing memo, and the sound card's input descriptions.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One FIFO transfer: 256 16-bit words. Each acquired value holds a 12-bit converter code in its
// upper 12 bits (code × 16; readers shift right by 4).
using TFifoQL7 = std::array<std::uint16_t, 256>;
using TPtrFifoQL7 = TFifoQL7*;

// A saved copy of the input calibration, per input and calibre, with the user's correction
// flags.
struct TMemoCalibrage {
  std::vector<std::vector<float>> a1m;
  std::vector<std::vector<float>> b1m;
  std::vector<std::vector<float>> b1diffm;
  std::vector<std::vector<bool>> a1mCorr;
  std::vector<std::vector<bool>> b1mCorr;
  std::vector<std::vector<bool>> b1diffmCorr;
};

// The timing of a sweep, memorised to tell whether a new sweep matches the curves on screen.
struct TReglagesTemporels {
  std::int32_t RTmodeTe = 0;
  std::int64_t RTnbPts = 0;
  std::int64_t RTndt = 0;
};

// Sound card: one microphone channel of the capture graph.
struct TVoieDeMicro {
  std::int32_t idMicro = 0;       // the device's block in the capture graph
  // The device's identifier on the system: it stays the same while the device is plugged in,
  // whereas idMicro follows the graph, which is built again when devices come and go.
  QString idPeripherique;
  QString Nom;                    // its friendly name
  std::int32_t CanalDeMicro = 0;  // 0 left or mono, 1 right
  std::int32_t VoiePm = 0;
  bool activePm = false;
  bool assignee = false;  // already given to a scope channel
};

// Sound card: the settings of one scope channel, kept with the identity of its input.
struct TReglagesVoiesAudioPm {
  std::int32_t PmAud_idMicro = 0;
  QString PmAud_idPeripherique;  // empty: the channel had no input
  QString PmAud_Nom;
  std::int32_t PmAud_CanalDeMicro = 0;
  bool PmAud_Active = false;
  float PmAud_PosVertX = 0.0f;
  std::int32_t PmAud_IdxSensCAOsc = 0;
  float PmAud_SensX = 0.0f;
  std::int32_t PmAud_Inversion = 0;
  bool PmAud_CanauxDiff = false;
  float PmAud_DecalSens = 0.0f;
  bool PmAud_DecalSensActif = false;
  std::int32_t PmAud_Filtre = 0;
};
