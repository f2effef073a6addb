// The frames of the OpenGL scope screen: the normal frame of each general mode with its texts,
// the empty screen, and the animated change of general mode.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdint>
#include <cmath>

#include "foundation/numbers.h"
#include "foundation/catalogue.h"
#include "platform/numerics.h"
#include "scope/cursors/gl_pointer.h"
#include "scope/display/gl_draw_helpers.h"
#include "scope/display/gl_scene.h"
#include "scope/display/read_out_placement.h"
#include "scope/window/time_base.h"

using namespace gl_scene;

namespace {

// List name 0 means no list in OpenGL, so a member still at 0 draws nothing and callers need no
// test of their own.
void Appelle(unsigned liste) {
  if (liste != 0) glCallList(liste);
}
// A negative value must be stopped before the cast: as a GLuint, -1 would become a huge list name.
void Appelle(int liste) {
  if (liste > 0) glCallList(static_cast<GLuint>(liste));
}

// Runs f and, whatever happens, sets the flag back to false.
class RetourAFaux {
 public:
  // The flag is held by reference and must outlive this object. The destructor runs on a normal
  // exit, an early return or an exception alike, so the flag can't stay true by accident.
  explicit RetourAFaux(bool& drapeau) : drapeau_(drapeau) { drapeau_ = true; }
  ~RetourAFaux() { drapeau_ = false; }
  RetourAFaux(const RetourAFaux&) = delete;
  RetourAFaux& operator=(const RetourAFaux&) = delete;

 private:
  bool& drapeau_;
};

}  // namespace

// Sets up a frame: buffers cleared, blending, depth test, camera and lamp. The eye stands on the
// negative x axis looking at the origin with z up, so y grows to the left of the screen and a
// smaller x is nearer the viewer. The drawing order of the panels and the signs in pixelVue rest
// on this.
void TSceneGLOscillo::regardeEcran() {
  // The depth part of a clear obeys the depth mask: if writing were off here, the depths of the
  // previous frame would remain and hide parts of the new one.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  // Normals are brought back to unit length after the modelview transform, which keeps the
  // lighting right for scaled shapes.
  glEnable(GL_NORMALIZE);
  glEnable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // OpenGL carries a light's position through the modelview matrix in force when it is given, so
  // the camera is set first and the lamp is placed anew for each frame.
  gluLookAt(-dOeilX, 0, 0, 0, 0, 0, 0, 0, 1);
  if (TXqOpenGL1 != nullptr && TXqOpenGL1->SLumieres[0]) {
    TSourceLumiere& l = *TXqOpenGL1->SLumieres[0];
    l.SetPosition({-1.5f * dOeilX, -0.75f * dOeilX, -0.5f * dOeilX, 1}, false);
    l.SetSpotDirection({30, 14, 10, 0});
  }
  glDepthMask(GL_TRUE);
}

namespace {

// The flush happens even for a view index out of range; only the swap is skipped then, as it is
// for a view without a context or a device.
void Echange(TTXqOpenGL1& gl, int vue) {
  glFlush();
  if (vue < 0 || vue >= static_cast<int>(gl.vues.size())) return;
  TVue& v = *gl.vues[static_cast<std::size_t>(vue)];
  if (v.RCE != nullptr && !v.DCEcran.isNull()) v.RCE->swapBuffers(v.DCEcran);
}

}  // namespace

// Draws and swaps the current mode once, or twice when apresCourbes asks for it through
// redessine_. Nothing is drawn before the screen exists or while prepareGLL is set.
void TSceneGLOscillo::dessineGL() {
  if (TXqOpenGL1 == nullptr || prepareGLL || !oglEcranCree) return;
  TXqOpenGL1->activeVue(vueOGL_Ecran);
  regardeEcran();
  callDessin(DM1.modeGeneral);
  Echange(*TXqOpenGL1, vueOGL_Ecran);
  // The read-out panels had something come under them: the frame again, with them placed.
  if (redessine_) {
    // Lowered before the second pass. That pass runs with placementComplet_ true, and this branch
    // of apresCourbes never raises redessine_, so a call draws two frames at most.
    redessine_ = false;
    regardeEcran();
    callDessin(DM1.modeGeneral);
    Echange(*TXqOpenGL1, vueOGL_Ecran);
  }
}

// Draws background, frame and grid of a mode, in that order, with no curves. Modes 0 and 1 share
// their lists, mode 2 picks them by ModeSpectre, and an unknown mode draws nothing. The parameter
// lisse acts on modes 3 and 4 only.
void TSceneGLOscillo::EcranVide(int mg1, bool lisse) {
  switch (mg1) {
    case 0:
    case 1:
      Appelle(EcranO.GLLFondEcranBalXY);
      Appelle(EcranO.GLLCadre);
      Appelle(EcranO.GLLQuadBalXY);
      break;
    case 2:
      Appelle(DM1.ModeSpectre == 1 ? EcranO.GLLFondEcranSpectreAC : EcranO.GLLFondEcranSpectreSC);
      Appelle(EcranO.GLLCadre);
      Appelle(DM1.ModeSpectre == 1 ? EcranO.GLLQuadSpecAC : EcranO.GLLQuadSpecSC);
      break;
    case 3:
    case 4:
      Appelle(EcranO.GLLFondEcranBode);
      Appelle(EcranO.GLLCadre);
      // Smoothing surrounds the grid alone and is switched off afterwards, whatever its state was
      // before, so that it doesn't spread to what is drawn next.
      if (lisse) glEnable(GL_LINE_SMOOTH);
      Appelle(mg1 == 3 ? EcranO.GLLQuadBodeVert : EcranO.GLLQuadZVert);
      if (lisse) glDisable(GL_LINE_SMOOTH);
      break;
    default:
      break;
  }
}

// Shows a mode without its curves. It goes round callDessin, so the panel placement state
// (placeCadre_, placementComplet_, redessine_) is left as it was.
void TSceneGLOscillo::EffaceEcranGL(int mg1) {
  if (TXqOpenGL1 == nullptr || prepareGLL || !oglEcranCree) return;
  TXqOpenGL1->activeVue(vueOGL_Ecran);
  regardeEcran();
  EcranVide(mg1, false);
  Echange(*TXqOpenGL1, vueOGL_Ecran);
}

void TSceneGLOscillo::curseurs() {
  Appelle(GLLCurVMin);
  Appelle(GLLCurVmax);
  Appelle(GLLCurHMin);
  Appelle(GLLCurHMax);
}

