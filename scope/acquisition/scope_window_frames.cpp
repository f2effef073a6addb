// The scope window's side of the frame routines of the slow sweep, XY and spectrum modes: the
// record prepared for the mode, the engine's copies of the mode's channels and settings, the
// slow frames drawn read by read into the screen image, and the spectrum's progress bar.
#include <QProgressBar>
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "platform/canvas/image_copy.h"
#include "scope/display/resize_handling.h"
#include "scope/display/window_gl_screen.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/window/scope_window.h"

// Copies the window's spectrum and XY settings into the engine, sizes the record for the current
// mode and puts the loop's frames on screen. The record is prepared from the engine's filtered
// channel list, so window channels must reach the engine first. Slow GDI frames are drawn into
// ecranGDI.iEcran and then copied to the picture of f_.iEcran, which keeps its own pixels. OpenGL
// frames bypass that pair and are forwarded to free functions taking the window.
void TAcquisitionFenetre::versMoteurModes() {
  moteur.CnxActifsSpectre.clear();
  for (int l = 0; l < std::clamp(f_.nbCnxActifsSpec, 0, 4); ++l) {
    const int c = f_.CnxActifsSpectre[static_cast<std::size_t>(l)];
    // With a unit present, a listed channel that is out of range or inactive is dropped, so the
    // engine's list can be shorter: 0, 2, 3 with 2 inactive becomes 0, 3. Without a unit the list
    // is copied as it stands.
    if (f_.QL7 != nullptr && (c < 0 || static_cast<std::size_t>(c) >= f_.QL7->VoiesX.size() ||
                              !f_.QL7->VoiesX[static_cast<std::size_t>(c)].active))
      continue;
    moteur.CnxActifsSpectre.push_back(c);
  }
  for (std::size_t c = 0; c < 4; ++c) {
    moteur.idxSensCASpectre[c] = f_.idxSensCASpectre[c];
    moteur.zoomOSpec[c] = f_.zoomOSpec[c];
    moteur.posVertSpecUt_[c] = f_.posVertSpecUt_[c];
    moteur.SignauxAffSpec[c] = f_.SignauxAffSpec[c];
    moteur.contexteMesures.CnxDansVMS[c] = f_.CnxDansVMS[c];
    moteur.contexteMesures.CnxDansVM[c] = f_.CnxDansVM[c];
  }
  moteur.contexteMesures.optionAffAmplSpec = f_.optionAffAmplSpec;
  // The count comes from the filtered list, not from f_.nbCnxActifsSpec, so that it matches the
  // entries kept.
  moteur.contexteMesures.nbCnxActifsSpec = static_cast<std::int32_t>(moteur.CnxActifsSpectre.size());
}

void TAcquisitionFenetre::prepareEnregistrement() {
  if (f_.DM1.modeGeneral == 2)
    prepareEnregistrementSpectre();
  else
    prepareEnregistrementBalayage();
  TDonnees& dm = f_.DM1;
  if (dm.modeGeneral == 1) {
    // The abscissa is the series of the abscissa channel among the active ones.
    const int c = f_.CanalAbsPhys;
    const int v = c >= 0 && c < 4 ? f_.CnxDansVM[static_cast<std::size_t>(c)] : -1;
    // VoieAbsDo is a series index, not a channel number: if channel 2 is recorded as series 1 of
    // 2, it becomes 1. A channel without a series falls back to series 0.
    dm.VoieAbsDo = v >= 0 && v < dm.nbVM ? v : 0;
  }
  affichage.spectre.TypeEchFreqSPEC = f_.TypeEchFreqSPEC;
}

void TAcquisitionFenetre::prepareEnregistrementSpectre() {
  TCentrale* u = f_.QL7;
  if (u == nullptr) return;
  TDonnees& dm = f_.DM1;
  versMoteur();
  u->PrepareIdxTraitPm(moteur.CnxActifsSpectre, u->idxTraitt);
  const int m = static_cast<int>(moteur.CnxActifsSpectre.size());
  const auto taille = static_cast<std::size_t>(std::max(dm.nbEchDo, 0) + 1);
  // The buffers are kept only if the series count and both tvA lengths already fit; 1024 samples
  // need 1025 entries. With no channel and no series the test also holds and nothing is rebuilt.
  const bool memeTaille = dm.nbVMS == m && static_cast<int>(dm.VMS.size()) == m &&
                          std::all_of(dm.VMS.begin(), dm.VMS.end(), [&](const TVoieMesureeSpectre& v) {
                            return v.tvA[0].size() == taille && v.tvA[1].size() == taille;
                          });
  if (!memeTaille) {
    f_.prepareTV1();
    dm.CDS.resize(static_cast<std::size_t>(std::max(dm.nbVMS, 0)));
    // The drawing order restarts as the identity, one entry per series that prepareTV1 has just
    // laid out.
    for (std::size_t k = 0; k < dm.CDS.size(); ++k) dm.CDS[k] = static_cast<std::int32_t>(k);
    dm.nbCDS = dm.nbVMS;
    f_.preparePDessinO();
  }
  dm.SSD_.resize(static_cast<std::size_t>(std::max(dm.nbVMS, 0)));
  for (std::size_t k = 0; k < dm.SSD_.size() && k < moteur.CnxActifsSpectre.size(); ++k) {
    const int c = moteur.CnxActifsSpectre[k];
    // Refreshed even when the buffers are kept, since the choice of signals can change alone. The
    // flag is stored by series but read by channel: with channels 0 and 3, entry 1 takes the flag
    // of channel 3.
    dm.SSD_[k] = c >= 0 && c < 4 && f_.SignauxAffSpec[static_cast<std::size_t>(c)];
  }
}

