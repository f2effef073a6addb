/*
 * Turns mouse presses, moves and releases on the graph image into cursor drags, pans of the zoomed
 * graph, the pointing of a sample, or a change of the Bode or impedance diagram that carries the
 * cursors. A press picks the action and stores it in modeSourisEXP, moves carry it out, and the
 * release clears it. Cursor pixels, scroll positions and plot fractions are written to the graph
 * area and the origins to the screen, both shared with the drawing code. After a change, the
 * cursor object converts pixels to values before the host refreshes its read-outs and redraws. In
 * sub-modes 2 and 3, a preview handler, if one was given, receives the events instead.
 */
#include "measurements/graph/graph_pointer.h"

#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"

using platform::Round32;
using platform::Trunc32;

namespace {

constexpr int kPrise = 3;              // grab tolerance, pixels
constexpr float kEcartGlissement = 8;  // smallest gap while dragging
constexpr double kAngleSegment = 0.031415926535897934;  // pi / 100

float F(long double v) { return static_cast<float>(v); }

// All four bounds are inclusive; a rectangle whose left is past its right, or top past its bottom,
// contains no point.
bool Dans(int X, int Y, int L, int T, int R, int B) { return X >= L && X <= R && Y >= T && Y <= B; }

}  // namespace

TPointeurGraphe::TPointeurGraphe(TEcranOscillo& ecran, TDonnees& dm, TZoneGraphe& zone, TCurseursMesure& curseurs,
                                 THotePointeurGraphe& hote, TPointeurApercu* apercu)
    : e_(ecran), dm_(dm), zone_(zone), curseurs_(curseurs), hote_(hote), apercu_(apercu) {}

// Without a preview handler, sub-modes 2 and 3 make the press, move and release handlers do
// nothing.
bool TPointeurGraphe::Apercu() const { return apercu_ != nullptr && (zone_.modeExpGeneral == 2 || zone_.modeExpGeneral == 3); }

// Keeps the origins and pointer of the press. Pan adds the total displacement to these origins on
// each move, so limiting or rounding at one move does not build up over the drag.
void TPointeurGraphe::DebutPan(int X, int Y, int xOri, int yOri) {
  xOri0 = xOri;
  yOri0 = yOri;
  x0SourisEXP = X;
  y0SourisEXP = Y;
  modeSourisEXP = kSourisPan;
}

// ---- Press ------------------------------------------------------------------------------------

void TPointeurGraphe::iGrapheEMouseDown(TBoutonSouris bouton, int X, int Y) {
  if (Apercu()) {
    apercu_->iGrapheEMouseDown(zone_.modeExpGeneral, X, Y);
    return;
  }
  if (zone_.modeExpGeneral == 0) AppuiTableau(bouton, X, Y);
  else if (zone_.modeExpGeneral == 1) AppuiMesures(X, Y);
}

// Pointing a sample has priority over panning: a pan starts only when no curve was hit and the
// graph is zoomed. B is the bottom limit chosen by the caller. Each mode hands DebutPan the pair
// of origins that Pan will later move for it.
void TPointeurGraphe::PointeOuPan(int X, int Y, int B) {
  const TEcranOscillo& e = e_;
  if (!Dans(X, Y, e.mGauO, e.mSupO, e.mGauO + e.larGO, B)) return;
  switch (dm_.modeGeneral) {
    case mgBalayage:
      if (dm_.nbVD >= 1) OscilloElementPointeBal(X, Y);
      if (dm_.nbVD >= 1 && voieMesureeP >= 0) {
        hote_.affichePointPointe();
        return;
      }
      if (Zoome()) DebutPan(X, Y, e.xOriO, e.yOriO);
      break;
    case mgXY:
      if (dm_.nbVD >= 2) OscilloElementPointeXY(X, Y);
      if (dm_.nbVD >= 2 && voieMesureeP >= 0) {
        hote_.affichePointPointe();
        return;
      }
      if (Zoome()) DebutPan(X, Y, e.xOriXYO, e.yOriO);
      break;
    case mgSpectre:
      if (Zoome()) DebutPan(X, Y, e.xOriSpecSpecLIN, e.yOriSpecX);
      break;
    case mgBode:
    case mgZ:
      if (Zoome()) DebutPan(X, Y, e.xOriBodeZ, e.yOriBodeZ);
      break;
    default: break;
  }
}

