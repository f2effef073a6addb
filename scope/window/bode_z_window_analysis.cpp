/*
 * Connects the Bode and impedance display to the scope window. The host methods hand it the
 * window's state, some of it as references the display can write through, and turn its requests
 * into work on the window's buttons, cursors and images. The analysis methods pass settings to the
 * display; a change of diagrams also makes the read-out panels follow the new layout. Drawing
 * splits by display: the OpenGL scene is rendered through the window, while the GDI screen is
 * built here layer by layer, from grid to curves to cursors.
 */
#include "scope/window/bode_z_window_analysis.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "platform/canvas/image_copy.h"
#include "platform/numerics.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/analysis/impedance_ranges.h"
#include "scope/controls/bitmap_operations.h"
#include "scope/cursors/cursor_state.h"
#include "scope/display/floating_panels.h"
#include "scope/display/gl_scene.h"
#include "scope/display/resize_handling.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_gl_screen.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/analysis_ranges_screen.h"
#include "scope/window/scope_window.h"

// ---- the window as the display's host

TDonnees& THoteAffichageBodeZFenetre::DM1() { return f_.DM1; }

void THoteAffichageBodeZFenetre::PrepareZZExtremes(int niveau) {
  analyse_bodez::PrepareZZExtremes(f_.DM1, niveau);
}
void THoteAffichageBodeZFenetre::MAJTousExtremesZ2() { analyse_bodez::MAJTousExtremesZ2(f_.DM1); }
void THoteAffichageBodeZFenetre::calibragesZPourEcran() {
  TEcranPlagesFenetre ecran(f_);
  analyse_bodez::calibragesZPourEcran(f_.DM1, ecran);
}
TEcranOscillo* THoteAffichageBodeZFenetre::EcranO() { return f_.EcranO.get(); }
bool THoteAffichageBodeZFenetre::modeGL() { return EcranEnOpenGL(f_); }
float THoteAffichageBodeZFenetre::coDiv() { return f_.reglages.coDiv; }
bool THoteAffichageBodeZFenetre::curseursVisibles() { return f_.curseursVisibles; }
bool THoteAffichageBodeZFenetre::PremierCalibrageNyqFait() { return f_.PremierCalibrageNyqFait; }
// Returned by reference, like VoieZZR, VoieZR, VoieZSA_ and voieEntreeBode_Phys below: a write by
// the display changes the window's own value at once.
int& THoteAffichageBodeZFenetre::modeSouris() { return f_.modeSouris; }
int THoteAffichageBodeZFenetre::optionDecades() { return f_.optionDecades; }
void THoteAffichageBodeZFenetre::MemoriserReglages() { f_.MemoriserReglages(); }
int& THoteAffichageBodeZFenetre::VoieZZR() { return f_.VoieZZR; }
int& THoteAffichageBodeZFenetre::VoieZR() { return f_.VoieZR; }
int& THoteAffichageBodeZFenetre::VoieZSA_() { return f_.VoieZSA_; }
int& THoteAffichageBodeZFenetre::voieEntreeBode_Phys() { return f_.voieEntreeBode_Phys; }
std::array<int, 4> THoteAffichageBodeZFenetre::voiesActivesBode() { return f_.voiesActivesBode; }
int THoteAffichageBodeZFenetre::nbVoiesActivesBODE() { return f_.nbVoiesActivesBODE; }

// A channel counts as inactive when there is no unit or its number is out of range, -1 included,
// so callers need no check of their own.
bool THoteAffichageBodeZFenetre::voieActive(int voie) {
  const TCentrale* u = f_.QL7;
  return u != nullptr && voie >= 0 && static_cast<std::size_t>(voie) < u->VoiesX.size() &&
         u->VoiesX[static_cast<std::size_t>(voie)].active;
}

// The impedance buttons are only pressed here and none is released by this code; an index out of
// range or a missing button is passed over. The four channel buttons are set both ways, so
// channels other than the two given come up released.
void THoteAffichageBodeZFenetre::boutonsVoiesZ(int voieZZR, int voieZR) {
  const auto presse = [](auto& boutons, int i) {
    if (i >= 0 && static_cast<std::size_t>(i) < boutons.size() && boutons[static_cast<std::size_t>(i)] != nullptr)
      boutons[static_cast<std::size_t>(i)]->setDown(true);
  };
  presse(f_.SBZEAiZ, voieZZR);
  presse(f_.SBZEAiR, voieZR);
  for (int i = 0; i < 4; ++i)
    if (TSpeedButtonWidget* b = f_.SBVoiesActives[static_cast<std::size_t>(i)]) b->setDown(i == voieZZR || i == voieZR);
}

