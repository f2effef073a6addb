#pragma once
// The pointer on the measurement window's graph in the table and measures sub-modes: a press
// grabs a time cursor of the table, a measurement cursor, points a sample, makes another Bode or
// impedance diagram live or starts a pan of a zoomed graph; a move drags what was grabbed (only
// the cursors are drawn again) or pans; the release ends it. The element held is one code:
// 0 nothing, 12 a pan, 13 and 14 the table's start and end times, 15 to 18 the measurement
// cursors (vertical 1, 2, horizontal 1, 2), 19 a press in another diagram of a zoomed graph.
// In the image and print sub-modes the image shows a preview, and the three handlers hand the
// pointer to the pointer on the previews (codes 1 to 11, preview_pointer.h).
#include "measurements/graph/graph_area.h"
#include "measurements/graph/graph_drawing.h"
#include "measurements/graph/measurement_cursors.h"
#include "measurements/graph/preview_pointer.h"

// What the pointer asks of the window around the graph.
class THotePointeurGraphe {
 public:
  virtual ~THotePointeurGraphe() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // The groups of the floating measurements window.
  virtual void afficheMesuresT() = 0;
  virtual void afficheMesuresUX() = 0;
  virtual void afficheMesuresUY() = 0;
  virtual void afficheMesuresF() = 0;
  virtual void afficheMesuresBODE() = 0;
  virtual void afficheMesuresZ() = 0;
  // The floating window relabelled for the live diagram; brought to the front.
  virtual void setModeFenetreMesures() = 0;
  virtual void fenetreMesuresAuPremierPlan() = 0;
  virtual void aide(int sujet) = 0;
  virtual void MAJTableau() = 0;
  // Pointing a sample only records it: no host shows anything of the pointed sample.
  virtual void affichePointPointe() {}
  // The cursors drawn again over the copy of the graph, and the image repainted at once.
  virtual void dessineCurseurs() = 0;
  // The whole graph drawn again and the image updated.
  virtual void dessineGraphe() = 0;
  // The scroll bars' positions were set by program.
  virtual void barresDeplacees() = 0;
};

enum class TBoutonSouris { Gauche, Droit, Milieu };

// Element codes.
inline constexpr int kSourisRien = 0;
inline constexpr int kSourisPan = 12;
inline constexpr int kSourisT0 = 13;
inline constexpr int kSourisTFin = 14;
inline constexpr int kSourisCurseurV1 = 15;
inline constexpr int kSourisCurseurV2 = 16;
inline constexpr int kSourisCurseurH1 = 17;
inline constexpr int kSourisCurseurH2 = 18;
inline constexpr int kSourisDiagramme = 19;

// Help topics of the table's start and end time cursors.
inline constexpr int kAideCurseurT0 = 4121;
inline constexpr int kAideCurseurTFin = 4122;

class TPointeurGraphe : public TSourisEXP {
 public:
  // `apercu`: the pointer on the previews of the image and print sub-modes (null: none).
  TPointeurGraphe(TEcranOscillo& ecran, TDonnees& dm, TZoneGraphe& zone, TCurseursMesure& curseurs,
                  THotePointeurGraphe& hote, TPointeurApercu* apercu = nullptr);

  void iGrapheEMouseDown(TBoutonSouris bouton, int X, int Y);
  // gauche: the left button is held.
  void iGrapheEMouseMove(bool gauche, int X, int Y);
  void iGrapheEMouseUp(int X, int Y);

  // The sample of the sweep graph under (x1, y1): voieMesureeP and pointP (-1 for a segment
  // between two samples), both -1 when nothing is within reach.
  void OscilloElementPointeBal(int x1, int y1);
  // The XY graph points nothing.
  void OscilloElementPointeXY(int x1, int y1);

  int xOri0 = 0, yOri0 = 0;
  int diagrammeClique = 0;
  int voieMesureeP = -1, pointP = -1;
  bool MAJTableauFaite = false;

 private:
  bool Zoome() const { return e_.ZoomIndexO > 100; }
  // The image and print sub-modes, whose previews the pointer on the previews handles.
  bool Apercu() const;
  void DebutPan(int X, int Y, int xOri, int yOri);
  void AppuiTableau(TBoutonSouris bouton, int X, int Y);
  void AppuiMesures(int X, int Y);
  void AppuiMesuresBodeZ(int X, int Y);
  // Points a sample (sweep, XY) or starts a pan, in the plotting rectangle of bottom B.
  void PointeOuPan(int X, int Y, int B);
  void PorteCurseursSurDiagramme(int d, int option);
  void GlisseCurseur(int X, int Y);
  void GlisseCurseurBodeZ(int X, int Y);
  void GlisseTemps(int X);
  void Pan(bool gauche, int X, int Y);
  void AfficheGroupe(bool vertical);

  TEcranOscillo& e_;
  TDonnees& dm_;
  TZoneGraphe& zone_;
  TCurseursMesure& curseurs_;
  THotePointeurGraphe& hote_;
  TPointeurApercu* apercu_;
};