void TSceneGLOscillo::panneaux() {
  // The larger x is the farther from the eye. The farther panel goes first so that the nearer one
  // blends over it where they overlap; the other way round, the depth test would drop the farther
  // one behind it.
  if (xPY >= xPX) {
    Appelle(GLLPanneauY);
    Appelle(GLLPanneauX);
  } else {
    Appelle(GLLPanneauX);
    Appelle(GLLPanneauY);
  }
}

namespace {

// The viewport in window pixels, with x and y at its lower left corner as OpenGL counts them.
struct TVueGL {
  int x = 0, y = 0, W = 0, H = 0;
};

// Needs a current OpenGL context. The zeros stay if the query fails, and LisVue then returns a
// null image because its clipped rectangle is empty.
TVueGL VueCourante() {
  GLint v[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, v);
  return {v[0], v[1], v[2], v[3]};
}

// A rectangle of the view (pixels from its top-left corner) as drawn so far, within the view:
// four bytes a pixel as OpenGL gives them, the bottom row first. Compared, not shown.
QImage LisVue(const TVueGL& v, const QRect& r) {
  // Pixels outside the window have undefined values, so the rectangle is clipped first. The image
  // may thus be smaller than r, and a caller that needs its place in the view has to clip in the
  // same way.
  const QRect dedans = r.intersected(QRect(0, 0, v.W, v.H));
  if (dedans.isEmpty()) return QImage();
  QImage image(dedans.width(), dedans.height(), QImage::Format_RGBA8888);
  GLint alignement = 4;
  // With four bytes a pixel, rows aligned on 4 have no padding and match those of the QImage. The
  // previous alignment is put back after the reading.
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignement);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // The frame being drawn is in the back buffer, whose content is undefined after a swap: readings
  // must take place before Echange.
  glReadBuffer(GL_BACK);
  // OpenGL counts rows from the bottom. In a view 400 high, a rectangle on rows 10 to 59 starts at
  // 400 - 1 - 59 = 340, and its 50 rows run up to 389, which is row 10 from the top.
  glReadPixels(v.x + dedans.left(), v.y + (v.H - 1 - dedans.bottom()), dedans.width(), dedans.height(), GL_RGBA,
               GL_UNSIGNED_BYTE, image.bits());
  glPixelStorei(GL_PACK_ALIGNMENT, alignement);
  return image;
}

// The pixels where two readings of the same part of the view differ in colour, as a mask of the
// part (rows top down), but for the columns of the view `exclues`; `gauche` is the part's left
// column in the view.
std::vector<std::uint8_t> Differences(const QImage& a, const QImage& b, int gauche, const QRect& exclues) {
  const int W = a.width(), H = a.height();
  std::vector<std::uint8_t> m(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), 0);
  // Readings of different sizes can't be compared: the mask stays all zero, as if nothing had been
  // drawn.
  if (b.size() != a.size()) return m;
  for (int y = 0; y < H; ++y) {
    // The readings hold the bottom row first and the mask the top row first, hence the reversed
    // row number.
    const auto* la = reinterpret_cast<const std::uint32_t*>(a.constScanLine(H - 1 - y));
    const auto* lb = reinterpret_cast<const std::uint32_t*>(b.constScanLine(H - 1 - y));
    std::uint8_t* lm = m.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(W);
    // The mask keeps the three colour bytes and drops alpha, the high byte on a little-endian
    // machine: 0xFF102030 and 0x80102030 count as equal. One bit of difference in a colour is
    // enough to mark the pixel.
    for (int x = 0; x < W; ++x) lm[x] = ((la[x] ^ lb[x]) & 0x00FFFFFFu) != 0 ? 1 : 0;
  }
  // The excluded columns are cleared over the full height, whatever rows the rectangle has. They
  // are shifted to the part's own columns and clipped: columns 100 to 120 with gauche 90 and W 20
  // clear columns 10 to 19.
  if (!exclues.isEmpty())
    for (int y = 0; y < H; ++y)
      for (int x = std::max(exclues.left() - gauche, 0); x <= std::min(exclues.right() - gauche, W - 1); ++x)
        m[static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x)] = 0;
  return m;
}

}  // namespace

// Uses vueW_ and vueH_, so avantCourbes has to store the size of the view first. With a view of
// 800 by 600 and echAAA at 50 pixels a unit, the point (2, 1) falls on pixel (400 - 100, 300 - 50)
// = (300, 250).
QPoint TSceneGLOscillo::pixelVue(float y, float z) const {
  // The view shows the scene's centre in its middle, y growing to the left and z upwards.
  return QPoint(platform::Round32(vueW_ / 2.0 - static_cast<double>(y) * echAAA),
                platform::Round32(vueH_ / 2.0 - static_cast<double>(z) * echAAA));
}

// Both panels share one size. With yP = -3, a width of 2, echAAA at 50 and a view 800 wide, the
// left edge is at 400 - (-1 * 50) = 450 and the width is 100 pixels.
QRect TSceneGLOscillo::rectPanneau(float yP, float zP) const {
  // A panel's corner (yP, zP) is its lower right one: its top-left pixel shows (yP + width,
  // zP + height).
  return QRect(pixelVue(yP + larPanneauGL, zP + hauPanneauGL),
               QSize(platform::Round32(static_cast<double>(larPanneauGL) * echAAA),
                     platform::Round32(static_cast<double>(hauPanneauGL) * echAAA)));
}

// Tells whether this frame may place the panels by itself. One panel put somewhere by the user is
// enough to stop it for both, and the time base mode is not among those listed. A positive echAAA
// is required because apresCourbes divides by it.
bool TSceneGLOscillo::placeLesPanneaux() const {
  const int m = DM1.modeGeneral;
  // Only a frame that is drawn has pictures to read (not one whose primitives are fed back).
  GLint rendu = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &rendu);
  return rendu == GL_RENDER && aff.curseurs.curseursVisibles && (m == mgXY || m == mgSpectre || m == mgBode || m == mgZ) &&
         !panneauXPlaceParUtilisateur && !panneauYPlaceParUtilisateur && TXqOpenGL1 != nullptr && echAAA > 0;
}

// Packs what decides the layout into one number, so that a change is seen by a single comparison.
// Each flag adds a binary digit: mode 3 with ModeSpectre 1 gives 7, then a true flag gives 15 and
// a false one 30. The order of the flags matters, and the result is never negative for a valid
// mode, which leaves negative values of dispositionPlacee_ free to mean that no layout was placed.
int TSceneGLOscillo::dispositionPanneaux() const {
  int n = DM1.modeGeneral * 2 + (DM1.ModeSpectre == 1 ? 1 : 0);
  for (const bool b : DM1.ModesBode) n = n * 2 + (b ? 1 : 0);
  for (const bool b : DM1.ModesZ) n = n * 2 + (b ? 1 : 0);
  // The diagram the panels read (the cursors taken into another diagram).
  return n * 8 + std::max(DiagrammeDesPanneaux(DM1), 0);
}

