#pragma once
// The GDI drawing of the scope screen: the curve painter (the one painter of the program,
// which the measurement window also uses with its own record, screen model and preset), the
// choice between traces and envelopes, the drawing parameters, the marks (centring lines,
// pretrigger ruler, threshold, measuring cursors, Bode and impedance front and spots), the
// cursor read-out panels and the scale labels.
//
// It draws from the window's record DM1 and screen model EcranO, both owned by the window and
// handed by reference; the state that the window core and the cursors own and the display only
// reads (channel colours, trigger, cursor positions and texts) is held in plain fields that the
// window keeps up to date.
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas/canvas.h"
#include "foundation/geometry.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/cursors/cursor_state.h"
#include "scope/display/screen_model.h"
#include "scope/display/spectrum_painter.h"
#include "scope/display/sweep_columns.h"

class TCentrale;
class TTexteScientifique;

// The measuring cursors as the display draws them: the window's cursor state (positions,
// values and read-out texts, kept by the cursor code) and the channels they read.
struct TCurseursOscillo : TEtatCurseurs {
  bool curseursVisibles = false;
  int canalQuadrilleeBalPhys = 0, canalQuadrilleeXYPhys = 0, CanalQuadrilleeSpectrePhys = 0;
  int CanalAbsPhys = 0;
};

// What the display reads of the window core: channels, trigger, time base and layout factors.
struct TEtatOscillo {
  std::vector<platform::TColor> clsV;  // colour of each physical channel
  std::vector<QString> nomsVoies;      // short name of each physical channel
  int canalSynchro = 0;                // trigger channel
  int canalSynchroVA = 0;              // its series in DM1.VM
  float tPretrigApp = 0;               // pretrigger time as shown, s
  int TypeDecl = 0;                    // 0 none, 1 threshold, 2 external, 3 automatic
  int modeBalayage = 1;                // 0 slow, 1 fast sweep
  bool SeuilChange = false;            // a new threshold waits for the end of the frame
  float NouvVSeuil = 0;
  float vSeuilDecl = 0;                // the unit's trigger level
  float coDiv = 1;                     // vertical divisions / 8
  bool modePE = false;                 // full screen
  float CoPE = 1;
  float echAAA = 1, coPEGL = 1;        // OpenGL pixels per unit and size factor
  float coDimH = 1, coDimV = 1;
  int hauteurPoliceRef = 12;           // font height of the control bar's full-screen button
  // Scale labels.
  std::vector<int> CnxActifsBalXY;     // active physical channels in sweep/XY
  std::vector<float> sensibilites;     // volts per division of each physical channel
  std::vector<float> coDecalSens;      // sensitivity vernier of each physical channel
  std::vector<int> CnxDansVM;          // series of each physical channel in DM1.VM (-1: none)
  // Bode and impedance run.
  int numPremCMB = 0, numPremCMZ = 0, xeFrontAcqBodeZ = 0;
  int xeSpotZ = 0, yeSpotZ = 0;
};

// The channel legend images beside the channel controls and what they show.
struct TLegendesVoies {
  std::vector<QImage> iLegendes;                // one per usable channel, all of one size
  std::vector<platform::TColor> couleursGroupes;  // colour of each channel's group box
  int nbVCA = 0;                                // value boxes shown, 0 to 4
  std::array<int, 4> idxVCA{-1, -1, -1, -1};    // value of each box: 0 RMS, 1 mean, 2 phase, 3 frequency
  std::array<TRect, 4> RectVCA{};               // the boxes inside a legend image
  std::array<QString, 4> labelsVCA;             // the value titles, by value
  bool optionAffichageV_Moy = false, optionAffichageV_Eff = false;
  bool optionAffichageFrequence = false, optionAffichagePhase = false;
  std::vector<bool> CAOsc, CASpectre;           // channel active in sweep/XY, in spectrum
  std::vector<int> CnxDansVMS;                  // series of each channel in DM1.VMS (-1: none)
  platform::TColor clBoutonDown = 0x00DCFFDC;
  platform::TColor JCLLAbels = 0, JCLTexteActif = 0, JCLTexteDown = 0;
  int style = 0;                                // the control bar's button style, 0 to 3
};