void THoteAffichageBodeZFenetre::boutonsVoiesBode(const std::array<bool, 4>& actives, int entree) {
  for (int i = 0; i < 4; ++i)
    if (TSpeedButtonWidget* b = f_.SBBodeVoiesEn[static_cast<std::size_t>(i)]) {
      b->setEnabled(actives[static_cast<std::size_t>(i)]);
      // Only a match presses a button; an entree outside 0 to 3 leaves the pressed states as they
      // were.
      if (i == entree) b->setDown(true);
    }
}

void THoteAffichageBodeZFenetre::prepareEntetesVoies() { f_.prepareEntetesVoies(); }
void THoteAffichageBodeZFenetre::setCanalQuadrilleBode() { f_.setCanalQuadrille(f_.CanalQuadrilleeBODEPhys); }
void THoteAffichageBodeZFenetre::MAJHints() { ::MAJHints(f_); }
void THoteAffichageBodeZFenetre::MAJCurseurs(int priorite) { f_.MAJCurseurs(priorite); }

void THoteAffichageBodeZFenetre::MAJCurseursGL() {
  if (TSceneGLOscillo* s = SceneGLFenetre(f_)) {
    s->MAJCurseurGL(21);
    s->MAJPanneauX();
    s->MAJPanneauY();
  }
}

void THoteAffichageBodeZFenetre::MAJCourbesGL() { f_.MAJCourbesGL(); }
void THoteAffichageBodeZFenetre::dessineGL() { RendGL(f_); }