// First half of the panel placement: it photographs the view when the empty screen is drawn and
// the curves are not. callDessin must call it between the two, and apresCourbes after the curves,
// in the same frame.
void TSceneGLOscillo::avantCourbes() {
  // The panels the user put somewhere follow the cursors taken into another diagram.
  if (dispositionPlacee_ >= 0 && dispositionPanneaux() != dispositionPlacee_)
    panneauXPlaceParUtilisateur = panneauYPlaceParUtilisateur = false;
  // Evaluated after the user's flags have been dropped above, so a change of layout brings
  // automatic placement back in this very frame. apresCourbes relies on this answer instead of
  // asking again.
  placeCadre_ = placeLesPanneaux();
  if (!placeCadre_) return;
  const TVueGL v = VueCourante();
  // A new layout: the panels are placed again from the start.
  if (v.W != vueW_ || v.H != vueH_ || dispositionPanneaux() != dispositionPlacee_) placementComplet_ = true;
  // Stored before the rectangles are computed, since rectPanneau goes through pixelVue, which
  // reads both.
  vueW_ = v.W;
  vueH_ = v.H;
  // Index 0 is the X panel and index 1 the Y panel, here and in fondPanneaux_.
  rectsPanneaux_ = {rectPanneau(yPX, zPX), rectPanneau(yPY, zPY)};
  // A full placement needs the whole view; the usual check reads back just the two panel
  // rectangles, which costs far less on each frame.
  if (placementComplet_) {
    fondVue_ = LisVue(v, QRect(0, 0, v.W, v.H));
  } else {
    fondPanneaux_ = {LisVue(v, rectsPanneaux_[0]), LisVue(v, rectsPanneaux_[1])};
  }
}

// Second half of the placement: pixels that changed since avantCourbes are what the curves drew. A
// usual frame only checks that the panels' present places are still good, and asks for a second
// frame if not. That second frame, with placementComplet_ true, measures the whole view, chooses
// the places and moves the panels.
void TSceneGLOscillo::apresCourbes(const std::vector<TTexteEcritGL>& textesCadre, std::optional<float> yFront) {
  if (!placeCadre_) return;
  placeCadre_ = false;
  const TVueGL v = VueCourante();
  // The reading made before the curves no longer fits a view of another size, so this frame places
  // nothing; placementComplet_ keeps its value for a later one.
  if (v.W != vueW_ || v.H != vueH_ || v.W <= 0 || v.H <= 0) return;
  const int m = DM1.modeGeneral;
  static const std::vector<TTexteEcritGL> aucun;
  const std::vector<TTexteEcritGL>& quadrants = m == mgSpectre ? (DM1.ModeSpectre == 1 ? EcranO.textesQuadSpecACGL
                                                                                        : EcranO.textesQuadSpecSCGL)
                                                : m == mgBode ? EcranO.textesQuadBodeGL
                                                : m == mgZ    ? EcranO.textesQuadZGL
                                                              : aucun;
  // The texts, with a pixel of air around them.
  std::vector<QRect> textes;
  for (const std::vector<TTexteEcritGL>* liste : {&quadrants, &textesCadre})
    for (const TTexteEcritGL& t : *liste) {
      // The point is on the text's baseline: montee goes up from it and descente down. With the
      // point at (100, 200), largeur 40, montee 10 and descente 3, the rectangle starts at (99,
      // 189) and measures 42 by 15.
      const QPoint p = pixelVue(t.y, t.z);
      textes.push_back(QRect(p.x() - 1, p.y() - t.montee - 1, t.largeur + 2, t.montee + t.descente + 2));
    }
  // A run's front sweeps the whole diagram: the panels may cover it.
  QRect front;
  if (yFront) {
    // The band is a tenth of a division on each side plus two pixels of margin. With coDiv 1 and
    // echAAA 50, demi is 5 + 2 = 7 and the band is 15 pixels wide.
    const int x = pixelVue(*yFront, 0).x(), demi = platform::Round32(0.1 * aff.etat.coDiv * echAAA) + 2;
    front = QRect(x - demi, 0, 2 * demi + 1, v.H);
  }
  const auto pixel = [this](float y, float z) { return pixelVue(y, z); };
  const TZonesPanneaux lues = ZonesPanneaux(DM1, [&](int d) { return ZonesTracesGL(EcranO, m, DM1.ModeSpectre, pixel, d); });
  const std::vector<QRect> zones = ZonesDansLImage(lues.zones, {v.W, v.H});
  // The cursors' lines and grips, where a press takes them.
  std::vector<QRect> curseurs;
  // In these rectangles the horizontal axis is the scene's y and the vertical one its z. Since y
  // grows to the left and z upwards, the right and bottom sides give the top-left pixel, hence the
  // crossed corners.
  for (const QRectF& r : ZonesDesCurseursGL(aff.curseurs, m, aff.etat.coDiv))
    curseurs.push_back(QRect(pixel(static_cast<float>(r.right()), static_cast<float>(r.bottom())),
                             pixel(static_cast<float>(r.left()), static_cast<float>(r.top())))
                           .normalized());
  const TPlacesPanneaux actuelles{rectsPanneaux_[0], rectsPanneaux_[1]};
  if (!placementComplet_) {
    // Where the panels stand only.
    const auto traces = [&](const QRect& r) {
      // The rectangle itself tells which earlier reading to compare with; whatever isn't the X
      // panel's rectangle is taken for the Y panel's. So this function answers for the two present
      // places only.
      const int i = r == rectsPanneaux_[0] ? 0 : 1;
      // Same clipping as in LisVue: the left side of the clipped part is what places the mask's
      // columns in the view, also for a panel that sticks out on the left.
      const QRect dedans = r.intersected(QRect(0, 0, v.W, v.H));
      const std::vector<std::uint8_t> d = Differences(fondPanneaux_[static_cast<std::size_t>(i)], LisVue(v, r), dedans.left(), front);
      return static_cast<int>(std::count(d.begin(), d.end(), std::uint8_t{1}));
    };
    if (PlacesToujoursBonnes(actuelles, zones, textes, traces, lues.voisines, curseurs)) return;
    // The frame in progress is finished with the panels where they are; dessineGL then sees
    // redessine_ and draws again with the full measurement.
    placementComplet_ = redessine_ = true;
    return;
  }
  // From the next frame on, the cheap check is enough until a new layout or a failed check raises
  // the flag again.
  placementComplet_ = false;
  const TEcranPourPanneaux ecran{zones,
                                 TComptePixels::DeRectangles({v.W, v.H}, textes),
                                 TComptePixels(v.W, v.H, Differences(fondVue_, LisVue(v, QRect(0, 0, v.W, v.H)), 0, front)),
                                 lues.voisines,
                                 lues.autres,
                                 TComptePixels::DeRectangles({v.W, v.H}, curseurs)};
  // The picture of the whole view is no longer needed once the differences are counted, so its
  // memory is given back.
  fondVue_ = QImage();
  const QSize taille = rectsPanneaux_[0].size();
  // The places the panels have stay as good as the best only when the screen placed them there
  // for this layout, or, in XY, where the layout puts them (the grid's top corners).
  const bool dejaPlaces = dispositionPlacee_ == dispositionPanneaux() || m == mgXY;
  // Updated after dejaPlaces has been worked out: set earlier, the comparison would always find
  // the layout already placed.
  dispositionPlacee_ = dispositionPanneaux();
  const std::optional<TPlacesPanneaux> places =
      PlacesPanneaux(ecran, taille, taille, dejaPlaces ? std::optional<TPlacesPanneaux>(actuelles) : std::nullopt);
  // No place found, or the same places: the coordinates stay untouched and the panels aren't
  // rebuilt.
  if (!places || *places == actuelles) return;
  const auto coin = [&](const QRect& r, float& yP, float& zP) {
    // Inverse of rectPanneau, from the top-left pixel to the lower right corner. Left 450 in a
    // view 800 wide with echAAA 50 and a panel width of 2 gives (400 - 450) / 50 - 2 = -3.
    yP = static_cast<float>((vueW_ / 2.0 - r.left()) / echAAA) - larPanneauGL;
    zP = static_cast<float>((vueH_ / 2.0 - r.top()) / echAAA) - hauPanneauGL;
  };
  coin(places->x, yPX, zPX);
  coin(places->y, yPY, zPY);
  // The new corners must be in place before these calls. callDessin draws the panels after
  // apresCourbes, so they are updated in time for the same frame.
  MAJPanneauX();
  MAJPanneauY();
}