void TPointeurGraphe::AppuiTableau(TBoutonSouris bouton, int X, int Y) {
  const TEcranOscillo& e = e_;
  // The range tests on the mode rely on the order of the mode constants, from mgBalayage to mgZ.
  if (dm_.modeGeneral < mgBalayage || dm_.modeGeneral > mgZ) return;
  if (dm_.modeGeneral == mgBalayage) {
    // The grab zone reaches above the frame so that the cursor triangles drawn there can be caught
    // as well as the lines. When both cursors lie within 3 pixels of the pointer, the start cursor
    // is tested first and wins.
    auto zone = [&](int x) {
      return std::abs(X - x) <= kPrise && X >= e.mGauO - e.eBordOi && e.mSupO - e.eBordO - 21 < Y &&
             Y < e.posYO + e.mSupO + e.hauGO;
    };
    if (zone(zone_.xeCurT0)) {
      if (bouton == TBoutonSouris::Gauche) {
        modeSourisEXP = kSourisT0;
        // The time is taken straight from the pixel here; rounding to the sampling grid comes with
        // the first move, in GlisseTemps.
        zone_.t0 = trOsc(F(X), e, dm_);
        zone_.xeCurT0 = X;
        return;
      }
      if (bouton == TBoutonSouris::Droit) hote_.aide(kAideCurseurT0);
    } else if (zone(zone_.xeCurTFin)) {
      if (bouton == TBoutonSouris::Gauche) {
        modeSourisEXP = kSourisTFin;
        zone_.tFin = trOsc(F(X), e, dm_);
        zone_.xeCurTFin = X;
        return;
      }
      if (bouton == TBoutonSouris::Droit) hote_.aide(kAideCurseurTFin);
    }
    PointeOuPan(X, Y, e.posYO + e.mSupO + e.hauGO);
    return;
  }
  PointeOuPan(X, Y, e.mSupO + e.hauGO);
}

void TPointeurGraphe::AppuiMesures(int X, int Y) {
  hote_.fenetreMesuresAuPremierPlan();
  const TEcranOscillo& e = e_;
  const int mg = dm_.modeGeneral;
  if (mg == mgBode || mg == mgZ) {
    AppuiMesuresBodeZ(X, Y);
    return;
  }
  if (mg < mgBalayage || mg > mgSpectre) return;
  const int i = e.eBordOi;
  const int basCapture = mg == mgBalayage ? e.mSupO + e.hauGO : e.mSupO + e.hauGO + i;
  // Presses outside the frame and its inner border are dropped before any cursor is tested. In
  // sweep the lower border is left out as well.
  if (!Dans(X, Y, e.mGauO - i, e.mSupO - i, e.mGauO + e.larGO + i, basCapture)) return;
  auto vertical = [&](float x) {
    if (std::abs(X - x) > kPrise || X < e.mGauO - i) return false;
    // In spectrum the vertical lines do not span the frame, so the test uses the ends they were
    // drawn with.
    if (mg == mgSpectre) return curseurs_.Lignes().yCurVHauExp <= Y && Y <= curseurs_.Lignes().yCurVbasExp;
    return e.mSupO - i < Y && Y < e.mSupO + e.hauGO;
  };
  auto horizontal = [&](float y) {
    if (std::abs(Y - y) > kPrise) return false;
    if (mg == mgBalayage) return e.mSupO - i <= Y && Y < e.mSupO + e.hauGO && e.mGauO - i < X && X < e.mGauO + e.larGO;
    return e.mSupO - e.eBordO - 11 < Y && Y < e.mSupO + e.hauGO && e.mGauO + 1 < X && X < e.mGauO + e.larGO;
  };
  // The order sets who wins where cursors cross: vertical before horizontal, and the upper
  // horizontal cursor before the lower. The pixel is stored before LitCurseurBalXYSpectre is
  // called, because that call works out the value from it.
  if (vertical(zone_.xCurVMinExp)) {
    modeSourisEXP = kSourisCurseurV1;
    zone_.xCurVMinExp = F(X);
    curseurs_.LitCurseurBalXYSpectre(true, true, true);
  } else if (vertical(zone_.xCurVMaxExp)) {
    modeSourisEXP = kSourisCurseurV2;
    zone_.xCurVMaxExp = F(X);
    curseurs_.LitCurseurBalXYSpectre(true, false, true);
  } else if (horizontal(zone_.yCurHMaxExp)) {
    modeSourisEXP = kSourisCurseurH2;
    zone_.yCurHMaxExp = F(Y);
    curseurs_.LitCurseurBalXYSpectre(false, false, true);
  } else if (horizontal(zone_.yCurHMinExp)) {
    modeSourisEXP = kSourisCurseurH1;
    zone_.yCurHMinExp = F(Y);
    curseurs_.LitCurseurBalXYSpectre(false, true, true);
  } else {
    PointeOuPan(X, Y, mg == mgBalayage ? e.posYO + e.mSupO + e.hauGO : e.mSupO + e.hauGO);
  }
}

