#pragma once
// Where the cursors' two read-out panels go on the screens of the spectrum and of the Bode and
// impedance analysers: inside the plotting areas of the diagrams (clear of the titles and axis
// numbers written in their margins), over none of the texts the screen writes and, where a
// diagram leaves room, over no curve. The screen is taken as a picture: rectangles and counts of
// pixels, in its pixels (the GDI image, or the OpenGL view).
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TEcranOscillo;
struct TDonnees;

// The marked pixels of a picture, counted over any rectangle in constant time.
class TComptePixels {
 public:
  TComptePixels() = default;
  // The pixels (x, y) of a picture largeur x hauteur for which `marque` is true.
  TComptePixels(int largeur, int hauteur, const std::function<bool(int x, int y)>& marque);
  // The pixels whose byte in `marques` (rows top down, largeur bytes each) is not 0.
  TComptePixels(int largeur, int hauteur, const std::vector<std::uint8_t>& marques);
  // The pixels of a picture of the given size covered by the rectangles.
  static TComptePixels DeRectangles(QSize taille, const std::vector<QRect>& rectangles);
  // The pixels where two pictures of the same size differ (none when their sizes differ), and
  // those of the rectangles.
  static TComptePixels DesDifferences(const QImage& a, const QImage& b, const std::vector<QRect>& rectangles = {});
  // The marked pixels within r (none outside the picture).
  int Compte(const QRect& r) const;
  QSize Taille() const { return {largeur_, hauteur_}; }

 private:
  int largeur_ = 0, hauteur_ = 0;
  std::vector<int> sommes_;  // (largeur + 1) x (hauteur + 1) sums of the rectangles from (0, 0)
};

// What the panels keep clear of on a screen.
struct TEcranPourPanneaux {
  std::vector<QRect> zones;  // the diagrams' plotting areas, in the order they are preferred
  TComptePixels textes;      // the texts the screen writes: never covered
  TComptePixels traces;      // the curves and a run's information text: covered as little as can be
  // The diagram that shares the abscissa the X panel reads, and the other diagrams shown: where
  // a panel goes when the zones have no place off the traces for it (PlacesPanneaux).
  std::vector<QRect> voisines = {}, autres = {};
  // The cursors' lines and grips with the reach of a press that takes them: a panel over one of
  // their pixels weighs more than over every trace of the screen.
  TComptePixels curseurs = {};
};

struct TPlacesPanneaux {
  QRect x, y;  // the X (abscissa) and Y (ordinate) panels
  bool operator==(const TPlacesPanneaux&) const = default;
};

// Room left between a panel and a zone's edge, and between the two panels.
inline constexpr int kEcartPanneaux = 4;

// The places of the two panels (sizes tailleX and tailleY): both within the zones, over no text,
// apart from each other, and over as few pixels of the traces as can be: side by side (the Y
// panel right of the X panel) or one over the other (the Y panel above), in a corner of a zone —
// the top-right corner of the first zone first, then its top-left, bottom-right and bottom-left
// corners, then the next zone's —, else each in a corner of its own; when every corner holds some
// trace or cursor, anywhere in the zones (every few pixels) where they cover fewer. The cursors
// count first: a place off them over traces is better than one over a cursor. Where the zones have no
// place for them off the traces, the X panel goes into the diagram that shares its abscissa
// (`voisines`), then into the other diagrams (`autres`), then the Y panel too (into the other
// diagrams before the one of the same abscissa), each step only where it covers fewer traces.
// `actuelles`, the places the panels have now, stay while they are as good as the best. The zones
// count as far as the picture of the traces shows them. None when no zone holds a panel.
std::optional<TPlacesPanneaux> PlacesPanneaux(const TEcranPourPanneaux& ecran, QSize tailleX, QSize tailleY,
                                              const std::optional<TPlacesPanneaux>& actuelles = std::nullopt);

// The zones as far as a picture of that size shows them (all of them when it is empty).
std::vector<QRect> ZonesDansLImage(const std::vector<QRect>& zones, QSize taille);

// The panels' present places stay good on a screen drawn again: both in the zones (the X panel in
// `voisines` when no zone is large enough for both), apart, over no text (the boxes `textes`) and
// over no trace (`traces` counts those in a rectangle) nor cursor (the rectangles `curseurs`, as
// TEcranPourPanneaux::curseurs). Checked before the full search of PlacesPanneaux, which the
// screen then needs only when they are not.
bool PlacesToujoursBonnes(const TPlacesPanneaux& places, const std::vector<QRect>& zones, const std::vector<QRect>& textes,
                          const std::function<int(const QRect&)>& traces, const std::vector<QRect>& voisines = {},
                          const std::vector<QRect>& curseurs = {});
// The pixels of the rectangle where two pictures of the same size differ (in their colour).
int PixelsDifferents(const QImage& a, const QImage& b, const QRect& r);

// The zones of the panels on a screen whose diagrams' plotting areas `zonesDe` gives (all of them
// for -1): the diagram the panels read (DiagrammeDesPanneaux; any shown when it is not), the
// diagram that shares its abscissa (DiagrammeVoisin) and the other diagrams shown.
struct TZonesPanneaux {
  std::vector<QRect> zones, voisines, autres;
};
TZonesPanneaux ZonesPanneaux(const TDonnees& dm, const std::function<std::vector<QRect>(int diagramme)>& zonesDe);

// The diagram that shares the frequency axis of the one holding the cursors: the Bode gain and
// phase diagrams, the impedance's |Z| (real part, imaginary part, modulus) and phase diagrams;
// -1 for the others.
int DiagrammeVoisin(const TDonnees& dm);

// The diagram whose quantities the panels read: the one that holds the cursors in the Bode
// (DM1.modeSourisBode: 0 gain, 1 phase, 2 Nyquist, 3 Black) and impedance modes (modeSourisZ: 0 to
// 2 the real part, imaginary part and modulus diagram, 3 phase, 4 Nyquist), the spectrum (0) in
// the spectrum mode, the grid (0) in XY; -1 in the sweep.
int DiagrammeDesPanneaux(const TDonnees& dm);

// The plotting areas of the diagrams that the screen model lays out for a general mode (1 XY:
// its grid; 2 spectrum: its spectrum, then its signals when `modeSpectre` shows them; 3 Bode and 4
// impedance: the diagrams shown, the upper frequency diagram first), in the pixels of its GDI
// picture; with `diagramme` (numbered as DiagrammeDesPanneaux, the spectrum's signals 1), that
// diagram's area only (none when it is not shown). None in the sweep.
std::vector<QRect> ZonesTracesGDI(const TEcranOscillo& e, int modeGeneral, int modeSpectre, int diagramme = -1);
// The same areas on the OpenGL screen, in the view's pixels: `pixel` gives the pixel of a point
// (y, z) of the scene.
std::vector<QRect> ZonesTracesGL(const TEcranOscillo& e, int modeGeneral, int modeSpectre,
                                 const std::function<QPoint(float y, float z)>& pixel, int diagramme = -1);