// Writes the texts in the same far to near order as panneaux(). callDessin uses it for modes 0 to
// 2; modes 3 and 4 compose their own lines and go through EcritLignesPanneau.
void TSceneGLOscillo::textesPanneaux(int mg1) {
  auto x = [&] {
    if (mg1 == 0) EcritPanneauXTemps();
    else if (mg1 == 1) EcritPanneauXTensionXY();
    else EcritPanneauXFrequence();
  };
  if (xPY >= xPX) {
    EcritPanneauYTension(mg1);
    x();
  } else {
    x();
    EcritPanneauYTension(mg1);
  }
}

// Draws mode mg1 into the active view but neither clears nor swaps, which is left to the caller.
// Each mode follows the same path: empty screen, curves between avantCourbes and apresCourbes
// where panels are placed, then cursors, panel texts and the panels last.
void TSceneGLOscillo::callDessin(int mg1) {
  const bool vus = aff.curseurs.curseursVisibles;
  // During the change of mode a reduced picture is drawn: no cursors, no panel texts and no
  // reading of the view, so the placement state doesn't move.
  if (translationEnCours) {
    switch (mg1) {
      case 0:
      case 1:
        EcranVide(mg1, false);
        Appelle(GLLCentrages);
        break;
      case 2:
        glDepthMask(GL_TRUE);
        EcranVide(2, false);
        SuiviCouleur(true);
        break;
      case 3:
        EcranVide(3, false);
        if (GLLsBodeDisponibles) {
          if (DM1.ModesBode[0]) Appelle(GLLBodeGain);
          if (DM1.ModesBode[1]) Appelle(GLLBodePhase);
          if (DM1.ModesBode[2]) Appelle(GLLBodeNyquist);
          if (DM1.ModesBode[3]) Appelle(GLLBodeBlack);
        }
        break;
      case 4:
        EcranVide(4, false);
        break;
      default:
        break;
    }
    return;
  }
  switch (mg1) {
    case 0:
    case 1: {
      glDepthMask(GL_TRUE);
      EcranVide(mg1, false);
      // The XY figure read off the view for the panels, without the centring lines.
      if (mg1 == mgXY) avantCourbes();
      // GLLCFin is the last index, included, and is limited to the lists that exist. With an empty
      // gllCourbes the limit is -1 at most and the loop doesn't run.
      for (int i = 0; i <= std::min(GLLCFin, static_cast<int>(gllCourbes.size()) - 1); ++i)
        Appelle(gllCourbes[static_cast<std::size_t>(i)]);
      if (mg1 == mgXY) apresCourbes({}, std::nullopt);
      Appelle(GLLCentrages);
      if (mg1 == 0) {
        if (aff.etat.TypeDecl != 0 && synchroDisponible) Appelle(GLLPretrigX);
        if ((aff.etat.TypeDecl == 1 || aff.etat.TypeDecl == 3) && synchroDisponible) Appelle(GLLSeuil);
      }
      if (modePE) {
        // Texts apply their own materials. With colour tracking on, their diffuse colour would
        // follow the current colour instead, so it is off while they are written and on again for
        // the lists that follow.
        SuiviCouleur(false);
        EcritLegendePleinEcran(mg1);
        SuiviCouleur(true);
      }
      if (mg1 == 1) glDepthMask(GL_TRUE);
      if (vus) {
        curseurs();
        SuiviCouleur(false);
        // The texts lie 0.1 nearer the eye than their panel, which is drawn after them: where
        // glyphs have written their depth, the depth test keeps the panel from covering them.
        textesPanneaux(mg1);
        SuiviCouleur(true);
      }
      // The front shows only in periodic acquisition with modeBalayage 0, and disappears near the
      // end of the record: with 1000 points it is drawn up to ptFront1 = 997.
      if (mg1 == 0 && aff.etat.modeBalayage == 0 && acqPeriodiqueEnCours &&
          static_cast<std::int64_t>(DM1.ptFront1) < DM1.nbPtsDo[static_cast<std::size_t>(std::clamp(DM1.trame, 0, 1))] - 2)
        Appelle(GLLFront);
      if (vus) panneaux();
      glDepthMask(GL_TRUE);
      break;
    }
    case 2: {
      SuiviCouleur(true);
      glDepthMask(GL_TRUE);
      EcranVide(2, false);
      avantCourbes();
      const bool courbes = DM1.spectreDispoDo && DessinerCourbesModeSpectre;
      if (DM1.ModeSpectre == 0) {
        // The centring lines belong to a second channel, so they need at least two active ones;
        // with none, no curve list is called either.
        if (courbes && canaux.nbCnxActifsSpec > 0) {
          if (!gllCourbes.empty()) Appelle(gllCourbes[0]);
          if (canaux.nbCnxActifsSpec > 1) Appelle(GLLCentrages);
        }
      } else if (DM1.ModeSpectre == 1 && courbes) {
        if (!gllCourbes.empty()) Appelle(gllCourbes[0]);
        if (canaux.nbCnxActifsSpec > 1) Appelle(GLLCentrages);
        if (gllCourbes.size() > 1) Appelle(gllCourbes[1]);
      }
      SuiviCouleur(false);
      std::vector<TTexteEcritGL> textesCadre;
      {
        // The labels of the time scale are gathered in textesCadre for as long as this object
        // lives. The block closes before the panel texts are written, so those don't end up among
        // the texts to avoid.
        const TReleveTextesGL releve(textesCadre);
        if (DM1.ModeSpectre == 1 && DM1.spectreDispoDo) EcritEchelleTempsSpectre();
      }
      SuiviCouleur(true);
      apresCourbes(textesCadre, std::nullopt);
      if (vus) curseurs();
      SuiviCouleur(false);
      if (vus) textesPanneaux(2);
      SuiviCouleur(true);
      glDepthMask(GL_TRUE);
      if (vus) panneaux();
      break;
    }
    case 3:
    case 4: {
      glDepthMask(GL_TRUE);
      EcranVide(mg1, false);
      avantCourbes();
      if (mg1 == 3) {
        // The run's front goes under the curves, and only when the gain or the phase is shown.
        if (frontBodeZ_ && (DM1.ModesBode[0] || DM1.ModesBode[1])) Appelle(GLLFront);
        if (GLLsBodeDisponibles) {
          if (DM1.ModesBode[0]) Appelle(GLLBodeGain);
          if (DM1.ModesBode[1]) Appelle(GLLBodePhase);
          if (DM1.ModesBode[2]) {
            if (AcquisitionBodeEnCours) Appelle(GLLSpotNyquist);
            Appelle(GLLBodeNyquist);
          }
          if (DM1.ModesBode[3]) {
            if (AcquisitionBodeEnCours) Appelle(GLLSpotBlack);
            Appelle(GLLBodeBlack);
          }
        }
        // Written before apresCourbes, so its pixels differ from the first reading and count as
        // something the panels should not hide.
        if (AcquisitionBodeEnCours) EcritInfoAcqBodeZ();
      } else {
        const bool zz = DM1.ModesZ[0] || DM1.ModesZ[1] || DM1.ModesZ[2];
        if (frontBodeZ_ && (zz || DM1.ModesZ[3])) Appelle(GLLFront);
        if (GLLsZDisponibles) {
          if (DM1.ModesZ[0]) Appelle(GLLZRe);
          if (DM1.ModesZ[1]) Appelle(GLLZIm);
          if (DM1.ModesZ[2]) Appelle(GLLZZ);
          if (DM1.ModesZ[3]) Appelle(GLLZPhiZ);
          if (DM1.ModesZ[4]) {
            if (AcquisitionZEnCours) Appelle(GLLSpotNyquistZ);
            Appelle(GLLZNyq);
          }
        }
        if (AcquisitionZEnCours) EcritInfoAcqBodeZ();
      }
      {
        // Repeats the conditions under which GLLFront was called above. The two must stay in step:
        // a front drawn but not announced here would be taken for a curve and push the panels away
        // as it moves.
        const bool front = frontBodeZ_ && (mg1 == 3 ? DM1.ModesBode[0] || DM1.ModesBode[1]
                                                    : DM1.ModesZ[0] || DM1.ModesZ[1] || DM1.ModesZ[2] || DM1.ModesZ[3]);
        apresCourbes({}, front ? std::optional<float>(yFrontGL_) : std::nullopt);
      }
      if (vus) {
        curseurs();
        SuiviCouleur(false);
        const TEtatCurseurs& t = aff.curseurs;
        // A case that fills neither list leaves it empty; EcritLignesPanneau then returns at once
        // and the panel is drawn without text.
        std::vector<QString> y, x;
        // Fills the X lines for the diagrams read against frequency; the others put their second
        // quantity in x instead.
        auto fx = [&] {
          x = {QStringLiteral("f[1] = ") + t.sfMinO, QStringLiteral("f[2] = ") + t.sfMaxO,
               QStringLiteral("//2D//1f = ") + t.sDeltafO, QStringLiteral("//2D//1f = ") + t.sDeltaFODec};
        };
        if (mg1 == 3) {
          switch (DM1.modeSourisBode) {
            case 0:
              // The scale decides how the two cursors are compared: as a ratio when
              // typeEchBodeGain is 0, as a difference in G when it is 1.
              if (DM1.typeEchBodeGain == 0)
                y = {"|H[1]| = " + t.sTrMinO, "|H[2]| = " + t.sTrMaxO, "|H[2]|/|H[1]| = " + t.sDeltaTr};
              else if (DM1.typeEchBodeGain == 1)
                y = {"G[1] = " + t.sdBMinO, "G[2] = " + t.sdBMaxO, "//2D//1G = " + t.sDeltadB};
              fx();
              break;
            case 1:
              y = {"//2f//1[1] = " + t.sPhaseMinO, "//2f//1[2] = " + t.sPhaseMaxO, "//2Df//1 = " + t.sDeltaPhase};
              fx();
              break;
            case 2:
              y = {"Im[[H]][1] = " + t.sImMinO, "Im[[H]][2] = " + t.sImMaxO, "//2D//1Im[[H]] = " + t.sDeltaIm};
              x = {"Re[[H]][1] = " + t.sReMinO, "Re[[H]][2] = " + t.sReMaxO, "//2D//1Re[[H]] = " + t.sDeltaRe};
              break;
            case 3:
              y = {"G[1] = " + t.sdBMinO, "G[2] = " + t.sdBMaxO, "//2D//1G = " + t.sDeltadB};
              x = {"//2f//1[1] = " + t.sPhaseMinO, "//2f//1[2] = " + t.sPhaseMaxO, "//2Df//1 = " + t.sDeltaPhase};
              break;
            default:
              break;
          }
        } else {
          switch (DM1.modeSourisZ) {
            case 0:
              if (DM1.typeEchZZ == 0) y = {"Z[1] = " + t.sZZMinO, "Z[2] = " + t.sZZMaxO, "Z[2]/Z[1] = " + t.sDeltaZZ};
              else if (DM1.typeEchZZ == 1)
                y = {"Log((|Z[1]|)) = " + t.sZLogZMinO, "Log((|Z[2]|)) = " + t.sZlogZMaxO,
                     "//2D//1Log((|Z|)) = " + t.sDeltaZlogZ};
              fx();
              break;
            case 3:
              y = {"//2f//1[1] = " + t.sZPhiZMinO, "//2f//1[2] = " + t.sZPhiZMaxO, "//2Df//1 = " + t.sDeltaZPhiZ};
              fx();
              break;
            case 4:
              y = {"Im[[Z]][1] = " + t.sZImZMinO, "Im[[Z]][2] = " + t.sZImZMaxO, "//2D//1Im[[Z]] = " + t.sDeltaZImZ};
              x = {"Re[[Z]][1] = " + t.sZReZMinO, "Re[[Z]][2] = " + t.sZReZMaxO, "//2D//1Re[[Z]] = " + t.sDeltaZReZ};
              break;
            default:
              break;
          }
        }
        // Same depth order as panneaux(), which follows with the panels themselves.
        if (xPY >= xPX) {
          EcritLignesPanneau(false, y);
          EcritLignesPanneau(true, x);
        } else {
          EcritLignesPanneau(true, x);
          EcritLignesPanneau(false, y);
        }
        SuiviCouleur(true);
        panneaux();
      }
      // Called once the picture is complete and before the swap, while the back buffer still holds
      // it. When dessineGL draws a second frame, it is called again for that one.
      if (captureEcran) captureEcran();
      break;
    }
    default:
      break;
  }
}

