// The frequency cursors of the Bode gain and impedance |Z| diagrams on the OpenGL screen, read
// off the rendered picture: the column where a frequency line is drawn, set against the lines of
// the logarithmic frequency grid (1..9 × 10^k, decades among them) drawn beside it, gives the
// frequency of the drawn pixel; the cursor's read-out must be that frequency, as on the GDI
// screen. The cursors are dragged through the window's own pointer handling.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/catalogue.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/cursors/cursor_state.h"
#include "scope/cursors/gl_pointer.h"
#include "scope/display/gl_scene.h"
#include "scope/display/window_gl_screen.h"
#include "scope/screen/gl_manager.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/build_folders.h"

namespace {

using testing_support::FenetreOscilloTest;

struct CasDiagramme {
  const char* nom;
  int mode;
  float fMin, fMax;
};
void PrintTo(const CasDiagramme& c, std::ostream* os) { *os << c.nom; }

class CurseurFrequenceGL : public FenetreOscilloTest, public testing::WithParamInterface<CasDiagramme> {
 protected:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    FenetreOscilloTest::SetUp();
    InitialiseTextesUI();
  }

  // The window on the OpenGL screen in the case's mode, its frequency axis logarithmic over the
  // case's range, the cursors shown in the gain (|Z|) diagram.
  TFicheOscillo_QL7_001& Prepare(const CasDiagramme& c) {
    barre.registre.modeGL = true;
    TFicheOscillo_QL7_001& f = Cree();
    f.DimensionnementGeneral(true);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(PrepareOpenGLFenetre(f));
    MontreEcranGL(f);
    f.setModeGeneral(c.mode, true);
    f.DM1.typeEchBodeZFreq = 1;
    if (c.mode == mgBode) {
      f.DM1.fBMin = c.fMin, f.DM1.fBMax = c.fMax;
      f.DM1.ModesBode = {true, true, false, false};
      f.DM1.modeSourisBode = 0;
      f.analyseBodeZ->MAJBode();
    } else {
      f.DM1.fZMin = c.fMin, f.DM1.fZMax = c.fMax;
      f.DM1.ModesZ = {false, false, true, true, false};
      f.DM1.modeSourisZ = 0;
      f.analyseBodeZ->MAJZ();
    }
    f.setCurseursVisibles(true, false);
    return f;
  }

  // The grid of the mode, and the line of one cursor (its code) when asked, read back without
  // the swap and without the read-out panels (whose texts change with the cursor).
  static QImage Rendu(TSceneGLOscillo& s, int mode, int curseur = 0) {
    s.activeVueEcran();
    s.parametreVueOGLEcran();
    s.regardeEcran();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(static_cast<GLuint>(s.EcranO.GLLFondEcranBode));
    glCallList(static_cast<GLuint>(s.EcranO.GLLCadre));
    glCallList(static_cast<GLuint>(mode == mgBode ? s.EcranO.GLLQuadBodeVert : s.EcranO.GLLQuadZVert));
    if (curseur != 0) glCallList(static_cast<GLuint>(curseur == kCurseurVMin ? s.GLLCurVMin : s.GLLCurVmax));
    glFinish();
    QImage image;
    s.TXqOpenGL1->VueDansBMP(image);
    return image.convertToFormat(QImage::Format_RGB32);
  }
};

// The vertical grid lines of the picture within the rows [haut, bas]: runs of adjacent columns
// lighter than the columns two pixels either side on most of those rows (a wide line fills two),
// as (first column, width).
std::vector<std::pair<int, int>> LignesDeGrille(const QImage& image, int haut, int bas) {
  const auto clair = [&](int x, int y) { return qGray(image.pixel(x, y)); };
  std::vector<std::pair<int, int>> lignes;
  for (int x = 2; x < image.width() - 2; ++x) {
    int n = 0;
    for (int y = haut; y <= bas; ++y) n += clair(x, y) > std::min(clair(x - 2, y), clair(x + 2, y)) + 10;
    if (n <= (bas - haut + 1) * 3 / 4) continue;
    if (!lignes.empty() && lignes.back().first + lignes.back().second == x) ++lignes.back().second;
    else lignes.push_back({x, 1});
  }
  return lignes;
}

