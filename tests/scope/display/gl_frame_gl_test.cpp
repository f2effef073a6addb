// The frames of the OpenGL scope scene: drawing order per mode (GL feedback), texts, the empty
// screen and the animated change of mode, and the picture of every mode read back.
#include <QDir>
#include <QPainter>
#include <cmath>
#include <map>
#include <algorithm>
#include <set>
#include <stdexcept>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "gl_scene_support.h"
#include "platform/numerics.h"
#include "scope/display/read_out_placement.h"
#include "scope/screen/gl_font.h"
#include "tests/support/build_folders.h"

namespace {

using namespace gl_scene_test;

bool MemePrimitives(const std::vector<Primitive>& a, const std::vector<Primitive>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].type != b[i].type || a[i].sommets.size() != b[i].sommets.size()) return false;
    for (std::size_t k = 0; k < a[i].sommets.size(); ++k)
      for (int d = 0; d < 3; ++d)
        if (std::abs(a[i].sommets[k][static_cast<std::size_t>(d)] - b[i].sommets[k][static_cast<std::size_t>(d)]) > 1e-3f)
          return false;
  }
  return true;
}

class TrameGL : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    remplit(mgBalayage, 1e-5, {[](int i) { return std::sin(i * 0.05f); }, [](int i) { return std::cos(i * 0.03f); }}, 1001);
    auto& cu = affichage.curseurs;
    cu.yCurVMinGL.fill(3);
    cu.yCurVMaxGL.fill(-3);
    cu.zCurHMinGL.fill(-1);
    cu.zCurHMaxGL.fill(2);
    cu.zCVbasGL = -4;
    cu.zCVHautGL = 4;
    cu.yCHGauGL = 5;
    cu.yCHDroGL = -5;
    cu.st0O = "1 ms";
    cu.stFinO = "3 ms";
    cu.sDeltaTO = "2 ms";
    cu.sUnSurDeltaTO = "500 Hz";
    cu.sUMinOY = "-1 V";
    cu.sUMaxOY = "2 V";
    cu.sDeltaUOY = "3 V";
    cu.canalQuadrilleeBalPhys = 0;
    ASSERT_TRUE(Prepare(true));
    scene->intituleVoie = [](int c) { return QStringLiteral("EA%1").arg(c); };
  }
  std::vector<Primitive> Trame(int mg1) {
    Regarde();
    return Feedback([&] { scene->callDessin(mg1); });
  }
  std::vector<Primitive> Ecran(const std::vector<int>& listes) {
    std::vector<unsigned> l;
    for (int i : listes) l.push_back(static_cast<unsigned>(i));
    return Listes(l);
  }
  std::vector<Primitive> Concat(std::initializer_list<std::vector<Primitive>> parts) {
    std::vector<Primitive> r;
    for (const auto& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
  }
};

TEST_F(TrameGL, NothingIsRenderedWhileAListIsOpen) {
  scene->prepareGLL = true;
  Regarde();
  EXPECT_TRUE(Feedback([&] { scene->dessineGL(); }).empty());
  scene->prepareGLL = false;
  EXPECT_FALSE(Feedback([&] { scene->dessineGL(); }).empty());
}

TEST_F(TrameGL, SweepWithoutCurvesShowsBackgroundGridAndZeroLinesOnly) {
  scene->MAJCentragesGL();
  scene->GLLCFin = -1;
  affichage.etat.TypeDecl = 0;
  const auto attendu = Concat({Ecran({ecran.GLLFondEcranBalXY, ecran.GLLCadre, ecran.GLLQuadBalXY}), Liste(scene->GLLCentrages)});
  EXPECT_TRUE(MemePrimitives(Trame(0), attendu));
  // With the frame's curve list the curves come between the grid and the zero lines.
  scene->MAJCourbesGL();
  ASSERT_EQ(scene->GLLCFin, 0);
  const auto avec = Concat({Ecran({ecran.GLLFondEcranBalXY, ecran.GLLCadre, ecran.GLLQuadBalXY}), Liste(scene->gllCourbes[0]),
                            Liste(scene->GLLCentrages)});
  EXPECT_TRUE(MemePrimitives(Trame(0), avec));
}