// ---- texts -----------------------------------------------------------------------------------

void TSceneGLOscillo::EcritLignesPanneau(bool panneauX1, const std::vector<QString>& lignes) {
  // Besides the missing fonts, an empty list stops here before a material is applied. Colour
  // tracking must already be off, as callDessin arranges.
  if (lignes.empty() || policePanneauxGL == nullptr || policeSymbolGL == nullptr) return;
  const float f = static_cast<float>(policePanneauxGL->taille) / echAAA;
  const float n = static_cast<float>(lignes.size());
  // The n lines are separated and bordered by n + 1 equal gaps. For a height of 2, lines of 0.4
  // and n = 3, g is (2 - 1.2) / 4 = 0.2, and the lines start at 1.8, 1.2 and 0.6 above the bottom.
  // Too many lines make g negative and they overlap.
  const float g = (hauPanneauGL - n * f) / (n + 1);
  const float xP = panneauX1 ? xPX : xPY, yP = panneauX1 ? yPX : yPY, zP = panneauX1 ? zPX : zPY;
  AppliqueMateriau(policePanneauxGL->materiauP);
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const float fi = static_cast<float>(i);
    EcranO.tscGL.ecritLigneG(panneauX1 ? xP - g / 2 : xP - 0.1f, yP + larPanneauGL - g / 2,
                             zP + hauPanneauGL - fi * f - (fi + 1) * g, echAAA, *policePanneauxGL, *policeSymbolGL,
                             lignes[i]);
  }
}