void TPointeurGraphe::AppuiMesuresBodeZ(int X, int Y) {
  const TEcranOscillo& e = e_;
  const int mg = dm_.modeGeneral;
  // Without any curve there is nothing to measure, so the press is ignored, pan included.
  if (mg == mgBode ? dm_.nbCourbesBode == 0 : dm_.nbCourbesZ == 0) return;
  static constexpr int kOrdreBode[] = {0, 1, 2, 3};
  static constexpr int kOrdreZ[] = {0, 3, 4};
  const int* ordre = mg == mgBode ? kOrdreBode : kOrdreZ;
  const int n = mg == mgBode ? 4 : 3;
  // The first displayed diagram whose zoomed rectangle holds the pointer takes the press, and the
  // function returns from inside the loop. Bode tries diagrams 0 to 3, impedance 0, 3 and 4.
  for (int k = 0; k < n; ++k) {
    const int d = ordre[k];
    const bool affiche = mg == mgBode ? dm_.ModesBode[static_cast<std::size_t>(d)] : DiagrammeZAffiche(dm_, d);
    if (!affiche) continue;
    const TQuadrant q = QuadrantDiagramme(e, mg, d);
    if (!Dans(X, Y, e.fzmbX(F(q.x1)), e.fzmbY(F(q.y1)), e.fzmbX(F(q.x2)), e.fzmbY(F(q.y2)))) continue;
    // On the active diagram, a press grabs a cursor if one is near and otherwise pans when zoomed.
    if (d == curseurs_.DiagrammeActif()) {
      const TDessinGraphe& l = curseurs_.Lignes();
      const float z = e.zoomO;
      const int gauche = e.fzmbX(F(q.x1 + q.mG)), bas = e.fzmbY(F(q.y2 - q.mI));
      auto vertical = [&](float x, bool premier) {
        if (std::abs(X - x) > kPrise || Y < l.yCurVHauExp || Y > l.yCurVbasExp) return false;
        return premier ? X >= e.mGauO - e.eBordOi : X <= e.mGauO + e.larGO + e.eBordOi;
      };
      auto horizontal = [&](float y) {
        return std::abs(Y - y) <= kPrise && e.mSupO - e.eBordO - 11 < Y && Y < e.mSupO + e.hauGO &&
               l.xCurHGauExp < X && X < l.xCurHDroExp;
      };
      const float largeur = (q.W - q.mG - q.mD) * z, hauteur = (q.H - q.mS - q.mI) * z;
      if (vertical(zone_.xCurVMinExp, true)) {
        modeSourisEXP = kSourisCurseurV1;
        zone_.xCurVMinExp = F(X);
        // Cursors are also kept as fractions of the plot area, which survive a change of zoom,
        // size or diagram. With the plot starting at 100 and 400 pixels wide, X = 200 gives 0.25.
        zone_.prCVMin = (X - gauche) / largeur;
      } else if (vertical(zone_.xCurVMaxExp, false)) {
        modeSourisEXP = kSourisCurseurV2;
        zone_.xCurVMaxExp = F(X);
        zone_.prCVMax = (X - gauche) / largeur;
      } else if (horizontal(zone_.yCurHMinExp)) {
        modeSourisEXP = kSourisCurseurH1;
        zone_.yCurHMinExp = F(Y);
        // Heights are measured up from the bottom of the plot, since pixel y grows downwards.
        zone_.prCHMin = (bas - Y) / hauteur;
      } else if (horizontal(zone_.yCurHMaxExp)) {
        modeSourisEXP = kSourisCurseurH2;
        zone_.yCurHMaxExp = F(Y);
        zone_.prCHMax = (bas - Y) / hauteur;
      } else if (Zoome()) {
        DebutPan(X, Y, e.xOriBodeZ, e.yOriBodeZ);
      } else {
        modeSourisEXP = kSourisRien;
      }
      return;
    }
    // On another diagram without zoom there is no pan to confuse with a click, so the cursors move
    // there at once.
    if (!Zoome()) {
      PorteCurseursSurDiagramme(d, (mg == mgBode && (d == 2 || d == 3)) ? 2 : 1);
      return;
    }
    // When zoomed, the press may be a click or the start of a pan. DebutPan stores the starting
    // point and sets the pan mode, so the waiting mode must be written after it. A move then turns
    // it into a pan, and a release on the same pixel carries the cursors over.
    DebutPan(X, Y, e.xOriBodeZ, e.yOriBodeZ);
    diagrammeClique = d;
    modeSourisEXP = kSourisDiagramme;
    return;
  }
  if (Zoome()) DebutPan(X, Y, e.xOriBodeZ, e.yOriBodeZ);
}

// The cursors keep their relative place: a fraction of 0.25 in a plot 400 pixels wide starting at
// 100 gives pixel 200. The chosen diagram is recorded first, then the pixels, and MAJCurseursExp
// follows with option 1 to recompute pixels from values or 2 to read values from the pixels just
// set.
void TPointeurGraphe::PorteCurseursSurDiagramme(int d, int option) {
  const TEcranOscillo& e = e_;
  const float z = e.zoomO;
  if (dm_.modeGeneral == mgBode) zone_.modeSourisBodeEXP = d;
  else zone_.modeSourisZEXP = d;
  const TQuadrant q = QuadrantDiagramme(e, dm_.modeGeneral, d);
  const float gauche = F(e.fzmbX(F(q.x1 + q.mG))), bas = F(e.fzmbY(F(q.y2 - q.mI)));
  const float largeur = (q.W - q.mG - q.mD) * z, hauteur = (q.H - q.mS - q.mI) * z;
  zone_.xCurVMinExp = gauche + largeur * zone_.prCVMin;
  zone_.xCurVMaxExp = gauche + largeur * zone_.prCVMax;
  zone_.yCurHMinExp = bas - hauteur * zone_.prCHMin;
  zone_.yCurHMaxExp = bas - hauteur * zone_.prCHMax;
  curseurs_.MAJCurseursExp(option);
  hote_.setModeFenetreMesures();
  if (dm_.modeGeneral == mgBode) hote_.afficheMesuresBODE();
  else hote_.afficheMesuresZ();
  hote_.dessineCurseurs();
}

