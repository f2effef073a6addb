#pragma once
// TDonnees: one measurement record. The scope window fills one frame after frame (its current
// measurement), the measurement window keeps another with the stored series; the painters,
// the calculations and the exports read them. The general mode decides which group of fields
// is meaningful. Code that works on a record takes it by reference, so that the same code
// serves both records; nothing copies a record per call.
//
// Frames: the scope fills two frames per series alternately; `trame` is being filled,
// `trameAMemo` is the last complete one and `trameADess` the one drawn. A stored record holds
// its samples in frame 0 only, and its frame 1 arrays are empty.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "scope/acquisition/bode_z_series.h"
#include "scope/acquisition/channel_records.h"
#include "scope/acquisition/record_types.h"

struct TDonnees {
  // Identity and general mode.
  std::int32_t typeCentraleDo = 0;  // 1 QL7, 2 K4, 3 Telmar, 4 simulated QL7, 5 sound card
  QString nomCentraleDo;
  std::int32_t modeGeneral = 0;     // TModeGeneral: 0 sweep, 1 XY, 2 spectrum, 3 Bode, 4 impedance
  std::int32_t ancModeGeneral = 0;

  // Sweep and XY series.
  std::array<std::int32_t, 2> nbPtsTrame1{};  // points converted so far, per frame
  std::vector<TVoieMesuree> VM;
  TArrayOfInteger VD;   // indexes into VM of the drawn series, in drawing order
  TArrayOfInteger LDX;  // indexes into VD of the series whose legend is drawn
  std::int32_t nbVM = 0;
  std::int32_t nbVD = 0;
  std::int32_t nbLDX = 0;
  std::int32_t dernVMMAJ = -1;
  std::int32_t dernVDMAJ = -1;
  std::int32_t ANbVM = 0;
  std::int32_t AnbVD = 0;
  std::int32_t AnbLD = 0;
  std::int32_t VoieAbsDo = 0;  // abscissa series of the XY mode
  std::int32_t voieQuadrilleeBal = 0;
  std::int32_t voieQuadrilleeXY = 0;

  // Time base and frame bookkeeping.
  double decalBalDo = 1;  // horizontal expansion of the sweep
  std::array<std::int64_t, 2> nbPtsDo{};
  double dureeTotaleDo = 0;
  double dtDo = 0;
  double dtDoA = 0;
  float incertTEch = 0;
  float incertTPix = 0;
  float incertTExp = 0;
  std::int64_t ndtDo = 0;
  double dtPretrigDo = 0;
  std::int32_t idxBalayageDo = 0;
  double balayageDo = 1e-3;  // seconds per division
  std::int32_t ptFront = 0;
  std::int32_t ptFront1 = 0;
  bool BalXYDispoDo = false;
  std::int32_t trame = 0;
  std::int32_t trameAMemo = 0;
  std::int32_t trameADess = 0;
  std::int32_t nbPtsUtPrCalculsVM = 0;
  double pasFBalDo = 0;

  // Spectrum series.
  std::int32_t ModeSpectre = 0;
  std::int32_t modeSpectre2 = 0;
  std::vector<bool> SSD_;
  std::int32_t nbSSD = 0;
  std::int32_t TypeSpectre = 0;
  std::int32_t ModeDessinSpectre = 0;  // 0 bars, 1 curve
  std::int32_t ModeNormeCourbe = 0;
  std::vector<TVoieMesureeSpectre> VMS;
  std::int32_t nbVMS = 0;
  TArrayOfInteger CDS;
  std::int32_t nbCDS = 0;
  TArrayOfInteger LDS;
  std::int32_t nbLDS = 0;
  std::int32_t CASpectreMono = 0;
  std::int32_t dernVMSMAJ = -1;
  std::int32_t dernCDSMAJ = -1;
  std::int32_t ANbVMS = 0;
  std::int32_t AnbCDS = 0;
  std::int32_t voieQuadrilleeSpectre_X = 0;

  // Fourier series of a single periodic channel.
  float FreqFond = -1;
  float PerFond = -1;
  float perPts = -1;
  TArrayOfDouble amplF;
  TArrayOfDouble amplFdB;
  TArrayOfDouble phiF;
  float amplFMax = 0;
  std::int32_t nbF = 0;
  bool spectreDispoDo = false;
  bool fourierDispoDo = false;

