// The curve lists of the OpenGL scope screen, rebuilt from the stored record: sweep (trace or
// envelope, fast in one list, slow in pieces), XY (line or points), Bode and impedance series.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "foundation/colours.h"
#include "platform/numerics.h"
#include "scope/display/gl_draw_helpers.h"
#include "scope/display/gl_scene.h"

using namespace gl_scene;

namespace {

// Below this count in nbPtsTrame1, the sweep and XY builders draw nothing from a frame.
constexpr int kPointsMin = 10;

// The samples of a series' frame, or none.
const TArrayOfSingle* Echantillons(const TDonnees& dm, int serie, int trame) {
  // A series has two frames, 0 and 1, so any other frame number gives null just as an unknown
  // series does. The result points into dm and holds only while dm.VM and its sample arrays are
  // not resized. It may point to an empty array, so callers still check the size.
  if (serie < 0 || serie >= static_cast<int>(dm.VM.size()) || trame < 0 || trame > 1) return nullptr;
  return &dm.VM[static_cast<std::size_t>(serie)].tvA[static_cast<std::size_t>(trame)];
}

}  // namespace

// Walks from A to B in steps of what is left of the current dash or gap, and adds the drawn parts
// to segments. plume carries the pen state into the next call, so the pattern runs on round the
// corners of a curve. With L = 2, P = 5, the pen down with 2 left and a length of 6, it gives
// dashes 0 to 2 and 5 to 6 and leaves 1 of the dash for the next call.
void PointillesGL(float yA, float zA, float yB, float zB, float L, float P, TPlumePointilles& plume,
                  std::vector<std::array<float, 4>>& segments) {
  // The tests are written as negations so that a NaN fails them too. P is the whole period, dash
  // plus gap, so it must exceed L for a gap to exist.
  if (!(L > 0) || !(P > L) || !std::isfinite(L) || !std::isfinite(P)) {
    // No dash pattern that advances: the curve is drawn solid.
    segments.push_back({yA, zA, yB, zB});
    return;
  }
  const float dy = yB - yA, dz = zB - zA;
  const float longueur = std::sqrt(dy * dy + dz * dz);
  // Coinciding points have no direction to divide by. plume is left as it was, so the pattern goes
  // on from the next distinct point.
  if (!(longueur > 0)) return;
  const float uy = dy / longueur, uz = dz / longueur;
  float y = yA, z = zA, parcouru = 0;
  // Nothing left means a new run: a full dash if the pen is down, a full gap of P - L if it is up.
  if (!(plume.reste > 0)) plume.reste = plume.baissee ? L : P - L;
  // With <= a dash or gap that ends exactly on B is closed here and the pen changes state before
  // the next call.
  while (parcouru + plume.reste <= longueur) {
    const float yc = y + plume.reste * uy, zc = z + plume.reste * uz;
    if (plume.baissee) segments.push_back({y, z, yc, zc});
    parcouru += plume.reste;
    y = yc;
    z = zc;
    plume.baissee = !plume.baissee;
    plume.reste = plume.baissee ? L : P - L;
  }
  // The dash in progress is cut at B. The next line takes the part already covered off
  // plume.reste, so the next call draws only the remainder.
  if (plume.baissee) segments.push_back({y, z, yB, zB});
  plume.reste -= longueur - parcouru;
}

// Rebuilds the lists of the current general mode from DM1. Sweep and XY take a flag that is true
// when modeBalayage is 1: the fast form fills one list, the slow form spreads the record over
// several.
void TSceneGLOscillo::MAJCourbesGL() {
  // The sweep and XY builders index gllCourbes without a test of their own, so the lists must
  // exist first.
  if (gllCourbes.empty()) return;
  switch (DM1.modeGeneral) {
    case 0: courbesBalayage(aff.etat.modeBalayage == 1); break;
    case 1: courbesXY(aff.etat.modeBalayage == 1); break;
    case 2:
      if (DM1.spectreDispoDo) {
        PrepareGLLspectreS();
        if (DM1.ModeSpectre == 1) PrepareGLLspectreC();
      }
      break;
    case 3: courbesBode(); break;
    case 4: courbesZ(); break;
    default: break;
  }
}