// ---- Pointing a sample ------------------------------------------------------------------------

void TPointeurGraphe::OscilloElementPointeBal(int X, int Y) {
  // Result: voieMesureeP is the channel hit, or -1 for none; pointP is the sample, or -1 when the
  // pointer lies on the segment between two samples.
  voieMesureeP = -1;
  pointP = -1;
  const TEcranOscillo& e = e_;
  if (dm_.nbVM < 1 || !Dans(X, Y, e.mGauO, e.mSupO, e.mGauO + e.larGO, e.mSupO + e.hauGO)) return;
  const std::int64_t n = dm_.nbPtsDo[0];
  // At least two samples are needed for the segment test, which reads i2 and i2 + 1, and a
  // positive step for the divisions below.
  if (n < 2 || !(dm_.dtDo > 0)) return;
  const double t = trOsc(F(X), e, dm_);
  // The two searches start on either side of the pointer: at t / dt = 4.7, i1 = 5 walks left and
  // i2 = 4 walks right. The limits keep i1 on a sample and i2 + 1 inside the record.
  const std::int64_t i1 = std::min<std::int64_t>(std::max<std::int64_t>(platform::Round(t / dm_.dtDo), 0), n - 1);
  const std::int64_t i2 = std::min<std::int64_t>(std::max<std::int64_t>(platform::Trunc(t / dm_.dtDo), 0), n - 2);
  double meilleur = 1e10;
  bool pointe = false;
  for (int k = 0; k < dm_.nbVD && k < static_cast<int>(dm_.VD.size()); ++k) {
    const int c = dm_.VD[static_cast<std::size_t>(k)];
    // Channel numbers outside the list of channels are skipped rather than read.
    if (c < 0 || c >= static_cast<int>(dm_.VM.size())) continue;
    const TVoieMesuree& vm = dm_.VM[static_cast<std::size_t>(c)];
    const auto& s = vm.tvA[0];
    // A channel with fewer samples than the record's count is skipped.
    if (static_cast<std::int64_t>(s.size()) < n) continue;
    auto px = [&](std::int64_t j) { return xeOsc(F(j * dm_.dtDo), e, dm_); };
    auto py = [&](std::int64_t j) { return yeOsc(s[static_cast<std::size_t>(j)], vm, e); };
    auto d2 = [&](std::int64_t j) {
      const double dx = X - px(j), dy = Y - py(j);
      return dx * dx + dy * dy;
    };
    // Walks from the start sample while samples stay within reach. The best distance is updated
    // before the stop test, so the sample that ends the walk still counts. Distances are squared
    // pixels throughout.
    auto parcours = [&](std::int64_t debut, std::int64_t fin, int pas, double seuil, auto dansReach,
                        double& dBest, std::int64_t& kBest) {
      dBest = 1e8;
      kBest = debut;
      for (std::int64_t j = debut; pas < 0 ? j >= fin : j <= fin; j += pas) {
        const double d = d2(j);
        if (d < dBest) dBest = d, kBest = j;
        const double dx = X - px(j), dy = Y - py(j);
        if (!(d < seuil && dansReach(px(j)) && d >= 0.000001 && dx * dx < d && dy * dy < d)) break;
      }
    };
    double dist1 = 0, dist2 = 0;
    std::int64_t k1 = 0, k2 = 0;
    if (i1 > 0) {
      parcours(i1, 1, -1, 25.000001, [&](int x) { return x > X - 5; }, dist1, k1);
    } else {
      k1 = 0;
      dist1 = std::pow(Y - py(0), 2);
    }
    if (i2 < n - 1) {
      parcours(i2, n - 2, 1, 25.00000001, [&](int x) { return x < X + 5; }, dist2, k2);
    } else {
      k2 = n - 1;
      dist2 = std::pow(Y - py(n - 1), 2);
    }
    pointe = false;
    // 25 is 5 pixels squared: a sample 3 pixels across and 4 down is just accepted. On equal
    // distances the leftward walk wins within a channel, and a later channel wins over an earlier
    // one.
    if (dist1 <= 25 || dist2 <= 25) {
      if (dist1 <= dist2 && dist1 <= meilleur) {
        voieMesureeP = c, pointP = static_cast<int>(k1), meilleur = dist1, pointe = true;
      } else if (dist2 < dist1 && dist2 <= meilleur) {
        voieMesureeP = c, pointP = static_cast<int>(k2), meilleur = dist2, pointe = true;
      }
    }
    // A channel with a sample hit does not need its segment tested.
    if (pointe) continue;
    // The segment between samples i2 and i2 + 1, when the pointer lies along it.
    const int xa = px(i2), xb = px(i2 + 1), ya = py(i2), yb = py(i2 + 1);
    // A flat segment must be hit on its exact row; a sloping one accepts rows between its two
    // ends.
    const bool entreY = ya == yb ? Y == yb : (Y >= std::min(ya, yb) && Y <= std::max(ya, yb));
    bool touche = false;
    // Both samples fall in one pixel column when many samples share a pixel; the angle test is not
    // needed then, and the row test is enough.
    if (xa == xb && xb == X) {
      touche = entreY;
    } else if (xa <= X && X <= xb) {
      const double ux = X - xa, uy = Y - ya, vx = xb - xa, vy = yb - ya;
      const double norme = std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
      // The pointer on sample i2 and a zero-length segment give no angle: skipped.
      if (norme > 0) {
        // The cross product over the lengths is the sine of the angle between pointer and segment,
        // seen from sample i2. For a segment (100, 10) and a pointer at (50, 6), it is about
        // -0.02, inside the 0.0314 limit. The clamp keeps rounding from taking the sine past 1,
        // where asin returns NaN.
        const double angle = std::asin(std::clamp((ux * vy - uy * vx) / norme, -1.0, 1.0));
        touche = std::fabs(angle) < kAngleSegment && entreY;
      }
    }
    if (touche) {
      voieMesureeP = c;
      pointP = -1;
      pointe = true;
    }
  }
  // A segment hit on an earlier channel leaves meilleur at its start value, so without this return
  // the next line would erase it.
  if (!pointe && voieMesureeP >= 0 && pointP == -1) return;
  if (!pointe && meilleur >= 1e10) voieMesureeP = pointP = -1;
}

