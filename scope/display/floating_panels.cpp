/*
 * Places the two read-out panels over the scope screen, moves them when the layout or the drawing
 * changes, and puts the read-out pictures on them. Each panel carries the number of the layout it
 * was last placed for and a flag saying that the user put it somewhere; a new layout number clears
 * that flag. After a drawing, the present places are tried first, and new ones are searched for
 * only when those fail. Searches work in the picture's pixels, while moves add back the position
 * of iEcran.
 */
#include "scope/display/floating_panels.h"

#include <QRect>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "scope/controls/front_panel_widgets.h"
#include "scope/cursors/gdi_pointer.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/display/layout_formulas.h"
#include "scope/display/read_out_placement.h"
#include "scope/display/resize_handling.h"
#include "scope/window/read_out_panel.h"
#include "scope/window/scope_window.h"

// A null pointer and a widget of another class both give null, since qobject_cast accepts either;
// MontrePanneauxLecture relies on this to skip a panel that does not exist.
TImagePm* ImagePanneauLecture(QWidget* panneau) {
  auto* p = qobject_cast<TFichePanneau*>(panneau);
  return p != nullptr ? p->iPanneau : nullptr;
}

QPoint PositionInitialePanneau(const TEcranOscillo& e, const TDonnees& dm, int numPanneau, int largeur, int hauteur) {
  // In the modes with diagrams: both panels in the top-right corner of the plotting area of the
  // diagram they read, clear of the titles and numbers written in the margins; the refresh places
  // them again as soon as it knows the screen's texts and curves.
  const int m = e.modeGeneralE;
  TEcranPourPanneaux ecran;
  if (m == mgSpectre || m == mgBode || m == mgZ) {
    TZonesPanneaux z = ZonesPanneaux(dm, [&](int d) { return ZonesTracesGDI(e, m, dm.ModeSpectre, d); });
    ecran.zones = std::move(z.zones);
    ecran.voisines = std::move(z.voisines);
    ecran.autres = std::move(z.autres);
  }
  // Both places are computed on every call although one is returned, so that the two calls, one
  // for each panel, agree with each other. The corners below serve when no pair of places is
  // found.
  if (const std::optional<TPlacesPanneaux> places = PlacesPanneaux(ecran, {largeur, hauteur}, {largeur, hauteur}))
    return numPanneau == 0 ? places->x.topLeft() : places->y.topLeft();
  if (numPanneau == 0) return {e.posXO + e.mGauO, e.posYO + e.mSupO};
  // The panel's width is taken off so that its right edge falls 2 pixels inside the grid: with
  // posXO 10, mGauO 50, larGO 600 and a width of 150, x is 508.
  return {e.posXO + e.mGauO + e.larGO - largeur - 2, e.posYO + e.mSupO - 2};
}

// The ranges are kept apart so that no two layouts share a number: sweep 0, spectrum 1 or 2, XY 3,
// Bode 4 to 19, impedance 32 to 39, the last two plus 64 for each step of the diagram's index.
// Bode with gain and phase and index 1 gives 4 + 1 + 2 + 64 = 71. A new choice must stay below 64
// and outside these ranges.
int DispositionPanneaux(const TEcranOscillo& e, int modeSpectre, int diagramme) {
  const auto bits = [](std::initializer_list<bool> choix) {
    int n = 0, poids = 1;
    for (const bool c : choix) n += c ? poids : 0, poids *= 2;
    return n;
  };
  // The diagram the cursors stand in, in the Bode and impedance modes.
  const int d = std::clamp(diagramme, 0, 4) * 64;
  switch (e.modeGeneralE) {
    case mgXY:
      return 3;
    case mgSpectre:
      return 1 + (modeSpectre == 1 ? 1 : 0);
    case mgBode:
      return 4 + bits({e.modeGainE, e.modePhaseE, e.modeNyquistE, e.modeBlackE}) + d;
    case mgZ:
      // The real part, imaginary part and modulus share one bit, so going from one to another
      // keeps the number, and the panels stay where they are.
      return 32 + bits({e.modeZReZE || e.modeZImZE || e.modeZModZE, e.modeZPhiZE, e.modeZNyquistE}) + d;
    default:
      return 0;
  }
}