// Fast sweeps put all channels into list 0. Slow ones are cut into successive lists, each holding
// every drawn channel over the same stretch of time. In both forms the curve is either a line
// strip or an envelope of vertical columns, as modeDessinVMO says.
void TSceneGLOscillo::courbesBalayage(bool rapide) {
  const int trame = DM1.trameADess;
  if (trame < 0 || trame > 1 || DM1.nbPtsTrame1[static_cast<std::size_t>(trame)] < kPointsMin || DM1.nbVM == 0 ||
      DM1.nbVD == 0) {
    // Here -1 stands for no curve list, since 0 already means that list 0 is the last one filled.
    GLLCFin = -1;
    return;
  }
  const TConvertisseursGL cv = Convertisseurs();
  const float px = 1 / echAAA;
  const int nbVoies = std::min(canaux.nbCnxActifsBalXY, 4);
  const std::int64_t nTrame = DM1.nbPtsDo[static_cast<std::size_t>(trame)];
  auto serieDe = [&](int c) { return canaux.CnxDansVM[static_cast<std::size_t>(c)]; };
  // One envelope column of channel c closed at y: brightness, minimum height, segment.
  auto colonne = [&](int c, float d, float y, TVoieMesuree& vm, bool ancreMax) {
    float umax = vm.UMaxSegVM0, umin = vm.UMinSegVM0;
    float zmax = cv.zGL(umax, c), zmin = cv.zGL(umin, c);
    // Brightness is taken from the true height, before the minimum height below is applied, so
    // stretching a flat column does not change its shade.
    const int p = ClarteColonneGL(zmax - zmin, EcranO.nbDivVO);
    const platform::TColor C = EclaircitCouleur(canaux.clsV[static_cast<std::size_t>(c)], static_cast<float>(p));
    TMateriau m = matCourbes[static_cast<std::size_t>(c)];
    m.ClDiffuse = CouleurDepuisTColorAlpha(C, 0.3f);
    m.ClSpeculaire = CouleurDepuisTColorAlpha(EclaircitCouleur(C, 20), 0.1f);
    // Least height of a column, in the units of the samples. Without it a constant signal would
    // give lines of zero length. With sensX = 2 and echAAA = 100, h is 0.03, so a flat value of 1
    // anchored at its maximum is drawn from 1 down to 0.97.
    const float h = 1.5f * canaux.sensX[static_cast<std::size_t>(c)] / echAAA;
    if (std::abs(umax - umin) < h) {
      if (ancreMax) zmin = cv.zGL(umax - h, c);
      else zmax = cv.zGL(umin + h, c);
    }
    if (!Finis(zmax, zmin) || !EstFini(y)) return;
    Materiau(m);
    glBegin(GL_LINES);
    if (ancreMax) {
      Sommet(d, y, zmax);
      Sommet(d, y, zmin);
    } else {
      Sommet(d, y, zmin);
      Sommet(d, y, zmax);
    }
    glEnd();
  };

  if (rapide) {
    {
      // The list object lives until the end of this block, before the point count and GLLCFin are
      // updated.
      ListeCompilee liste(gllCourbes[0], prepareGLL);
      for (int k = 0; k < nbVoies; ++k) {
        const int c = canaux.CnxActifsBalXY[static_cast<std::size_t>(k)];
        if (c < 0 || c > 3) continue;
        const int serie = serieDe(c);
        const TArrayOfSingle* u = Echantillons(DM1, serie, trame);
        if (u == nullptr) continue;
        const float d = ProfondeursCourbesGL[static_cast<std::size_t>(k)];
        // The frame's count may exceed the samples this series holds; the smaller of the two
        // bounds every index below.
        const std::int64_t n = std::min<std::int64_t>(nTrame, static_cast<std::int64_t>(u->size()));
        if (n <= 0) continue;
        if (aff.modeDessinVMO == 1) {
          glLineWidth(1);
          Materiau(matCourbes[static_cast<std::size_t>(c)]);
          glBegin(GL_LINE_STRIP);
          for (std::int64_t j = 0; j < n; ++j) {
            // The product is made in double and narrowed last, so the time of a high sample index
            // keeps its precision.
            const float y = cv.yGL(static_cast<float>(static_cast<double>(j) * DM1.dtDo));
            const float z = cv.zGL((*u)[static_cast<std::size_t>(j)], c);
            // A rejected point is left out without ending the strip, so its neighbours are joined
            // by a straight line. The Bode and impedance curves leave a gap instead.
            if (Finis(y, z)) Sommet(d, y, z);
          }
          glEnd();
        } else {
          TVoieMesuree& vm = DM1.VM[static_cast<std::size_t>(serie)];
          // The extremes start from a real sample; starting from 0 would stretch the first column
          // to the zero line.
          vm.UMaxSegVM0 = vm.UMinSegVM0 = (*u)[0];
          float yPrev = cv.yGL(0);
          for (std::int64_t j = 1; j < n; ++j) {
            const float v = (*u)[static_cast<std::size_t>(j)];
            if (std::isfinite(v)) {
              vm.UMaxSegVM0 = std::max(vm.UMaxSegVM0, v);
              vm.UMinSegVM0 = std::min(vm.UMinSegVM0, v);
            }
            const float y = cv.yGL(static_cast<float>(static_cast<double>(j) * DM1.dtDo));
            // Time runs towards decreasing y, so a column is complete once y has dropped by more
            // than half of px. Samples closer than that only widen the extremes.
            if (y < yPrev - 0.5f * px) {
              colonne(c, d, y, vm, true);
              // The sample that closes a column also opens the next one, so the vertical ranges of
              // neighbouring columns meet and a steep edge shows no break.
              if (std::isfinite(v)) vm.UMaxSegVM0 = vm.UMinSegVM0 = v;
              yPrev = y;
            }
          }
        }
      }
    }
    auto& n1 = DM1.nbPtsTrame1[static_cast<std::size_t>(trame)];
    // Brings the count down to the stored samples when it is larger: 12000 with 10000 stored
    // becomes 10000. A smaller count is only rounded.
    n1 = platform::Round32(std::min<long double>(static_cast<long double>(nTrame), n1));
    GLLCFin = 0;
    return;
  }

  // Slow sweep: the pieces of the progressive drawing, rebuilt.
  const TArrayOfSingle* premiere =
      nbVoies > 0 ? Echantillons(DM1, serieDe(std::clamp(canaux.CnxActifsBalXY[0], 0, 3)), trame) : nullptr;
  if (premiere == nullptr) return;
  // B, the last sample index drawn, is the smallest of three limits. With nTrame = 1000,
  // nbPtsTrame1 = 900 and 1000 samples in the first channel, they are 999, 898 and 999, so B is
  // 898.
  const long double bInterne = std::min<long double>(static_cast<long double>(nTrame) - 1,
                                                     DM1.nbPtsTrame1[static_cast<std::size_t>(trame)] - 2);
  const std::int64_t B = std::min<std::int64_t>(static_cast<std::int64_t>(premiere->size()) - 1,
                                                platform::Round(bInterne));
  // At least two samples are needed; otherwise the lists and GLLCFin stay as they were.
  if (B < 1) return;
  if (aff.modeDessinVMO == 0) {
    int liste = 0, colonnes = 0;
    std::array<float, 4> yPrev{};
    for (int k = 0; k < nbVoies; ++k) {
      const int c = std::clamp(canaux.CnxActifsBalXY[static_cast<std::size_t>(k)], 0, 3);
      const TArrayOfSingle* u = Echantillons(DM1, serieDe(c), trame);
      if (u == nullptr || u->empty()) continue;
      TVoieMesuree& vm = DM1.VM[static_cast<std::size_t>(serieDe(c))];
      vm.UMaxSegVM0 = vm.UMinSegVM0 = (*u)[0];
      yPrev[static_cast<std::size_t>(k)] = cv.yGL(0);
    }
    // Lists are opened and closed inside the sample loop, so the flag is set and cleared by hand.
    // It has to be cleared after the last glEndList.
    prepareGLL = true;
    glNewList(gllCourbes[0], GL_COMPILE);
    float yCol = cv.yGL(0);
    // Samples are the outer loop and channels the inner one, because a list must hold all channels
    // up to the same moment before the next list starts.
    for (std::int64_t j = 1; j <= B; ++j) {
      const float y = cv.yGL(static_cast<float>(static_cast<double>(j) * DM1.dtDo));
      // Decided once per sample, before the channel loop, so that all channels close their column
      // together. yCol moves only after that loop, since each channel draws its column at the old
      // yCol.
      const bool ferme = y < yCol - 0.8f * px;
      for (int k = 0; k < nbVoies; ++k) {
        const int c = std::clamp(canaux.CnxActifsBalXY[static_cast<std::size_t>(k)], 0, 3);
        const TArrayOfSingle* u = Echantillons(DM1, serieDe(c), trame);
        // B comes from the first channel alone, so a shorter channel is checked here and drops out
        // when its samples end.
        if (u == nullptr || j >= static_cast<std::int64_t>(u->size())) continue;
        TVoieMesuree& vm = DM1.VM[static_cast<std::size_t>(serieDe(c))];
        const float v = (*u)[static_cast<std::size_t>(j)];
        if (std::isfinite(v)) {
          vm.UMaxSegVM0 = std::max(vm.UMaxSegVM0, v);
          vm.UMinSegVM0 = std::min(vm.UMinSegVM0, v);
        }
        if (ferme) {
          colonne(c, ProfondeursCourbesGL[static_cast<std::size_t>(k)], yCol, vm, false);
          if (std::isfinite(v)) vm.UMaxSegVM0 = vm.UMinSegVM0 = v;
        }
      }
      if (ferme) {
        yCol = y;
        // Every tenth column ends the list: the 10th opens list 1, the 20th list 2. When no list
        // is left the last one takes all remaining columns.
        if (++colonnes % 10 == 0 && liste + 1 < kNbListesCourbesGL) {
          // OpenGL does not allow one list to be opened inside another, so the current one must be
          // closed first.
          glEndList();
          ++liste;
          glNewList(gllCourbes[static_cast<std::size_t>(liste)], GL_COMPILE);
          // Index of the first sample that belongs to the new list.
          ptGLLC1 = static_cast<int>(j + 1);
        }
      }
    }
    glEndList();
    prepareGLL = false;
    GLLC_ = GLLCFin = liste;
    return;
  }
  // Trace: pieces of nbPtsGLLC points, each strip starting at the last point of the piece before.
  const int parListe = std::max(1, nbPtsGLLC);
  int liste = 0;
  prepareGLL = true;
  for (std::int64_t debut = 0; debut <= B && liste < kNbListesCourbesGL; debut += parListe, ++liste) {
    // With 100 points per list and B = 250, the lists cover samples 0 to 99, 99 to 199 and 199 to
    // 250.
    const std::int64_t fin = std::min<std::int64_t>(B, debut + parListe - 1);
    glNewList(gllCourbes[static_cast<std::size_t>(liste)], GL_COMPILE);
    glLineWidth(1);
    for (int k = 0; k < nbVoies; ++k) {
      const int c = std::clamp(canaux.CnxActifsBalXY[static_cast<std::size_t>(k)], 0, 3);
      const TArrayOfSingle* u = Echantillons(DM1, serieDe(c), trame);
      if (u == nullptr) continue;
      const float d = ProfondeursCourbesGL[static_cast<std::size_t>(k)];
      Materiau(matCourbes[static_cast<std::size_t>(c)]);
      glBegin(GL_LINE_STRIP);
      for (std::int64_t j = std::max<std::int64_t>(0, debut - 1); j <= fin && j < static_cast<std::int64_t>(u->size()); ++j) {
        const float y = cv.yGL(static_cast<float>(static_cast<double>(j) * DM1.dtDo));
        const float z = cv.zGL((*u)[static_cast<std::size_t>(j)], c);
        if (Finis(y, z)) Sommet(d, y, z);
      }
      glEnd();
    }
    glEndList();
  }
  prepareGLL = false;
  // The loop leaves liste one past the last list filled.
  GLLC_ = liste - 1;
  // While a trigger is awaited, GLLCFin keeps its earlier value.
  if (!attenteDeclenchement) GLLCFin = GLLC_;
}