TEST_F(TrameGL, TriggerMarksFollowTheTriggerType) {
  scene->GLLCFin = -1;
  const auto base = Trame(0);
  affichage.etat.TypeDecl = 0;
  ASSERT_TRUE(MemePrimitives(Trame(0), base));
  const auto pretrig = Liste(scene->GLLPretrigX), seuil = Liste(scene->GLLSeuil);
  ASSERT_FALSE(pretrig.empty());
  ASSERT_FALSE(seuil.empty());
  struct Cas {
    int type;
    bool synchro, avecPretrig, avecSeuil;
  };
  for (const Cas c : {Cas{0, true, false, false}, Cas{1, true, true, true}, Cas{2, true, true, false},
                      Cas{3, true, true, true}, Cas{1, false, false, false}}) {
    affichage.etat.TypeDecl = c.type;
    scene->synchroDisponible = c.synchro;
    auto attendu = base;
    if (c.avecPretrig) attendu.insert(attendu.end(), pretrig.begin(), pretrig.end());
    if (c.avecSeuil) attendu.insert(attendu.end(), seuil.begin(), seuil.end());
    EXPECT_TRUE(MemePrimitives(Trame(0), attendu)) << c.type << " " << c.synchro;
  }
}

TEST_F(TrameGL, HiddenCursorsDrawNoCursorPanelOrTextButTheFullScreenLegend) {
  scene->GLLCFin = -1;
  affichage.etat.TypeDecl = 0;
  affichage.curseurs.curseursVisibles = false;
  const auto sans = Trame(0);
  EXPECT_EQ(Compte(sans, GL_BITMAP_TOKEN), 0);
  scene->modePE = true;
  const auto pe = Trame(0);
  EXPECT_GT(Compte(pe, GL_BITMAP_TOKEN), 0);
  const auto curseurs = Listes({scene->GLLCurVMin, scene->GLLCurVmax, scene->GLLCurHMin, scene->GLLCurHMax});
  const auto panneaux = Listes({scene->GLLPanneauY, scene->GLLPanneauX});
  EXPECT_EQ(pe.size() - sans.size(), static_cast<std::size_t>(Compte(pe, GL_BITMAP_TOKEN)));
  scene->modePE = false;
  affichage.curseurs.curseursVisibles = true;
  const auto avec = Trame(0);
  const std::size_t textes = static_cast<std::size_t>(Compte(avec, GL_BITMAP_TOKEN));
  EXPECT_GT(textes, 0u);
  EXPECT_EQ(avec.size(), sans.size() + curseurs.size() + textes + panneaux.size());
  // The panel backgrounds come last, the deeper one (Y) first.
  const std::vector<Primitive> fin(avec.end() - static_cast<std::ptrdiff_t>(panneaux.size()), avec.end());
  EXPECT_TRUE(MemePrimitives(fin, panneaux));
}

TEST_F(TrameGL, PanelYInFrontOfPanelXReversesPanelsAndTexts) {
  scene->GLLCFin = -1;
  affichage.curseurs.curseursVisibles = true;
  scene->xPY = -4;  // nearer than panel X at -3
  scene->MAJPanneauY();
  const auto panneaux = Listes({scene->GLLPanneauX, scene->GLLPanneauY});
  const auto avec = Trame(0);
  const std::vector<Primitive> fin(avec.end() - static_cast<std::ptrdiff_t>(panneaux.size()), avec.end());
  EXPECT_TRUE(MemePrimitives(fin, panneaux));
  // The first text written is panel X's (on the left half of the screen: larger y).
  for (const auto& p : avec)
    if (p.type == GL_BITMAP_TOKEN) {
      EXPECT_GT(SceneY(p.sommets[0]), 0);
      break;
    }
}

TEST_F(TrameGL, AloneOnItsLineWithoutAGriddedChannel) {
  scene->GLLCFin = -1;
  affichage.curseurs.curseursVisibles = true;
  auto lignesPanneauY = [&] {
    std::set<int> z;
    for (const auto& p : Trame(0))
      if (p.type == GL_BITMAP_TOKEN && SceneY(p.sommets[0]) < 0) z.insert(static_cast<int>(std::lround(p.sommets[0][1])));
    return z.size();
  };
  EXPECT_GE(lignesPanneauY(), 4u);
  InitialiseTextesUI();
  ASSERT_FALSE(TextesUI[136].isEmpty());
  affichage.curseurs.canalQuadrilleeBalPhys = -1;
  EXPECT_EQ(lignesPanneauY(), 1u);
}

TEST_F(TrameGL, OneSpectrumChannelDrawsNoZeroLines) {
  dm.modeGeneral = mgSpectre;
  dm.ModeSpectre = 0;
  dm.spectreDispoDo = true;
  canaux.nbCnxActifsSpec = 2;
  canaux.CnxActifsSpectre = {0, 1, -1, -1};
  scene->MAJCentragesGL();
  ASSERT_FALSE(Liste(scene->GLLCentrages).empty());
  const auto deux = Trame(2);
  canaux.nbCnxActifsSpec = 1;
  const auto un = Trame(2);
  EXPECT_EQ(deux.size() - un.size(), Liste(scene->GLLCentrages).size());
}

