// The image and print sub-modes of the measurement window on the units other than the simulated
// QL7, in the real program: the simulated K4, the simulated Telmar board and the sound card with
// simulated microphones. The unit is chosen at start-up, a swept frame memorised and the
// measurement window opened; the image sub-mode's preview shows the curve in its channel's colour
// and its legend box with a label written in it; the oscillogram saved as a BMP is read back at
// the size the window showed, with the curve and the legend in it; with a print queue of the
// test's own, the print sub-mode lays the sheet out on the preview. Screenshots go to
// build/ci/test-output/image_units_<unit>_*.png.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <unordered_set>

#include "foundation/colours.h"
#include "platform/canvas/colour.h"
#include "tests/app/image_preview_on_screen.h"
#include "tests/support/private_cups.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

namespace session_image_unites {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
const QString kFenetreMesures = QStringLiteral("FicheOscillo_QL7_GestionMesures");
const QString kFenetreImage = QStringLiteral("FicheOscillo_QL7_enregistrerI");
const QString kFenetreImprimer = QStringLiteral("FicheOscillo_QL7_ImprimerX");

// The curve colours of the scope's channels in its default colour set: a memorised series keeps
// its channel's, and the colour image draws the series in it (where channels carry the same
// signal, the last one drawn covers the others).
constexpr QRgb kCouleursVoies[4] = {qRgb(0xFF, 0xFF, 0xAA), qRgb(0x80, 0xFF, 0x80),
                                    qRgb(0xFF, 0xC3, 0x85), qRgb(0xFF, 0xFF, 0xFF)};

struct CasImageUnite {
  const char* nom;
  QString unite;        // the caption of its button in the choice of the unit at start-up
  QString microphones;  // PELMORAX_SIMULATED_MICROPHONES
};

void PrintTo(const CasImageUnite& c, std::ostream* os) { *os << c.nom; }

// Whether a pixel is of a colour, give or take what the reduction of the preview blends in.
bool ProcheDe(QRgb p, QRgb couleur, int ecart) {
  return std::abs(qRed(p) - qRed(couleur)) <= ecart && std::abs(qGreen(p) - qGreen(couleur)) <= ecart &&
         std::abs(qBlue(p) - qBlue(couleur)) <= ecart;
}

// The columns of a picture (outside `cache`) that hold a pixel of a channel's curve colour (the
// white of the fourth channel left out: the legend boxes are white too).
int ColonnesDeCourbe(const QImage& image, int ecart, const QRect& cache = QRect()) {
  const auto courbe = [&](QRgb p) {
    return std::any_of(std::begin(kCouleursVoies), std::end(kCouleursVoies) - 1,
                       [&](QRgb c) { return ProcheDe(p, c, ecart); });
  };
  int colonnes = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (!cache.contains(x, y) && courbe(image.pixel(x, y))) {
        ++colonnes;
        break;
      }
  return colonnes;
}

// Whether a pixel of the scope screen is of a channel's curve (the white of the fourth left
// out): its colour, or that colour lightened as the sweep's envelope shades a pixel column (a
// frame of three samples or more a column is drawn so, up to 80 % toward white by the column's
// height).
bool DeCourbeALEcran(QRgb p) {
  static const std::unordered_set<QRgb> teintes = [] {
    std::unordered_set<QRgb> t;
    for (auto it = std::begin(kCouleursVoies); it != std::end(kCouleursVoies) - 1; ++it)
      for (int pourcent = 0; pourcent <= 80; ++pourcent)
        t.insert(platform::ToQColor(EclaircitCouleur(platform::FromQColor(QColor(*it)), static_cast<float>(pourcent))).rgb() &
                    0xFFFFFF);
    return t;
  }();
  return teintes.count(p & 0xFFFFFF) > 0;
}

// The columns of the scope screen's picture that hold a pixel of a channel's curve.
int ColonnesDeCourbeALEcran(const QImage& image) {
  int colonnes = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (DeCourbeALEcran(image.pixel(x, y))) {
        ++colonnes;
        break;
      }
  return colonnes;
}

// The dark pixels inside a box: its label written (the border left out).
int PixelsSombres(const QImage& image, const QRect& boite) {
  int n = 0;
  for (int y = boite.top() + 2; y <= boite.bottom() - 2; ++y)
    for (int x = boite.left() + 2; x <= boite.right() - 2; ++x) n += qGray(image.pixel(x, y)) < 100;
  return n;
}

QString Texte(const TInventaire& i, const QString& nom) {
  const TWidgetProgramme* w = i.Trouve(nom);
  return w != nullptr ? w->texte.trimmed() : QString();
}

class ImageSurUnite : public ::testing::TestWithParam<CasImageUnite> {
 protected:
  void SetUp() override { testing_support::qtApp(); }