void TPointeurGraphe::OscilloElementPointeXY(int /*x1*/, int /*y1*/) {
  voieMesureeP = -1;
  pointP = -1;
}

// ---- Move -------------------------------------------------------------------------------------

void TPointeurGraphe::iGrapheEMouseMove(bool gauche, int X, int Y) {
  if (Apercu()) {
    apercu_->iGrapheEMouseMove(zone_.modeExpGeneral, X, Y);
    return;
  }
  // Moving with no action in progress changes nothing.
  if (modeSourisEXP == kSourisRien || zone_.modeExpGeneral > 1) return;
  const int mg = dm_.modeGeneral;
  if (mg < mgBalayage || mg > mgZ) return;
  switch (modeSourisEXP) {
    case kSourisPan: Pan(gauche, X, Y); break;
    case kSourisT0:
    case kSourisTFin:
      if (mg == mgBalayage) GlisseTemps(X);
      break;
    case kSourisCurseurV1:
    case kSourisCurseurV2:
    case kSourisCurseurH1:
    case kSourisCurseurH2:
      if (mg == mgBode || mg == mgZ) GlisseCurseurBodeZ(X, Y);
      else GlisseCurseur(X, Y);
      break;
    case kSourisDiagramme:
      // The press becomes a pan once both coordinates have left the starting point. The handler
      // then calls itself so that this same move already pans.
      if ((mg == mgBode || mg == mgZ) && Zoome() && X != x0SourisEXP && Y != y0SourisEXP) {
        modeSourisEXP = kSourisPan;
        iGrapheEMouseMove(gauche, X, Y);
      }
      break;
    default: break;
  }
}

// Refreshes only the read-outs tied to the pair of cursors that moved; Bode and impedance have a
// single group each.
void TPointeurGraphe::AfficheGroupe(bool vertical) {
  switch (dm_.modeGeneral) {
    case mgBalayage:
      if (vertical) hote_.afficheMesuresT();
      else hote_.afficheMesuresUY();
      break;
    case mgXY:
      if (vertical) hote_.afficheMesuresUX();
      else hote_.afficheMesuresUY();
      break;
    case mgSpectre:
      if (vertical) hote_.afficheMesuresF();
      else hote_.afficheMesuresUY();
      break;
    case mgBode: hote_.afficheMesuresBODE(); break;
    case mgZ: hote_.afficheMesuresZ(); break;
    default: break;
  }
}