// Plots each active channel against the samples of series VoieAbsDo. The fast form fills list 0
// and chooses line or points per channel; the slow form spreads points over successive lists, cut
// as for the slow trace.
void TSceneGLOscillo::courbesXY(bool rapide) {
  const int trame = DM1.trameADess;
  if (trame < 0 || trame > 1 || DM1.nbPtsTrame1[static_cast<std::size_t>(trame)] < kPointsMin || DM1.nbVM == 0 ||
      DM1.nbVD == 0 || !DM1.BalXYDispoDo)
    return;
  const TConvertisseursGL cv = Convertisseurs();
  const TArrayOfSingle* X = Echantillons(DM1, DM1.VoieAbsDo, trame);
  if (X == nullptr) return;
  // The index is in range because Echantillons has just accepted the same series.
  const TVoieMesuree& abs = DM1.VM[static_cast<std::size_t>(DM1.VoieAbsDo)];
  const int nbVoies = std::min(canaux.nbCnxActifsBalXY, 4);
  const std::int64_t nTrame = DM1.nbPtsDo[static_cast<std::size_t>(trame)];
  // j must be below the sizes of both U and X; the caller's n ensures it.
  auto vertex = [&](float d, int c, const TArrayOfSingle& U, std::int64_t j) {
    const float y = cv.yGLXY((*X)[static_cast<std::size_t>(j)]);
    const float z = cv.zGL(U[static_cast<std::size_t>(j)], c);
    if (Finis(y, z)) Sommet(d, y, z);
  };
  if (rapide) {
    ListeCompilee liste(gllCourbes[0], prepareGLL);
    glLineWidth(1);
    for (int k = 0; k < nbVoies; ++k) {
      const int c = std::clamp(canaux.CnxActifsBalXY[static_cast<std::size_t>(k)], 0, 3);
      // The channel that serves as abscissa would only give a diagonal against itself.
      if (c == canaux.CanalAbsPhys) continue;
      const int serie = canaux.CnxDansVM[static_cast<std::size_t>(c)];
      const TArrayOfSingle* U = Echantillons(DM1, serie, trame);
      if (U == nullptr) continue;
      const std::int64_t n = std::min({nTrame, static_cast<std::int64_t>(U->size()), static_cast<std::int64_t>(X->size())});
      // The drawing form from the first steps of the figure (as many as the series has, up to 21).
      double S = 0;
      for (std::int64_t j = 0; j + 1 < n && j <= 20; ++j) {
        // Length of one step between successive points. The sum S tells how far the figure moves
        // in its first steps.
        const double du = (*U)[static_cast<std::size_t>(j)] - (*U)[static_cast<std::size_t>(j + 1)];
        const double dx = (*X)[static_cast<std::size_t>(j)] - (*X)[static_cast<std::size_t>(j + 1)];
        const double pas = std::sqrt(du * du + dx * dx);
        if (std::isfinite(pas)) S += pas;
      }
      const TVoieMesuree& vm = DM1.VM[static_cast<std::size_t>(serie)];
      const double du = static_cast<double>(vm.max) - vm.min, dx = static_cast<double>(abs.max) - abs.min;
      const double D = std::sqrt(du * du + dx * dx);
      // D is the diagonal of the figure's extent. With extents 3 and 4 it is 5: 21 steps of 0.1
      // sum to 2.1 and give a line, steps of 0.5 sum to 10.5 and give points. Widely scattered
      // samples would otherwise be joined by strokes across the whole figure. The member keeps the
      // choice of the last channel drawn.
      modeDessinVMXYO = D >= S ? 0 : 1;
      aff.modeDessinVMXYO = modeDessinVMXYO;
      Materiau(matCourbes[static_cast<std::size_t>(c)]);
      glBegin(modeDessinVMXYO == 0 ? GL_LINE_STRIP : GL_POINTS);
      for (std::int64_t j = 0; j < n; ++j) vertex(ProfondeursCourbesGL[static_cast<std::size_t>(k)], c, *U, j);
      glEnd();
    }
    GLLCFin = 0;
    return;
  }
  const TArrayOfSingle* premiere = nullptr;
  if (nbVoies > 0) premiere = Echantillons(DM1, canaux.CnxDansVM[static_cast<std::size_t>(std::clamp(canaux.CnxActifsBalXY[0], 0, 3))], trame);
  if (premiere == nullptr) return;
  const std::int64_t B = std::min<std::int64_t>(
      static_cast<std::int64_t>(premiere->size()) - 1,
      platform::Round(std::min<long double>(static_cast<long double>(nTrame) - 1,
                                            DM1.nbPtsTrame1[static_cast<std::size_t>(trame)] - 1)));
  // As in the slow sweep, fewer than two usable samples leave the existing lists untouched.
  if (B < 1) return;
  const int parListe = std::max(1, nbPtsGLLC);
  const int dTrame = DM1.trame;
  int liste = 0;
  prepareGLL = true;
  for (std::int64_t debut = 0; debut <= B && liste < kNbListesCourbesGL; debut += parListe, ++liste) {
    const std::int64_t fin = std::min<std::int64_t>(B, debut + parListe - 1);
    glNewList(gllCourbes[static_cast<std::size_t>(liste)], GL_COMPILE);
    for (int k = 0; k < nbVoies; ++k) {
      const int c = std::clamp(canaux.CnxActifsBalXY[static_cast<std::size_t>(k)], 0, 3);
      if (c == canaux.CanalAbsPhys) continue;
      const TArrayOfSingle* U = Echantillons(DM1, canaux.CnxDansVM[static_cast<std::size_t>(c)], dTrame);
      const TArrayOfSingle* Xt = Echantillons(DM1, DM1.VoieAbsDo, dTrame);
      if (U == nullptr || Xt == nullptr) continue;
      Materiau(matCourbes[static_cast<std::size_t>(c)]);
      glBegin(GL_POINTS);
      // Starts one sample before the piece, so the boundary point is in both lists, and stops at
      // the shorter of the two arrays.
      for (std::int64_t j = std::max<std::int64_t>(0, debut - 1);
           j <= fin && j < static_cast<std::int64_t>(std::min(U->size(), Xt->size())); ++j) {
        const float y = cv.yGLXY((*Xt)[static_cast<std::size_t>(j)]);
        const float z = cv.zGL((*U)[static_cast<std::size_t>(j)], c);
        if (Finis(y, z)) Sommet(ProfondeursCourbesGL[static_cast<std::size_t>(k)], y, z);
      }
      glEnd();
    }
    glEndList();
  }
  prepareGLL = false;
  GLLC_ = liste - 1;
  if (!attenteDeclenchement) GLLCFin = GLLC_;
}

