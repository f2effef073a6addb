/*
 * Turns mouse presses, moves and releases on the preview image into moves of legends, of arrow
 * tips and, in the print sub-mode, of the whole graph. A press tests the stored rectangles, writes
 * a grab code and the start point into souris_, and saves the start place of what was grabbed. A
 * move adds the full displacement since the press to that saved place, so roundings do not add up
 * from one move to the next. Preview pixels are scaled to recording or page pixels, and legends
 * and arrows are stored both as pixels and as axis values before the host redraws. A move
 * therefore depends on the series, diagram and start place left by the press, and the release
 * clears the grab code.
 */
#include "measurements/graph/preview_pointer.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "measurements/render/legend_axes.h"
#include "measurements/render/print_geometry.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"

using platform::Round32;

namespace {

constexpr int kSousModeImage = 2;
constexpr int kSousModeImpression = 3;

// Squared distances beyond which no point is taken: in page pixels, and in the channels' units
// for an XY arrow.
constexpr double kDistanceMaxPixels = 10000000.0;
// Both limits are squares: they stand for about 3162 pixels and for 10000 channel units.
constexpr double kDistanceMaxXY = 100000000.0;

float Reel(long double v) { return static_cast<float>(v); }

// An integer sum kept inside the 32-bit range.
int SommeBornee(long long a, long long b) {
  // The sum is made in 64 bits and only then clamped, so 2000000000 + 500000000 gives 2147483647
  // instead of overflowing.
  return static_cast<int>(
      std::clamp<long long>(a + b, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Guards subscripts that are themselves read from lists or from the document, where -1 or an index
// past the end can occur.
template <typename V>
bool IndexDans(int i, const V& v) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

double CarreReel(double v) { return v * v; }

// The values a Bode point shows in diagram d, along x and y.
std::pair<float, float> ValeursBode(const TEBode& p, int d, const TDonnees& dm) {
  // The gain diagram takes tr when typeEchBodeGain is 0 and db otherwise. The default case,
  // diagram 3, plots db against the phase, so it has no frequency on either axis.
  switch (d) {
    case 0: return {p.fr2, dm.typeEchBodeGain == 0 ? p.tr : p.db};
    case 1: return {p.fr2, p.phi};
    case 2: return {p.TrRe, p.TrIm};
    default: return {p.phi, p.db};
  }
}

// The values an impedance point shows in diagram d (on the logarithmic |Z| axis the decimal
// logarithms of the absolute real part, imaginary part and modulus, as their curves are drawn).
std::pair<float, float> ValeursZ(const TEZ& p, int d, const TDonnees& dm) {
  // Diagrams 0 to 2 share one scale choice: typeEchZZ other than 0 switches all three to the
  // stored logarithms. The default case, diagram 4, puts the real part along x and the imaginary
  // part along y.
  switch (d) {
    case 0:
    case 1:
    case 2:
      if (dm.typeEchZZ != 0) return {p.fr2, d == 0 ? p.LogAbsReZ : d == 1 ? p.LogAbsImZ : p.LogZZ};
      return {p.fr2, d == 0 ? p.ReZ : d == 1 ? p.ImZ : p.ZZ};
    case 3: return {p.fr2, p.PhiZ};
    default: return {p.ReZ, p.ImZ};
  }
}

// The nearest point to the tip (tx, ty), strictly nearer than the limit and inside the area;
// of two at the same distance the earlier. -1 when none.
template <typename PointI, typename DansZone, typename Distance>
long long PlusProche(long long debut, long long fin, PointI point, DansZone dansZone, Distance distance,
                     double limite) {
  // The best distance starts at the limit, so a point exactly at the limit is refused. An empty
  // range (fin below debut) skips the loop and gives -1.
  long long meilleur = -1;
  double dmin = limite;
  for (long long i = debut; i <= fin; ++i) {
    const QPoint p = point(i);
    const double d = distance(i, p);
    // The area is tested before dmin is lowered: a near point outside the area must not hide a
    // farther one inside it. With distances 4 (outside) and 9 (inside), the second is taken.
    if (d < dmin && dansZone(p)) {
      dmin = d;
      meilleur = i;
    }
  }
  return meilleur;
}

}  // namespace

TPointeurApercu::TPointeurApercu(TSourisEXP& souris, TDonnees& dm, TEcranOscillo& ecranEnrI, TEcranOscillo& ecranImpAp,
                                 TMiseEnPage& page, THotePointeurApercu& hote, TDrapeauxApercu& drapeaux)
    : souris_(souris),
      dm_(dm),
      ecranEnrI_(ecranEnrI),
      ecranImpAp_(ecranImpAp),
      page_(page),
      hote_(hote),
      drapeaux_(drapeaux) {}

// ---- The mode's lists -------------------------------------------------------------------------

TPointeurApercu::TSelection TPointeurApercu::selection(int mode, bool fleche) {
  // One pair of fields per general mode and per kind of object: the rank in the drawing order (LD)
  // and the series (VM or CM). The press writes the pair and the moves read the series back from
  // it, so both must ask with the same mode and kind.
  switch (mode) {
    case mgBalayage:
      return fleche ? TSelection{flecheSelBalLD, flecheSelBalVM} : TSelection{legendeSelBalLD, legendeSelBalVM};
    case mgXY: return fleche ? TSelection{flecheSelXYLD, flecheSelXYVM} : TSelection{legendeSelXYLD, legendeSelXYVM};
    case mgSpectre:
      return fleche ? TSelection{flecheSelSpectreLD, flecheSelSpectreVM}
                    : TSelection{legendeSelSpectreLD, legendeSelSpectreVM};
    case mgBode:
      return fleche ? TSelection{flecheSelBodeLD, flecheSelBodeCM} : TSelection{legendeSelBodeLD, legendeSelBodeCM};
    default: return fleche ? TSelection{flecheSelZLD, flecheSelZCM} : TSelection{legendeSelZLD, legendeSelZCM};
  }
}

// The stored count is limited to the real length of the order list, so loops over positions can
// subscript it. An unknown mode gives 0 and those loops do not run.
int TPointeurApercu::nbPositions(int mode) const {
  auto n = [](int nb, const TArrayOfInteger& liste) { return std::clamp(nb, 0, static_cast<int>(liste.size())); };
  switch (mode) {
    case mgBalayage:
    case mgXY: return n(dm_.nbLDX, dm_.LDX);
    case mgSpectre: return n(dm_.nbLDS, dm_.LDS);
    case mgBode: return n(dm_.nbLDB, dm_.LDB);
    case mgZ: return n(dm_.nbLDZ, dm_.LDZ);
    default: return 0;
  }
}

// Number of series that may be subscripted in the mode: the stored count, never below 0 nor above
// the size of the array. The other methods use it as their bound for a series index.
int TPointeurApercu::nbSeries(int mode) const {
  auto n = [](int nb, std::size_t taille) { return std::clamp(nb, 0, static_cast<int>(taille)); };
  switch (mode) {
    case mgBalayage:
    case mgXY: return n(dm_.nbVM, dm_.VM.size());
    case mgSpectre: return n(dm_.nbVMS, dm_.VMS.size());
    case mgBode: return n(dm_.nbCourbesBode, dm_.CMB.size());
    case mgZ: return n(dm_.nbCourbesZ, dm_.CMZ.size());
    default: return 0;
  }
}

// Goes through two lists: the position gives a place in the list of displayed series, and that
// place gives the series. With LDX = {1, 0} and VD = {3, 5}, position 0 leads to place 1 and so to
// series 5. A bad index at either step, or a series out of range, gives -1.
int TPointeurApercu::serieALaPosition(int mode, int i) const {
  const TArrayOfInteger* ordre = nullptr;
  const TArrayOfInteger* affichees = nullptr;
  switch (mode) {
    case mgBalayage:
    case mgXY: ordre = &dm_.LDX, affichees = &dm_.VD; break;
    case mgSpectre: ordre = &dm_.LDS, affichees = &dm_.CDS; break;
    case mgBode: ordre = &dm_.LDB, affichees = &dm_.CDB; break;
    case mgZ: ordre = &dm_.LDZ, affichees = &dm_.CDZ; break;
    default: return -1;
  }
  if (!IndexDans(i, *ordre)) return -1;
  const int place = (*ordre)[static_cast<std::size_t>(i)];
  if (!IndexDans(place, *affichees)) return -1;
  const int r = (*affichees)[static_cast<std::size_t>(place)];
  return r >= 0 && r < nbSeries(mode) ? r : -1;
}

// Calls f on the legend of series r and returns true only when f has run, so a caller can pass the
// -1 of serieALaPosition without testing it. The sweep, XY and spectrum modes have one legend per
// series and ignore d. Bode and impedance have one per diagram, of another type, hence the generic
// lambdas.
template <typename F>
bool TPointeurApercu::avecLegende(int mode, int r, int d, F&& f) {
  if (r < 0 || r >= nbSeries(mode)) return false;
  const auto k = static_cast<std::size_t>(r);
  switch (mode) {
    case mgBalayage:
    case mgXY: f(dm_.VM[k].legende); return true;
    case mgSpectre: f(dm_.VMS[k].legende); return true;
    case mgBode:
      if (!IndexDans(d, dm_.CMB[k].legendes)) return false;
      f(dm_.CMB[k].legendes[static_cast<std::size_t>(d)]);
      return true;
    case mgZ:
      if (!IndexDans(d, dm_.CMZ[k].legendes)) return false;
      f(dm_.CMZ[k].legendes[static_cast<std::size_t>(d)]);
      return true;
    default: return false;
  }
}

// Used where the per-diagram fields of a TLegendeB are needed, which the legends of the other
// modes are not. Null for those modes and for a series or diagram out of range, so callers test
// it.
TLegendeB* TPointeurApercu::legendeB(int mode, int r, int d) {
  if (r < 0 || r >= nbSeries(mode)) return nullptr;
  if (mode == mgBode && IndexDans(d, dm_.CMB[static_cast<std::size_t>(r)].legendes))
    return &dm_.CMB[static_cast<std::size_t>(r)].legendes[static_cast<std::size_t>(d)];
  if (mode == mgZ && IndexDans(d, dm_.CMZ[static_cast<std::size_t>(r)].legendes))
    return &dm_.CMZ[static_cast<std::size_t>(r)].legendes[static_cast<std::size_t>(d)];
  return nullptr;
}

// ---- Press ------------------------------------------------------------------------------------

void TPointeurApercu::iGrapheEMouseDown(int sousMode, int X, int Y) {
  // The order matters: the options window comes forward even when nothing can be grabbed, and
  // nothing is grabbed while a preview is in progress.
  if (sousMode != kSousModeImage && sousMode != kSousModeImpression) return;
  hote_.fenetreOptionsAuPremierPlan(sousMode);
  // A preview being reduced lets events through: the press only brought the options forward.
  if (drapeaux_.apercuEnCours) return;
  // In the print sub-mode the preview sheet is drawn at an offset inside the image. The stored
  // rectangles are compared in coordinates relative to the sheet, so the offset is removed here
  // and again in each move.
  if (sousMode == kSousModeImpression) {
    X -= page_.rectDApercu.Left;
    Y -= page_.rectDApercu.Top;
  }
  const int mode = dm_.modeGeneral;
  bool aPrendre = false;
  switch (mode) {
    case mgBalayage: aPrendre = dm_.nbVD >= 1; break;
    // An XY plot needs an abscissa channel and at least one ordinate, hence two displayed
    // channels.
    case mgXY: aPrendre = dm_.nbVD >= 2; break;
    case mgSpectre: aPrendre = dm_.nbCDS >= 1; break;
    case mgBode: aPrendre = dm_.nbCDB >= 1; break;
    case mgZ: aPrendre = dm_.nbCDZ >= 1; break;
    default: break;
  }
  if (!aPrendre) return;
  // Legends are tried before arrows, and the graph last: its outline surrounds much of what can be
  // grabbed and would otherwise take those presses.
  if (prend(mode, X, Y, false) || prend(mode, X, Y, true)) return;
  if (sousMode == kSousModeImpression) prendGraphe(X, Y);
}

bool TPointeurApercu::prend(int mode, int X, int Y, bool fleche) {
  const bool bodeZ = mode == mgBode || mode == mgZ;
  const int nbDiagrammes = mode == mgBode ? 4 : mode == mgZ ? 5 : 1;
  // Positions are tried from 0, the front one, and the first hit ends the search, so where legends
  // overlap the one in front is grabbed.
  for (int i = 0; i < nbPositions(mode); ++i) {
    const int r = serieALaPosition(mode, i);
    if (r < 0) continue;
    const auto k = static_cast<std::size_t>(r);
    // A Bode or impedance curve that is not drawn cannot be grabbed, neither by its legend nor by
    // its arrow.
    if (bodeZ && !(mode == mgBode ? dm_.CMB[k].dessinee : dm_.CMZ[k].dessinee)) continue;
    for (int d = 0; d < nbDiagrammes; ++d) {
      // A legend is taken only in a diagram that is shown; an arrow in any.
      if (bodeZ && !fleche) {
        const bool montre =
            mode == mgBode ? dm_.ModesBode[static_cast<std::size_t>(d)] : dm_.ModesZ[static_cast<std::size_t>(d)];
        if (!montre) continue;
      }
      bool touche = false;
      avecLegende(mode, r, d, [&](const auto& l) {
        touche = PointDansRect(fleche ? l.rectBMApFle0 : l.rectBMAp0, Reel(X), Reel(Y));
      });
      if (touche) {
        saisit(mode, i, r, d, fleche, X, Y);
        return true;
      }
    }
  }
  return false;
}

void TPointeurApercu::saisit(int mode, int i, int r, int d, bool fleche, int X, int Y) {
  // The code packs the mode and the kind: an offset of 5 from kSourisLegendeBal means mode 2 and
  // an arrow, which the move recovers as 5 / 2 = 2 and 5 % 2 = 1. Changing the order of the grab
  // constants or of the modes breaks both sides.
  souris_.modeSourisEXP = kSourisLegendeBal + 2 * mode + (fleche ? 1 : 0);
  souris_.x0SourisEXP = X;
  souris_.y0SourisEXP = Y;
  TSelection s = selection(mode, fleche);
  s.LD = i;
  s.VM = r;
  // The sliding methods have only this field to tell which diagram's legend was grabbed. In the
  // other modes it keeps its former value, which avecLegende ignores.
  if (mode == mgBode || mode == mgZ) diagLegende = d;
  // Only the start place of the grabbed kind is saved: the tip for an arrow, the centre for a
  // legend. Moves start from these copies, as the legend's own fields change during the drag.
  avecLegende(mode, r, d, [&](const auto& l) {
    if (fleche) {
      xFeOsc0 = l.xFeOsc;
      yFeOsc0 = l.yFeOsc;
    } else {
      xCeOsc0 = l.xCeOsc;
      yCeOsc0 = l.yCeOsc;
    }
  });
  auPremierPlan(mode, i, d);
}

void TPointeurApercu::auPremierPlan(int mode, int i, int d) {
  // The test mode <= mgXY relies on the sweep and XY modes having the lowest values; they share
  // one order list.
  TArrayOfInteger& ordre = mode <= mgXY ? dm_.LDX : mode == mgSpectre ? dm_.LDS : mode == mgBode ? dm_.LDB : dm_.LDZ;
  // Position i goes first, the positions before it one place down.
  std::rotate(ordre.begin(), ordre.begin() + i, ordre.begin() + i + 1);
  // Ranks are first cleared for every series, then given again to the displayed ones; without this
  // a series no longer displayed would keep an old rank.
  for (int r = 0; r < nbSeries(mode); ++r) avecLegende(mode, r, d, [](auto& l) { l.posLD = -1; });
  for (int j = 0; j < nbPositions(mode); ++j)
    avecLegende(mode, serieALaPosition(mode, j), d, [j](auto& l) { l.posLD = j; });
  // The grabbed diagram's legends are drawn last, on top.
  auto enDernier = [d](auto& ordreDiagrammes) {
    // The other diagrams are written back in increasing number, whatever their former order. For
    // four diagrams and d = 1 the list becomes 0, 2, 3, 1.
    int slot = 0;
    for (int diagramme = 0; diagramme < static_cast<int>(ordreDiagrammes.size()); ++diagramme)
      if (diagramme != d) ordreDiagrammes[static_cast<std::size_t>(slot++)] = diagramme;
    ordreDiagrammes.back() = d;
  };
  if (mode == mgBode)
    enDernier(page_.DiDeB);
  else if (mode == mgZ)
    enDernier(page_.DiDeZ);
}

void TPointeurApercu::prendGraphe(int X, int Y) {
  const double c = page_.coRedEnrOsc;
  if (!(c > 0)) return;  // no page laid out yet
  const TRect& b = page_.contourImpApY;
  // The outline is kept in page pixels while the press is in preview pixels, so it is divided by
  // the reduction factor: a left edge at 500 with a factor of 2.5 is tested at 200.
  const TRect apercu{Round32(b.Left / c), Round32(b.Top / c), Round32(b.Right / c), Round32(b.Bottom / c)};
  if (!PointDansRect(apercu, Reel(X), Reel(Y))) return;
  souris_.modeSourisEXP = kSourisGrapheImprime;
  souris_.x0SourisEXP = X;
  souris_.y0SourisEXP = Y;
  xCont0 = b.Left;
  yCont0 = b.Top;
  // A deep copy of the image as it was at the press. dessineCadre puts it back before each new
  // frame, which erases the previous one.
  if (const QImage* image = hote_.imageGraphe()) bmEcranFond = image->copy();
}

// ---- Move -------------------------------------------------------------------------------------

void TPointeurApercu::iGrapheEMouseMove(int sousMode, int X, int Y) {
  const int code = souris_.modeSourisEXP;
  if (code == 0 || (sousMode != kSousModeImage && sousMode != kSousModeImpression)) return;
  if (sousMode == kSousModeImpression) {
    X -= page_.rectDApercu.Left;
    Y -= page_.rectDApercu.Top;
  }
  // Always measured from the press, not from the last move: returning the mouse to its start point
  // gives 0 and so the start place.
  const int dX = X - souris_.x0SourisEXP, dY = Y - souris_.y0SourisEXP;
  if (code == kSourisGrapheImprime) {
    if (sousMode == kSousModeImpression) deplaceGraphe(dX, dY);
    return;
  }
  // Codes outside the range from the first legend code to the last arrow code belong to other
  // grabs and are ignored.
  if (code < kSourisLegendeBal || code > kSourisFlecheZ) return;
  // The grab names a series of its own general mode only.
  const int mode = (code - kSourisLegendeBal) / 2;
  if (mode != dm_.modeGeneral) return;
  if ((code - kSourisLegendeBal) % 2 == 0)
    glisseLegende(sousMode, mode, dX, dY);
  else
    glisseFleche(sousMode, mode, dX, dY);
}

// Converts a displacement in preview pixels to the pixels of the recorded image or of the page.
QPoint TPointeurApercu::deplacement(int sousMode, int mode, int dX, int dY) const {
  const TMiseEnPage& p = page_;
  // In the XY image the two axes may be reduced differently, so each has its own ratio: 10 pixels
  // on a preview 400 wide, for an image 1200 wide, give 30. The sizes are tested first to avoid
  // dividing by 0; otherwise the common factor is used.
  if (sousMode == kSousModeImage && mode == mgXY && p.larDApEnr > 0 && p.hauDApEnr > 0)
    return {Round32(static_cast<long double>(dX) / p.larDApEnr * p.larEnrOsc),
            Round32(static_cast<long double>(dY) / p.hauDApEnr * p.hauEnrOsc)};
  const long double c = p.coRedEnrOsc;
  return {Round32(dX * c), Round32(dY * c)};
}

void TPointeurApercu::glisseLegende(int sousMode, int mode, int dX, int dY) {
  const int r = selection(mode, false).VM;
  const QPoint dp = deplacement(sousMode, mode, dX, dY);
  const TMiseEnPage& p = page_;
  // Shifts the vertical limits of the centre upwards by two preview pixels, in target pixels, plus
  // one. With a factor of 2 it is 5, so a legend of half height 20 in an image 600 high has its
  // centre kept between 15 and 575.
  const float bande = 2 * p.coRedEnrOsc + 1;
  const bool place = avecLegende(mode, r, diagLegende, [&](auto& l) {
    const auto x = static_cast<float>(SommeBornee(xCeOsc0, dp.x()));
    const auto y = static_cast<float>(SommeBornee(yCeOsc0, dp.y()));
    int xc = 0, yc = 0;
    if (sousMode == kSousModeImage) {
      const int w = (l.rectBMEI.Right - l.rectBMEI.Left) / 2, h = (l.rectBMEI.Bottom - l.rectBMEI.Top) / 2;
      // The lower limit is applied first and the upper one last, so the upper one wins if the
      // legend is larger than the image. With a half width of 50 in an image 800 wide, 20 becomes
      // 50 and 790 becomes 750.
      xc = ArrondiMin(static_cast<float>(ArrondiMax(x, static_cast<float>(w))), static_cast<float>(p.larEnrOsc - w));
      yc = ArrondiMin(static_cast<float>(ArrondiMax(y, h - bande)), p.hauEnrOsc - h - bande);
    } else {
      const float w = (l.rectBMEI.Right - l.rectBMEI.Left) / 2.0f, h = (l.rectBMEI.Bottom - l.rectBMEI.Top) / 2.0f;
      // On the page the limits also leave out the margins, which p.a converts to page pixels.
      xc = ArrondiMin(static_cast<float>(ArrondiMax(x, w + p.mGauImm * p.a)), p.larImpBmEIX - p.mDroImm * p.a - w);
      yc = ArrondiMin(static_cast<float>(ArrondiMax(y, h + p.mSupImm * p.a - bande)),
                      p.hauImpBmEIX - p.mInfImm * p.a - h - bande);
    }
    l.xCeOsc = xc;
    l.yCeOsc = yc;
  });
  if (!place) return;
  // The values are computed after the clamping, from the place really kept, and with the screen
  // whose pixels were just written; the other screen would give wrong values.
  ancreLegende(mode, r, sousMode == kSousModeImage ? ecranEnrI_ : ecranImpAp_);
  rafraichit(sousMode, r);
}

// Reads the legend's pixel centre back through the axes of e and stores it as values, so that
// place and values agree after each move.
void TPointeurApercu::ancreLegende(int mode, int r, const TEcranOscillo& e) {
  const auto k = static_cast<std::size_t>(r);
  switch (mode) {
    case mgBalayage: {
      TLegende& l = dm_.VM[k].legende;
      l.tCL = trOsc(Reel(l.xCeOsc), e, dm_);
      l.UCL = U1rOsc(Reel(l.yCeOsc), dm_.VM[k], e);
      break;
    }
    case mgXY: {
      TLegende& l = dm_.VM[k].legende;
      // Without a valid abscissa channel the x value cannot be computed and keeps its former
      // content; the y value is still updated.
      if (IndexDans(dm_.VoieAbsDo, dm_.VM))
        l.UCLXYx = U1rOscXY(Reel(l.xCeOsc), dm_.VM[static_cast<std::size_t>(dm_.VoieAbsDo)], e);
      l.UCLXYy = U1rOsc(Reel(l.yCeOsc), dm_.VM[k], e);
      break;
    }
    case mgSpectre: {
      TLegende& l = dm_.VMS[k].legende;
      l.tCL = frSpecLIN(Reel(l.xCeOsc), e, dm_);
      l.UCL = UrSpec(Reel(l.yCeOsc), e, dm_.VMS[k], dm_);
      break;
    }
    case mgBode:
    case mgZ: {
      TLegendeB* l = legendeB(mode, r, diagLegende);
      if (l == nullptr) break;
      const TAxesLegende a = mode == mgBode ? AxesLegendeBode(dm_, e, diagLegende) : AxesLegendeZ(dm_, e, diagLegende);
      // The axes object names the slot of xCL and yCL that belongs to the present diagram and
      // scale, so the values of the other slots are left as they were.
      l->xCL[static_cast<std::size_t>(a.k)] = a.x.versValeur(Reel(l->xCeOsc));
      l->yCL[static_cast<std::size_t>(a.k)] = a.y.versValeur(Reel(l->yCeOsc));
      break;
    }
    default: break;
  }
}

// The mouse gives only a wanted tip; the arrow is set on the nearest curve point inside the
// plotting area. When no point qualifies the method returns before any write, so the arrow stays
// where it was and nothing is redrawn.
void TPointeurApercu::glisseFleche(int sousMode, int mode, int dX, int dY) {
  const int r = selection(mode, true).VM;
  if (r < 0 || r >= nbSeries(mode)) return;
  const auto k = static_cast<std::size_t>(r);
  const bool image = sousMode == kSousModeImage;
  const TEcranOscillo& e = image ? ecranEnrI_ : ecranImpAp_;
  const QPoint dp = deplacement(sousMode, mode, dX, dY);
  // Kept in 64 bits so that adding the displacement to the saved tip cannot overflow.
  const long long tx = static_cast<long long>(xFeOsc0) + dp.x(), ty = static_cast<long long>(yFeOsc0) + dp.y();
  // The plotting rectangle of the screen, and that of the spectra.
  const float gauche = Reel(e.posXO + e.mGauO), haut = Reel(e.posYO + e.mSupO);
  const float droite = Reel(e.posXO + e.mGauO + e.larGO), bas = Reel(e.posYO + e.mSupO + e.hauGO);
  auto dansTrace = [&](QPoint q) { return PointDansRectReel(Reel(q.x()), Reel(q.y()), gauche, haut, droite, bas); };
  // On the printed page the sweep and XY tips stay on the printed graph.
  auto dansBalXY = [&](QPoint q) {
    return image ? dansTrace(q) : PointDansRect(page_.contourImpApY, Reel(q.x()), Reel(q.y()));
  };
  auto dansSpectre = [&](QPoint q) {
    return PointDansRectReel(Reel(q.x()), Reel(q.y()), Reel(e.posXO + e.mGauO + e.mGauSpecSpecLIN), haut,
                             Reel(e.posXO + e.mGauO + e.larGO - e.mDroSpecSpecLIN),
                             Reel(e.posYO + e.mSupO + e.hauGO - e.mInfSpec));
  };
  auto pixels = [&](long long, QPoint q) {
    return CarreReel(static_cast<double>(tx - q.x())) + CarreReel(static_cast<double>(ty - q.y()));
  };

  switch (mode) {
    case mgBalayage: {
      TVoieMesuree& v = dm_.VM[k];
      const auto& s = v.tvA[0];
      // Bounded by both the recorded count and the real size of the samples. With no sample, n - 1
      // is -1, the search range is empty and the arrow does not move.
      const long long n = std::min<long long>(dm_.nbPtsDo[0], static_cast<long long>(s.size()));
      auto point = [&](long long i) {
        return QPoint(xeOsc(Reel(i * dm_.dtDo), e, dm_), yeOsc(s[static_cast<std::size_t>(i)], v, e));
      };
      const long long best = PlusProche(0, n - 1, point, dansBalXY, pixels, kDistanceMaxPixels);
      if (best < 0) return;
      // The time comes from the sample's index: index 250 with a step of 0.001 gives 0.25. The
      // pixels are then computed from the stored values, so the tip lies on the curve and not
      // under the mouse.
      v.legende.tFL = best * dm_.dtDo;
      v.legende.UFL = s[static_cast<std::size_t>(best)];
      v.legende.xFeOsc = xeOsc(Reel(v.legende.tFL), e, dm_);
      v.legende.yFeOsc = yeOsc(v.legende.UFL, v, e);
      break;
    }
    case mgXY: {
      if (!IndexDans(dm_.VoieAbsDo, dm_.VM)) return;
      const TVoieMesuree& abscisse = dm_.VM[static_cast<std::size_t>(dm_.VoieAbsDo)];
      TVoieMesuree& v = dm_.VM[k];
      const auto& ua = abscisse.tvA[0];
      const auto& u = v.tvA[0];
      // A point needs a sample in both channels, so the shorter one sets the limit.
      const long long n = std::min({static_cast<long long>(dm_.nbPtsDo[0]), static_cast<long long>(ua.size()),
                                    static_cast<long long>(u.size())});
      // The tip's place in the channels' units: the distance is measured there.
      const double uTip = U1rOscXY(Reel(tx), abscisse, e), vTip = U1rOsc(Reel(ty), v, e);
      auto point = [&](long long i) {
        const auto j = static_cast<std::size_t>(i);
        return QPoint(xeOscXY(ua[j], abscisse, e), yeOsc(u[j], v, e));
      };
      // The distance ignores the pixel argument and compares units: a tip at (1, 2) and a sample
      // at (1.5, 2) give 0.25. With different scales on the two axes, the chosen point may not be
      // the nearest one on the screen.
      auto physique = [&](long long i, QPoint) {
        const auto j = static_cast<std::size_t>(i);
        return CarreReel(uTip - ua[j]) + CarreReel(vTip - u[j]);
      };
      const long long best = PlusProche(0, n - 1, point, dansBalXY, physique, kDistanceMaxXY);
      if (best < 0) return;
      TLegende& l = v.legende;
      l.UFLXYx = ua[static_cast<std::size_t>(best)];
      l.UFLXYy = u[static_cast<std::size_t>(best)];
      l.xFeOsc = xeOscXY(l.UFLXYx, abscisse, e);
      l.yFeOsc = yeOsc(l.UFLXYy, v, e);
      break;
    }
    case mgSpectre: {
      TVoieMesureeSpectre& v = dm_.VMS[k];
      const auto& a = v.SPAmpl;
      // The search covers only the lines from kF1Spec to kF2Spec, cut to the indices that exist in
      // the amplitudes.
      const long long debut = std::max(dm_.kF1Spec, 0);
      const long long fin = std::min<long long>(dm_.kF2Spec, static_cast<long long>(a.size()) - 1);
      auto point = [&](long long i) {
        return QPoint(xeSpecLIN(Reel(i * dm_.pasFDo), e, dm_), yeSpec(Reel(a[static_cast<std::size_t>(i)]), e, v, dm_));
      };
      const long long best = PlusProche(debut, fin, point, dansSpectre, pixels, kDistanceMaxPixels);
      if (best < 0) return;
      v.legende.tFL = best * dm_.pasFDo;
      v.legende.UFL = Reel(a[static_cast<std::size_t>(best)]);
      v.legende.xFeOsc = xeSpecLIN(Reel(v.legende.tFL), e, dm_);
      v.legende.yFeOsc = yeSpec(v.legende.UFL, e, v, dm_);
      break;
    }
    case mgBode:
    case mgZ: {
      const int d = diagLegende;
      const bool bode = mode == mgBode;
      const TAxesLegende axes = bode ? AxesLegendeBode(dm_, e, d) : AxesLegendeZ(dm_, e, d);
      // Diagrams with a frequency axis and those without use different index ranges of the series:
      // Bode 0 and 1, and impedance 0 to 3, take the B bounds, the others the R bounds.
      const bool frequences = bode ? d <= 1 : d <= 3;
      long long debut = 0, fin = 0, taille = 0;
      if (bode) {
        const TSerieBode& s = dm_.CMB[k];
        debut = frequences ? s.kMinB : s.kMinR;
        fin = frequences ? s.kMaxB : s.kMaxR;
        taille = static_cast<long long>(s.VBode.size());
      } else {
        const TSerieZ& s = dm_.CMZ[k];
        debut = frequences ? s.kMinB : s.kMinR;
        fin = frequences ? s.kMaxB_ : s.kMaxR;
        taille = static_cast<long long>(s.VZ.size());
      }
      // The stored bounds are cut to the array before valeurs subscripts it without a test; an
      // empty array makes fin -1 and so an empty search.
      debut = std::max(debut, 0LL);
      fin = std::min(fin, taille - 1);
      auto valeurs = [&](long long i) {
        const auto j = static_cast<std::size_t>(i);
        return bode ? ValeursBode(dm_.CMB[k].VBode[j], d, dm_) : ValeursZ(dm_.CMZ[k].VZ[j], d, dm_);
      };
      auto point = [&](long long i) {
        const auto [vx, vy] = valeurs(i);
        return QPoint(axes.x.versPixel(vx), axes.y.versPixel(vy));
      };
      const long long best = PlusProche(debut, fin, point, dansTrace, pixels, kDistanceMaxPixels);
      if (best < 0) return;
      const std::pair<float, float> v = valeurs(best);
      const auto slot = static_cast<std::size_t>(axes.k);
      TLegendeB* l = legendeB(mode, r, d);
      if (l == nullptr) return;
      // Only the slot of the present diagram and scale is written. The pixels are then read back
      // from that slot, so they match the stored values.
      l->xFL[slot] = v.first;
      l->yFL[slot] = v.second;
      l->xFeOsc = axes.x.versPixel(Reel(l->xFL[slot]));
      l->yFeOsc = axes.y.versPixel(Reel(l->yFL[slot]));
      break;
    }
    default: return;
  }
  rafraichit(sousMode, r);
}

void TPointeurApercu::deplaceGraphe(int dX, int dY) {
  TMiseEnPage& p = page_;
  // A graph placed by hand must no longer be fitted to the page.
  p.ajustePage = false;
  const long double c = p.coRedEnrOsc;
  TRect& b = p.contourImpApY;
  b.Left = SommeBornee(xCont0, Round32(dX * c));
  b.Top = SommeBornee(yCont0, Round32(dY * c));
  // The size is always added again to the new corner, so the block moves without being stretched.
  b.Right = SommeBornee(b.Left, p.larImpOscBmEI);
  b.Bottom = SommeBornee(b.Top, p.hauImpOscBmEI);
  // Must come before the positions are computed: they are read from b, which this call may
  // correct.
  RetientBlocSurFeuille(p, b);
  // The position is counted from the margin, not from the sheet's edge. With Left = 300, p.a = 10
  // and mGauImm = 5 it is 25, and posXO below comes back to (5 + 25) * 10 = 300.
  p.x1PosI = static_cast<float>(b.Left) / p.a - p.mGauImm;
  p.y1PosI = static_cast<float>(b.Top) / p.a - p.mSupImm;
  ecranImpAp_.posXO = Round32((p.mGauImm + p.x1PosI) * static_cast<long double>(p.a));
  // The curves start lower than the block's top edge, as the margin and the title above them are
  // added.
  ecranImpAp_.posYO =
      SommeBornee(Round32((p.mSupImm + p.y1PosI) * static_cast<long double>(p.a)),
                  static_cast<long long>(p.hMargeX) + p.hTitre + Round32(static_cast<long double>(p.a)));
  dessineCadre();
  // The place from the sheet's left and top edges, in centimetres.
  hote_.margesImpression(FormeGenerale(b.Left / static_cast<long double>(p.a) / 10, 3, 3),
                         FormeGenerale(b.Top / static_cast<long double>(p.a) / 10, 3, 3));
}

void TPointeurApercu::dessineCadre() {
  QImage* image = hote_.imageGraphe();
  const long double c = page_.coRedEnrOsc;
  if (image == nullptr || image->isNull() || !(c > 0)) return;
  {
    // The inner block ends this painter before the canvas is opened on the same image, since Qt
    // allows one active painter per image.
    QPainter fond(image);
    fond.drawImage(0, 0, bmEcranFond);
  }
  const TRect& a = page_.rectDApercu;
  const TRect& b = page_.contourImpApY;
  platform::TCanvas canvas(image);
  canvas.Brush.SetStyle(platform::bsClear);
  canvas.Pen.Color = kCouleurCadreGraphe;
  canvas.Pen.Width = kEpaisseurCadreGraphe;
  // Page pixels are divided by the factor and shifted by the sheet's offset in the image: an edge
  // at 500, with a factor of 2.5 and an offset of 40, is drawn at 240.
  canvas.Rectangle(SommeBornee(a.Left, Round32(b.Left / c)), SommeBornee(a.Top, Round32(b.Top / c)),
                   SommeBornee(a.Left, Round32(b.Right / c)), SommeBornee(a.Top, Round32(b.Bottom / c)));
  hote_.rafraichitImageGraphe();
}

void TPointeurApercu::rafraichit(int sousMode, int r) {
  // Each sub-mode has its own drawing to redo; r names the series whose legend or arrow has moved.
  if (sousMode == kSousModeImage)
    hote_.MAJIGrapheEEnrOsc(r);
  else
    hote_.MAJIGrapheEImpOsc(r);
}

// ---- Release ----------------------------------------------------------------------------------

void TPointeurApercu::iGrapheEMouseUp(int sousMode, int /*X*/, int /*Y*/) {
  if (sousMode != kSousModeImage && sousMode != kSousModeImpression) return;
  // Noted before the code is cleared on the next line, since the rest depends on it.
  const bool grapheDeplace = souris_.modeSourisEXP == kSourisGrapheImprime;
  souris_.modeSourisEXP = 0;
  // Legends and arrows were already redrawn at each move. A graph drag has shown only a frame, so
  // the page and its preview are built again here.
  if (sousMode != kSousModeImpression || !grapheDeplace) return;
  TMiseEnPage& p = page_;
  p.x1PosI = static_cast<float>(p.contourImpApY.Left) / p.a - p.mGauImm;
  p.y1PosI = static_cast<float>(p.contourImpApY.Top) / p.a - p.mSupImm;
  // The page drawing is prepared first, from the new position, and the global preview is drawn
  // after it.
  hote_.PrepareDessinBMEIImpOsc();
  drapeaux_.abandonApercu = false;
  hote_.dessineApercuImpGlobalOsc1();
}