// Cursors never swap: the dragged one is first held 8 pixels from its partner, then brought inside
// the limits, which win if both cannot hold. With x2 = 300 and the pointer at 298, x1 stops at
// 292. Both fractions of the pair are then recomputed, followed by values, read-outs and redraw.
void TPointeurGraphe::GlisseCurseur(int X, int Y) {
  const TEcranOscillo& e = e_;
  const float z = e.zoomO;
  const int mg = dm_.modeGeneral;
  float& x1 = zone_.xCurVMinExp;
  float& x2 = zone_.xCurVMaxExp;
  float& y1 = zone_.yCurHMinExp;
  float& y2 = zone_.yCurHMaxExp;
  const bool vertical = modeSourisEXP == kSourisCurseurV1 || modeSourisEXP == kSourisCurseurV2;
  if (vertical) {
    if (mg == mgSpectre) {
      const float s = F(e.posXO + e.xOriSpecSpecLIN);
      const float fin = e.nbDivSpec_h * z * e.ppdSPEC_HoriSPEC;
      if (modeSourisEXP == kSourisCurseurV1) x1 = std::min(std::max(std::min(F(X), x2 - kEcartGlissement), s), s + Round32(fin));
      else x2 = std::min(std::max(std::max(F(X), x1 + kEcartGlissement), s), s + fin + 1);
      zone_.prCVMin = (x1 - e.xOriSpecSpecLIN) / (e.larGSpec * z);
      zone_.prCVMax = (x2 - e.xOriSpecSpecLIN) / (e.larGSpec * z);
    } else {
      if (modeSourisEXP == kSourisCurseurV1) x1 = std::max(F(e.mGauO), std::min(F(X), x2 - kEcartGlissement));
      else x2 = std::min(F(e.mGauO + e.larGO), std::max(F(X), x1 + kEcartGlissement));
      // The sweep origin is at the left of the trace, the XY origin at its centre, hence the added
      // half. In XY with the origin at 400, larGO = 600 and no zoom, x1 = 250 gives -0.25 + 0.5 =
      // 0.25.
      const float o = F(mg == mgBalayage ? e.xOriO : e.xOriXYO), d = mg == mgBalayage ? 0.0f : 0.5f;
      zone_.prCVMin = (x1 - o) / (e.larGO * z) + d;
      zone_.prCVMax = (x2 - o) / (e.larGO * z) + d;
    }
    curseurs_.LitCurseurBalXYSpectre(true, modeSourisEXP == kSourisCurseurV1, true);
  } else {
    const bool h1 = modeSourisEXP == kSourisCurseurH1;
    if (mg == mgSpectre) {
      float y = h1 ? std::max(F(Y), y2 + kEcartGlissement) : std::min(F(Y), y1 - kEcartGlissement);
      const int m = dm_.ModeSpectre;
      // Modes 0 and 1 keep the cursor between the spectrum's base line and its zoomed height. In
      // other modes only the gap is enforced, and the fractions stay as they were.
      if (m == 0 || m == 1) {
        const float H = F(m == 0 ? e.hauGSpec : e.hauGSpecs);
        y = std::min(F(e.yOriSpecS), std::max(y, e.yOriSpecS - H * z));
      }
      (h1 ? y1 : y2) = y;
      if (m == 0 || m == 1) {
        zone_.prCHMin = (e.yOriSpecS - y1) / (e.hauGSpec * z);
        zone_.prCHMax = (e.yOriSpecS - y2) / (e.hauGSpec * z);
      }
    } else {
      const float bas = F(e.mSupO + e.hauGO), haut = F(e.mSupO);
      if (h1) y1 = std::min(bas, std::max(haut, std::max(F(Y), y2 + kEcartGlissement)));
      else y2 = std::min(bas, std::max(haut, std::min(F(Y), y1 - kEcartGlissement)));
      // The vertical origin is the middle of the trace, so a cursor on it has fraction 0.5 and one
      // below it has less.
      zone_.prCHMin = (e.yOriO - y1) / (e.hauGO * z) + 0.5f;
      zone_.prCHMax = (e.yOriO - y2) / (e.hauGO * z) + 0.5f;
    }
    curseurs_.LitCurseurBalXYSpectre(false, h1, true);
  }
  AfficheGroupe(vertical);
  hote_.dessineCurseurs();
}

void TPointeurGraphe::GlisseCurseurBodeZ(int X, int Y) {
  const TEcranOscillo& e = e_;
  const int d = curseurs_.DiagrammeActif();
  // The same diagram numbers as in the press handler; with another active diagram the drag is
  // ignored.
  const bool connu = dm_.modeGeneral == mgBode ? d >= 0 && d <= 3 : (d == 0 || d == 3 || d == 4);
  if (!connu) return;
  const float z = e.zoomO;
  const TQuadrant q = curseurs_.QuadrantActif();
  const float gauche = F(e.fzmbX(F(q.x1 + q.mG))), droite = F(e.fzmbX(F(q.x2 - q.mD)));
  const float haut = F(e.fzmbY(F(q.y1 + q.mS))), bas = F(e.fzmbY(F(q.y2 - q.mI)));
  float& x1 = zone_.xCurVMinExp;
  float& x2 = zone_.xCurVMaxExp;
  float& y1 = zone_.yCurHMinExp;
  float& y2 = zone_.yCurHMaxExp;
  const bool vertical = modeSourisEXP == kSourisCurseurV1 || modeSourisEXP == kSourisCurseurV2;
  switch (modeSourisEXP) {
    // The plot edges are applied after the 8-pixel gap, so a cursor does not leave the plot even
    // when its partner is close to the edge. For the horizontal pair, y1 is the lower cursor and
    // has the larger pixel y.
    case kSourisCurseurV1: x1 = std::max(gauche, std::min(droite, std::min(F(X), x2 - kEcartGlissement))); break;
    case kSourisCurseurV2: x2 = std::max(gauche, std::min(droite, std::max(F(X), x1 + kEcartGlissement))); break;
    case kSourisCurseurH1: y1 = std::max(haut, std::min(bas, std::max(F(Y), y2 + kEcartGlissement))); break;
    case kSourisCurseurH2: y2 = std::max(haut, std::min(bas, std::min(F(Y), y1 - kEcartGlissement))); break;
    default: return;
  }
  if (vertical) {
    const float largeur = (q.W - q.mG - q.mD) * z;
    zone_.prCVMin = (x1 - gauche) / largeur;
    zone_.prCVMax = (x2 - gauche) / largeur;
  } else {
    const float hauteur = (q.H - q.mS - q.mI) * z;
    zone_.prCHMin = (bas - y1) / hauteur;
    zone_.prCHMax = (bas - y2) / hauteur;
  }
  curseurs_.LitCurseurBodeZ(vertical, modeSourisEXP == kSourisCurseurV1 || modeSourisEXP == kSourisCurseurH1);
  AfficheGroupe(vertical);
  hote_.dessineCurseurs();
}