// The frequency of a read-out text ("985  Hz ± 8  Hz", "1,23 kHz ± ..."): its number times its
// prefix.
std::optional<double> FrequenceLue(const QString& texte) {
  const QStringList mots = texte.simplified().split(QLatin1Char(' '));
  if (mots.size() < 2) return std::nullopt;
  bool ok = false;
  const double v = QString(mots[0]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok) return std::nullopt;
  const QString unite = mots[1];
  if (unite == QStringLiteral("Hz")) return v;
  if (unite == QStringLiteral("kHz")) return v * 1e3;
  if (unite == QStringLiteral("MHz")) return v * 1e6;
  return std::nullopt;
}

// The drawn line of a cursor: of the columns that its dashes and its shadow (one pixel to the
// right, darker) change over a tenth of the picture's height, the brightest.
struct TLigneDessinee {
  int colonne = -1, haut = 0, bas = -1;
};
TLigneDessinee LigneDessinee(const QImage& avec, const QImage& sans) {
  TLigneDessinee l;
  long meilleure = 0;
  for (int x = 0; x < avec.width(); ++x) {
    int n = 0;
    long clarte = 0;
    for (int y = 0; y < avec.height(); ++y)
      if (avec.pixel(x, y) != sans.pixel(x, y)) ++n, clarte += qGray(avec.pixel(x, y));
    if (n > avec.height() / 10 && clarte / n > meilleure) meilleure = clarte / n, l.colonne = x;
  }
  if (l.colonne < 0) return l;
  l.haut = avec.height();
  for (int y = 0; y < avec.height(); ++y)
    if (avec.pixel(l.colonne, y) != sans.pixel(l.colonne, y)) l.haut = std::min(l.haut, y), l.bas = std::max(l.bas, y);
  return l;
}

// The logarithmic frequency axis as the grid draws it: the columns of its lines at 1..9 × 10^k
// within the range (found near their scene places), and what they allow of the column of a
// frequency.
struct TAxeDessine {
  struct Ligne {
    double l;     // log10 f
    double debut;  // the exact columns that draw the line as it is drawn: [debut, debut + 1)
  };
  std::vector<Ligne> lignes;
  int decades = 0;
  double pente = 0, origine = 0;  // least squares through the lines' centres
  // The interval of exact columns log10 f may have on an axis X = a + b·log10 f that draws every
  // grid line as it is drawn. A line at X fills the column that holds X; a line two pixels wide
  // the two columns whose centres lie within a pixel of X.
  std::pair<double, double> Possibles(double l) const {
    double bas = 1e300, haut = -1e300;
    for (int k = -2000; k <= 2000; ++k) {
      const double b = pente * (1 + k * 5e-6);
      double aMin = -1e300, aMax = 1e300;
      for (const Ligne& g : lignes) aMin = std::max(aMin, g.debut - b * g.l), aMax = std::min(aMax, g.debut + 1 - b * g.l);
      if (aMin > aMax) continue;
      bas = std::min(bas, aMin + b * l), haut = std::max(haut, aMax + b * l);
    }
    return {bas, haut};
  }
};