namespace {

// The strips of one series between k1 and k2 with gaps at invalid points; a series whose first
// valid point is its last draws nothing.
template <class Point, class Position>
void BandesAvecTrous(const std::vector<Point>& pts, int k1, int k2, Position position) {
  // Stored bounds may lie outside the points. For an empty series k2 becomes -1 and the test after
  // the search returns before any access.
  k1 = std::max(k1, 0);
  k2 = std::min(k2, static_cast<int>(pts.size()) - 1);
  int k = k1;
  while (k < k2 && pts[static_cast<std::size_t>(k)].err != 0) ++k;
  // The search stops at k2 without testing it, so k equal to k2 means that at most the last point
  // is usable, too little for a line.
  if (k >= k2) return;
  bool ouverte = false;
  for (; k <= k2; ++k) {
    const auto& p = pts[static_cast<std::size_t>(k)];
    float y = 0, z = 0;
    // The order matters: position is called only for points without error, and it may refuse a
    // point or, for Nyquist, store the spot. With point 2 of 0 to 5 invalid, the strips are 0 to 1
    // and 3 to 5.
    const bool valide = p.err == 0 && position(p, y, z) && Finis(y, z);
    if (valide && !ouverte) {
      glBegin(GL_LINE_STRIP);
      ouverte = true;
    } else if (!valide && ouverte) {
      glEnd();
      ouverte = false;
    }
    // A valid point between two invalid ones makes a strip of one vertex, which OpenGL does not
    // draw.
    if (valide) Sommet(2.0f, y, z);
  }
  // A strip still open at k2 must be ended before the list is closed or another glBegin is made.
  if (ouverte) glEnd();
}

}  // namespace