void SuitDispositionPanneaux(TFicheOscillo_QL7_001& f) {
  if (f.EcranO == nullptr) return;
  const int disposition = DispositionPanneaux(*f.EcranO, f.DM1.ModeSpectre, DiagrammeDesPanneaux(f.DM1));
  bool changee = false;
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY}) {
    if (p == nullptr || p->disposition == disposition) continue;
    changee = true;
    p->disposition = disposition;
    p->placeParUtilisateur = false;
    // A panel not shown yet only has its number and flag updated here. PlaceInitiale may be unset,
    // hence the test before it is called.
    if (!p->premierShow && p->PlaceInitiale) p->move(p->PlaceInitiale(p->numPanneau).topLeft());
  }
  // The OpenGL screen's panels are placed by the screen again too.
  if (changee && f.sceneCurseursGL != nullptr) {
    TPanneauxGL p = f.sceneCurseursGL->panneaux();
    p.placeParUtilisateurX = p.placeParUtilisateurY = false;
    f.sceneCurseursGL->setPanneaux(p);
  }
}

namespace {

// The cursors' lines and grips on the classic screen, where a press takes them, as it last drew
// them.
std::vector<QRect> ZonesCurseursEcran(const TFicheOscillo_QL7_001& f) {
  // The cursors of the refresh's display come first, those of the window serve when there is no
  // refresh. Both casts give the same reference type, so nothing is copied. EcranO is dereferenced
  // below without a test: callers must have passed PanneauxPlacesParLEcran.
  const TEtatCurseurs& etat = f.rafraichissementO != nullptr ? static_cast<const TEtatCurseurs&>(f.rafraichissementO->affichage.curseurs)
                                                             : static_cast<const TEtatCurseurs&>(f);
  return ZonesDesCurseursGDI(etat, *f.EcranO, f.DM1.modeGeneral, DiagrammeDesPanneaux(f.DM1));
}

// The screen places the panels: those of XY, the spectrum and the analysers with the cursors.
bool PanneauxPlacesParLEcran(const TFicheOscillo_QL7_001& f) {
  const int m = f.DM1.modeGeneral;
  return f.EcranO != nullptr && f.iEcran != nullptr && f.FichePanneauX != nullptr && f.FichePanneauY != nullptr &&
         f.curseursVisibles && (m == mgXY || m == mgSpectre || m == mgBode || m == mgZ);
}

}  // namespace

bool PanneauSurUnCurseur(const TFicheOscillo_QL7_001& f) {
  if (!PanneauxPlacesParLEcran(f) || f.FichePanneauX->placeParUtilisateur || f.FichePanneauY->placeParUtilisateur) return false;
  const std::vector<QRect> curseurs = ZonesCurseursEcran(f);
  const QPoint origine = f.iEcran->pos();
  for (const QWidget* p : {static_cast<const QWidget*>(f.FichePanneauX), static_cast<const QWidget*>(f.FichePanneauY)}) {
    // Panel geometry is brought into the picture's pixels, where the cursor zones are given: with
    // iEcran at (8, 30), a panel at (108, 130) is compared at (100, 100).
    const QRect r = p->geometry().translated(-origine);
    if (p->isVisible() && std::any_of(curseurs.begin(), curseurs.end(), [&](const QRect& c) { return c.intersects(r); })) return true;
  }
  return false;
}

