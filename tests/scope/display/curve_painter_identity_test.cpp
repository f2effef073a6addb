// The sweep painter against the painter it replaced, kept here as the reference: the same
// records drawn by both must give the same pixels, whatever the signal, the option, the pen
// width and the canvas (one that hands its pixels over, one that only takes calls).
//
// The reference places every sample in its pixel column and draws each closed column with the
// canvas's calls; the painter finds the columns by stepping along the screen and writes the
// runs into the image itself.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "display_fixture.h"
#include "foundation/colours.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "tests/support/case_printers.h"

namespace {

using namespace display_test;

// ---- The reference: the sweep drawing as it was, sample by sample --------------------------

bool FiniRef(float u) { return std::isfinite(u); }

int XRef(std::int64_t i, const TEcranOscillo& ecran, const TDonnees& DM) {
  return xeOsc(static_cast<float>(static_cast<double>(i) * DM.dtDo), ecran, DM);
}

// The working extremes that the reference leaves in a series.
struct ExtremesRef {
  float max = 0, min = 0;
};

// Draws the sweep curves of DM (mode 0) as the former painter did, with modeDessinVMO already
// chosen; returns the working extremes it leaves in each drawn series.
std::vector<ExtremesRef> DessineBalayageReference(platform::TCanvas& canvas1, const TEcranOscillo& ecran,
                                                  const TDonnees& DM, const TParamDessinOsc& pDessin,
                                                  int option, int modeDessinVMO, const TEcranOscillo& EcranO) {
  std::vector<ExtremesRef> extremes(DM.VM.size());
  canvas1.SelectClipRgn(ecran.rgnEcran);
  canvas1.Pen.Style = platform::psSolid;
  canvas1.Pen.Width = pDessin.epCourbes;
  canvas1.Brush.SetStyle(platform::bsSolid);
  const int t = DM.trameADess;
  std::int64_t premier = 0;
  std::int64_t dernierZoom = std::numeric_limits<std::int64_t>::max();
  if (ecran.ZoomIndexO != 100) {
    const float tGauche = trOsc(static_cast<float>(ecran.mGauO + ecran.posXO), ecran, DM);
    const float tDroite = trOsc(static_cast<float>(ecran.mGauO + ecran.posXO + ecran.larGO), ecran, DM);
    premier = std::max<std::int64_t>(0, platform::Trunc(tGauche / DM.dtDo));
    dernierZoom = platform::Trunc(tDroite / DM.dtDo);
  }
  for (std::int32_t v : DM.VD) {
    const TVoieMesuree& voie = DM.VM[static_cast<std::size_t>(v)];
    const auto tt = static_cast<std::size_t>(t);
    std::int64_t dernier = std::min<std::int64_t>(DM.nbPtsTrame1[tt] - 1, DM.nbPtsDo[tt] - 1);
    dernier = std::min<std::int64_t>(dernier, static_cast<std::int64_t>(voie.tvA[tt].size()) - 1);
    dernier = std::min(dernierZoom, dernier);
    if (dernier <= premier) continue;
    const auto& ech = voie.tvA[tt];
    const platform::TColor cl = pDessin.clsDBXY[static_cast<std::size_t>(v)];
    if (modeDessinVMO != 0) {
      canvas1.Pen.Color = cl;
      bool enLigne = false;
      for (std::int64_t i = premier; i <= dernier; ++i) {
        const float u = ech[static_cast<std::size_t>(i)];
        if (!FiniRef(u)) {
          enLigne = false;
          continue;
        }
        const int x = XRef(i, ecran, DM);
        const int y = yeOsc(u, voie, ecran);
        if (enLigne) {
          canvas1.LineTo(x, y);
        } else {
          canvas1.MoveTo(x, y);
          enLigne = true;
        }
      }
      continue;
    }
    if (option != 0 && option != 1) continue;
    const float demiHauteur = static_cast<float>(EcranO.hauGO) / 2.0f - 1.0f;
    int xCur = XRef(premier, ecran, DM);
    float uMax = ech[static_cast<std::size_t>(premier)];
    float uMin = uMax;
    bool colonneVide = !FiniRef(uMax);
    for (std::int64_t i = premier + 1; i <= dernier; ++i) {
      const float u = ech[static_cast<std::size_t>(i)];
      const int x = XRef(i, ecran, DM);
      if (FiniRef(u)) {
        if (colonneVide) {
          uMax = u;
          uMin = u;
          colonneVide = false;
        } else {
          uMax = std::max(uMax, u);
          uMin = std::min(uMin, u);
        }
      }
      if (x != xCur + 1) continue;
      if (!colonneVide) {
        const int yMax = yeOsc(uMax, voie, ecran);
        const int yMin = yeOsc(uMin, voie, ecran);
        platform::TColor c = cl;
        if (option == 1) {
          const float p = std::min(40.0f / ecran.zoomO / demiHauteur * static_cast<float>(std::abs(yMin - yMax)), 80.0f);
          c = EclaircitCouleur(c, static_cast<float>(platform::Round32(p)));
        }
        if (yMax == yMin) {
          for (int r = 0; r < pDessin.epCourbes; ++r) canvas1.SetPixel(xCur, yMax + r, c);
        } else if (pDessin.epCourbes <= 1) {
          canvas1.Brush.SetColor(c);
          if (yMax < yMin)
            canvas1.FillRect(xCur, yMax, xCur + 1, yMin);
          else
            canvas1.FillRect(xCur, yMin + 1, xCur + 1, yMax + 1);
        } else {
          canvas1.Pen.Color = c;
          canvas1.MoveTo(xCur, yMax);
          canvas1.LineTo(xCur, yMin);
        }
      }
      uMax = u;
      uMin = u;
      colonneVide = !FiniRef(u);
      xCur = x;
    }
    extremes[static_cast<std::size_t>(v)] = {uMax, uMin};
  }
  canvas1.SelectClipRgn(std::nullopt);
  return extremes;
}

// ---- The table -------------------------------------------------------------------------------

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The fixture's grid is 180 columns wide for 10 ms: n points a column over the screen are
// 180 n + 1 samples.
int PointsPourColonnes(int parColonne) { return 180 * parColonne + 1; }

struct CasSignal {
  const char* nom;
  int nbPts;
  std::function<float(int)> valeur;
  bool seconde = false;       // a second series, the first one negated and a third shorter
  int zoom = 100;             // the screen's zoom index (100: not zoomed)
  double decalBal = 1;        // the sweep's horizontal expansion
};

void PrintTo(const CasSignal& c, std::ostream* os) { *os << c.nom; }

const CasSignal kSignaux[] = {
    {"flat", PointsPourColonnes(100), [](int) { return 1.0f; }},
    {"full_scale_square", PointsPourColonnes(100), [](int i) { return (i / 700) % 2 == 0 ? 4.0f : -4.0f; }, true},
    {"nan_gaps", PointsPourColonnes(100),
     [](int i) {
       if (i >= 3000 && i < 4500) return kNaN;  // several whole columns without a sample
       if (i % 37 == 0) return kNaN;             // single samples missing
       if (i % 211 == 0) return -kInf;
       return 2.0f * std::sin(static_cast<float>(i) * 0.003f);
     },
     true},
    {"clipped_beyond_the_screen", PointsPourColonnes(100),
     [](int i) { return 30.0f * std::sin(static_cast<float>(i) * 0.0011f) + 0.5f * std::sin(static_cast<float>(i)); },
     true},
    {"one_point_per_column", PointsPourColonnes(1), [](int i) { return 3.0f * std::sin(static_cast<float>(i) * 0.2f); }, true},
    {"three_points_per_column", PointsPourColonnes(3),
     [](int i) { return 3.0f * std::sin(static_cast<float>(i) * 0.05f) + (i % 2 ? 0.4f : -0.4f); }, true},
    {"hundred_points_per_column", PointsPourColonnes(100),
     [](int i) { return 2.5f * std::sin(static_cast<float>(i) * 0.002f) + 0.8f * std::sin(static_cast<float>(i) * 1.7f); },
     true},
    {"hundred_points_per_column_zoomed", PointsPourColonnes(100),
     [](int i) { return 2.5f * std::sin(static_cast<float>(i) * 0.002f) + 0.8f * std::sin(static_cast<float>(i) * 1.7f); },
     true, 200},
    // An expansion and a sample count that do not divide the screen: columns of 13 or 14.
    {"uneven_columns_expanded", 2437,
     [](int i) { return 3.0f * std::sin(static_cast<float>(i) * 0.01f) + (i % 3 == 0 ? 0.6f : 0.0f); }, true, 100,
     1.37},
};

// Whether the canvas hands its pixels to the painter (a 32-bit image) or only takes its calls
// (a 24-bit image).
enum class TCanvasCas { PixelsDirects, AppelsSeulement };

void PrintTo(TCanvasCas c, std::ostream* os) {
  *os << (c == TCanvasCas::PixelsDirects ? "direct_pixels" : "calls_only");
}

using CasIdentite = std::tuple<CasSignal, int /*option*/, int /*pen width*/, TCanvasCas>;

std::string NomCas(const testing::TestParamInfo<CasIdentite>& i) {
  const auto& [signal, option, epaisseur, canvasCas] = i.param;
  return std::string(signal.nom) + "_option" + std::to_string(option) + "_pen" + std::to_string(epaisseur) +
         (canvasCas == TCanvasCas::PixelsDirects ? "_direct" : "_calls");
}

class IdentitePeintre : public EcranFixture, public testing::TestWithParam<CasIdentite> {
 protected:
  void Prepare(const CasSignal& s) {
    const double dt = 1e-2 / (s.nbPts - 1);
    std::vector<std::function<float(int)>> series{s.valeur};
    if (s.seconde) {
      series.push_back([f = s.valeur](int i) { return -0.5f * f(i) + 0.25f; });
      series.push_back([f = s.valeur](int i) { return 0.3f * f(i) - 1.0f; });
    }
    remplit(mgBalayage, dt, series, s.nbPts);
    if (s.seconde) dm.VM[2].tvA[0].resize(static_cast<std::size_t>(s.nbPts * 2 / 3));
    dm.decalBalDo = s.decalBal;
    ecran.ZoomIndexO = s.zoom;
    if (s.zoom != 100) {
      ecran.zoomO = static_cast<float>(s.zoom) / 100.0f;
      ecran.posXO = -60;
    }
  }