float TSceneGLOscillo::ApresTexte(const TPoliceGL& police, float y, const QString& texte, float ecart) const {
  // The next text starts `ecart` further right, and not before the glyphs drawn end (a pixel on).
  const float fin = y - static_cast<float>(police.LargeurPixels(texte) + 1) / echAAA;
  // Going right lowers y, so the smaller value is the one further right. From y = 3 with ecart
  // 0.25, a text of 19 pixels and echAAA 50 ends at 3 - 20 / 50 = 2.6, which wins over 2.75.
  return std::min(y - ecart, fin);
}

// The delta is the letter D of the symbol font, so the line is written in two or three pieces,
// each placed after the measured end of the one before. The fonts aren't tested here: callers
// return first when either is null.
void TSceneGLOscillo::EcritDelta(float x, float y, float z, float ech, const QString& reste, bool unSur) {
  const float coDiv = aff.etat.coDiv;
  const QString delta = QStringLiteral("D");
  if (unSur) {
    const QString unSurTexte = QStringLiteral("1/");
    policePanneauxGL->EcritFormuleG(x, y, z, ech, unSurTexte);
    const float yDelta = ApresTexte(*policePanneauxGL, y, unSurTexte, 0.25f * coDiv);
    policeSymbolGL->EcritFormuleG(x, yDelta, z, ech, delta);
    // The rest starts 0.45 division from the beginning of the line, or further right if the delta
    // ends beyond that.
    policePanneauxGL->EcritFormuleG(x, std::min(y - 0.45f * coDiv, ApresTexte(*policeSymbolGL, yDelta, delta, 0.0f)),
                                    z, ech, reste);
  } else {
    policeSymbolGL->EcritFormuleG(x, y, z, ech, delta);
    policePanneauxGL->EcritFormuleG(x, ApresTexte(*policeSymbolGL, y, delta, 0.2f * coDiv), z, ech, reste);
  }
}

void TSceneGLOscillo::EcritPanneauXTemps() {
  if (policePanneauxGL == nullptr || policeSymbolGL == nullptr) return;
  const float f = static_cast<float>(policePanneauxGL->taille) / echAAA;
  // Four lines and five gaps fill the height. With a height of 2 and f = 0.4, g is 0.08: the first
  // line is placed 0.16 below the top and the last 1.6, leaving exactly one line height under it.
  const float g = (hauPanneauGL - 4 * f) / 5;
  // The small step towards the eye keeps the text in front of the panel, and the left margin is
  // ten pixels whatever the scale.
  const float x = xPX - 0.1f, y = yPX + larPanneauGL - 10 / echAAA, haut = zPX + hauPanneauGL;
  const TEtatCurseurs& c = aff.curseurs;
  policePanneauxGL->EcritFormuleG(x, y, haut - 2 * g, echAAA, "t[1] = " + c.st0O);
  policePanneauxGL->EcritFormuleG(x, y, haut - 3 * g - f, echAAA, "t[2] = " + c.stFinO);
  EcritDelta(x, y, haut - 4 * g - 2 * f, echAAA, "t = " + c.sDeltaTO, false);
  EcritDelta(x, y, haut - 5 * g - 3 * f, echAAA, "t = " + c.sUnSurDeltaTO, true);
}

