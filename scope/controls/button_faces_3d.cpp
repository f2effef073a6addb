/*
 * Renders the faces of style 3 buttons and track-bar thumbs with OpenGL on a hidden window and
 * hands them back as plain bitmaps. prepareOGL_VueBOUTONS must have succeeded first; until then
 * the two drawing methods leave the caller's bitmap alone. Each of them looks in its map and, on a
 * miss, enlarges the window if needed, sets the GL state, builds a shape of the right proportions,
 * sets the view and calls face once per cell. The shape, the material and the work bitmaps are
 * members shared by these steps, so their order matters.
 */
#include "scope/controls/button_faces_3d.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QDebug>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/numerics.h"
#include "scope/controls/bitmap_operations.h"

using platform::TColor;

namespace {

// Size of the hidden window at first: room for the faces of most buttons at twice their size.
constexpr int kLargeurPanneau = 512;
constexpr int kHauteurPanneau = 256;

TCouleur CouleurGL(TColor c) {
  return TCouleur{platform::RedOf(c) / 255.0f, platform::GreenOf(c) / 255.0f,
                  platform::BlueOf(c) / 255.0f, 1.0f};
}

// Vertical field (degrees) that shows a shape hau units high from 10 units away.
float ChampVertical(double hau) {
  // atan gives half the angle in radians and 114.59 is 2 x 180 / pi, so the result is the full
  // angle in degrees: hau = 0.5 gives about 2.86. The 10 must stay equal to the eye distance that
  // face gives to gluLookAt.
  return static_cast<float>(std::atan(hau / 2 / 10) * 114.59155902616464);
}

}  // namespace

TVueBoutons3D::TVueBoutons3D() = default;

TVueBoutons3D::~TVueBoutons3D() = default;

bool TVueBoutons3D::prete() const {
  return gl_ != nullptr && vueOGL_Boutons >= 0 && vueOGL_Boutons < gl_->nbVues &&
         gl_->vues[static_cast<std::size_t>(vueOGL_Boutons)]->RCE != nullptr;
}

bool TVueBoutons3D::prepareOGL_VueBOUTONS(std::unique_ptr<TTXqOpenGL1>& gl) {
  if (!PanelVueOGLBouton) {
    PanelVueOGLBouton = std::make_unique<QWindow>();
    PanelVueOGLBouton->resize(kLargeurPanneau, kHauteurPanneau);
  }
  if (!gl) {
    gl = std::make_unique<TTXqOpenGL1>(PanelVueOGLBouton.get(), false);
    oglCree = true;
    oglBoutonsCree = true;
    vueOGL_Boutons = gl->nbVues - 1;
  } else if (!oglBoutonsCree || gl.get() != gl_) {
    // A view index is good only within one manager, so a manager other than the last one gets a
    // view of its own.
    gl->ajouteVue(PanelVueOGLBouton.get(), false);
    oglBoutonsCree = true;
    vueOGL_Boutons = gl->nbVues - 1;
    gl->SLumieres[0]->Active();
  } else {
    // The shape's list goes with the context the view renews.
    gl->activeVue(vueOGL_Boutons);
    Bouton1.reset();
    gl->MAJVue(vueOGL_Boutons, PanelVueOGLBouton.get(), false);
    gl->SLumieres[0]->Active();
  }
  gl_ = gl.get();
  if (!prete()) return false;
  gl_->activeVue(vueOGL_Boutons);
  if (!Bouton1) Bouton1 = std::make_unique<TBouton1>(1, 0.5, 0.044, 0, 0, 0, 19, 1);
  return true;
}

// Runs before a strip or a pair of thumbs is rendered. The callers set their own clear colour
// afterwards, so this call must stay ahead of theirs.
void TVueBoutons3D::etatOpenGL() {
  glShadeModel(GL_SMOOTH);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glClearColor(1, 0, 1, 0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_NORMALIZE);
  TSourceLumiere& l = *gl_->SLumieres[0];
  l.Active();
  l.SetDiffuse({1, 1, 1, 1});
  l.SetAmbient({0, 0, 0, 1});
  l.SetSpecular({1, 1, 1, 1});
  l.SetSpotCutoff(30);
  l.SetSpotExponent(100);
}