class TAffichageOscillo {
 public:
  TAffichageOscillo(TEcranOscillo& ecranO, TDonnees& dm1);

  TEcranOscillo& EcranO;
  TDonnees& DM1;
  TParamDessinOsc pdOX;
  platform::TColor clFront = 0;
  int modeDessinVMO = 1;    // 1 traces, 0 envelopes
  int modeDessinVMXYO = 0;  // last XY curve: 0 line, 1 points
  TEtatOscillo etat;
  TCurseursOscillo curseurs;
  TEtatSpectreEcran spectre;  // what the spectrum drawing reads and writes of the window

  // ---- drawing parameters
  void preparePDessinO();

  // ---- trace or envelope
  void setModeDessinVMO(TEcranOscillo& ecran, const TDonnees& DM, int trame1, bool modeGL1);

  // ---- curves
  // option: 0 plain envelope, 1 shaded envelope, other values no envelope.
  void DessineCourbesO(int trame1, platform::TCanvas& canvas1, TEcranOscillo& ecran, TDonnees& DM,
                       const TParamDessinOsc& pDessin, int option);
  void DessineCourbesO(int trame1, platform::TCanvas& canvas1);

  // ---- marks
  void DessineCentragesO(platform::TCanvas& canvas1, const TEcranOscillo& ecran, const TDonnees& DM,
                         const TParamDessinOsc& pDessin);
  void DessineCentragesO(platform::TCanvas& canvas1);
  void dessinePretrigX(platform::TCanvas& canvas1);
  void dessineSeuil(platform::TCanvas& canvas1);
  void DessineCurseurMesure(platform::TCanvas& canvas1, int cur1);
  void DessineFrontO(platform::TCanvas& canvas1, int xe);
  void dessineSpotBodeZ(platform::TCanvas& canvas1);

  // ---- read-out panels (pictures of larPannUt x hauPannUt pixels)
  int larPannUt = 180, hauPannUt = 90;
  QImage panneauX, panneauY;
  void ecritMesuresO();
  void EcritMesureTO();
  void EcritMesureUOX();
  void EcritMesureFreqO();
  void EcritMesureUOY();
  // The Bode and impedance panels: the quantities of the diagram that the cursors measure.
  void EcritMesureBodeZAbs();
  void EcritMesureBodeZOrd();

  // ---- scale labels, legends and technical texts
  void dessineEchelles(platform::TCanvas& canvas1);
  TLegendesVoies legendes;
  void dessineLegendesO();
  // The acquisition times of the last frame (sweep and XY), read from the unit.
  void ecritParametresTechniques(platform::TCanvas& canvas1, const TCentrale& unite);
  // The three acquisition timing lines of the unit's last acquisition, its times in seconds with
  // their prefix ("tAcqAttDecl = 200 µs").
  static std::array<QString, 3> LignesParametresTechniques(const TCentrale& unite);
  // The information text of a Bode or impedance run.
  QString sInfoAcqBodeZ;
  int xeInfoAcqBodeZ = 0, yeInfoAcqBodeZ = 0;
  void EcritInfoAcqBodeZO(platform::TCanvas& canvas1);

 private:
  // Working storage of the sweep drawing, kept from one frame to the next.
  TColonnesBalayage colonnesBalayage_;
  std::vector<QPoint> pointsTrace_;
  std::vector<TTeintesColonnes> teintesColonnes_;
  // The panel pictures of the read-out before last, drawn again by the next read-out.
  QImage reservePanneauX_, reservePanneauY_;
  // Composes a panel picture: frame, optional title, value lines, shadow edges.
  void composePanneau(QImage& panneau, const QString& titre, const std::vector<QString>& lignes,
                      float facteurPolice, float facteurSymbole);
  int hauteurPolice(float facteur) const;
  platform::TColor couleurVoie(int canal) const;
};

// The two cursor colours and the dark reference of the marks (palette-relative values).
inline constexpr platform::TColor kClCurseur = 0x026CFFAD;
inline constexpr platform::TColor kClOmbreCurseur = 0x02163423;
inline constexpr platform::TColor kClReferenceSombre = 0x02090909;