void TPointeurGraphe::GlisseTemps(int X) {
  const TEcranOscillo& e = e_;
  const double dt = dm_.dtDo;
  // Snaps a time to the nearest sampling instant: with dt = 0.002, 0.0131 becomes 0.014. Without a
  // positive step the time is left as it is.
  auto grille = [dt](long double t) { return dt > 0 ? platform::Round(t / dt) * static_cast<long double>(dt) : t; };
  if (modeSourisEXP == kSourisT0) {
    // The frame edge wins over the 8-pixel gap. The pixel follows the pointer while the stored
    // time is snapped; PositionsT recomputes the pixel from that time when the cursors are drawn.
    zone_.xeCurT0 = std::max(e.mGauO, std::min(X, zone_.xeCurTFin - 8));
    zone_.t0 = F(grille(trOsc(F(zone_.xeCurT0), e, dm_)));
  } else {
    zone_.xeCurTFin = std::min(e.mGauO + e.larGO, std::max(X, zone_.xeCurT0 + 8));
    // The end time stays on the record's last sample, also once rounded to 4 digits.
    long double fin = dm_.dureeTotaleDo;
    // The last sample lies one step before the count would suggest: 1000 samples at 0.001 end at
    // 0.999.
    if (dm_.nbPtsDo[0] > 0 && dt > 0) fin = std::min<long double>(fin, (dm_.nbPtsDo[0] - 1) * static_cast<long double>(dt));
    long double t = grille(MinReel(static_cast<double>(fin), trOsc(F(zone_.xeCurTFin), e, dm_)));
    ArrondiSignificatif(t, 4);
    if (t > fin) {
      // Rounded past the end: cut to 4 significant digits instead.
      const long double p = std::pow(10.0L, std::floor(std::log10(std::fabs(fin))) - 3);
      t = std::floor(fin / p) * p;
    }
    zone_.tFin = static_cast<double>(t);
  }
  hote_.dessineCurseurs();
}

// ---- Pan --------------------------------------------------------------------------------------