namespace {

// The GDI screen of an analyser: its quadrants drawn again on the background layer, at the size
// the screen model has now (docked or full screen), the series on the curve layer and, while a
// run measures, its front, the spots of its current point and its information text; then shown.
void DessineEcranAnalyseur(TFicheOscillo_QL7_001& f, const THoteAffichageBodeZFenetre& h) {
  if (f.EcranO == nullptr || f.iEcran == nullptr) return;
  const QSize taille(std::max(f.EcranO->larTO, 1), std::max(f.EcranO->hauTO, 1));
  // The background is made anew only when the size changes; otherwise the existing picture is
  // drawn over.
  if (f.bmEcran0X.size() != taille) f.bmEcran0X = Bitmap24(taille.width(), taille.height(), 0);
  // The refresh's layers hold the window's since the last drawing and get them back below: let
  // go of them meanwhile, so that the window's layers are drawn again in the pictures they have.
  if (f.rafraichissementO != nullptr) {
    TEcranGDI& e = f.rafraichissementO->ecranGDI;
    for (QImage* calque : {&e.bmEcranX, &e.bmEcran1, &e.iEcran}) *calque = QImage();
  }
  std::vector<QRect> textes;  // the boxes of the texts the quadrants write
  const bool enCours = h.balayage.AcquisitionBodeEnCours || h.balayage.AcquisitionZEnCours;
  const TDonnees& d = f.DM1;
  const bool bode = d.modeGeneral == mgBode;
  // The front marks the frequency on the diagrams against frequency, the spot the current point
  // on the Nyquist (or Black) diagram: neither where its diagram is not shown. The front lies on
  // the empty screen, under the quadrants' lines, labels and legend, which stay readable.
  const bool contreFrequence =
      bode ? d.ModesBode[0] || d.ModesBode[1] : d.ModesZ[0] || d.ModesZ[1] || d.ModesZ[2] || d.ModesZ[3];
  // Stays empty unless a run measures and a diagram against frequency is shown. It is handed to
  // the grid drawing and not called here, since the front has to slip in between the background
  // and the lines.
  std::function<void(platform::TCanvas&)> front;
  if (enCours && f.frontBodeZ_ && contreFrequence && f.rafraichissementO != nullptr) {
    TAffichageOscillo& a = f.rafraichissementO->affichage;
    front = [&a](platform::TCanvas& c) { a.DessineFrontO(c, a.etat.xeFrontAcqBodeZ); };
  }
  DessineGrilleMode(f, f.bmEcran0X, &textes, front);
  // The curves go on a copy: bmEcran0X keeps the bare grid, which the panel placement below needs
  // beside the picture with curves.
  platform::CopyImageInto(f.bmEcran0X, f.bmEcranX);
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  // What the read-out panels keep off: the curves, and a run's information text.
  QImage courbes;
  QRect info;
  if (f.rafraichissementO != nullptr) {
    TAffichageOscillo& a = f.rafraichissementO->affichage;
    platform::TCanvas calque(&f.bmEcranX);
    a.DessineCourbesO(f.DM1.trameADess, calque);
    calque.SelectClipRgn(std::nullopt);
    // Taken before the spot and the information text are drawn, so it holds grid and curves alone;
    // the text is handed over separately through info. Without visible cursors the copy is
    // skipped, as only the panel placement uses it.
    if (f.curseursVisibles) courbes = f.bmEcranX.copy();
    if (enCours) {
      if (bode ? d.ModesBode[2] || d.ModesBode[3] : d.ModesZ[4]) a.dessineSpotBodeZ(calque);
      std::vector<QRect> boiteInfo;
      // The canvas records the boxes of the texts while this pointer is set. It has to be cleared
      // before boiteInfo goes out of scope, since calque lives on to the end of the outer block.
      calque.BoitesTextes = &boiteInfo;
      a.EcritInfoAcqBodeZO(calque);
      calque.BoitesTextes = nullptr;
      // A null rectangle united with a box gives that box, so info ends as the rectangle round all
      // the texts, or stays null when there were none.
      for (const QRect& b : boiteInfo) info |= b;
    }
  }
  // Marks are drawn on a further copy, which leaves bmEcranX free of cursors as the picture to
  // restore from when one moves.
  platform::CopyImageInto(f.bmEcranX, f.bmEcran1);
  if (f.rafraichissementO != nullptr) {
    TRafraichissementOscillo& r = *f.rafraichissementO;
    // The measuring cursors over the diagrams, in the marks layer, and the read-outs of the
    // diagram they stand in.
    if (f.curseursVisibles) {
      // The window's cursors go to the display before it draws them and writes their values; done
      // later, the old positions would show.
      f.CurseursVersAffichage();
      {
        platform::TCanvas marques(&f.bmEcran1);
        r.affichage.DessineCurseurMesure(marques, kTousLesCurseurs);
      }
      r.affichage.EcritMesureBodeZAbs();
      r.affichage.EcritMesureBodeZOrd();
      PlacePanneauxLecture(f, textes, f.bmEcran0X, courbes, {info});
      MontrePanneauxLecture(f);
    }
    // A cursor drag repaints the marks layer in place over the diagrams drawn here, not over
    // the last picture of another mode.
    r.ecranGDI.bmEcranX = f.bmEcranX;
    // Assigning a QImage shares its pixels until one side writes, so nothing is copied yet; this
    // sharing is also why the layers were released at the start.
    r.ecranGDI.bmEcran1 = f.bmEcran1;
    r.ecranGDI.iEcran = f.bmEcran1;
  }
  platform::CopyImageInto(f.bmEcran1, f.iEcran->Picture);
  // The repaint happens at once instead of waiting for the event loop, so the new picture is on
  // screen before the capture is taken.
  f.iEcran->repaint();
  // The screen capture's copy of the finished screen.
  f.captureEcran();
}

}  // namespace

// A call for the analyser that is not the current mode is ignored, here and in DessineZ, so one
// analyser cannot paint over the other's screen.
void THoteAffichageBodeZFenetre::dessineBode() {
  if (f_.DM1.modeGeneral == mgBode) DessineEcranAnalyseur(f_, *this);
}

void THoteAffichageBodeZFenetre::DessineZ() {
  if (f_.DM1.modeGeneral == mgZ) DessineEcranAnalyseur(f_, *this);
}

void THoteAffichageBodeZFenetre::dessineSBZModZ() { ::dessineSBZModZ(f_); }

void THoteAffichageBodeZFenetre::activeVueEcranGL() {
  if (TSceneGLOscillo* s = SceneGLFenetre(f_)) {
    s->activeVueEcran();
    s->parametreVueOGLEcran();
  }
}

void THoteAffichageBodeZFenetre::GenListQuadBodeZ(int mg) {
  TSceneGLOscillo* s = SceneGLFenetre(f_);
  // Both fonts are dereferenced for the call, so no lists are made until they exist. The scene's
  // view is made active before the lists are generated.
  if (s == nullptr || f_.EcranO == nullptr || s->policeBodeGL == nullptr || s->policeSymbolGL1 == nullptr) return;
  s->activeVueEcran();
  f_.EcranO->GenListQuadBodeZ(*s->policeBodeGL, *s->policeSymbolGL1, s->echAAA, mg);
}