void TVueBoutons3D::assureTaille(int largeur, int hauteur) {
  // The back buffer of a hidden window keeps the size the window had when its view was made:
  // a larger face needs a new window and a new view. The shape's list goes with the old
  // context.
  const QSize taille = PanelVueOGLBouton->size();
  if (taille.width() >= largeur && taille.height() >= hauteur) return;
  gl_->activeVue(vueOGL_Boutons);
  Bouton1.reset();
  auto fenetre = std::make_unique<QWindow>();
  fenetre->resize(std::max(taille.width(), largeur), std::max(taille.height(), hauteur));
  gl_->MAJVue(vueOGL_Boutons, fenetre.get(), false);
  // The old window is destroyed here, after the view has moved to the new one.
  PanelVueOGLBouton = std::move(fenetre);
  gl_->activeVue(vueOGL_Boutons);
  gl_->SLumieres[0]->Active();
}

void TVueBoutons3D::vue(int largeur, int hauteur) {
  gl_->prepareVue(vueOGL_Boutons, 0, 0, largeur, hauteur, ChampVertical(Bouton1->hau), 0.01f,
                  130.0f);
  gl_->activeVue(vueOGL_Boutons);
}

void TVueBoutons3D::face(TColor diffuse, TColor clCoins, int facteur, QImage& dest, int x, int y) {
  TSourceLumiere& l = *gl_->SLumieres[0];
  // The colour of a face comes from the light; the material stays the same over a whole strip.
  l.SetDiffuse(CouleurGL(diffuse));
  l.SetAmbient({0, 0, 0, 1});
  l.SetSpecular({1, 1, 1, 1});
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(10, 0, 0, 0, 0, 0, 0, 0, 1);
  // OpenGL places a light through the modelview matrix current at that moment, so the camera is
  // set first.
  l.SetPosition({22, -20, 10, 1}, false);
  l.SetSpotDirection({-22, 20, -10, 0});
  glEnable(GL_COLOR_MATERIAL);
  AppliqueMateriau(MatBouton1);
  Bouton1->dessine();
  glFinish();
  gl_->VueDansBMP(bm1Boutons);
  // Filled before the reduction, so that averaging mixes the rounded edge with the panel colour
  // and not with the clear colour.
  RemplitCoins(bm1Boutons, clCoins);
  QPainter p(&dest);
  if (facteur < 2) {
    p.drawImage(x, y, bm1Boutons);
    return;
  }
  bm2Boutons = QImage(bm1Boutons.width() / facteur, bm1Boutons.height() / facteur,
                      QImage::Format_RGB888);
  ReductionMoyenne(bm1Boutons, bm2Boutons);
  p.drawImage(x, y, bm2Boutons);
}

