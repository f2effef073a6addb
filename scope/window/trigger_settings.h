#pragma once
// The trigger of the scope: level, type, edge and source channel, as the window keeps them and
// hands them to the unit, and the enabled state of the trigger controls for each trigger type.
#include <QString>
#include <array>
#include <optional>

class TCentrale;

// Trigger types.
inline constexpr int kDeclAucun = 0;
inline constexpr int kDeclSeuil = 1;
inline constexpr int kDeclExterne = 2;
inline constexpr int kDeclAutomatique = 3;

struct TReglagesDeclenchement {
  int TypeDecl = kDeclAucun;
  int sensDecl = 0;
  int canalSynchro = 0;    // display channel 0..3, -1 none
  int canalSynchroVA = 0;  // index among the active channels
  bool trame0SynchroAuto = false;
  float uSeuilDeclMax = 1.0f;  // threshold magnitude spanned by the level track bar
};

// The unit's trigger mode (0 none, 1 threshold, 2 external) for a trigger type of the window:
// the automatic type starts untriggered, its first frame then gives the level.
inline constexpr int ModeDeclenchementUnite(int typeDecl) {
  return typeDecl == kDeclAutomatique ? kDeclAucun : typeDecl;
}

// A display channel that has a trigger-channel button (and a sensitivity): 0..nbCanauxUt - 1,
// never more than the four channels of the window.
bool CanalSynchroValide(int canal, int nbCanauxUt);

// The level track bar is upside down and spans -uSeuilDeclMax..+uSeuilDeclMax.
float SeuilDepuisPosition(int position, int tbMin, int tbMax, float uSeuilDeclMax);
int PositionDepuisSeuil(float uSeuil, int tbMin, int tbMax, float uSeuilDeclMax);

// Hands the threshold to the unit and derives the shown level from its input's sensor law:
// vSeuilDecl = a × USeuilDecl + b (a plain voltage input has a = 1, b = 0).
void AppliqueSeuil(TCentrale& u, float valSeuil);
// The level edit's text: two blanks, the shown level with three digits, its unit.
QString TexteSeuil(const TCentrale& u);

// The unit side of a trigger-type change: the automatic type runs the unit untriggered with
// the threshold back at 0; the others set the unit's trigger mode and send it. The window
// then re-applies its time base, leaves a running loop and refreshes its controls.
void AppliqueTypeDecl(TReglagesDeclenchement& r, TCentrale& u, int typeDecl);
// The edge, sent to the unit only in its threshold (1) or external (2) trigger mode.
void AppliqueSensDecl(TReglagesDeclenchement& r, TCentrale& u, int sensDecl);
// The trigger channel: the unit retains a channel (maybe another one, maybe a sensor input);
// the result is the channel button to press, or -1 when the retained input has no button.
int AppliqueCanalSynchro(TReglagesDeclenchement& r, TCentrale& u, int indexCanal);

// Enabled state of the trigger controls for one trigger type (the window's
// prepareComposantsDeclenchement). An empty optional leaves a control as it is.
enum class TBoutonSynchro { Inchange, Presse, Relache };
struct TEtatComposantsDeclenchement {
  bool fronts = false;                           // SBMontant, SBDescendant
  std::array<std::optional<bool>, 4> voies{};    // SBVoiesSynchro[i]
  TBoutonSynchro boutonCanal = TBoutonSynchro::Inchange;  // the button of canalSynchro
  bool boutonsSeuil = false;                     // the five level buttons
  bool editSeuil = false;                        // EditUSeuilDecl
  bool tbSeuil = false;                          // TBUSeuilX
  bool pretrig = false;                          // TBPretrig, EditPreTrig
  bool ecrireTexteSeuil = false;                 // rewrite the level edit first
};
// No value for an unknown trigger type: nothing changes.
std::optional<TEtatComposantsDeclenchement> EtatComposantsDeclenchement(
    int typeDecl, int canalSynchro, int modeGeneral, const std::array<bool, 4>& CAOsc,
    const std::array<bool, 4>& CASpectre, int nbCanauxUt, bool chxSensDeclExterne);

// The largest threshold magnitude, in volts at the unit's input, that the level track bar spans
// for the trigger channel: 0.9 × the channel's screen span, at most 0.9 × its input's range. A
// trigger channel without a display channel (none, or a sensor connector) or without an input
// keeps `actuel`.
struct TEntreeSeuilMax {
  int modeGeneral = 0;
  int canalSynchro = 0;
  int nbDivVO = 10, nbDivSpec_v = 10;
  std::array<float, 4> sensX{}, sensSpec{};
};
float SeuilDeclMax(const TEntreeSeuilMax& e, const TCentrale& u, float actuel);
// The slope of the trigger input's sensor law (quantity per volt; 1 for a plain voltage input,
// or when the input has none): the largest level shown is the largest one in volts times it.
double PenteEntreeSynchro(const TCentrale& u);
