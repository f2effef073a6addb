// The display lists of the spectrum grids: frequency lines (linear or logarithmic), their
// labels, the horizontal amplitude lines and the grid of the curves strip.
#include <GL/gl.h>

#include <cmath>

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/screen/gl_grid_helpers.h"
#include "scope/screen/gl_log_axis.h"
#include "scope/screen/scope_screen.h"

namespace {

// The left end of the horizontal lines and their right end, on the current frequency scale.
struct BornesSpecGL {
  float yG, yD;
};

// y decreases towards the right, so the width is subtracted from the left end. On the logarithmic
// scale the width is the number of decades times the scale: 10 to 1000 spans 2 decades. If either
// limit is not positive the logarithm is not taken and both ends coincide.
BornesSpecGL BornesHorizontales(const TEcranOscillo& e) {
  if (e.typeEchSPECFreqE == 0)
    return {e.yOriSpecSpecGLLin,
            e.yOriSpecSpecGLLin - static_cast<float>(e.nbDivSpec_h) * e.dvSpecSpecGLLin};
  const float yG = e.yOriSpecSpecGLLog;
  const float yD = e.fg1SPECLog > 0 && e.fg2SPECLog > 0
                       ? yG - std::log10(e.fg2SPECLog / e.fg1SPECLog) * e.echSPECFreqLogGL
                       : yG;
  return {yG, yD};
}

}  // namespace

// Draws nbDiv + 1 lines, both edges included. It opens its own glBegin, so it must be called
// outside any other begin/end pair.
void TEcranOscillo::lignesHorizontalesSpecGL(int nbDiv, float pas) {
  const BornesSpecGL b = BornesHorizontales(*this);
  glBegin(GL_LINES);
  for (int k = 0; k <= nbDiv; ++k) {
    const float z = static_cast<float>(k) * pas + zOriSpecSpecGL;
    gl_grille::Ligne(b.yG, z, b.yD, z);
  }
  glEnd();
}

void TEcranOscillo::GenListQuadSpecAvecCourbe(const TPoliceGL& Police1,
                                              const TPoliceGL& /*police2*/, float ech1) {
  if (GLLQuadSpecAC == 0) return;
  const float zBas = zOriSpecSpecGL;
  const float zHaut = static_cast<float>(nbDivSpec_vS) * dvSpecSpecGLLin + zOriSpecSpecGL;
  // A named local, so it lives until the function returns and covers the labels written by
  // frequencesSpecGL; an unnamed temporary would be destroyed on this line.
  const TReleveTextesGL releve(textesQuadSpecACGL);
  glNewList(static_cast<GLuint>(GLLQuadSpecAC), GL_COMPILE);
  gl_grille::Debut(materiauGrad);
  frequencesSpecGL(Police1, ech1, zBas, zHaut);
  lignesHorizontalesSpecGL(nbDivSpec_vS, dvSpecSpecGLLin);
  // The curves strip: vertical division lines and three horizontal lines.
  const float zA = zOriSpecCourbeGL - dvsCGL, zB = zOriSpecCourbeGL + dvsCGL;
  glBegin(GL_LINES);
  for (int k = 0; k <= nbDivSpec_h; ++k) {
    const float y = yOriSpecCourbeGL - static_cast<float>(k) * dvSpecCourbeGL;
    gl_grille::Ligne(y, zA, y, zB);
  }
  // i = -1, 0 and 1 give the bottom, the middle and the top of the strip, matching zA and zB.
  for (int i = -1; i <= 1; ++i) {
    const float z = zOriSpecCourbeGL + static_cast<float>(i) * dvsCGL;
    gl_grille::Ligne(yOriSpecCourbeGL, z,
                     yOriSpecCourbeGL - static_cast<float>(nbDivSpec_h) * dvSpecCourbeGL, z);
  }
  glEnd();
  gl_grille::Fin();
  glEndList();
}

void TEcranOscillo::GenListQuadSpecSansCourbe(const TPoliceGL& Police1,
                                              const TPoliceGL& /*police2*/, float ech1) {
  if (GLLQuadSpecSC == 0) return;
  const float zBas = zOriSpecSpecGL;
  const float pas = typeEchSPECFreqE == 0 ? dvSpecSpecGLLin : dvSpecSpecGLLog;
  const float zHaut = static_cast<float>(nbDivSpec_v) * pas + zBas;
  const TReleveTextesGL releve(textesQuadSpecSCGL);
  glNewList(static_cast<GLuint>(GLLQuadSpecSC), GL_COMPILE);
  gl_grille::Debut(materiauGrad);
  frequencesSpecGL(Police1, ech1, zBas, zHaut);
  lignesHorizontalesSpecGL(nbDivSpec_v, dvSpecSpecGLLin);
  gl_grille::Fin();
  glEndList();
}