TAxeDessine AxeDessine(const QImage& grille, const TLigneDessinee& rangees, const TEcranOscillo& e,
                       const std::function<double(double)>& colonneScene) {
  TAxeDessine a;
  const int marge = (rangees.bas - rangees.haut) / 8;
  const std::vector<std::pair<int, int>> dessinees = LignesDeGrille(grille, rangees.haut + marge, rangees.bas - marge);
  for (double d = 1; d <= 1e6; d *= 10)
    for (int k = 1; k <= 9; ++k) {
      const double fr = k * d;
      if (fr <= e.fg1BodeZ * 1.001 || fr >= e.fg2BodeZ * 0.999) continue;
      const double attendue = colonneScene(fr);
      const std::pair<int, int>* proche = nullptr;
      const auto centre = [](const std::pair<int, int>& g) { return g.first + g.second / 2.0; };
      for (const auto& g : dessinees)
        if (proche == nullptr || std::abs(centre(g) - attendue) < std::abs(centre(*proche) - attendue)) proche = &g;
      if (proche == nullptr || std::abs(centre(*proche) - attendue) > 3 || proche->second > 2) continue;
      a.lignes.push_back({std::log10(fr), proche->first + (proche->second - 1) / 2.0});
      a.decades += k == 1;
    }
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const auto& g : a.lignes) sx += g.l, sy += g.debut + 0.5, sxx += g.l * g.l, sxy += g.l * (g.debut + 0.5);
  const double n = static_cast<double>(a.lignes.size());
  a.pente = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  a.origine = (sy - a.pente * sx) / n;
  return a;
}

