// A Bode sweep carried from the scope to the measurement window and out of the program, as a
// teacher does it: the simulated QL7 with its RC low-pass (1 kHz, 100 nF), phases in degrees, one
// sweep, the sweep memorised and the measurement window opened on it. The table writes the phase
// in the unit its header names; the saved image and the printed page draw the curve across the
// whole frequency axis of the sweep, and the page printed in colour holds the curve across it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "devices/ql7/simulator/simulated_circuits_table.h"
#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/language_file.h"
#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/app/image_preview_on_screen.h"
#include "tests/support/build_folders.h"
#include "tests/support/private_cups.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace session_bode_sorties {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
const QString kFenetreMesures = QStringLiteral("FicheOscillo_QL7_GestionMesures");
const QString kFenetreImage = QStringLiteral("FicheOscillo_QL7_enregistrerI");
const QString kFenetreImprimer = QStringLiteral("FicheOscillo_QL7_ImprimerX");
constexpr double kR = 1000, kC = 1e-7;

// The phase of the simulated RC low-pass, in degrees.
double PhaseRC(double f) {
  return std::arg(ql7sim::TransfertCircuitSimule(static_cast<std::int32_t>(ql7sim::GenreCircuit::PasseBas), f,
                                                 kR, kC)) * 180 / M_PI;
}

double Nombre(QString texte) {
  texte.replace(QLatin1Char(','), QLatin1Char('.')).replace(QChar(0x2212), QLatin1Char('-'));
  bool ok = false;
  const double v = texte.trimmed().toDouble(&ok);
  return ok ? v : std::nan("");
}

// The curve and the frequency axis of a picture of the Bode page. The curve is drawn in the
// commonest saturated colour (and its shades where a rendering smooths it). The axis runs between the outermost vertical lines of the frame and
// grid across the curve's rows: thin lines on an even ground, whose pixels stand out from the
// columns three pixels either side, alike, on most of those rows (the edges of wide bands, the
// page's margins and the image's border, have unlike sides).
struct TCourbeEtAxe {
  int courbeGauche = -1, courbeDroite = -1;  // columns of the curve
  int axeGauche = -1, axeDroite = -1;        // the outer vertical lines
  int pixelsCourbe = 0;
  QRgb couleur = 0;           // the curve's
  int haut = -1, bas = -1;    // its rows
};
bool Saturee(QRgb c) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  return std::max({r, g, b}) - std::min({r, g, b}) > 80;
}
int Ecart(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}
TCourbeEtAxe CourbeEtAxe(const QImage& image) {
  std::map<QRgb, int> saturees;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (const QRgb c = image.pixel(x, y) & 0xFFFFFF; Saturee(c)) ++saturees[c];
  TCourbeEtAxe r;
  if (saturees.empty()) return r;
  const QRgb courbe =
      std::max_element(saturees.begin(), saturees.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  int haut = image.height(), bas = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (const QRgb c = image.pixel(x, y) & 0xFFFFFF; c == courbe || (Saturee(c) && Ecart(c, courbe) <= 60)) {
        ++r.pixelsCourbe;
        if (r.courbeGauche < 0 || x < r.courbeGauche) r.courbeGauche = x;
        r.courbeDroite = std::max(r.courbeDroite, x);
        haut = std::min(haut, y), bas = std::max(bas, y);
      }
  r.couleur = courbe, r.haut = haut, r.bas = bas;
  if (bas - haut < 20) return r;
  for (int x = 3; x < image.width() - 3; ++x) {
    int ressortent = 0;
    for (int y = haut; y <= bas; ++y) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      const QRgb g = image.pixel(x - 3, y), d = image.pixel(x + 3, y);
      ressortent += c != courbe && Ecart(c, g) > 30 && Ecart(c, d) > 30 && Ecart(g, d) <= 30;
    }
    if (ressortent > (bas - haut + 1) * 6 / 10) {
      if (r.axeGauche < 0) r.axeGauche = x;
      r.axeDroite = x;
    }
  }
  return r;
}