void TSceneGLOscillo::EcritPanneauYTension(int mg1) {
  if (policePanneauxGL == nullptr || policeSymbolGL == nullptr) return;
  const int c = mg1 == 0 ? aff.curseurs.canalQuadrilleeBalPhys
                : mg1 == 1 ? aff.curseurs.canalQuadrilleeXYPhys
                           : aff.curseurs.CanalQuadrilleeSpectrePhys;
  const float f = static_cast<float>(policePanneauxGL->taille) / echAAA;
  const float g = (hauPanneauGL - 4 * f) / 5;
  const float x = xPY - 0.1f, y = yPY + larPanneauGL - 10 / echAAA, haut = zPY + hauPanneauGL;
  // A negative channel means that no channel is read: one message replaces the title and the
  // values.
  if (c < 0) {
    policePanneauxGL->EcritFormuleG(x, y, haut - 1.5f * g, echAAA, TextesUI[136]);
    return;
  }
  QString titre = intituleVoie ? intituleVoie(c) : QString();
  if (mg1 == 1) titre += QStringLiteral("   ((Y))");
  const TEtatCurseurs& cu = aff.curseurs;
  // The title is set apart: 1.75 gaps separate it from the first value, against one gap between
  // the values.
  policePanneauxGL->EcritFormuleG(x, y, haut - 1.5f * g, echAAA, titre);
  policePanneauxGL->EcritFormuleG(x, y, haut - 3.25f * g - f, echAAA, "u[1] = " + cu.sUMinOY);
  policePanneauxGL->EcritFormuleG(x, y, haut - 4.25f * g - 2 * f, echAAA, "u[2] = " + cu.sUMaxOY);
  EcritDelta(x, y, haut - 5.25f * g - 3 * f, echAAA, "u = " + cu.sDeltaUOY, false);
}

// Uses the same offsets as EcritPanneauYTension, so the rows of both panels match. Change them
// together.
void TSceneGLOscillo::EcritPanneauXTensionXY() {
  if (policePanneauxGL == nullptr || policeSymbolGL == nullptr) return;
  const int c = aff.curseurs.CanalAbsPhys;
  const float f = static_cast<float>(policePanneauxGL->taille) / echAAA;
  const float g = (hauPanneauGL - 4 * f) / 5;
  const float x = xPX - 0.1f, y = yPX + larPanneauGL - 10 / echAAA, haut = zPX + hauPanneauGL;
  if (c < 0) {
    policePanneauxGL->EcritFormuleG(x, y, haut - 1.5f * g, echAAA, TextesUI[136]);
    return;
  }
  const TEtatCurseurs& cu = aff.curseurs;
  policePanneauxGL->EcritFormuleG(x, y, haut - 1.5f * g, echAAA,
                                  (intituleVoie ? intituleVoie(c) : QString()) + QStringLiteral(" ((X))"));
  policePanneauxGL->EcritFormuleG(x, y, haut - 3.25f * g - f, echAAA, "u[1] = " + cu.sUMinOX);
  policePanneauxGL->EcritFormuleG(x, y, haut - 4.25f * g - 2 * f, echAAA, "u[2] = " + cu.sUmaxOX);
  EcritDelta(x, y, haut - 5.25f * g - 3 * f, echAAA, "u = " + cu.sDeltaUOX, false);
}

void TSceneGLOscillo::EcritPanneauXFrequence() {
  if (policePanneauxGL == nullptr || policeSymbolGL == nullptr) return;
  const float f = static_cast<float>(policePanneauxGL->taille) / echAAA;
  // Three lines here, so four gaps share what is left of the height.
  const float g = (hauPanneauGL - 3 * f) / 4;
  // The texts are drawn at this scale, while the line height and the gaps above come from echAAA;
  // the two agree when coPEGL is 1.
  const float ech = echAAA / coPEGL;
  const float x = xPX - 0.1f, y = yPX + larPanneauGL - 10 / echAAA, haut = zPX + hauPanneauGL;
  const TEtatCurseurs& cu = aff.curseurs;
  policePanneauxGL->EcritFormuleG(x, y, haut - 1.5f * g, ech, "f[1] = " + cu.sfMinO);
  policePanneauxGL->EcritFormuleG(x, y, haut - 2.5f * g - f, ech, "f[2] = " + cu.sfMaxO);
  EcritDelta(x, y, haut - 3.5f * g - 2 * f, ech, "f = " + cu.sDeltafO, false);
}

void TSceneGLOscillo::EcritLegendePleinEcran(int mg1) {
  if (policePanneauxGL == nullptr) return;
  const float f = static_cast<float>(policePanneauxGL->taille) / echAAA;
  const float x0 = 1.4f, px = 1 / echAAA;
  // One line height above the bottom edge of the grid, whose centre is the scene's origin.
  const float z = -static_cast<float>(EcranO.nbDivVO) / 2 + f;
  // Distance between channel columns, in divisions; grids of 11 vertical divisions or more get
  // twice the space.
  const float pas = EcranO.nbDivVO < 11 ? 1.0f : 2.0f;
  const float gauche = static_cast<float>(EcranO.nbDivHO) / 2;
  auto ecrit = [&](float y, const TMateriau& mat, const QString& s) {
    // Each text is written twice: in its colour, then as a shadow one pixel to the right and down.
    // The shadow's x is larger, so it lies behind the text although it is drawn second.
    policePanneauxGL->EcritFormuleG(x0 - 0.15f, y, z, echAAA, TAlignment::taCenter, mat, s);
    policePanneauxGL->EcritFormuleG(x0 - 0.1f, y - px, z - px, echAAA, TAlignment::taCenter, matOmbre, s);
  };
  // The sensitivity table is used when both it and its divisor cover the channel, otherwise sensX.
  // The index isn't tested for negatives: callers pass 0 to 3.
  auto volts = [&](int c) {
    const std::size_t i = static_cast<std::size_t>(c);
    const float v = i < aff.etat.sensibilites.size() && i < aff.etat.coDecalSens.size()
                        ? aff.etat.sensibilites[i] / aff.etat.coDecalSens[i]
                        : canaux.sensX[i];
    return FormateNombre(3, 4, v) + QStringLiteral("V");
  };
  const auto& actifs = canaux.CnxActifsBalXY;
  if (mg1 == 0) {
    const double tDiv = TableBalayages[static_cast<std::size_t>(std::clamp<int>(DM1.idxBalayageDo, 0, static_cast<int>(TableBalayages.size()) - 1))] / DM1.decalBalDo;
    ecrit(gauche - 1.5f, policePanneauxGL->materiauP, FormateNombre(3, 4, static_cast<float>(tDiv)) + QStringLiteral("s"));
    for (int k = 0; k < std::min(canaux.nbCnxActifsBalXY, 4); ++k) {
      // Columns run to the right from the time scale. With gauche 5 and pas 1, the channels stand
      // at 1.5, 0.5, -0.5 and -1.5.
      const int c = std::clamp(actifs[static_cast<std::size_t>(k)], 0, 3);
      ecrit(gauche - 3.5f - static_cast<float>(k) * pas, matCourbes[static_cast<std::size_t>(c)], volts(c));
    }
  } else if (mg1 == 1) {
    ecrit(gauche - 1.5f, policePanneauxGL->materiauP, QStringLiteral("Abs:"));
    ecrit(gauche - 4.5f, policePanneauxGL->materiauP, QStringLiteral("Ord:"));
    const int a = std::clamp(canaux.CanalAbsPhys, 0, 3);
    ecrit(gauche - 2.5f, matCourbes[static_cast<std::size_t>(a)], volts(a));
    // Counts the channels written, not those looked at, so a skipped channel leaves no hole.
    // Starting at 1 keeps the first one to the right of the "Ord:" label.
    int k = 1;
    for (int i = 0; i < std::min(nbVoiesSignaux, 4); ++i) {
      const int c = actifs[static_cast<std::size_t>(i)];
      if (c == canaux.CanalAbsPhys || c < 0 || c > 3 || i >= canaux.nbCnxActifsBalXY) continue;
      ecrit(gauche - 4.5f - static_cast<float>(k) * pas, matCourbes[static_cast<std::size_t>(c)], volts(c));
      ++k;
    }
  }
}