// Builds one list per Bode diagram selected in ModesBode. The diagrams share one loop over the
// series and differ in three functions: which series to draw, which range of points, and where a
// point falls.
void TSceneGLOscillo::courbesBode() {
  // Cleared first and set again only at the end, so an early return leaves the lists marked
  // unavailable.
  GLLsBodeDisponibles = false;
  if (DM1.CMB.empty() || DM1.CMB[0].VBode.empty()) return;
  const TConvertisseursGL cv = Convertisseurs();
  const int nb = std::min<int>(DM1.nbCourbesBode, static_cast<int>(DM1.CMB.size()));
  // Returns false for a scale type other than 0 or 1; the point then counts as invalid and is not
  // drawn.
  auto freq = [&](float f, float& y) {
    if (DM1.typeEchBodeZFreq == 0) y = cv.yGLBodeZLin(f);
    else if (DM1.typeEchBodeZFreq == 1) y = cv.yGLBodeZLog(f);
    else return false;
    return true;
  };
  auto liste = [&](unsigned l, auto serieDessinee, auto bornes, auto position) {
    ListeCompilee lc(l, prepareGLL);
    glLineWidth(1);
    for (int i = 0; i < nb; ++i) {
      const TSerieBode& s = DM1.CMB[static_cast<std::size_t>(i)];
      if (!serieDessinee(s)) continue;
      // Seven materials are used in turn, so series 7 has the same one as series 0.
      Materiau(matBodeZ[static_cast<std::size_t>(i % 7)]);
      const auto [k1, k2] = bornes(s);
      BandesAvecTrous(s.VBode, k1, k2, position);
    }
  };
  // Gain and phase run over kMinB to kMaxB; Nyquist and Black run over their own range, kMinR to
  // kMaxR.
  auto gainPhase = [](const TSerieBode& s) { return std::pair{s.kMinB, s.kMaxB}; };
  auto reIm = [](const TSerieBode& s) { return std::pair{s.kMinR, s.kMaxR}; };
  if (DM1.ModesBode[0])
    liste(GLLBodeGain, [](const TSerieBode& s) { return s.kMinB < s.kMaxB; }, gainPhase,
          [&](const TEBode& p, float& y, float& z) {
            if (!freq(p.fr2, y)) return false;
            if (DM1.typeEchBodeGain == 0) z = cv.zGLBodeLin(p.tr);
            else if (DM1.typeEchBodeGain == 1) z = cv.zGLBodeDB(p.db);
            else return false;
            return true;
          });
  if (DM1.ModesBode[1])
    liste(GLLBodePhase, [](const TSerieBode& s) { return s.kMinB < s.kMaxB && s.CourbePhaseDessinee; }, gainPhase,
          [&](const TEBode& p, float& y, float& z) {
            z = cv.zGLBodePhase(p.phi);
            return freq(p.fr2, y);
          });
  if (DM1.ModesBode[2]) {
    liste(GLLBodeNyquist, [](const TSerieBode&) { return true; }, reIm, [&](const TEBode& p, float& y, float& z) {
      y = cv.yGLBodeNyq(p.TrRe);
      z = cv.zGLBodeNyq(p.TrIm);
      // Overwritten at every point computed, so after the list is built the spot sits on the last
      // error-free point reached.
      yGLSpotNyquist = y;
      zGLSpotNyquist = z;
      return true;
    });
  }
  if (DM1.ModesBode[3])
    liste(GLLBodeBlack, [](const TSerieBode& s) { return s.CourbePhaseDessinee; }, reIm,
          [&](const TEBode& p, float& y, float& z) {
            // Phase is the abscissa and gain in dB the ordinate, so frequency appears on neither
            // axis and freq is not called.
            y = cv.yGLBodeBlack(p.phi);
            z = cv.zGLBodeBlack(p.db);
            return true;
          });
  GLLsBodeDisponibles = true;
}