// The frequency axis of a printed page from its vertical grid lines: the lines (runs of columns
// in the grid's colour over most of the curve's rows) among which a pair (a, b) stands for F1 and
// F2 such that the other lines of the log axis (2, 3 ... 9 times each decade) lie where the log
// scale between a and b puts them. The grid's colour is the commonest one under the curve after
// the diagram's ground, other than the curve's.
void AxeDesFrequences(const QImage& page, TCourbeEtAxe& r, double F1, double F2) {
  r.axeGauche = r.axeDroite = -1;
  if (r.pixelsCourbe == 0 || r.bas - r.haut < 20) return;
  const QRgb courbe = r.couleur;
  const int haut = r.haut, bas = r.bas;
  std::map<QRgb, int> nombres;
  for (int y = haut; y <= bas; ++y)
    for (int x = r.courbeGauche; x <= r.courbeDroite; ++x) ++nombres[page.pixel(x, y) & 0xFFFFFF];
  nombres.erase(courbe);
  std::vector<std::pair<int, QRgb>> tries;
  for (const auto& [c, n] : nombres) tries.emplace_back(n, c);
  std::sort(tries.rbegin(), tries.rend());
  if (tries.size() < 2) return;
  const QRgb grille = tries[1].second;
  // The lines' middles.
  std::vector<double> lignes;
  for (int x = 0; x < page.width();) {
    auto pleine = [&](int c) {
      int n = 0;
      for (int y = haut; y <= bas; ++y) n += (page.pixel(c, y) & 0xFFFFFF) == grille;
      return n > (bas - haut + 1) * 6 / 10;
    };
    if (!pleine(x)) {
      ++x;
      continue;
    }
    const int debut = x;
    while (x < page.width() && pleine(x)) ++x;
    lignes.push_back((debut + x - 1) / 2.0);
  }
  std::vector<double> fractions;  // of the axis, for the lines between F1 and F2
  for (double d = std::pow(10.0, std::floor(std::log10(F1))); d < F2; d *= 10)
    for (int k = 1; k <= 9; ++k)
      if (const double f = k * d; f > F1 * 1.001 && f < F2 * 0.999) fractions.push_back(std::log10(f / F1) / std::log10(F2 / F1));
  int meilleur = -1;
  for (std::size_t i = 0; i < lignes.size(); ++i)
    for (std::size_t j = i + 1; j < lignes.size(); ++j) {
      const double a = lignes[i], b = lignes[j];
      if (b - a < 100) continue;
      int trouvees = 0;
      for (double q : fractions)
        trouvees += std::any_of(lignes.begin(), lignes.end(), [&](double l) { return std::abs(l - (a + q * (b - a))) <= 2; });
      if (trouvees > meilleur) meilleur = trouvees, r.axeGauche = static_cast<int>(a), r.axeDroite = static_cast<int>(b);
    }
  if (meilleur < static_cast<int>(fractions.size()) * 8 / 10) r.axeGauche = r.axeDroite = -1;
}

// The curve spans the axis: its first and last columns within `tolerance` of the axis' ends.
void AttendsCourbeSurToutLAxe(const TCourbeEtAxe& r, int tolerance, const char* ou) {
  SCOPED_TRACE(ou);
  ASSERT_GT(r.pixelsCourbe, 50) << "no curve";
  ASSERT_GT(r.axeDroite - r.axeGauche, 100) << "no frequency axis: " << r.axeGauche << " .. " << r.axeDroite;
  EXPECT_LE(std::abs(r.courbeGauche - r.axeGauche), tolerance)
      << "the curve starts at column " << r.courbeGauche << ", the axis at " << r.axeGauche;
  EXPECT_LE(std::abs(r.courbeDroite - r.axeDroite), tolerance)
      << "the curve ends at column " << r.courbeDroite << ", the axis at " << r.axeDroite;
}