void THoteAffichageBodeZFenetre::editsFrequences(const QString& fMin, const QString& fMax) {
  if (f_.EditBodeFreqMin != nullptr) f_.EditBodeFreqMin->setText(fMin);
  if (f_.EditBodeFreqmax != nullptr) f_.EditBodeFreqmax->setText(fMax);
}

void THoteAffichageBodeZFenetre::geometrieCurseurFreq(analyse_bodez::TCurseurFreqBodeZ& c) {
  c.Width = f_.IPosFreqBode != nullptr ? f_.IPosFreqBode->width() : 0;
  c.m = f_.look.iiBZ;
  c.coDimH = f_.coDimH;
  c.coDimV = f_.coDimV;
  // A lowest frequency of zero or below is handed over as 10, and the zoom as at least 1; the
  // window's own values stay unchanged.
  c.fbMinAbs = f_.fbMinAbs > 0 ? f_.fbMinAbs : 10.0f;
  c.zoomEchFIBZ = std::max(f_.zoomEchFIBZ, 1.0f);
  c.margeIBZ = platform::Round32(f_.margeIBZ);
  c.posFIBZ = platform::Round32(f_.posFIBZ);
}

// Gives null for a missing or zero-sized widget. A picture left from another size is replaced
// first, so the caller draws on one that fits; imageMontageZ follows the same rule.
// curseurFreqDessine then asks the widget to show the result.
QImage* THoteAffichageBodeZFenetre::imageCurseurFreq() {
  TImagePm* i = f_.IPosFreqBode;
  if (i == nullptr || i->width() <= 0 || i->height() <= 0) return nullptr;
  if (i->Picture.size() != i->size()) i->NouvelleImage();
  return &i->Picture;
}

analyse_bodez::TCouleursIBZ THoteAffichageBodeZFenetre::couleursCurseurFreq() {
  const auto& jeu = f_.look.couleurs.JeuCl;
  return {jeu.JCLFd2, jeu.JCLBoutonDown};
}

void THoteAffichageBodeZFenetre::curseurFreqDessine(const analyse_bodez::TCurseurFreqBodeZ&) {
  if (f_.IPosFreqBode != nullptr) f_.IPosFreqBode->update();
}

void THoteAffichageBodeZFenetre::setPosFIBZ(int pos) { f_.posFIBZ = static_cast<float>(pos); }

QImage* THoteAffichageBodeZFenetre::imageMontageZ() {
  TImagePm* i = f_.iMontageZ;
  if (i == nullptr || i->width() <= 0 || i->height() <= 0) return nullptr;
  if (i->Picture.size() != i->size()) i->NouvelleImage();
  return &i->Picture;
}

platform::TColor THoteAffichageBodeZFenetre::couleurPanelMontageZ() {
  return f_.PanelMontageZ != nullptr ? f_.PanelMontageZ->Color : f_.look.couleurs.JeuCl.JCLFd2;
}

void THoteAffichageBodeZFenetre::montageZDessine() {
  if (f_.iMontageZ != nullptr) f_.iMontageZ->update();
}

// Measuring needs a canvas on some image: the background layer when there is one, else a
// single-pixel picture that serves for nothing else.
int THoteAffichageBodeZFenetre::largeurTexteInfo(const QString& s) {
  QImage un(1, 1, QImage::Format_RGB32);
  platform::TCanvas c(f_.bmEcran0X.isNull() ? &un : &f_.bmEcran0X);
  return c.TextWidth(s);
}

int THoteAffichageBodeZFenetre::taillePoliceBodeGL() {
  TSceneGLOscillo* s = SceneGLFenetre(f_);
  return s != nullptr && s->policeBodeGL != nullptr ? s->policeBodeGL->taille : 0;
}

float THoteAffichageBodeZFenetre::echAAA() { return f_.echAAA; }

// The text and its place go to whichever displays exist, each with its own coordinates, and not
// only to the one in use.
void THoteAffichageBodeZFenetre::infoAcqPlacee() {
  if (f_.rafraichissementO != nullptr) {
    TAffichageOscillo& a = f_.rafraichissementO->affichage;
    a.sInfoAcqBodeZ = info.sInfoAcqBodeZ;
    a.xeInfoAcqBodeZ = info.xeInfoAcqBodeZ;
    a.yeInfoAcqBodeZ = info.yeInfoAcqBodeZ;
  }
  if (TSceneGLOscillo* s = SceneGLFenetre(f_)) {
    s->sInfoAcqBodeZ = info.sInfoAcqBodeZ;
    s->yInfoAcqBodeZGL = info.yInfoAcqBodeZGL;
    s->zInfoAcqBodeZGL = info.zInfoAcqBodeZGL;
  }
}