void TPointeurGraphe::Pan(bool gauche, int X, int Y) {
  TEcranOscillo& e = e_;
  // Raised while the bars and origins change and lowered after the redraw; a return added in
  // between would leave it raised.
  zone_.bloqueSB = true;
  const float z = e.zoomO;
  if (Zoome()) {
    const int dX = X - x0SourisEXP, dY = Y - y0SourisEXP;
    auto borne = [](int v, int lo, int hi) { return ArrondiMax(F(lo), F(ArrondiMin(F(v), F(hi)))); };
    int PH = zone_.SBHor.Position, PV = zone_.SBVert.Position;
    // Used as a divisor for the scroll positions, so the code in this block must not run at a zoom
    // of exactly 1. It is negative when zoomed in.
    const double unMoinsZ = 1.0 - z;
    switch (dm_.modeGeneral) {
      case mgBalayage:
        e.xOriO = borne(xOri0 + dX, e.xOriMinO, e.xOriMaxO);
        e.yOriO = borne(yOri0 + dY, e.yOriMinO, e.yOriMaxO);
        // Inverse of the relation between bar and origin. At zoom 2 with larGO = 600, an origin
        // 300 pixels left of mGauO gives 1000 * -300 / (-1 * 600) = 500, the middle of the bar.
        PH = Round32(1000.0 * (e.xOriO - e.mGauO) / (unMoinsZ * e.larGO));
        // The vertical bar runs from -1000 to 1000. At zoom 2, an origin at mid-height gives 0, at
        // the top of the frame 1000 and at the bottom -1000.
        PV = Trunc32((2.0 * (e.yOriO - e.mSupO) / e.hauGO - 1) * 1000 / unMoinsZ);
        break;
      case mgXY:
        e.xOriXYO = borne(xOri0 + dX, e.xOriMinO, e.xOriMaxO);
        e.yOriO = borne(yOri0 + dY, e.yOriMinO, e.yOriMaxO);
        // The XY origin is the centre of a trace z times as wide, so half that width is taken off
        // first: at zoom 2, a centred origin gives (0.5 - 1) * 1000 / -1 = 500.
        PH = Trunc32((static_cast<double>(e.xOriXYO - e.mGauO) / e.larGO - z / 2.0) * 1000 / unMoinsZ);
        PV = Trunc32((2.0 * (e.yOriO - e.mSupO) / e.hauGO - 1) * 1000 / unMoinsZ);
        break;
      case mgSpectre:
        e.xOriSpecSpecLIN = borne(xOri0 + dX, e.xOriMinO, e.xOriMaxO);
        // Both vertical origins of the spectrum move together, so its parts stay aligned.
        e.yOriSpecX = e.yOriSpecS = borne(yOri0 + dY, e.yOriMinO, e.yOriMaxO);
        PH = Round32((e.xOriSpecSpecLIN - e.posXO - e.mGauO - e.mGauSpecSpecLIN * z) * 1000.0 / (unMoinsZ * e.larGO));
        PV = Round32((e.yOriSpecX - e.posYO - e.mSupO - e.hauGSpec * z) * 2000.0 /
                     (e.hauGO - (e.mInfSpec + e.hauGSpec) * z) - 1000);
        break;
      case mgBode:
      case mgZ:
        // The left edge of the enlarged diagrams may not move right of the frame's left edge, nor
        // their right edge left of the frame's right edge.
        e.xOriBodeZ = Round32(std::min(std::max(F(xOri0 + dX), e.posXO + e.mGauO + (1 - z) * e.larGO), F(e.posXO + e.mGauO)));
        e.yOriBodeZ = Round32(std::min(std::max(F(yOri0 + dY), F(e.posYO + e.mSupO)), e.posYO + e.mSupO + e.hauGO * z));
        PH = Round32((e.xOriBodeZ - e.posXO - e.mGauO) * 1000.0 / (e.larGO * unMoinsZ));
        // At zoom 2, an origin one frame height below the top gives 1000 and two heights give
        // -1000. Smaller offsets go past 1000 and are cut by borne below.
        PV = Round32(2000.0 / unMoinsZ * (static_cast<double>(e.yOriBodeZ - e.posYO - e.mSupO) / e.hauGO - 1)) + 1000;
        break;
      default: break;
    }
    // The limited bar positions have the last word: the origins are recomputed from them, so bars
    // and graph agree. The zoom offsets come next, and the Bode and impedance diagrams after that
    // because their origins go through the zoomed coordinates.
    zone_.SBHor.Position = zone_.SBHor.borne(PH);
    zone_.SBVert.Position = zone_.SBVert.borne(PV);
    zone_.OriginesHorizontales(zone_.SBHor.Position, true);
    zone_.OriginesVerticales(zone_.SBVert.Position, true);
    zone_.DecalagesZoom();
    if (dm_.modeGeneral == mgBode || dm_.modeGeneral == mgZ) {
      zone_.OriginesDiagrammesZoomeesX();
      zone_.OriginesDiagrammesZoomeesY();
    }
    if (dm_.modeGeneral == mgBalayage) {
      // The times have not changed but the origin has, so the pixels of the time cursors are
      // computed again.
      zone_.xeCurT0 = xeOsc(zone_.t0, e, dm_);
      zone_.xeCurTFin = xeOsc(F(zone_.tFin), e, dm_);
    }
    hote_.barresDeplacees();
  }
  // Option 1 moves the measurement cursors' pixels to follow their values; it must come after the
  // origins are final and before the redraw.
  curseurs_.MAJCurseursExp(1);
  hote_.dessineGraphe();
  zone_.bloqueSB = false;
  // A move without the left button held pans one last time and ends the drag, which covers a
  // release that was not received here.
  if (!gauche) modeSourisEXP = kSourisRien;
}

// ---- Release ----------------------------------------------------------------------------------

void TPointeurGraphe::iGrapheEMouseUp(int X, int Y) {
  if (Apercu()) {
    apercu_->iGrapheEMouseUp(zone_.modeExpGeneral, X, Y);
    return;
  }
  if (zone_.modeExpGeneral > 1) return;
  const int mg = dm_.modeGeneral;
  if (mg == mgBalayage) {
    // Depends on the order of the action constants from kSourisT0 to kSourisCurseurV2. The done
    // flag is cleared before the host is asked to rebuild the table.
    if (modeSourisEXP >= kSourisT0 && modeSourisEXP <= kSourisCurseurV2) {
      MAJTableauFaite = false;
      hote_.MAJTableau();
    }
  } else if (mg == mgBode || mg == mgZ) {
    // A click on another diagram of a zoomed graph: the mode is still the waiting one and the
    // pointer is back on the exact pixel of the press, so no pan took place. Here the values are
    // read from the carried pixels (option 2).
    if (modeSourisEXP == kSourisDiagramme && Zoome() && X == x0SourisEXP && Y == y0SourisEXP && X != -1 && Y != -1 &&
        diagrammeClique != curseurs_.DiagrammeActif()) {
      modeSourisEXP = kSourisRien;
      PorteCurseursSurDiagramme(diagrammeClique, 2);
    }
  }
  // Any other release in sub-modes 0 and 1 also ends the action, so later moves have no effect
  // until the next press.
  modeSourisEXP = kSourisRien;
}