  // Spectrum acquisition, time window and frequency axis.
  std::int64_t nbPtsDoS = 0;
  std::int64_t nbPstDoAS = 0;
  std::int64_t ndtDoS = 0;
  double dureeTotaleDoSX = 0;
  double dtDoS = 0;
  float FreqParDivSPEC_LIN_Do = 0;
  float nbDecadesFreqSPEC_ACC_Do_ = 0;
  std::int32_t idxResSpectreDo = 3;
  std::int32_t idxEchFreqSPEC_LIN_Do = 0;
  std::int32_t idxEchFreqSPEC_LOG_Do = 0;
  std::int32_t idxEchtSpectreDo = 0;
  std::int32_t posDivtSpecDo = 0;
  std::int32_t nbEchDo = 0;
  std::int32_t posDivFreqSPEC_LIN_Do = 0;
  std::int32_t nbDivtSpecDo = 0;
  std::int32_t nbDivFreq_SPEC_LIN_ACC_Do = 0;
  std::int32_t nbDivFreq_SPEC_LOG_ACC_Do = 0;
  float freqSPEC_LIN_Acc1_Do_ = 0;
  float freqSPEC_LIN_Acc2_Do_ = 0;
  float freqSPEC_LIN_Aff1_Do = 0;
  float freqSPEC_LIN_Aff2_Do = 0;
  float freqSPEC_LOG_Acc1_Do_ = 0;
  float freqSPEC_LOG_Acc2_Do_ = 0;
  float freqSPEC_LOG_Aff1_Do_ = 0;
  float freqSPEC_LOG_Aff2_Do_ = 0;
  std::int32_t idxFreqSPEC_LIN_Acc1_Do_ = 0;
  std::int32_t idxFreqSPEC_LIN_Acc2_Do = 0;
  std::int32_t idxFreqSPEC_LOG_Acc1_Do_ = 0;
  std::int32_t idxFreqSPEC_LOG_Acc2_Do_ = 0;
  std::int32_t idxFreqSPEC_LOG_Aff1_Do_ = 0;
  std::int32_t idxFreqSPEC_LOG_Aff2_Do_ = 0;
  std::int32_t nbDecadesFreqSPEC_OFF_Do_ = 0;
  float echTempsSpecDo = 0;
  float tParDivSpecDo = 0;
  float freqEchDo = 0;
  float perSpecDo = 0;
  float tDebSpecDo = 0;
  float tFinSpecDo = 0;
  float dureeSpecDo_ = 0;
  double pasTDo = 0;
  float incertFreqSpecEch = 0;
  float incertFreqSpecPix = 0;
  float incertFreqSpecExp = 0;
  double pasFDo = 0;
  float normeCComDo = 1;
  std::int32_t idxZoomOSpecUtDo = 0;
  std::int32_t kF1Spec = 0;
  std::int32_t kF2Spec = 0;
  std::int32_t nbPtsUtPrCalculsVMS = 0;

  // Bode series.
  std::array<bool, 4> ModesBode{true, false, false, false};  // gain, phase, Nyquist, Black
  float fBMin = 0;
  float fBMax = 0;
  float trMin = 0;
  float trMax = 0;
  float dbMin = 0;
  float dbMax = 0;
  float phaseMax = 0;
  float phaseMin = 0;
  float ImagNyqMax = 0;
  float ImagNyqMin = 0;
  float ReNyqMax = 0;
  float ReNyqMin = 0;
  std::int32_t typeEchBodeGain = 0;
  std::int32_t typeEchBodeZFreq = 0;
  std::int32_t typeEchBodeGlobal = 0;
  bool voirPointCritiqueX = false;
  std::int32_t voieQuadrilleeBODE_X = 0;
  std::int32_t UnitePhase = 0;
  std::int32_t nbFreqBodeAAcq = 0;
  std::int32_t nbFreqBodeDo = 0;
  std::int32_t nbCourbesBode = 0;
  float coPhaseDo = 1;
  QString sUPhase = QStringLiteral("rad");
  std::int32_t ANBCourbesBode = 0;
  std::int32_t ANbCDB = 0;
  std::vector<TSerieBode> CMB;
  bool BodeDispoDo = false;
  std::int32_t nbCDB = 0;
  TArrayOfInteger CDB;
  TArrayOfInteger LDB;
  std::int32_t nbLDB = 0;
  std::int32_t dernCMBMAJ = -1;
  std::int32_t dernCDBMAJ = -1;
  bool NyquistOrtho = false;
  std::int32_t modeSourisBode = 0;