// ---- the analysers

namespace {

// The screen of an analyser drawn again, once its read-out panels follow a new layout.
void RedessineAnalyseur(THoteAffichageBodeZFenetre& hote, int mg) {
  // In OpenGL one path serves both analysers. In GDI mg picks the method, which checks the
  // window's mode again, so an mg that does not match draws nothing.
  if (hote.modeGL()) {
    hote.MAJCourbesGL();
    hote.dessineGL();
  } else if (mg == mgBode) {
    hote.dessineBode();
  } else {
    hote.DessineZ();
  }
}

}  // namespace

// An unchanged choice returns before any work. Otherwise the order matters: the display takes the
// new layout, the read-out panels follow it, and only then is the screen drawn, with the panels
// suited to the new diagrams.
void TAnalyseBodeZFenetre::setModesBode(bool gain, bool phase, bool nyquist, bool black) {
  if (std::array<bool, 4>{gain, phase, nyquist, black} == f_.DM1.ModesBode) return;
  affichage.setModesBode(gain, phase, nyquist, black, false);
  SuitDispositionPanneaux(f_);
  RedessineAnalyseur(hote, mgBode);
}

// Makes the same change without the drawing and without the test for an unchanged choice; the
// screen keeps its old picture until the caller has it drawn.
void TAnalyseBodeZFenetre::setModesBodeSansDessin(bool gain, bool phase, bool nyquist, bool black) {
  affichage.setModesBode(gain, phase, nyquist, black, false);
  SuitDispositionPanneaux(f_);
}

void TAnalyseBodeZFenetre::setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist) {
  if (std::array<bool, 5>{re, im, mod, phi, nyquist} == f_.DM1.ModesZ) return;
  affichage.setModesZ(re, im, mod, phi, nyquist, false);
  SuitDispositionPanneaux(f_);
  RedessineAnalyseur(hote, mgZ);
}

void TAnalyseBodeZFenetre::setBodeTypeEch(int typeEchFreq, int typeEchGain) {
  affichage.setBodeTypeEch(typeEchFreq, typeEchGain);
}

void TAnalyseBodeZFenetre::setZTypeEch(int typeEchFreq, int typeEchZZ) {
  affichage.setZTypeEch(typeEchFreq, typeEchZZ);
}

void TAnalyseBodeZFenetre::setBodeZEtendueFreq(float fmin1, float fmax1) {
  affichage.setBodeZEtendueFreq(fmin1, fmax1);
}

void TAnalyseBodeZFenetre::changePointCritique(bool voir) { affichage.changePointCritique(voir); }
void TAnalyseBodeZFenetre::changeVoieEntreeBode(int voie) { affichage.changeVoieEntreeBode(voie); }
void TAnalyseBodeZFenetre::ChangeVoieZ(int vz, int vActivee) { affichage.ChangeVoieZ(vz, vActivee); }
void TAnalyseBodeZFenetre::MAJBode() { affichage.MAJBode(); }
void TAnalyseBodeZFenetre::MAJZ() { affichage.MAJZ(); }
void TAnalyseBodeZFenetre::dessineBode() { hote.dessineBode(); }
void TAnalyseBodeZFenetre::DessineZ() { hote.DessineZ(); }
void TAnalyseBodeZFenetre::rechercheLimitesFreqDessineesBODEZ() { affichage.rechercheLimitesFreqDessineesBODEZ(); }
void TAnalyseBodeZFenetre::MAJInfoAcqBodeZ(int mg) { affichage.MAJInfoAcqBodeZ(mg); }
void TAnalyseBodeZFenetre::IPosFreqBodeMouseDown(int X, int Y) { affichage.IPosFreqBodeMouseDown(X, Y); }
void TAnalyseBodeZFenetre::IPosFreqBodeMouseMove(int X) { affichage.IPosFreqBodeMouseMove(X); }
void TAnalyseBodeZFenetre::IPosFreqBodeMouseUp(bool gauche) { affichage.IPosFreqBodeMouseUp(gauche); }

// During a run the interval is drawn with the frequency being measured; at rest the call without
// an argument is used.
void TAnalyseBodeZFenetre::dessineIntervalleFreqBodeZ() {
  if (AcquisitionBodeEnCours() || AcquisitionZEnCours()) affichage.dessineIntervalleFreqBodeZ(hote.frequenceCouranteBodeZ());
  else affichage.dessineIntervalleFreqBodeZ();
}