TEST_F(TrameGL, BodeCursorsWithoutAKnownDiagramHaveNoTexts) {
  dm.modeGeneral = mgBode;
  affichage.curseurs.curseursVisibles = true;
  affichage.curseurs.sDeltaFODec = "1 dec";
  struct Cas {
    int souris;
    bool textes;
  };
  for (const Cas c : {Cas{0, true}, Cas{2, true}, Cas{3, true}, Cas{7, false}, Cas{-1, false}}) {
    dm.modeSourisBode = c.souris;
    const auto prims = Trame(3);
    EXPECT_EQ(Compte(prims, GL_BITMAP_TOKEN) > Compte(Ecran({ecran.GLLQuadBodeVert}), GL_BITMAP_TOKEN), c.textes)
        << c.souris;
    // The cursors are drawn all the same.
    EXPECT_GT(Compte(prims, GL_LINE_TOKEN), Compte(Ecran({ecran.GLLFondEcranBode, ecran.GLLCadre, ecran.GLLQuadBodeVert}),
                                                   GL_LINE_TOKEN));
  }
}

// The information text of a running sweep is plain: its brackets are its own, so the whole text
// stands on one line, none of it raised as a superscript onto the legend above.
TEST_F(TrameGL, TheSweepInformationStandsOnOneLineBracketsIncluded) {
  struct Cas {
    int mode;
    const char* texte;
  };
  for (const Cas c : {Cas{mgZ, "420,0 Hz (42-1)"}, Cas{mgBode, "1,00 kHz (12-3) [x]"}}) {
    SCOPED_TRACE(c.texte);
    dm.modeGeneral = c.mode;
    scene->sInfoAcqBodeZ = QString::fromUtf8(c.texte);
    scene->yInfoAcqBodeZGL = 2;
    scene->zInfoAcqBodeZGL = 1;
    auto jetons = [&](bool enCours) {
      scene->AcquisitionBodeEnCours = scene->AcquisitionZEnCours = enCours;
      std::vector<float> z;
      for (const auto& p : Trame(c.mode))
        if (p.type == GL_BITMAP_TOKEN) z.push_back(SceneZ(p.sommets[0]));
      return z;
    };
    const std::vector<float> sans = jetons(false), avec = jetons(true);
    scene->AcquisitionBodeEnCours = scene->AcquisitionZEnCours = false;
    ASSERT_GT(avec.size(), sans.size()) << "no text written during the sweep";
    // The texts written for the sweep: those the frame without it does not hold.
    std::multiset<float> restants(sans.begin(), sans.end());
    for (const float z : avec) {
      const auto meme = std::find_if(restants.begin(), restants.end(), [&](float r) { return std::abs(r - z) < 1e-4f; });
      if (meme != restants.end()) {
        restants.erase(meme);
        continue;
      }
      // Within the pixel that the raster positions are rounded to.
      EXPECT_NEAR(z, scene->zInfoAcqBodeZGL, 1.0f / scene->echAAA) << "a part of the text off its line";
    }
  }
}

TEST_F(TrameGL, TheFrequencyPanelsLastLineShowsTheCursorsDecades) {
  // The frequency difference in decades, as the cursors wrote it, is the X panel's fourth line
  // in the diagrams with a frequency axis: each of its characters is drawn (twice, as every run
  // of the panels) beside the panel's other lines, and none in the Nyquist diagram.
  dm.modeGeneral = mgBode;
  dm.typeEchBodeGain = 1;
  affichage.curseurs.curseursVisibles = true;
  const QString decades = FormateValeurIncertitude(QStringLiteral("dec."), 0.699L, 0.004f);
  auto textesPanneauX = [&](const QString& d) {
    affichage.curseurs.sDeltaFODec = d;
    int n = 0;
    for (const auto& p : Trame(3)) {
      if (p.type != GL_BITMAP_TOKEN) continue;
      const float y = SceneY(p.sommets[0]), z = SceneZ(p.sommets[0]);
      n += y >= scene->yPX && y <= scene->yPX + scene->larPanneauGL && z >= scene->zPX && z <= scene->zPX + scene->hauPanneauGL;
    }
    return n;
  };
  struct Cas {
    int souris, lignesDecades;
  };
  for (const Cas c : {Cas{0, 1}, Cas{1, 1}, Cas{2, 0}}) {
    SCOPED_TRACE(c.souris);
    dm.modeSourisBode = c.souris;
    EXPECT_EQ(textesPanneauX(decades) - textesPanneauX(QString()), c.lignesDecades * 2 * decades.size());
  }
}