void TVueBoutons3D::prepareFondSB(int lb, int hb, float lbP, QImage& bmFond1, TColor clCoins,
                                  TColor clFd2A, TColor clBoutonDesactiveA, TColor clBoutonDownA,
                                  TColor clFond) {
  if (!prete() || lb <= 0 || hb <= 0) return;
  const TClefBande clef{lb, hb, lbP, clCoins, clFd2A, clBoutonDesactiveA, clBoutonDownA, clFond};
  if (const auto deja = bandes_.find(clef); deja != bandes_.end()) {
    // QImage shares its pixels until one copy is written, so a caller drawing on its strip leaves
    // the stored one unchanged.
    bmFond1 = deja->second;
    return;
  }
  bool rendue = false;
  try {
    assureTaille(2 * lb, 2 * hb);
    gl_->activeVue(vueOGL_Boutons);
    etatOpenGL();
    // For a 50 x 20 button the strip is 216 x 24, with cells at x = 1, 55, 109 and 163, each
    // rendered at 100 x 40.
    bmFond1 = QImage(4 * lb + 16, hb + 4, QImage::Format_RGB888);
    const double hau = static_cast<double>(hb) / lb;
    Bouton1.reset();  // its list is deleted before the new one takes a name
    Bouton1 = std::make_unique<TBouton1>(1, hau, hau * lbP, 0, 0, 0, 8, 1);
    vue(2 * lb, 2 * hb);
    // Red and blue exchanged, as the corners are filled over it anyway.
    glClearColor(platform::BlueOf(clFond) / 255.0f, platform::GreenOf(clFond) / 255.0f,
                 platform::RedOf(clFond) / 255.0f, 0);
    MatBouton1 = InitMateriau({1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 0.5f}, 125, {0, 0, 0, 1});
    bmFond1.fill(platform::ToQColor(clCoins));
    face(clFd2A, clCoins, 2, bmFond1, 1, 1);
    face(clBoutonDesactiveA, clCoins, 2, bmFond1, lb + 5, 1);
    // Set once for the last two faces; the first two have to be drawn before it.
    Bouton1->setOption(2);
    face(clBoutonDesactiveA, clCoins, 2, bmFond1, 2 * lb + 9, 1);
    face(clBoutonDownA, clCoins, 2, bmFond1, 3 * lb + 13, 1);
    rendue = true;
  } catch (const std::exception& e) {
    qWarning() << "3-D button faces:" << e.what();
  }
  // The markers sit in the gutter left of each cell, at x = 0, 54, 108 and 162 for lb = 50. After
  // an early error bmFond1 may still be the caller's bitmap, hence the width test.
  for (int k = 0; k < 4; ++k)
    if (k * (lb + 4) < bmFond1.width())
      bmFond1.setPixel(k * (lb + 4), bmFond1.height() - 1,
                       platform::ToQColor(kMarqueurFace3D).rgb());
  // An incomplete strip is not stored, so the next call tries again.
  if (!rendue) return;
  // A few sizes and colour sets a window: a bound only against a long run of colour changes.
  if (bandes_.size() >= 64) bandes_.clear();
  bandes_.emplace(clef, bmFond1);
}

void TVueBoutons3D::prepareCurseur(QImage& bmCurs, float lbp1, TColor clCurseurActif,
                                   TColor clCurseurInactif, TColor clPlus) {
  if (!prete()) return;
  // The key is taken before bmCurs is replaced, so it holds the size asked for and not 2u x p.
  const TClefCurseur clef{bmCurs.width(), bmCurs.height(), lbp1, clCurseurActif, clCurseurInactif, clPlus};
  if (const auto deja = curseurs_.find(clef); deja != curseurs_.end()) {
    bmCurs = deja->second;
    return;
  }
  const int p = std::max(bmCurs.height(), 2);
  const int u = std::max(bmCurs.width() / 2, 2);
  // Doubled until both sides reach 30 pixels: p = 20 and u = 11 give f = 4, a rendering of 44 x
  // 80. When both are already 30 or more, f stays 1 and face skips the reduction.
  int f = 1;
  while (f * p < 30 || f * u < 30) f *= 2;
  try {
    assureTaille(u * f, p * f);
    gl_->activeVue(vueOGL_Boutons);
    etatOpenGL();
    bmCurs = QImage(2 * u, p, QImage::Format_RGB888);
    const double hau = static_cast<double>(p) / u;
    Bouton1.reset();  // its list is deleted before the new one takes a name
    Bouton1 = std::make_unique<TBouton1>(1, hau, lbp1 * hau, 0, 0, 0, 8, 1);
    vue(u * f, p * f);
    glClearColor(platform::BlueOf(clCurseurActif) / 255.0f,
                 platform::GreenOf(clCurseurActif) / 255.0f,
                 platform::RedOf(clCurseurActif) / 255.0f, 0);
    MatBouton1 = InitMateriau({1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 0.5f}, 125, {0, 0, 0, 1});
    bmCurs.fill(platform::ToQColor(clPlus));
    face(clCurseurActif, clPlus, f, bmCurs, 0, 0);
    face(clCurseurInactif, clPlus, f, bmCurs, u, 0);
    if (curseurs_.size() >= 64) curseurs_.clear();
    curseurs_.emplace(clef, bmCurs);
  } catch (const std::exception& e) {
    qWarning() << "3-D track-bar thumb:" << e.what();
  }
}