// The left and the right frequency cursors dragged with the mouse across the gain (|Z|)
// diagram: at each place the column drawn, set against the grid's columns, holds the frequency
// read out, and the read-out's uncertainty covers the frequency of the drawn column.
TEST_P(CurseurFrequenceGL, TheReadOutIsTheFrequencyOfTheDrawnColumn) {
  const CasDiagramme& c = GetParam();
  TFicheOscillo_QL7_001& f = Prepare(c);
  TSceneGLOscillo* s = SceneGLFenetre(f);
  ASSERT_NE(s, nullptr);
  const TEcranOscillo& e = *f.EcranO;
  const std::size_t m = static_cast<std::size_t>(c.mode);
  const TConvertisseursGL cv = s->Convertisseurs();
  // The picture is the view: its column of a scene y (y grows to the left), to find lines by.
  const auto colonneScene = [&](double fr) { return (e.larTGL / 2 - cv.yGLBodeZLog(static_cast<float>(fr))) * s->echAAA; };
  const QImage grille = Rendu(*s, c.mode);
  const QString dossier = testing_support::CheminConstruction("/test-output");
  QDir().mkpath(dossier);
  grille.save(dossier + QStringLiteral("/gl_frequency_cursor_grid_%1.png").arg(QString::fromUtf8(c.nom)));

  // The pointer's column of a scene y, and a row of the diagram where a press at a column takes
  // the line: away from the horizontal cursors and off the panels.
  const auto colonneSouris = [&](float y) {
    int meilleure = 0;
    for (int x = 1; x < 4 * f.ficheEcran->width(); ++x)
      if (std::abs(cv.yROscGL(x) - y) < std::abs(cv.yROscGL(meilleure) - y)) meilleure = x;
    return meilleure;
  };
  const auto rangeeSouris = [&](int colonne) {
    for (int y = 0; y < 4 * f.ficheEcran->height(); ++y) {
      const float z = cv.zROscGL(y), bas = f.zCVbasGL, haut = f.zCVHautGL;
      bool panneauX = false;
      if (z > bas + 0.05f * (haut - bas) && z < bas + 0.9f * (haut - bas) && std::abs(z - f.zCurHMinGL[m]) > 0.4f &&
          std::abs(z - f.zCurHMaxGL[m]) > 0.4f &&
          PanneauSousPointeurGL(f.sceneCurseursGL->panneaux(), c.mode, cv.yROscGL(colonne), z, panneauX) == 0)
        return y;
    }
    return -1;
  };
  const float gauche = f.yCurVMinGL[m], droite = f.yCurVMaxGL[m];
  struct Place {
    int code;
    double part;  // of the way from the left edge to the right one
  };
  int verifiees = 0;
  for (const Place p : {Place{kCurseurVMin, 0.07}, Place{kCurseurVMin, 0.21}, Place{kCurseurVMin, 0.38},
                        Place{kCurseurVMin, 0.5}, Place{kCurseurVMin, 0.64}, Place{kCurseurVMax, 0.93},
                        Place{kCurseurVMin, 0.83}, Place{kCurseurVMax, 0.97}}) {
    const bool gaucheC = p.code == kCurseurVMin;
    SCOPED_TRACE(std::string(gaucheC ? "left" : "right") + " cursor at " + std::to_string(p.part));
    float& position = gaucheC ? f.yCurVMinGL[m] : f.yCurVMaxGL[m];
    const int depart = colonneSouris(position);
    const int rangee = rangeeSouris(depart);
    ASSERT_GE(rangee, 0) << "no row to take the line on";
    f.EcranGLMouseDown(Qt::LeftButton, depart, rangee);
    ASSERT_EQ(f.modeSouris, p.code) << "the press did not take the cursor";
    f.EcranGLMouseMove(colonneSouris(gauche - static_cast<float>(p.part) * (gauche - droite)), rangee);
    f.EcranGLMouseUp();
    const QImage avec = Rendu(*s, c.mode, p.code);
    if (p.code == kCurseurVMin && p.part == 0.5)
      avec.save(dossier + QStringLiteral("/gl_frequency_cursor_%1.png").arg(QString::fromUtf8(c.nom)));

    // The brighter of the two columns drawn is the line; its shadow lies one pixel to its right.
    const TLigneDessinee ligne = LigneDessinee(avec, grille);
    ASSERT_GE(ligne.colonne, 0) << "no cursor line drawn";
    const TAxeDessine axe = AxeDessine(grille, ligne, e, colonneScene);
    ASSERT_GE(axe.decades, 2) << "the decade lines were not found on the cursor's rows";
    ASSERT_GE(axe.lignes.size(), 12u);

    const double valeur = static_cast<double>(
        c.mode == mgBode ? (gaucheC ? f.fMinBodeOGain : f.fMaxBodeOGain) : (gaucheC ? f.fMinZZCur : f.fMaxZZCur));
    const double incertitude = c.mode == mgBode ? (gaucheC ? f.incertFreqBodeGainCVMin : f.incertFreqBodeGainCVMax)
                                                : (gaucheC ? f.incertFreqZZCVMin : f.incertFreqZZCVMax);
    const QString texte = gaucheC ? f.sfMinO : f.sfMaxO;
    const std::optional<double> lue = FrequenceLue(texte);
    ASSERT_TRUE(lue.has_value()) << texte.toStdString();
    const double centre = ligne.colonne + 0.5;
    const double fColonne = std::pow(10.0, (centre - axe.origine) / axe.pente);
    // The text is the value read, cut at the digit of its uncertainty.
    EXPECT_NEAR(*lue, valeur, incertitude) << texte.toStdString();
    // Every axis that draws the grid lines where they are puts the value read within half a
    // pixel of the drawn column's centre.
    const auto [bas, haut] = axe.Possibles(std::log10(valeur));
    ASSERT_LE(bas, haut) << "no axis draws the grid as drawn";
    EXPECT_GT(haut, ligne.colonne) << texte.toStdString() << " drawn in the column " << ligne.colonne << ", read at "
                                   << bas << ".." << haut;
    EXPECT_LT(bas, ligne.colonne + 1) << texte.toStdString() << " drawn in the column " << ligne.colonne
                                      << ", read at " << bas << ".." << haut;
    // The uncertainty the read-out states covers the frequency of the drawn column.
    EXPECT_NEAR(*lue, fColonne, incertitude) << texte.toStdString() << ", the drawn column " << ligne.colonne
                                             << " is " << fColonne << " Hz";
    ++verifiees;
  }
  EXPECT_EQ(verifiees, 8);
}

INSTANTIATE_TEST_SUITE_P(Diagrammes, CurseurFrequenceGL,
                         testing::Values(CasDiagramme{"impedance", mgZ, 50, 20000},
                                         CasDiagramme{"bode", mgBode, 20, 50000}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