// Builds one list per impedance diagram selected in ModesZ. Scaled frequencies are stored in the
// points first, then the plain curves go through BandesAvecTrous and the dashed Re and Im curves
// through PointillesGL.
void TSceneGLOscillo::courbesZ() {
  GLLsZDisponibles = false;
  if (DM1.CMZ.empty() || DM1.CMZ[0].VZ.empty()) return;
  const TConvertisseursGL cv = Convertisseurs();
  const int nb = std::min<int>(DM1.nbCourbesZ, static_cast<int>(DM1.CMZ.size()));
  // These four diagrams have frequency as abscissa and read the stored fr2E, so it must be filled
  // before any of their lists. The fifth, Nyquist, does not use it.
  if (DM1.ModesZ[0] || DM1.ModesZ[1] || DM1.ModesZ[2] || DM1.ModesZ[3]) {
    for (int i = 0; i < nb; ++i) {
      TSerieZ& s = DM1.CMZ[static_cast<std::size_t>(i)];
      // The loop below indexes from kMinB directly, so a negative bound must be skipped.
      if (s.kMinB < 0) continue;
      for (int k = s.kMinB; k <= std::min(s.kMaxB_, static_cast<int>(s.VZ.size()) - 1); ++k) {
        TEZ& p = s.VZ[static_cast<std::size_t>(k)];
        if (p.err != 0) continue;
        if (DM1.typeEchBodeZFreq == 0) p.fr2E = cv.yGLBodeZLin(p.fr2);
        else if (DM1.typeEchBodeZFreq == 1) p.fr2E = cv.yGLBodeZLog(p.fr2);
      }
    }
  }
  auto liste = [&](unsigned l, bool lisse, auto position) {
    ListeCompilee lc(l, prepareGLL);
    glLineWidth(1);
    // Smoothing is switched on and off inside the list, so replaying it does not leave smoothing
    // on for what is drawn next.
    if (lisse) glEnable(GL_LINE_SMOOTH);
    for (int i = 0; i < nb; ++i) {
      const TSerieZ& s = DM1.CMZ[static_cast<std::size_t>(i)];
      if (!(s.kMinB < s.kMaxB_)) continue;
      Materiau(matBodeZ[static_cast<std::size_t>(i % 7)]);
      BandesAvecTrous(s.VZ, s.kMinB, s.kMaxB_, position);
    }
    if (lisse) glDisable(GL_LINE_SMOOTH);
  };
  // Re Z and Im Z: dashes whose pattern runs on across the points of each run of valid points.
  auto pointilles = [&](unsigned l, bool re) {
    ListeCompilee lc(l, prepareGLL);
    glLineWidth(1);
    glEnable(GL_LINE_SMOOTH);
    // L is the length of a dash and P the whole period, with separate values for Re and Im so that
    // the two curves can be told apart.
    const float L = re ? EcranO.lpReZGL : EcranO.lpImZGL, P = re ? EcranO.ppReZGL : EcranO.ppImZGL;
    std::vector<std::array<float, 4>> segments;
    for (int i = 0; i < nb; ++i) {
      TSerieZ& s = DM1.CMZ[static_cast<std::size_t>(i)];
      if (!(s.kMinB < s.kMaxB_)) continue;
      const int k2 = std::min(s.kMaxB_, static_cast<int>(s.VZ.size()) - 1);
      for (int k = std::max(0, s.kMinB); k <= k2; ++k) {
        TEZ& p = s.VZ[static_cast<std::size_t>(k)];
        if (p.err != 0) continue;
        const float v = re ? (DM1.typeEchZZ == 0 ? cv.zGLZLinZ(p.ReZ) : cv.zGLZLogZ(p.LogAbsReZ))
                           : (DM1.typeEchZZ == 0 ? cv.zGLZLinZ(p.ImZ) : cv.zGLZLogZ(p.LogAbsImZ));
        // The conditional picks the field to assign. Linear and logarithmic ordinates have
        // separate fields, and the second pass reads them back with the same choice.
        if (re) (DM1.typeEchZZ == 0 ? p.ReZE : p.LogReZE) = v;
        else (DM1.typeEchZZ == 0 ? p.ImZE : p.LogImZE) = v;
      }
      segments.clear();
      TPlumePointilles plume;
      const TEZ* prec = nullptr;
      for (int k = std::max(0, s.kMinB); k <= k2; ++k) {
        const TEZ& p = s.VZ[static_cast<std::size_t>(k)];
        const float z = re ? (DM1.typeEchZZ == 0 ? p.ReZE : p.LogReZE) : (DM1.typeEchZZ == 0 ? p.ImZE : p.LogImZE);
        // Forgetting the previous point leaves a gap here instead of a dash across the invalid
        // point.
        if (p.err != 0 || !Finis(p.fr2E, z)) {
          prec = nullptr;
          continue;
        }
        // The first point of a run has nothing to join, so it only resets the pen; each run then
        // starts its pattern afresh.
        if (prec == nullptr) plume = TPlumePointilles{};
        else {
          const float zp = re ? (DM1.typeEchZZ == 0 ? prec->ReZE : prec->LogReZE)
                              : (DM1.typeEchZZ == 0 ? prec->ImZE : prec->LogImZE);
          PointillesGL(prec->fr2E, zp, p.fr2E, z, L, P, plume, segments);
        }
        prec = &p;
      }
      // The dashes of a series are gathered first and sent in one glBegin block, with the material
      // set before it.
      Materiau(matBodeZ[static_cast<std::size_t>(i % 7)]);
      glBegin(GL_LINES);
      for (const auto& sg : segments) {
        Sommet(2.0f, sg[0], sg[1]);
        Sommet(2.0f, sg[2], sg[3]);
      }
      glEnd();
    }
    glDisable(GL_LINE_SMOOTH);
  };
  if (DM1.ModesZ[2])
    liste(GLLZZ, false, [&](const TEZ& p, float& y, float& z) {
      y = p.fr2E;
      if (DM1.typeEchZZ == 0) z = cv.zGLZLinZ(p.ZZ);
      else if (DM1.typeEchZZ == 1) z = cv.zGLZLogZ(p.LogZZ);
      else return false;
      return true;
    });
  if (DM1.ModesZ[0]) pointilles(GLLZRe, true);
  if (DM1.ModesZ[1]) pointilles(GLLZIm, false);
  if (DM1.ModesZ[3])
    liste(GLLZPhiZ, true, [&](const TEZ& p, float& y, float& z) {
      y = p.fr2E;
      z = cv.zGLZPhiZ(p.PhiZ);
      return true;
    });
  if (DM1.ModesZ[4])
    liste(GLLZNyq, true, [&](const TEZ& p, float& y, float& z) {
      y = cv.yGLZNyq(p.ReZ);
      z = cv.zGLZNyq(p.ImZ);
      return true;
    });
  // Set once all the selected lists are complete.
  GLLsZDisponibles = true;
}