  // Impedance series.
  std::array<bool, 5> ModesZ{false, false, true, false, false};  // Re, Im, |Z|, phase, Nyquist
  float fZMin = 0;
  float fZMax = 0;
  float ZReMin = 0;
  float ZReMax = 0;
  float ZImMin = 0;
  float ZImMax = 0;
  float ZModMin = 0;
  float ZModMax = 0;
  float ZUtMin = 0;
  float ZUtMax = 0;
  float LogZUtMin = 0;
  float LogZUtMax = 0;
  float AncLogZUtMin = 0;
  float AncLogZUtMax = 0;
  float PhiZMin = 0;
  float PhiZMax = 0;
  std::int32_t typeEchZZ = 0;
  std::int32_t typeEchZGlobal = 0;
  bool ZDispoDo = false;
  bool ZNyquistOrtho = false;
  std::vector<TSerieZ> CMZ;
  std::int32_t nbCourbesZ = 0;
  std::int32_t ANbCourbesZ = 0;
  std::int32_t nbFreqZAAcq = 0;
  std::int32_t nbFreqZDo = 0;
  std::int32_t nbCDZ = 0;
  std::int32_t ANbCDZ = 0;
  TArrayOfInteger CDZ;
  TArrayOfInteger LDZ;
  std::int32_t nbLDZ = 0;
  std::int32_t dernCMZMAJ = -1;
  std::int32_t dernCDZMAJ = -1;
  std::int32_t modeSourisZ = 0;

  // Date of the acquisition and headers.
  TDateTime heureAcq = 0;
  QString sDateAcq0;
  QString sDateAcqs;
  QString sDateAcq0S;
  QString sDateAcqsS;
  std::int32_t maxEntetesX = 3;
  std::int32_t EntPlusLongue = 0;

  // Diagram extremes kept by the measurement window (set 1: first level, set 2: all series).
  float ImagNyqMax1 = 0, ImagNyqMin1 = 0, ReNyqMax1 = 0, ReNyqMin1 = 0;
  float ImagNyqMax2 = 0, ImagNyqMin2 = 0, ReNyqMax2 = 0, ReNyqMin2 = 0;
  float GGMax1 = 0, GGmin1 = 0, GGMax2 = 0, GGMin2 = 0;
  float AncDBmax = 0, AncDBMin = 0;
  float TrMax1 = 0, TrMin1 = 0, TrMax2 = 0, TrMin2 = 0;
  float phiMax1 = 0, PhiMin1 = 0, phiMax2 = 0, PhiMin2 = 0;
  float ZZMax1 = 0, ZZMin1 = 0, ReZMax1 = 0, ReZMin1 = 0, ImZMax1 = 0, ImZMin1 = 0;
  float ZZUtMax1 = 0, ZZUtMin1 = 0;
  float LogZMax1 = 0, LogZMin1 = 0, LogAbsReZMax1 = 0, LogAbsReZMin1 = 0;
  float LogAbsImZMax1 = 0, LogAbsImZMin1 = 0, LogZUtMax1 = 0, LogZUtMin1 = 0;
  float PhiZMax1 = 0, PhiZMin1 = 0;
  float ZZMax2 = 0, ZZMin2 = 0, ReZMax2 = 0, ReZMin2 = 0, ImZMax2 = 0, ImZMin2 = 0;
  float ZZUtMax2 = 0, ZZUtMin2 = 0;
  float LogZMax2 = 0, LogZMin2 = 0, LogAbsReZMax2 = 0, LogAbsReZMin2 = 0;
  float LogAbsImZMax2 = 0, LogAbsImZMin2 = 0, LogZUtMax2 = 0, LogZUtMin2 = 0;
  float PhiZMax2 = 0, PhiZMin2 = 0;
  bool recalibrerZZ = false;
  bool recalibrerLogZ = false;
  bool recalibrerPhiZ = false;
  bool recalibrerNyqZ = false;
};