void TAcquisitionFenetre::setModeDessinVMO() {
  TDonnees& dm = f_.DM1;
  if (f_.EcranO != nullptr && dm.modeGeneral == 0 && (dm.trameADess == 0 || dm.trameADess == 1))
    affichage.setModeDessinVMO(*f_.EcranO, dm, dm.trameADess, EcranEnOpenGL(f_));
}

namespace {

// Creates the refresh object on first need and can still return null, so each caller tests the
// result. The window keeps ownership.
TDessinLent* DessinLentFenetre(TFicheOscillo_QL7_001& f) {
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  return f.rafraichissementO != nullptr ? &f.rafraichissementO->dessinLent : nullptr;
}

}  // namespace

void TAcquisitionFenetre::debutTrameLente() {
  TDessinLent* d = DessinLentFenetre(f_);
  if (d == nullptr || EcranEnOpenGL(f_)) return;
  affichage.etat.modePE = f_.modePE;
  affichage.etat.TypeDecl = moteur.TypeDecl;
  affichage.curseurs.curseursVisibles = f_.curseursVisibles;
  d->debutTrame();
  // The screen image gets its own copy now, so that each read changes only its strip.
  if (f_.iEcran != nullptr) {
    platform::CopyImageInto(ecranGDI.iEcran, f_.iEcran->Picture);
    f_.iEcran->repaint();
  }
}

void TAcquisitionFenetre::dessineLectureLente(const TLectureLente& lecture) {
  TDessinLent* d = DessinLentFenetre(f_);
  if (d == nullptr) return;
  const QRect bande = d->dessineLecture(lecture);
  if (f_.iEcran == nullptr || bande.isEmpty()) return;
  // On a size mismatch the whole image is replaced by a deep copy, because the strip's coordinates
  // only suit images of equal size.
  if (f_.iEcran->Picture.size() != ecranGDI.iEcran.size()) f_.iEcran->Picture = ecranGDI.iEcran.copy();
  else CopieRectangle(f_.iEcran->Picture, ecranGDI.iEcran, bande);
  // repaint draws immediately, without waiting for the event loop, so the strip shows during the
  // read.
  f_.iEcran->repaint(bande);
}

void TAcquisitionFenetre::dessineLectureLenteXY(std::int64_t dernier) {
  TDessinLent* d = DessinLentFenetre(f_);
  if (d == nullptr) return;
  d->dessineLectureXY(dernier);
  if (f_.iEcran == nullptr) return;
  // The screen image keeps pictures of its own, so that the next read draws its layers again
  // in place.
  platform::CopyImageInto(ecranGDI.iEcran, f_.iEcran->Picture);
  f_.iEcran->repaint();
}

bool TAcquisitionFenetre::ecranOpenGL() { return EcranEnOpenGL(f_); }

void TAcquisitionFenetre::dessineEchellesPleinEcran() {
  // The OpenGL scene carries its own scales; the spectrum has none.
  const int m = f_.DM1.modeGeneral;
  if (EcranEnOpenGL(f_) || (m != mgBalayage && m != mgXY) || ecranGDI.iEcran.isNull()) return;
  {
    // The inner block destroys the canvas before repeintEcran uses the image it paints on.
    platform::TCanvas ecran(&ecranGDI.iEcran);
    affichage.dessineEchelles(ecran);
  }
  repeintEcran();
}
// The leading :: selects the free function; without it the method would call itself.
void TAcquisitionFenetre::apparition() { ::apparition(); }
bool TAcquisitionFenetre::passagePEEncours() { return f_.passagePEEncours; }
void TAcquisitionFenetre::montreEcranGL() { MontreEcranGL(f_); }
void TAcquisitionFenetre::debutTrameRapideGL() { DebutTrameRapideGL(f_); }
void TAcquisitionFenetre::dessinFinalRapideGL(bool enAttente) { DessinFinalRapideGL(f_, enAttente); }
void TAcquisitionFenetre::debutTrameLenteGL() { DebutTrameLenteGL(f_, f_.DM1.modeGeneral == 1); }
void TAcquisitionFenetre::dessineLectureLenteGL(const TLectureLente& lecture, bool xy) {
  DessineLectureLenteGL(f_, lecture, xy);
}
void TAcquisitionFenetre::rendGL() { RendGL(f_); }
void TAcquisitionFenetre::dessinSpectreGL() { DessinSpectreGL(f_); }

void TAcquisitionFenetre::progressionSpectre(int pourcent) {
  QProgressBar* barre = f_.PBAcqSpectre;
  if (barre == nullptr || !barre->isVisible()) return;
  // QProgressBar ignores a value outside its range, so 104 on a 0 to 100 bar is brought to 100
  // instead of leaving the bar where it was.
  barre->setValue(std::clamp(pourcent, barre->minimum(), barre->maximum()));
  barre->repaint();
}