  QImage Fond(TCanvasCas canvasCas) const {
    QImage i(image.size(), canvasCas == TCanvasCas::PixelsDirects ? QImage::Format_RGB32 : QImage::Format_RGB888);
    i.fill(platform::ToQColor(kFond));
    return i;
  }
};

TEST_P(IdentitePeintre, DrawsTheSamePixelsAsTheReference) {
  const auto& [signal, option, epaisseur, canvasCas] = GetParam();
  Prepare(signal);
  affichage.pdOX.epCourbes = epaisseur;

  QImage nouvelle = Fond(canvasCas);
  {
    platform::TCanvas canvas(&nouvelle);
    ASSERT_EQ(canvas.DirectPixels().has_value(), canvasCas == TCanvasCas::PixelsDirects);
    affichage.DessineCourbesO(0, canvas, ecran, dm, affichage.pdOX, option);
  }
  QImage reference = Fond(canvasCas);
  std::vector<ExtremesRef> extremes;
  {
    platform::TCanvas canvas(&reference);
    extremes = DessineBalayageReference(canvas, ecran, dm, affichage.pdOX, option, affichage.modeDessinVMO,
                                        affichage.EcranO);
  }

  const QRgb fond = Fond(canvasCas).pixel(0, 0);
  int differences = 0, traces = 0;
  QString premiere;
  for (int y = 0; y < reference.height(); ++y) {
    for (int x = 0; x < reference.width(); ++x) {
      const QRgb a = nouvelle.pixel(x, y), b = reference.pixel(x, y);
      traces += b != fond;
      if (a != b && differences++ == 0)
        premiere = QStringLiteral("(%1, %2): %3 instead of %4").arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16);
    }
  }
  EXPECT_EQ(differences, 0) << "first at " << premiere.toStdString();
  // Every case draws something, so that a painter drawing nothing cannot pass.
  EXPECT_GT(traces, 0);

  // The working extremes that the envelope leaves in each series.
  if (affichage.modeDessinVMO == 0) {
    for (std::size_t v = 0; v < dm.VM.size(); ++v) {
      const auto identiques = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); };
      EXPECT_TRUE(identiques(dm.VM[v].UMaxSegVM1, extremes[v].max)) << v << ": " << dm.VM[v].UMaxSegVM1 << " " << extremes[v].max;
      EXPECT_TRUE(identiques(dm.VM[v].UMinSegVM1, extremes[v].min)) << v << ": " << dm.VM[v].UMinSegVM1 << " " << extremes[v].min;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signaux, IdentitePeintre,
    testing::Combine(testing::ValuesIn(kSignaux), testing::Values(0, 1), testing::Values(1, 3),
                     testing::Values(TCanvasCas::PixelsDirects, TCanvasCas::AppelsSeulement)),
    NomCas);

}  // namespace