TEST_F(TrameGL, PanelLinesShareThePanelHeightEvenly) {
  // n lines of font height f in a panel of height hau leave n + 1 equal gaps
  // g = (hau - n f) / (n + 1): line i stands at top - i f - (i + 1) g, starting g / 2 inside the
  // panel's left edge. Lines 0 and 1 have the same make-up, so their starts are one f + g apart.
  dm.modeGeneral = mgBode;
  affichage.curseurs.curseursVisibles = true;
  affichage.curseurs.sDeltaFODec = "1 dec";
  dm.typeEchBodeGain = 1;
  struct Cas {
    int souris, lignesX, lignesY;
  };
  for (const Cas c : {Cas{0, 4, 3}, Cas{2, 3, 3}, Cas{3, 3, 3}}) {
    SCOPED_TRACE(c.souris);
    dm.modeSourisBode = c.souris;
    const auto prims = Trame(3);
    const float f = static_cast<float>(scene->policePanneauxGL->taille) / scene->echAAA;
    const float hau = scene->hauPanneauGL, lar = scene->larPanneauGL;
    for (const bool panneauX : {true, false}) {
      SCOPED_TRACE(panneauX ? "panel X" : "panel Y");
      const float yP = panneauX ? scene->yPX : scene->yPY, zP = panneauX ? scene->zPX : scene->zPY;
      const int n = panneauX ? c.lignesX : c.lignesY;
      const float g = (hau - static_cast<float>(n) * f) / static_cast<float>(n + 1);
      // The texts inside this panel; each line begins at its leftmost character.
      std::vector<std::array<float, 2>> textes;
      float gauche = -1e9f;
      for (const auto& p : prims) {
        if (p.type != GL_BITMAP_TOKEN) continue;
        const float y = SceneY(p.sommets[0]), z = SceneZ(p.sommets[0]);
        if (y < yP || y > yP + lar || z < zP || z > zP + hau) continue;
        textes.push_back({y, z});
        gauche = std::max(gauche, y);
      }
      ASSERT_FALSE(textes.empty());
      EXPECT_NEAR(gauche, yP + lar - g / 2, 0.02f);
      std::set<float, std::greater<>> debuts;
      for (const auto& t : textes)
        if (std::abs(t[0] - gauche) < 0.01f) debuts.insert(t[1]);
      ASSERT_EQ(debuts.size(), static_cast<std::size_t>(n));
      const float z0 = *debuts.begin(), z1 = *std::next(debuts.begin());
      EXPECT_NEAR(z0 - z1, f + g, 0.02f);
    }
  }
}

TEST_F(TrameGL, TenSpectrumDivisionsGiveSixTimeLabels) {
  dm.modeGeneral = mgSpectre;
  dm.ModeSpectre = 1;
  dm.spectreDispoDo = true;
  dm.posDivtSpecDo = 0;
  dm.tParDivSpecDo = 1e-3f;
  scene->DessinerCourbesModeSpectre = false;
  ecran.nbDivSpec_h = 10;
  const int grille = Compte(Ecran({ecran.GLLFondEcranSpectreAC, ecran.GLLCadre, ecran.GLLQuadSpecAC}), GL_BITMAP_TOKEN);
  const int trame = Compte(Trame(2), GL_BITMAP_TOKEN);
  // Labels every 2 divisions: 0, 2, .. 10, each character one bitmap.
  int caracteres = 0;
  for (int i = 0; i <= 10 / 2; ++i)
    caracteres += static_cast<int>((NombreAvecPrefixe(3, (2.0L * i) * 1e-3f) + QStringLiteral("s")).size());
  // Bitmaps per character of that font, measured on a known text.
  Regarde();
  const int parCaractere =
      Compte(Feedback([&] { scene->policeSpectreGL->EcritFormuleG(2, 0, 0, scene->echAAA, QStringLiteral("1234")); }),
             GL_BITMAP_TOKEN) / 4;
  ASSERT_GT(parCaractere, 0);
  EXPECT_EQ(trame - grille, caracteres * parCaractere);
}