  QString Fichier(const char* etape) const {
    return QStringLiteral("image_units_%1_%2.png").arg(QString::fromLatin1(GetParam().nom), QString::fromLatin1(etape));
  }
};

TEST_P(ImageSurUnite, PreviewWithCurveAndLegendSavedAsBmpAndSheetLaidOutForPrinting) {
  const CasImageUnite& c = GetParam();
  testing_support::TCupsPrive cups(QStringLiteral("pelmorax-unites"));
  testing_support::TOptionsSession options;
  options.microphones = c.microphones;
  if (cups.Pret()) options.environnement = {{QStringLiteral("CUPS_SERVER"), cups.Socket()}};
  TSessionProgramme session(options);
  QDir().mkpath(session.Chemin(QStringLiteral("Documents")));
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(c.unite, kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  // The start-up sweep runs; it is stopped once a frame has been swept to its end (the memorise
  // button is offered) and a whole frame is on the screen (curves across the grid). The stop
  // keeps that frame to memorise also when a new frame has begun, and it is memorised (the
  // memorise button is then off until a new frame comes).
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  const TInventaire scope = session.Inventaire();
  ASSERT_NE(scope.Visible(QStringLiteral("iEcran")), nullptr);
  const TWidgetProgramme ecran = *scope.Visible(QStringLiteral("iEcran"));
  const auto trame = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* memoriser = i.Visible(QStringLiteral("SBMemoriser"));
        if (memoriser == nullptr || !memoriser->actif) return false;
        const QImage vue = session.Zone(ecran);
        const testing_support::TGrilleEcran grille = testing_support::LitGrille(vue);
        if (!grille.valide) return false;
        const QImage dedans = vue.copy(QRect(QPoint(grille.colonnes.front(), grille.lignes.front()),
                                             QPoint(grille.colonnes.back(), grille.lignes.back())));
        return ColonnesDeCourbeALEcran(dedans) * 10 >= dedans.width() * 9;
      },
      kAttenteMs);
  if (!trame.has_value()) session.Capture(Fichier("sweep"));
  ASSERT_TRUE(trame.has_value()) << "no whole frame swept";
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs));
  session.Clique(QStringLiteral("SBMemoriser"));
  const bool memorisee = session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, kAttenteMs);
  session.Capture(Fichier("memorised"));
  ASSERT_TRUE(memorisee) << "the frame was not memorised";
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs));
  session.Clique(QStringLiteral("SBGererMesures"));
  const auto ouverte = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return i.Visible(kFenetreMesures) != nullptr && g != nullptr &&
               testing_support::Couleurs(session.Zone(*g)).size() >= 4;
      },
      kAttenteMs);
  ASSERT_TRUE(ouverte.has_value()) << "the measurement window did not open with its graph";
  const QImage graphe = session.Zone(*ouverte->Visible(QStringLiteral("iGrapheE")));

  // The image sub-mode: the preview drawn with a legend box beside the image-saving window.
  session.Clique(QStringLiteral("SBenregistrerImage"));
  std::optional<QRect> boite;
  QRect cache;
  const auto enImage = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        if (i.Visible(kFenetreImage) == nullptr || g == nullptr) return false;
        const QImage apercu = session.Zone(*g);
        cache = i.Visible(kFenetreImage)->rect.translated(-g->rect.topLeft());
        boite = apercu != graphe ? testing_support::BoiteLegende(apercu, cache) : std::nullopt;
        return boite.has_value();
      },
      kAttenteMs);
  session.Capture(Fichier("preview"));
  ASSERT_TRUE(enImage.has_value()) << "no image-saving window, or no legend box on its preview";
  const QImage apercu = session.Zone(*enImage->Visible(QStringLiteral("iGrapheE")));
  // The curve in its channel's colour across the visible part of the screen, the label in the box.
  const int visibles = std::min(cache.left(), apercu.width());
  EXPECT_GE(ColonnesDeCourbe(apercu, 40, cache), visibles / 4) << "the curve is not on the preview";
  EXPECT_GE(PixelsSombres(apercu, *boite), 6) << "no label in the legend box";

  // Saved as a BMP in colour (the window's default): read back at the size it showed.
  const QSize taille(Texte(*enImage, QStringLiteral("EditEnrLar")).toInt(), Texte(*enImage, QStringLiteral("EditEnrHau")).toInt());
  ASSERT_GT(taille.width(), 200);
  ASSERT_GT(taille.height(), 200);
  const QString bmp = QDir(session.Chemin(QStringLiteral("Documents"))).filePath(QStringLiteral("oscillogramme.bmp"));
  ASSERT_TRUE(testing_support::ChoisitFichier(session, kAttenteMs, QStringLiteral("BEnrEnregistrer"), QStringLiteral("SD"), bmp));
  const QByteArray octets = testing_support::AttendsFichier(session, kAttenteMs, bmp);
  ASSERT_GT(octets.size(), 54);
  EXPECT_EQ(octets.left(2), QByteArray("BM"));
  const QImage relue = QImage::fromData(octets, "BMP");
  ASSERT_FALSE(relue.isNull()) << "the BMP does not read back";
  relue.save(QDir(testing_support::DossierSortiesTests()).filePath(Fichier("saved")));
  EXPECT_EQ(relue.size(), taille);
  // Full size, not reduced: the curve's own colour over most of the oscillogram's width.
  EXPECT_GE(ColonnesDeCourbe(relue, 0), relue.width() / 2) << "the curve is not in the file";
  const std::optional<QRect> boiteFichier = testing_support::BoiteLegende(relue, QRect());
  ASSERT_TRUE(boiteFichier.has_value()) << "no legend box in the file";
  EXPECT_GE(PixelsSombres(relue, *boiteFichier), 20) << "no label in the file's legend box";
  const auto tableau = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(kFenetreImage) == nullptr && i.Visible(QStringLiteral("SGExp")) != nullptr; },
      kAttenteMs);
  ASSERT_TRUE(tableau.has_value()) << "Enregistrer did not return to the table";

  // The print sub-mode: the sheet laid out on the preview, white left of the print window, with
  // the oscillogram drawn on it.
  if (cups.Pret()) {
    session.Clique(QStringLiteral("SBImprimer"));
    QImage feuille;
    const auto enImpression = session.AttendsInventaire(
        [&](const TInventaire& i) {
          const TWidgetProgramme* largeur = i.Visible(QStringLiteral("EditImpLargeur"));
          const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
          const TWidgetProgramme* f = i.Visible(kFenetreImprimer);
          if (f == nullptr || g == nullptr || largeur == nullptr || largeur->texte.isEmpty()) return false;
          feuille = session.Zone(*g).copy(QRect(0, 0, f->rect.left() - g->rect.left(), g->rect.height()));
          return testing_support::PartBlanche(feuille, feuille.rect()) > 0.3;
        },
        kAttenteMs);
    session.Capture(Fichier("print_preview"));
    ASSERT_TRUE(enImpression.has_value()) << "no sheet on the print preview";
    EXPECT_EQ(enImpression->Visible(QStringLiteral("CBImpImprimantes"))->texte, cups.File());
    int sombres = 0;
    for (int y = 0; y < feuille.height(); ++y)
      for (int x = 0; x < feuille.width(); ++x) sombres += qGray(feuille.pixel(x, y)) < 100;
    EXPECT_GT(sombres, feuille.width() * 2) << "nothing drawn on the sheet";
  } else {
    std::printf("note: no print server of the test's own: %s\n", cups.Raison().toLocal8Bit().constData());
  }
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Unites, ImageSurUnite,
    ::testing::Values(CasImageUnite{"K4", QStringLiteral("TORVA K4"), QStringLiteral("none")},
                      CasImageUnite{"Telmar", QStringLiteral("TORVA TELMAR"), QStringLiteral("none")},
                      CasImageUnite{"SoundCard", QStringLiteral("AUDIO"), QStringLiteral("sine:1000:0.8")}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace session_image_unites
