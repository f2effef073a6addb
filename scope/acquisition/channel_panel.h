#pragma once
// How the per-channel front-panel controls of the scope act: at once when no acquisition runs,
// and during an acquisition either at once, at the end of the frame being recorded, or by
// leaving the loop with an exit code. Also the channel's input filters and the pending value of
// a position button.
#include <array>

#include "shell/loop_exit_codes.h"

// The per-channel controls whose request may wait for the end of the frame.
enum class TControleVoie {
  Sensibilite,      // sbSens
  Position,         // TBPosition and the position buttons
  Inversion,        // SBInversion
  Decal,            // SBDecal (vernier on/off)
  ValeurDecal,      // TBdecal
  VoieCapteur,      // SB_CAP_1, SB_CAP_2
  SourceAudio,      // SBChangerSourceAudio
  ActivationVoie,   // SBVoiesActives
  ModeDiff,         // SBModeDiff
  Filtre,           // SBFiltre
  VoieAbs,          // SBVoiesAbs_ (abscissa channel of the XY mode)
};

enum class TTraitement { Aucun, Immediat, FinDeTrame, Sortie };

struct TDecisionControle {
  TTraitement traitement = TTraitement::Aucun;
  TCodeSortie codeSortie = TCodeSortie::Aucun;  // with TTraitement::Sortie
};

// What the acquisition loop is doing when the request comes.
struct TEtatAcquisition {
  int modeGeneral = 0;
  int modeBalayage = 1;              // 0 slow, 1 fast sweep
  bool attenteDeclenchement = false; // the unit waits for its trigger
};
// A frame of the fast sweep is being recorded.
bool RapideEtEnregistrement(const TEtatAcquisition& e);

// The acquisition branch of a channel control. `changeFiltre` tells whether the chosen filter
// differs from the channel's (a filter already in use does nothing).
TDecisionControle DecisionPendantAcquisition(TControleVoie controle, const TEtatAcquisition& e,
                                             bool changeFiltre = true);

// High-pass time constants of the input filters 1 and 2, s.
inline constexpr float kConstanteTempsFiltre1 = 0.03183099f;
inline constexpr float kConstanteTempsFiltre2 = 0.00031830987f;

// One channel's input filter: 0 none, 1 and 2 high-pass, 3 channel read as 0.
struct TFiltreVoie {
  int filtre = 0;
  float rc1 = 0.0f;     // time constant of the high-pass filter
  float dernCC = 0.0f;  // last DC value, restarted with a new filter
};
// Chooses filter j; false (nothing changed) when it is already in use.
bool ChoisitFiltre(TFiltreVoie& f, int j);
