// The OpenGL drawing steps of the frame routines: the one curve list of a fast frame compiled at
// its end, the pieces of a slow frame compiled read by read, the spectrum lists of a complete
// spectrum frame; each rendered and shown at once (the loop does not go back to the event loop).
#include <GL/gl.h>

#include <algorithm>

#include "scope/display/gl_draw_helpers.h"
#include "scope/display/gl_scene.h"

using namespace gl_scene;

void TSceneGLOscillo::DessinFinalRapideGL(int lar1, int hau1, bool enAttente) {
  if (!disponible()) return;
  redimGL(lar1, hau1);
  activeVueEcran();
  parametreVueOGLEcran();
  if (enAttente) return;
  if (DM1.modeGeneral == 1) courbesXY(true);
  else courbesBalayage(true);
  dessineGL();
}

void TSceneGLOscillo::DebutPiecesLentesGL() { ptGLLC1 = 0; }

void TSceneGLOscillo::PiecesLentesGL(const TLectureLente& lecture, bool xy) {
  if (!disponible() || gllCourbes.empty()) return;
  if (lecture.premiereLecture) GLLC_ = 0;
  const TConvertisseursGL cv = Convertisseurs();
  // The sweep draws the frame being filled; the XY figure the frame drawn, which the frame's
  // first read made the same.
  const int trame = xy ? DM1.trameADess : DM1.trame;
  if (trame < 0 || trame > 1) return;
  const auto ft = static_cast<std::size_t>(trame);
  const std::int64_t nTrame = DM1.nbPtsDo[ft];
  const int nbVoies = std::clamp(canaux.nbCnxActifsBalXY, 0, 4);
  const int parPiece = std::max(1, nbPtsGLLC);
  // In the threshold form the value of point j is stored at index j - 1: every index of the
  // sweep's piece is one lower, so that no point is left out at a boundary.
  const std::int64_t decalage = !xy && lecture.seuil ? 1 : 0;
  const TArrayOfSingle* X = nullptr;
  if (xy && DM1.VoieAbsDo >= 0 && DM1.VoieAbsDo < static_cast<int>(DM1.VM.size()))
    X = &DM1.VM[static_cast<std::size_t>(DM1.VoieAbsDo)].tvA[ft];
  int nbOrdonnees = 0;
  for (int i = 0; i < nbVoies; ++i)
    if (canaux.CnxActifsBalXY[static_cast<std::size_t>(i)] != canaux.CanalAbsPhys) ++nbOrdonnees;

  // The points first .. last of the piece of one slot, joined to the last vertex of the piece
  // before.
  const auto piece = [&](int i, std::int64_t premier, std::int64_t dernier) {
    const int c = std::clamp(canaux.CnxActifsBalXY[static_cast<std::size_t>(i)], 0, 3);
    const int serie = canaux.CnxDansVM[static_cast<std::size_t>(c)];
    if (serie < 0 || serie >= static_cast<int>(DM1.VM.size())) return;
    const TArrayOfSingle& U = DM1.VM[static_cast<std::size_t>(serie)].tvA[ft];
    std::int64_t fin = std::min<std::int64_t>(dernier, static_cast<std::int64_t>(U.size()) - 1);
    if (X != nullptr) fin = std::min<std::int64_t>(fin, static_cast<std::int64_t>(X->size()) - 1);
    Materiau(matCourbes[static_cast<std::size_t>(c)]);
    if (xy) {
      if (X == nullptr) return;
      // Alone, the abscissa channel shows its values on the horizontal axis.
      const bool seul = nbOrdonnees == 0;
      if (!seul && c == canaux.CanalAbsPhys) return;
      const float d = seul ? 1.8f : ProfondeursCourbesGL[static_cast<std::size_t>(i)];
      glBegin(GL_POINTS);
      for (std::int64_t k = premier; k <= fin; ++k) {
        const float y = cv.yGLXY((*X)[static_cast<std::size_t>(k)]);
        const float z = seul ? 0.0f : cv.zGL(U[static_cast<std::size_t>(k)], c);
        if (Finis(y, z)) Sommet(d, y, z);
      }
      glEnd();
      return;
    }
    const float d = ProfondeursCourbesGL[static_cast<std::size_t>(i)];
    glBegin(GL_LINE_STRIP);
    for (std::int64_t k = premier; k <= fin; ++k) {
      const float y = cv.yGL(static_cast<float>(static_cast<double>(k) * DM1.dtDo));
      const float z = cv.zGL(U[static_cast<std::size_t>(k)], c);
      if (Finis(y, z)) Sommet(d, y, z);
    }
    glEnd();
  };

  std::int64_t compte = lecture.dernier - ptGLLC1 + 1;
  do {
    // Beyond the last list the trace stops growing rather than write outside the lists.
    if (GLLC_ < 0 || GLLC_ >= kNbListesCourbesGL) break;
    const std::int64_t q = std::min<std::int64_t>(compte, parPiece);
    {
      ListeCompilee liste(gllCourbes[static_cast<std::size_t>(GLLC_)], prepareGLL);
      glLineWidth(1);
      const std::int64_t premier = std::max<std::int64_t>(0, GLLC_ > 0 ? ptGLLC1 - 1 - decalage : ptGLLC1 - decalage);
      std::int64_t dernier = ptGLLC1 + q - 1 - decalage;
      if (!xy) dernier = std::min<std::int64_t>(dernier, nTrame - 1);
      for (int i = 0; i < nbVoies; ++i) piece(i, premier, dernier);
    }
    compte -= parPiece;
    GLLCFin = std::max(GLLC_, GLLCFin);
    if (compte >= 0) {
      ptGLLC1 += static_cast<int>(q);
      ++GLLC_;
    }
  } while (compte > 0);
  if (!xy) MAJFront();
  dessineGL();
}

void TSceneGLOscillo::DessinSpectreGL() {
  if (!disponible()) return;
  PrepareGLLspectreS();
  const int demi = EcranO.nbDivSpec_h / 2;
  if (aff.spectre.TypeEchFreqSPEC == 0)
    aff.spectre.freqCentraleSpecLIN = static_cast<float>((DM1.posDivFreqSPEC_LIN_Do + demi) * DM1.FreqParDivSPEC_LIN_Do);
  aff.spectre.tCentralSpec = static_cast<float>((DM1.posDivtSpecDo + demi) * DM1.tParDivSpecDo);
  if (DM1.ModeSpectre == 1) PrepareGLLspectreC();
  if (canaux.nbCnxActifsSpec >= 2) MAJCentragesGL();
  dessineGL();
}