// The columns of a glyph's ink, from the pen's position: its first and last.
std::pair<int, int> Encre(const TPoliceGL& police, char code) {
  const TGlypheGL g = GlypheGL(police.nomFont, police.taille, static_cast<unsigned char>(code));
  int premier = g.points.width(), dernier = -1;
  for (int y = 0; y < g.points.height(); ++y)
    for (int x = 0; x < g.points.width(); ++x)
      if (g.points.pixelIndex(x, y) != 0) {
        premier = std::min(premier, x);
        dernier = std::max(dernier, x);
      }
  return {g.coin.x() + premier, g.coin.x() + dernier};
}

TEST_F(TrameGL, TheDeltaOfThePanelLinesStandsClearOfTheLetterAfterIt) {
  // The X panel's last two lines, "Δt = 2 ms" and "1/Δt = 500 Hz": the Greek capital delta in
  // the symbol font between the panel font's pieces. Each piece's ink starts right of the ink
  // of the piece before it, at least a pixel on.
  scene->GLLCFin = -1;
  affichage.curseurs.curseursVisibles = true;
  std::map<int, std::set<int>> lignes;  // window row -> columns of the characters drawn there
  for (const auto& p : Trame(0)) {
    if (p.type != GL_BITMAP_TOKEN) continue;
    const float y = SceneY(p.sommets[0]), z = SceneZ(p.sommets[0]);
    if (y < scene->yPX || y > scene->yPX + scene->larPanneauGL || z < scene->zPX || z > scene->zPX + scene->hauPanneauGL)
      continue;
    lignes[static_cast<int>(std::lround(p.sommets[0][1]))].insert(static_cast<int>(std::lround(p.sommets[0][0])));
  }
  ASSERT_GE(lignes.size(), 2u);
  const TPoliceGL& texte = *scene->policePanneauxGL;
  const TPoliceGL& grec = *scene->policeSymbolGL;
  // The lowest row is "1/Δt = ...", the one above "Δt = ...".
  const std::vector<int> unSur(lignes.begin()->second.begin(), lignes.begin()->second.end());
  const std::vector<int> delta(std::next(lignes.begin())->second.begin(), std::next(lignes.begin())->second.end());
  ASSERT_GE(delta.size(), 2u);
  ASSERT_GE(unSur.size(), 4u);
  EXPECT_GT(delta[1] + Encre(texte, 't').first, delta[0] + Encre(grec, 'D').second);
  EXPECT_GT(unSur[2] + Encre(grec, 'D').first, unSur[1] + Encre(texte, '/').second);
  EXPECT_GT(unSur[3] + Encre(texte, 't').first, unSur[2] + Encre(grec, 'D').second);
}

TEST_F(TrameGL, TheDeltaOfTheNyquistPanelStandsOnTheLineOfWhatFollowsIt) {
  // The Nyquist diagram's X panel: "Re[H]1 = ...", "Re[H]2 = ..." and "ΔRe[H] = ..." with the
  // Greek capital delta in the larger symbol font. The last line's glyphs stand on one base line
  // (the delta neither higher nor the rest lowered), and "Re[H]" starts where the delta's glyph
  // ends.
  dm.modeGeneral = mgBode;
  dm.modeSourisBode = 2;
  affichage.curseurs.curseursVisibles = true;
  affichage.curseurs.sReMinO = affichage.curseurs.sReMaxO = affichage.curseurs.sDeltaRe = QStringLiteral("0.25");
  std::vector<std::array<float, 2>> glyphes;  // (y, z) of each character drawn in the panel
  for (const auto& p : Trame(3)) {
    if (p.type != GL_BITMAP_TOKEN) continue;
    const float y = SceneY(p.sommets[0]), z = SceneZ(p.sommets[0]);
    if (y >= scene->yPX && y <= scene->yPX + scene->larPanneauGL && z >= scene->zPX && z <= scene->zPX + scene->hauPanneauGL)
      glyphes.push_back({y, z});
  }
  ASSERT_FALSE(glyphes.empty());
  // The last line: the characters within a line's height of the lowest one.
  const float f = static_cast<float>(scene->policePanneauxGL->taille) / scene->echAAA;
  float bas = 1e9f;
  for (const auto& g : glyphes) bas = std::min(bas, g[1]);
  std::vector<std::array<float, 2>> ligne;
  for (const auto& g : glyphes)
    if (g[1] < bas + f) ligne.push_back(g);
  std::sort(ligne.begin(), ligne.end(), [](const auto& a, const auto& b) { return a[0] > b[0]; });  // left to right
  ASSERT_GE(ligne.size(), 4u);
  for (const auto& g : ligne) EXPECT_NEAR(g[1], ligne.front()[1], 0.5f / scene->echAAA) << "a glyph off the line's base line";
  // Each run is written twice: the delta's two glyphs, then "R".
  const float apresDelta = ligne[0][0] - static_cast<float>(scene->policeSymbolGL->LargeurPixels(QStringLiteral("D"))) / scene->echAAA;
  EXPECT_NEAR(ligne[2][0], apresDelta, 1.0f / scene->echAAA) << "Re[H] stands apart from the delta";
}