// The layout must be followed before the user's flags are read, because a changed layout clears
// them; in the other order a dragged panel would stay in the diagram that the cursors have left.
void PlacePanneauxLecture(TFicheOscillo_QL7_001& f, const std::vector<QRect>& textes, const QImage& sansCourbes,
                          const QImage& avecCourbes, const std::vector<QRect>& autresTraces) {
  TFichePanneau* px = f.FichePanneauX;
  TFichePanneau* py = f.FichePanneauY;
  if (!PanneauxPlacesParLEcran(f)) return;
  const int m = f.DM1.modeGeneral;
  // The cursors taken into another diagram: the panels go into it.
  SuitDispositionPanneaux(f);
  // A panel the user has put somewhere stays there, and so does the other one.
  if (px->placeParUtilisateur || py->placeParUtilisateur) return;
  const QSize taille(f.larPannUt, f.hauPannUt);
  if (taille.isEmpty() || sansCourbes.isNull()) return;
  const QRect image = sansCourbes.rect();
  const TZonesPanneaux lues = ZonesPanneaux(f.DM1, [&](int d) { return ZonesTracesGDI(*f.EcranO, m, f.DM1.ModeSpectre, d); });
  const std::vector<QRect> zones = ZonesDansLImage(lues.zones, image.size());
  // A pixel of air around every text.
  std::vector<QRect> autourDesTextes;
  autourDesTextes.reserve(textes.size());
  for (const QRect& t : textes) autourDesTextes.push_back(t.adjusted(-1, -1, 1, 1));
  const QPoint origine = f.iEcran->pos();
  const TPlacesPanneaux actuelles{px->geometry().translated(-origine), py->geometry().translated(-origine)};
  // Where they are still is good enough: the picture drawn again is compared there only.
  const auto tracesDans = [&](const QRect& r) {
    // The cost of a place is the number of pixels the curves changed in it plus the area it shares
    // with each other trace; a rectangle that does not meet it adds 0.
    int n = PixelsDifferents(avecCourbes, sansCourbes, r);
    for (const QRect& t : autresTraces) n += t.intersected(r).width() * t.intersected(r).height();
    return n;
  };
  const std::vector<QRect> curseurs = ZonesCurseursEcran(f);
  if (PlacesToujoursBonnes(actuelles, zones, autourDesTextes, tracesDans, lues.voisines, curseurs)) return;
  // These counts cover the whole picture, which is why they are built only once the present places
  // have been refused.
  const TEcranPourPanneaux ecran{zones,
                                 TComptePixels::DeRectangles(image.size(), autourDesTextes),
                                 TComptePixels::DesDifferences(avecCourbes, sansCourbes, autresTraces),
                                 lues.voisines,
                                 lues.autres,
                                 TComptePixels::DeRectangles(image.size(), curseurs)};
  const std::optional<TPlacesPanneaux> places = PlacesPanneaux(ecran, taille, taille, actuelles);
  if (!places || *places == actuelles) return;
  px->move(places->x.topLeft() + origine);
  py->move(places->y.topLeft() + origine);
}

void EcritPanneauxLecture(TFicheOscillo_QL7_001& f) {
  if (f.EcranO == nullptr) return;
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  // Tested a second time because preparePDessinO may leave the pointer null.
  if (f.rafraichissementO == nullptr) return;
  // The sizes, scale factors and cursors go to the display before ecritMesuresO, so that the
  // read-outs are written for the present layout and not for the one before.
  TAffichageOscillo& a = f.rafraichissementO->affichage;
  a.larPannUt = f.larPannUt;
  a.hauPannUt = f.hauPannUt;
  a.etat.coDimH = f.coDimH;
  a.etat.coDimV = f.coDimV;
  a.etat.CoPE = f.CoPE;
  f.CurseursVersAffichage();
  a.ecritMesuresO();
  MontrePanneauxLecture(f);
}

void MontrePanneauxLecture(TFicheOscillo_QL7_001& f) {
  if (f.rafraichissementO == nullptr) return;
  const TAffichageOscillo& a = f.rafraichissementO->affichage;
  const std::pair<QWidget*, const QImage*> panneaux[] = {{f.FichePanneauX, &a.panneauX},
                                                        {f.FichePanneauY, &a.panneauY}};
  for (const auto& [panneau, picture] : panneaux) {
    TImagePm* image = ImagePanneauLecture(panneau);
    // A null picture is skipped, so the panel goes on showing the one it has.
    if (image == nullptr || picture->isNull()) continue;
    image->Picture = *picture;
    image->update();
  }
}

// Only the X panel decides between true and false; a missing Y panel is just skipped. EcranO must
// exist, as it is dereferenced untested.
bool FinDispositionPanneaux(TFicheOscillo_QL7_001& f, int x1, int y1) {
  if (f.FichePanneauX == nullptr) return false;
  const TEcranOscillo& e = *f.EcranO;
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY}) {
    if (p == nullptr) continue;
    // x1 is the corner before the change and x1eO_ the one after it, so the caller must save the
    // old corner before the screen model is resized.
    const int left = PositionPanneauFlottant(p->x(), x1, f.coChTaille, e.x1eO_, e.x2eO_, f.larPannUt);
    const int top = PositionPanneauFlottant(p->y(), y1, f.coChTaille, e.y1eO_, e.y2eO_, f.hauPannUt);
    p->move(left, top);
    p->Dimensionne(f.larPannUt, f.hauPannUt, e.clEcranO);
  }
  if (!EcranEnOpenGL(f)) EcritPanneauxLecture(f);
  BaseDeTempsPourLaTaille(f);
  return true;
}