// Adds the frequency lines and their labels to the list that the caller has open. The linear scale
// is handled first and returns; the rest is the logarithmic scale.
void TEcranOscillo::frequencesSpecGL(const TPoliceGL& Police1, float ech1, float zBas,
                                     float zHaut) {
  if (typeEchSPECFreqE == 0) {
    glBegin(GL_LINES);
    for (int k = 0; k <= nbDivSpec_h; ++k) {
      const float y = yOriSpecSpecGLLin - static_cast<float>(k) * dvSpecSpecGLLin;
      gl_grille::Ligne(y, zBas, y, zHaut);
    }
    glEnd();
    // Labels as the GDI screen places them: every p divisions.
    glDisable(GL_COLOR_MATERIAL);
    // At least 1, because the range is divided by it just below.
    const int n = std::max(nbDivSpec_h, 1);
    // 8 divisions label every one, 10 every second, 20 every fifth.
    const int p = n >= 20 ? 5 : (n < 9 ? 1 : 2);
    const double g = (static_cast<double>(fg2SPECLin) - fg1SPECLin) / n;
    if (g > 0) {
      // The first label is a multiple of the label step p * g. From 100 to 1100 over 10 divisions,
      // g = 100 and p = 2, so floor(0.4995 + 1) = 1 gives 200. The factor 0.999 keeps a start that
      // is itself a multiple: 200 with a step of 200 gives floor(1.999) = 1, so 200 again.
      double v = fg1SPECLin < 1 ? 0.0 : p * g * std::floor(0.999 * fg1SPECLin / (p * g) + 1);
      const float z = zOriSpecSpecGL - static_cast<float>(Police1.taille) / ech1;
      // The margin of 1.0001 keeps the last label despite the rounding that builds up in v. garde
      // ends the loop after 1000 labels, even if the step is too small to change v.
      for (int garde = 0; v < 1.0001 * fg2SPECLin && garde < 1000; ++garde, v += p * g) {
        // (v - fg1SPECLin) / g is the number of divisions from the left edge: with a start of 100
        // and g = 100, 400 lies 3 divisions to the right.
        const float y =
            yOriSpecSpecGLLin - static_cast<float>((v - fg1SPECLin) * dvSpecSpecGLLin / g);
        TAlignment a = TAlignment::taCenter;
        // At zoom 100, labels within about 2 % of either limit are aligned to one side; with an
        // upper limit of 1200 that begins above 1176. At other zooms all are centred.
        if (ZoomIndexO == 100) {
          if (v < 1 || v < 1.02 * fg1SPECLin)
            a = TAlignment::taLeftJustify;
          else if (v > 0.98 * fg2SPECLin)
            a = TAlignment::taRightJustify;
        }
        Police1.EcritFormuleG(gl_grille::kProfondeurTexte, y, z, ech1, a,
                              PrepChS3(static_cast<float>(v)));
      }
    }
    gl_grille::FinTextes(materiauGrad);
    return;
  }

  gl_axe_log::Axe axe;
  // Divides by fg1SPECLog, so it must not be called before the check of the limits below.
  axe.y = [this](double f) {
    return yOriSpecSpecGLLog - static_cast<float>(std::log10(f / fg1SPECLog)) * echSPECFreqLogGL;
  };
  axe.fg1 = fg1SPECLog;
  axe.fg2 = fg2SPECLog;
  axe.f1DecEnt = f1DecEntSPEC;
  axe.nbDecades = nbDecadesEntSPEC;
  axe.nbGradParDecade = nbGradParDecadeSPEC;
  axe.zS = zSousGradFreqSpecV;
  axe.zBas = zBas;
  axe.zHaut = zHaut;
  // Leaves before GL_COLOR_MATERIAL is disabled, so there is no text state to end; the caller
  // still finishes its list.
  if (fg1SPECLog <= 0 || fg2SPECLog <= fg1SPECLog) return;
  gl_axe_log::Lignes(axe);
  glDisable(GL_COLOR_MATERIAL);
  gl_axe_log::Etiquettes etiquettes;
  etiquettes.texte = [](double f) { return PrepChS3(static_cast<float>(f)); };
  etiquettes.texteGardeB = PrepChS3(fg1SPECLog);
  etiquettes.yDroite = ySPECFreq1GL;
  etiquettes.yGauche = ySPECFreq2GL;
  etiquettes.dernierPartiel = nbGradParDecadeSPEC;
  etiquettes.texteFinDecade = PrepChS3(fg2SPECLog);
  // Both callers pass zOriSpecSpecGL as zBas, so the labels sit at the same height as on the
  // linear scale.
  etiquettes.z = zBas - static_cast<float>(Police1.taille) / ech1;
  etiquettes.x = gl_grille::kProfondeurTexte;
  gl_axe_log::Ecrit(axe, etiquettes, Police1, ech1);
  gl_grille::FinTextes(materiauGrad);
}