TEST(ProgramBodeExports, TheStoredSweepsTableAndSavedImageShowTheWholeCurveInTheChosenUnitsAndItPrints) {
  testing_support::qtApp();
  testing_support::TCupsPrive cups(QStringLiteral("pelmorax-bode-sortie"));
  testing_support::TOptionsSession options;
  options.tempsSimule = true;  // the sweep, not the pace of real time
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("passe-bas 1000 1e-7")}};
  if (cups.Pret()) options.environnement.push_back({QStringLiteral("CUPS_SERVER"), cups.Socket()});
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; },
                                        kAttenteMs)
                  .has_value());
  {
    // No help file beside the program: the wiring topic's button is off, as the other help.
    const TInventaire bode = session.Inventaire();
    const TWidgetProgramme* branchements = bode.Visible(QStringLiteral("SBBodeBranchements"));
    ASSERT_NE(branchements, nullptr) << "no wiring button in the Bode panel";
    EXPECT_FALSE(QFileInfo::exists(session.Chemin(QStringLiteral("Pelmorax_FRA_QL7.chm"))));
    EXPECT_FALSE(branchements->actif) << "the wiring button is offered without a help file";
  }
  session.CliqueEtAttendsFace(QStringLiteral("SBBodePhaseDegre"), TFace::Bas, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(testing_support::AttendsFinDuBalayage(session, QStringLiteral("SBMonocoup"), QStringLiteral("iEcran"), kAttenteMs))
      << "the sweep stalled";
  session.Capture(QStringLiteral("bode_exports_swept.png"));
  const TInventaire balaye = session.Inventaire();
  const double F1 = testing_support::FrequenceEdit(testing_support::TexteDeWidget(balaye, QStringLiteral("EditBodeFreqMin")));
  const double F2 = testing_support::FrequenceEdit(testing_support::TexteDeWidget(balaye, QStringLiteral("EditBodeFreqmax")));
  ASSERT_TRUE(F1 > 0 && F2 > 10 * F1) << F1 << " .. " << F2;

  // Memorised, then the measurement window opened on its table.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs));
  session.Clique(QStringLiteral("SBMemoriser"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs)) << "nothing memorised";
  session.Clique(QStringLiteral("SBGererMesures"));
  const auto tableau = session.AttendsInventaire(
      [](const TInventaire& i) {
        const TWidgetProgramme* t = i.Visible(QStringLiteral("SGExp"));
        return i.Visible(kFenetreMesures) != nullptr && t != nullptr && t->texte.count(QLatin1Char('\n')) > 5;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("bode_exports_table.png"));
  ASSERT_TRUE(tableau.has_value()) << "the measurement window did not open on its table";

  // The table: the phase column headed with the degree sign holds degrees; at the sweep's first
  // frequency the low-pass's phase.
  {
    const QStringList lignes = tableau->Visible(QStringLiteral("SGExp"))->texte.split(QLatin1Char('\n'));
    int colonnePhase = -1;
    std::optional<QStringList> premier;
    for (const QString& l : lignes) {
      const QStringList cellules = l.split(QLatin1Char('\t'));
      if (colonnePhase < 0) {
        colonnePhase = static_cast<int>(cellules.indexOf(QStringLiteral("°")));
        continue;
      }
      if (cellules.size() > colonnePhase && std::abs(Nombre(cellules.value(1)) - F1) < 0.01 * F1) {
        premier = cellules;
        break;
      }
    }
    ASSERT_GE(colonnePhase, 0) << "no phase column headed in degrees:\n" << lignes.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(premier.has_value()) << "no row at " << F1 << " Hz:\n" << lignes.join(QLatin1Char('\n')).toStdString();
    const QString phase = premier->value(colonnePhase);
    EXPECT_NEAR(Nombre(phase), PhaseRC(F1), 0.05) << phase.toStdString();
  }

  // The image saved as a BMP: the curve from one end of the frequency axis to the other.
  session.Clique(QStringLiteral("SBenregistrerImage"));
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(kFenetreImage) != nullptr; }, kAttenteMs)
                  .has_value())
      << "no image-saving window";
  session.Capture(QStringLiteral("bode_exports_image_preview.png"));
  QDir().mkpath(session.Chemin(QStringLiteral("Documents")));
  const QString bmp = QDir(session.Chemin(QStringLiteral("Documents"))).filePath(QStringLiteral("bode.bmp"));
  ASSERT_TRUE(testing_support::ChoisitFichier(session, kAttenteMs, QStringLiteral("BEnrEnregistrer"), QStringLiteral("SD"), bmp));
  // Read once the program has written it whole.
  QImage image;
  session.AttendsInventaire(
      [&](const TInventaire&) {
        QFile f(bmp);
        if (f.open(QIODevice::ReadOnly)) image = QImage::fromData(f.readAll(), "BMP");
        return !image.isNull();
      },
      kAttenteMs);
  session.Capture(QStringLiteral("bode_exports_image_saved.png"));
  ASSERT_FALSE(image.isNull()) << "the BMP does not read back: "
                               << QDir(session.Chemin(QStringLiteral("Documents"))).entryList().join(QLatin1Char(' ')).toStdString()
                               << " " << QFileInfo(bmp).size() << " bytes";
  image.save(QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("bode_exports_saved.png")));
  AttendsCourbeSurToutLAxe(CourbeEtAxe(image), 4, "the saved image");
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& i) { return i.Visible(kFenetreImage) == nullptr && i.Visible(QStringLiteral("SGExp")) != nullptr; },
                      kAttenteMs)
                  .has_value());

  // Printed to the queue's PDF.
  if (!cups.Pret() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    GTEST_SKIP() << "no print server of the test's own or no pdftoppm: " << cups.Raison().toStdString();
  session.Clique(QStringLiteral("SBImprimer"));
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& i) {
                        const TWidgetProgramme* largeur = i.Visible(QStringLiteral("EditImpLargeur"));
                        return i.Visible(QStringLiteral("BImpImprimer")) != nullptr && largeur != nullptr && !largeur->texte.isEmpty();
                      },
                      kAttenteMs)
                  .has_value())
      << "no print preview";
  session.Capture(QStringLiteral("bode_exports_print_preview.png"));
  {
    // The Bode page's size group is titled in the program's language (English here).
    InitialiseTextesUI();
    const QString francais = TexteAnnexe(TAnnexe::DimensionsPageBode);
    ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")), LangueChargee);
    const QString anglais = TexteAnnexe(TAnnexe::DimensionsPageBode);
    InitialiseTextesUI();
    ASSERT_NE(anglais, francais);
    const TInventaire apercu = session.Inventaire();
    const TWidgetProgramme* taille = apercu.Visible(QStringLiteral("GBImpDimBode"));
    ASSERT_NE(taille, nullptr) << "no size group in the Bode print window";
    EXPECT_EQ(taille->texte, anglais);
  }
  // In colour, so that the curve tells itself from the grid on the sheet.
  ASSERT_TRUE(testing_support::CocheRadio(session, kAttenteMs, QStringLiteral("RBEnrCouleur"))) << "the colour print was not chosen";
  session.Capture(QStringLiteral("bode_exports_print_preview_colour.png"));
  session.Clique(QStringLiteral("BImpImprimer"));
  const QStringList pdf = cups.AttendPdf(180);
  ASSERT_EQ(pdf.size(), 1) << "no PDF from the queue";
  const QString base = QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("bode_exports_printed"));
  QFile::remove(base + QStringLiteral(".png"));
  QProcess rendu;
  rendu.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), pdf.front(), base});
  ASSERT_TRUE(rendu.waitForFinished(120000));
  const QImage page(base + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull()) << "the PDF was not rendered";
  // Ink on the sheet, and the curve in its colour from the grid line of the sweep's first
  // frequency to the line of its last (one pixel of the rendering is a quarter of a millimetre).
  int sombres = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) sombres += qGray(page.pixel(x, y)) < 100;
  EXPECT_GT(sombres, page.width() * 4) << "nothing printed";
  TCourbeEtAxe imprime = CourbeEtAxe(page);
  AxeDesFrequences(page, imprime, F1, F2);
  AttendsCourbeSurToutLAxe(imprime, 3, "the printed page");
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace session_bode_sorties