void TSceneGLOscillo::EcritEchelleTempsSpectre() {
  if (policeSpectreGL == nullptr) return;
  const TConvertisseursGL cv = Convertisseurs();
  const int n = EcranO.nbDivSpec_h;
  // Spaces the labels so that they don't crowd: 10 divisions give a step of 2 and labels at 0 to
  // 10, 25 give a step of 5. When the step doesn't divide n, the last label falls short of the
  // end: 9 divisions stop at 8.
  const int a = n < 9 ? 1 : n < 20 ? 2 : 5;
  const int dernier = n / a;
  const float z = EcranO.zOriSpecCourbeGL - EcranO.dvsCGL - static_cast<float>(policeSpectreGL->taille) / echAAA;
  for (int i = 0; i <= dernier; ++i) {
    const float t = static_cast<float>((DM1.posDivtSpecDo + a * i) * static_cast<double>(DM1.tParDivSpecDo));
    const QString texte = NombreAvecPrefixe(3, t) + QStringLiteral("s");
    // The test on i matters when there is a single label: it keeps its place at the left end
    // instead of being moved left by its own width.
    if (i == dernier && i > 0) {
      // The last label ends at the strip's right end, its glyphs measured: none is cut there.
      const float y = cv.yGLSpecC(t) + static_cast<float>(policeSpectreGL->LargeurPixels(texte) + 1) / echAAA;
      policeSpectreGL->EcritFormuleG(2.0f, y, z, echAAA, TAlignment::taLeftJustify, texte);
      continue;
    }
    // The first label starts at the strip's left end, where a centred one would stick out; those
    // in between are centred on their division.
    const TAlignment al = i == 0 ? TAlignment::taLeftJustify : TAlignment::taCenter;
    policeSpectreGL->EcritFormuleG(2.0f, cv.yGLSpecC(t), z, echAAA, al, texte);
  }
}

// Leaves colour tracking on at the end, whatever it was on entry, as the curve lists drawn around
// it expect.
void TSceneGLOscillo::EcritInfoAcqBodeZ() {
  if (policeBodeGL == nullptr) return;
  SuiviCouleur(false);
  AppliqueMateriau(policeBodeGL->materiauP);
  // The sweep's text is plain: its brackets ("420,0 Hz (42-1)") are its own, not a superscript.
  policeBodeGL->Ecrit(2.0f, yInfoAcqBodeZGL, zInfoAcqBodeZGL, sInfoAcqBodeZ);
  SuiviCouleur(true);
}

// Plays the change from mode mg1 to mg2 in 50 frames, the new screen sliding over the old one,
// then rebuilds the curves and draws a normal frame. The call returns only when all this is done.
void TSceneGLOscillo::Translation(int mg1, int mg2) {
  if (TXqOpenGL1 == nullptr || !oglEcranCree) return;
  {
    // callDessin takes its reduced path while this flag is up. The block ends before the final
    // dessineGL, which needs the full path again.
    RetourAFaux enCours(translationEnCours);
    for (int i = 1; i <= 50; ++i) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      gluLookAt(-dOeilX, 0, 0, 0, 0, 0, 0, 0, 1);
      if (TXqOpenGL1->SLumieres[0]) {
        TSourceLumiere& l = *TXqOpenGL1->SLumieres[0];
        l.SetPosition({-1.5f * dOeilX, -0.75f * dOeilX, -0.5f * dOeilX, 1}, false);
        l.SetSpotDirection({30, 15, 10, 0});
      }
      Appelle(EcranO.GLLCadre);
      callDessin(mg1);
      // Goes from 0.98 down to 0. At i = 25 it is 0.5: the new screen is still half of larTGL to
      // the left and, through the cube, only a sixteenth of it upwards. At i = 50 both shifts are
      // zero.
      const float a = 1.0f - static_cast<float>(i) / 50.0f;
      // Applied after the old screen is drawn, so only the new one moves; the shift of -3.5 in x
      // brings it nearer the eye, in front of the old one. The next image starts again from the
      // identity matrix, so shifts don't add up.
      glTranslatef(-3.5f, a * EcranO.larTGL, a * a * a * EcranO.larTGL / 2);
      if (mg2 == 0 || mg2 == 1) {
        Appelle(EcranO.GLLFondEcranBalXY);
        glEnable(GL_LINE_SMOOTH);
        Appelle(EcranO.GLLQuadBalXY);
        glDisable(GL_LINE_SMOOTH);
      } else if (mg2 == 2) {
        Appelle(DM1.ModeSpectre == 1 ? EcranO.GLLFondEcranSpectreAC : EcranO.GLLFondEcranSpectreSC);
        glEnable(GL_LINE_SMOOTH);
        Appelle(DM1.ModeSpectre == 1 ? EcranO.GLLQuadSpecAC : EcranO.GLLQuadSpecSC);
        glDisable(GL_LINE_SMOOTH);
      } else if (mg2 == 3 || mg2 == 4) {
        EcranVide(mg2, true);
      }
      Echange(*TXqOpenGL1, vueOGL_Ecran);
      if (apresImageTranslation) apresImageTranslation(i);
    }
  }
  // The curves are rebuilt before apresTranslation and the last frame. dessineGL draws
  // DM1.modeGeneral and not mg2, so the new mode has to be stored there by then.
  MAJCourbesGL();
  if (apresTranslation) apresTranslation();
  dessineGL();
}