TEST_F(TrameGL, TheLastTimeLabelOfTheSpectrumEndsAtTheStripsRightEnd) {
  // Ten divisions of 32 ms: the labels 0 s … 320 ms every two divisions; the last one's ink
  // ends at the signals strip's right end, where the grid ends, not past it.
  dm.modeGeneral = mgSpectre;
  dm.ModeSpectre = 1;
  dm.spectreDispoDo = true;
  dm.posDivtSpecDo = 0;
  dm.tParDivSpecDo = 32e-3f;
  scene->DessinerCourbesModeSpectre = false;
  ecran.nbDivSpec_h = 10;
  const TConvertisseursGL cv = scene->Convertisseurs();
  const float fin = cv.yGLSpecC(10 * dm.tParDivSpecDo);
  // The rightmost character of the labels' row is the "s" of "320 ms".
  const float zLabels = ecran.zOriSpecCourbeGL - ecran.dvsCGL - static_cast<float>(scene->policeSpectreGL->taille) / scene->echAAA;
  int droite = -1;
  for (const auto& p : Trame(2)) {
    if (p.type != GL_BITMAP_TOKEN || std::abs(SceneZ(p.sommets[0]) - zLabels) > 1.5f / scene->echAAA) continue;
    droite = std::max(droite, static_cast<int>(std::lround(p.sommets[0][0])));
  }
  ASSERT_GE(droite, 0);
  const float finEncre = static_cast<float>(droite + Encre(*scene->policeSpectreGL, 's').second);
  // The strip's right end in window columns (a point there, read back).
  Regarde();
  const auto point = Feedback([&] {
    glBegin(GL_POINTS);
    glVertex3f(2.0f, fin, zLabels);
    glEnd();
  });
  ASSERT_FALSE(point.empty());
  EXPECT_LE(finEncre, point[0].sommets[0][0] + 0.5f);
  EXPECT_GT(finEncre, point[0].sommets[0][0] - 0.5f * static_cast<float>(scene->policeSpectreGL->taille));
}

TEST_F(TrameGL, TranslationSlidesTheNewScreenInFiftyImages) {
  std::vector<std::array<float, 2>> decalages;
  std::vector<bool> enCours;
  scene->apresImageTranslation = [&](int) {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    GLfloat base[16];
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(-scene->dOeilX, 0, 0, 0, 0, 0, 0, 0, 1);
    glGetFloatv(GL_MODELVIEW_MATRIX, base);
    glPopMatrix();
    // The look-at maps scene y to eye -x and scene z to eye y: the translation in scene units.
    decalages.push_back({-(m[12] - base[12]), m[13] - base[13]});
    enCours.push_back(scene->translationEnCours);
  };
  bool apres = false;
  scene->apresTranslation = [&] { apres = !scene->translationEnCours; };
  scene->Translation(0, 2);
  ASSERT_EQ(decalages.size(), 50u);
  for (int i = 1; i <= 50; ++i) {
    const float a = 1.0f - static_cast<float>(i) / 50;
    EXPECT_NEAR(decalages[static_cast<std::size_t>(i - 1)][0], a * ecran.larTGL, 1e-3f) << i;
    EXPECT_NEAR(decalages[static_cast<std::size_t>(i - 1)][1], a * a * a * ecran.larTGL / 2, 1e-3f) << i;
    EXPECT_TRUE(enCours[static_cast<std::size_t>(i - 1)]);
  }
  EXPECT_TRUE(apres);
  EXPECT_FALSE(scene->translationEnCours);
  // An exception in an image still leaves the flag down.
  scene->apresImageTranslation = [](int i) {
    if (i == 3) throw std::runtime_error("image");
  };
  EXPECT_THROW(scene->Translation(1, 0), std::runtime_error);
  EXPECT_FALSE(scene->translationEnCours);
}

TEST_F(TrameGL, EmptyScreenOfEachModeCallsItsOwnLists) {
  struct Cas {
    int mode;
    std::vector<int> listes;
  };
  dm.ModeSpectre = 1;
  for (const Cas& c : {Cas{0, {ecran.GLLFondEcranBalXY, ecran.GLLCadre, ecran.GLLQuadBalXY}},
                       Cas{2, {ecran.GLLFondEcranSpectreAC, ecran.GLLCadre, ecran.GLLQuadSpecAC}},
                       Cas{4, {ecran.GLLFondEcranBode, ecran.GLLCadre, ecran.GLLQuadZVert}}}) {
    const auto attendu = Ecran(c.listes);
    Regarde();
    EXPECT_TRUE(MemePrimitives(Feedback([&] { scene->EffaceEcranGL(c.mode); }), attendu)) << c.mode;
  }
}

}  // namespace

namespace {

using namespace gl_scene_test;

// Every mode rendered from a known record and read back; the sweep also beside its GDI picture.
class ImagesGL : public TrameGL {
 protected:
  QImage Rendu(int mg1) {
    scene->activeVueEcran();
    scene->parametreVueOGLEcran();
    scene->regardeEcran();
    scene->callDessin(mg1);
    return Image();
  }
  QImage Vide(int mg1) {
    scene->activeVueEcran();
    scene->regardeEcran();
    scene->callDessin(-1);
    glCallList(static_cast<GLuint>(mg1 <= 1 ? ecran.GLLFondEcranBalXY : mg1 == 2 ? ecran.GLLFondEcranSpectreSC : ecran.GLLFondEcranBode));
    glCallList(static_cast<GLuint>(ecran.GLLCadre));
    glCallList(static_cast<GLuint>(mg1 <= 1 ? ecran.GLLQuadBalXY : mg1 == 2 ? ecran.GLLQuadSpecSC : mg1 == 3 ? ecran.GLLQuadBodeVert : ecran.GLLQuadZVert));
    return Image();
  }
  static int Differents(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
      for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
  }
  static QString Sortie(const QString& nom) {
    const QString dossier = testing_support::CheminConstruction("/test-output");
    QDir().mkpath(dossier);
    return dossier + "/" + nom;
  }
};

// The read-out panels on a drawn frame of the spectrum and of the Bode analyser with its four
// diagrams: each in a diagram's plotting area, over none of the texts the quadrants write, the
// two apart; a panel the user has dragged stays where it is.
TEST_F(ImagesGL, ThePanelsOfADrawnFrameCoverNoTextOfTheQuadrants) {
  affichage.curseurs.curseursVisibles = true;
  // Panels of 90 x 50 pixels, which the diagrams of this small screen have room for.
  scene->larPanneauGL = 90 / scene->echAAA;
  scene->hauPanneauGL = 50 / scene->echAAA;
  const auto pixel = [&](float y, float z) {
    return QPoint(platform::Round32(ecran.larTglE / 2.0 - y * scene->echAAA), platform::Round32(ecran.hauTglE / 2.0 - z * scene->echAAA));
  };
  const auto panneau = [&](float yP, float zP) {
    return QRect(pixel(yP + scene->larPanneauGL, zP + scene->hauPanneauGL), pixel(yP, zP) - QPoint(1, 1));
  };
  struct Cas {
    const char* nom;
    int mode, modeSpectre;
    const std::vector<TTexteEcritGL>* textes;
  };
  ecran.fg1SPECLin = 0;
  ecran.fg2SPECLin = 1000;
  ecran.modeGainE = ecran.modePhaseE = ecran.modeNyquistE = ecran.modeBlackE = true;
  for (const Cas& c : {Cas{"spectrum", mgSpectre, 0, &ecran.textesQuadSpecSCGL},
                       Cas{"spectrum with its signals", mgSpectre, 1, &ecran.textesQuadSpecACGL},
                       Cas{"Bode", mgBode, 0, &ecran.textesQuadBodeGL}}) {
    SCOPED_TRACE(c.nom);
    dm.modeGeneral = ecran.modeGeneralE = c.mode;
    dm.ModeSpectre = c.modeSpectre;
    if (c.mode == mgBode) dm.ModesBode = {true, true, true, true};
    scene->activeVueEcran();
    scene->prepareListesEcran();
    ASSERT_FALSE(c.textes->empty()) << "no text recorded for the quadrants";
    scene->dessineGL();
    const std::vector<QRect> zones = ZonesTracesGL(ecran, c.mode, dm.ModeSpectre, pixel);
    ASSERT_FALSE(zones.empty());
    const QRect x = panneau(scene->yPX, scene->zPX), y = panneau(scene->yPY, scene->zPY);
    const QRect vue(0, 0, ecran.larTglE, ecran.hauTglE);
    for (const QRect& p : {x, y}) {
      EXPECT_TRUE(vue.contains(p)) << "a panel at " << p.x() << "," << p.y() << " out of the view";
      EXPECT_TRUE(std::any_of(zones.begin(), zones.end(), [&](const QRect& z) { return z.contains(p); }))
          << "a panel at " << p.x() << "," << p.y() << " beside the diagrams";
      for (const TTexteEcritGL& t : *c.textes) {
        const QPoint b = pixel(t.y, t.z);
        const QRect boite(b.x(), b.y() - t.montee, t.largeur, t.montee + t.descente);
        EXPECT_FALSE(p.intersects(boite)) << "a panel at " << p.x() << "," << p.y() << " over a text at " << boite.x() << ","
                                          << boite.y();
      }
    }
    EXPECT_FALSE(x.intersects(y));
  }
  // Dragged by the user: the next frame leaves it, and the other one, where they are.
  scene->yPX += 0.5f;
  scene->panneauXPlaceParUtilisateur = true;
  const float yPX = scene->yPX, yPY = scene->yPY;
  scene->dessineGL();
  EXPECT_EQ(scene->yPX, yPX);
  EXPECT_EQ(scene->yPY, yPY);
}

TEST_F(ImagesGL, EveryModeDrawsItsCurvesOverTheEmptyScreen) {
  affichage.modeDessinVMO = 1;
  affichage.curseurs.curseursVisibles = true;
  // Sweep: two channels, trace.
  scene->MAJCentragesGL();
  scene->MAJCourbesGL();
  const QImage balayage = Rendu(0);
  EXPECT_GT(Differents(balayage, Vide(0)), 500);
  // The sine of channel 0 crosses the centre at the left edge of the grid: a pixel of its colour
  // (red dominating) near the start of the trace.
  int rouges = 0;
  for (int y = 0; y < balayage.height(); ++y)
    for (int x = 0; x < balayage.width() / 2; ++x) {
      const QRgb p = balayage.pixel(x, y);
      rouges += qRed(p) > 60 && qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p);
    }
  EXPECT_GT(rouges, 20);
  // XY: the abscissa channel 0 against channel 1.
  dm.modeGeneral = mgXY;
  dm.BalXYDispoDo = true;
  dm.VoieAbsDo = 0;
  scene->MAJCentragesGL();
  scene->MAJCourbesGL();
  const QImage xy = Rendu(1);
  EXPECT_GT(Differents(xy, Vide(1)), 300);
  // Bode: one series of a gain curve.
  dm.modeGeneral = mgBode;
  ecran.yOriBodeZGLdBTr = 4;
  ecran.fg1BodeZ = 0;
  ecran.echBodeZFreqLinGL = 1;
  ecran.zOriBodeGLTr = -2;
  ecran.echBodeGLTr = 1;
  dm.CMB.assign(1, {});
  dm.nbCourbesBode = 1;
  dm.CMB[0].VBode.resize(9);
  for (int k = 0; k < 9; ++k) {
    dm.CMB[0].VBode[static_cast<std::size_t>(k)].fr2 = static_cast<float>(k);
    dm.CMB[0].VBode[static_cast<std::size_t>(k)].tr = 0.5f * static_cast<float>(k % 4);
  }
  dm.CMB[0].kMaxB = 8;
  scene->clsBode[0] = 0x0000FFFF;
  scene->prepareOpenGL(fenetre.get(), kLar, kHau);
  affichage.curseurs.curseursVisibles = false;
  scene->MAJCourbesGL();
  const QImage bode = Rendu(3);
  EXPECT_GT(Differents(bode, Vide(3)), 50);
  // Side by side with the GDI painter's sweep, for a person to compare.
  dm.modeGeneral = mgBalayage;
  efface();
  {
    platform::TCanvas canvas(&image);
    affichage.DessineCourbesO(0, canvas);
  }
  QImage cote(balayage.width() + image.width() + 10, std::max(balayage.height(), image.height()), QImage::Format_RGB32);
  cote.fill(Qt::white);
  {
    QPainter p(&cote);
    p.drawImage(0, 0, balayage);
    p.drawImage(balayage.width() + 10, 0, image);
  }
  EXPECT_TRUE(cote.save(Sortie("gl_sweep_beside_gdi.png")));
  EXPECT_TRUE(xy.save(Sortie("gl_xy.png")));
  EXPECT_TRUE(bode.save(Sortie("gl_bode.png")));
}

}  // namespace
