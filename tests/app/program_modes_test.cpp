// The real program on the simulated QL7, tried as a new user tries it: a long time base grows
// across the screen behind its front, the XY figure of the simulator's two signals, and the
// spectrum of its 200 Hz sine on the automatic trigger type. Screenshots of each step go into the
// build tree's test output.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

// A namespace of its own: the test folder is compiled in unity batches.
namespace trames_du_programme {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

// Every wait is for an event on the screen, for at most this long: the sanitizer build starts
// slowly on a loaded machine, and its frames come late there.
constexpr int kAttenteMs = 90000;

// The simulator's inputs EA2 and EA3 carry sines of 0.5 k V at 100 k Hz (k the input).
constexpr double kFrequenceEA2 = 200, kFrequenceEA3 = 300;
constexpr double kAmplitudeEA2 = 1.0, kAmplitudeEA3 = 1.5;

// The columns of a picture whose pixels are all of one colour over the rows y1..y2.
std::vector<bool> ColonnesUnies(const QImage& image, int y1, int y2) {
  std::vector<bool> unies(static_cast<std::size_t>(image.width()), true);
  for (int x = 0; x < image.width(); ++x) {
    const QRgb c = image.pixel(x, y1);
    for (int y = y1; y <= y2 && unies[static_cast<std::size_t>(x)]; ++y)
      unies[static_cast<std::size_t>(x)] = image.pixel(x, y) == c;
  }
  return unies;
}

// The runs [debut, fin] of uniform columns.
std::vector<std::pair<int, int>> Plages(const std::vector<bool>& unies) {
  std::vector<std::pair<int, int>> plages;
  for (int x = 0; x < static_cast<int>(unies.size()); ++x) {
    if (!unies[static_cast<std::size_t>(x)]) continue;
    if (!plages.empty() && plages.back().second == x - 1) plages.back().second = x;
    else plages.emplace_back(x, x);
  }
  return plages;
}

// The front of the slow sweep on a picture of the screen: five adjacent full-height lines of
// one colour each, brighter from left to right; its rightmost column.
std::optional<int> FrontDuBalayage(const QImage& ecran) {
  const std::vector<bool> unies = ColonnesUnies(ecran, ecran.height() / 5, ecran.height() * 4 / 5);
  for (const auto& [debut, fin] : Plages(unies)) {
    if (fin - debut != 4) continue;
    bool plusClair = true;
    for (int x = debut; x < fin; ++x)
      plusClair = plusClair && qGray(ecran.pixel(x + 1, ecran.height() / 2)) > qGray(ecran.pixel(x, ecran.height() / 2));
    if (plusClair) return fin;
  }
  return std::nullopt;
}

// The pixels of a picture that differ from a reference picture of the same screen.
struct TFigure {
  QRect cadre;
  std::vector<QPoint> points;
};
// Lines recoloured across the whole screen (the axes take the colour of the grid's channel)
// are not part of a figure: rows and columns that differ over most of their length are left out.
TFigure Difference(const QImage& image, const QImage& reference) {
  TFigure f;
  std::vector<int> parLigne(static_cast<std::size_t>(image.height())), parColonne(static_cast<std::size_t>(image.width()));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != reference.pixel(x, y)) {
        ++parLigne[static_cast<std::size_t>(y)];
        ++parColonne[static_cast<std::size_t>(x)];
      }
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != reference.pixel(x, y) && parLigne[static_cast<std::size_t>(y)] < image.width() / 2 &&
          parColonne[static_cast<std::size_t>(x)] < image.height() / 2) {
        f.points.emplace_back(x, y);
        f.cadre = f.cadre.united(QRect(x, y, 1, 1));
      }
  return f;
}

// The separate groups (gaps wider than 2 pixels) of the figure's pixels on a row.
int GroupesSurLaLigne(const TFigure& f, int y) {
  std::vector<int> xs;
  for (const QPoint& p : f.points)
    if (p.y() == y) xs.push_back(p.x());
  std::sort(xs.begin(), xs.end());
  int groupes = 0;
  for (std::size_t k = 0; k < xs.size(); ++k)
    if (k == 0 || xs[k] - xs[k - 1] > 3) ++groupes;
  return groupes;
}

// The rows of a grid's horizontal lines: rows in the grid's colour over most of the columns
// x1..x2 (a trace may cross a line here and there).
std::vector<int> LignesHorizontales(const QImage& image, QRgb grille, int x1, int x2) {
  std::vector<int> lignes;
  for (int y = 0; y < image.height(); ++y) {
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += image.pixel(x, y) == grille ? 1 : 0;
    if (n * 5 >= (x2 - x1 + 1) * 3) lignes.push_back(y);
  }
  return lignes;
}

// The longest run of evenly spaced rows (within a pixel) that ends with the last one: the
// spectrum's grid at the bottom of the screen.
std::vector<int> DernierePasReguliere(const std::vector<int>& lignes) {
  if (lignes.size() < 2) return lignes;
  std::size_t debut = lignes.size() - 2;
  const int pas = lignes.back() - lignes[debut];
  while (debut > 0 && std::abs(lignes[debut] - lignes[debut - 1] - pas) <= 1) --debut;
  return {lignes.begin() + static_cast<std::ptrdiff_t>(debut), lignes.end()};
}

// A sensitivity as its button writes it ("2 V", "500 mV"), in volts.
double SensibiliteDuBouton(const QString& legende) {
  const QString t = legende.simplified();
  const double milli = t.endsWith(QStringLiteral("mV")) ? 1e-3 : 1.0;
  return t.section(QLatin1Char(' '), 0, 0).toDouble() * milli;
}

bool Chaude(const QImage& vue, int x, int y) {
  const QColor c = vue.pixelColor(x, y);
  return c.red() > 200 && c.red() > c.blue() + 80;
}

// The trigger light's colour in the middle of ILedTrig: green while a triggered frame comes,
// red while the unit waits, yellow while an automatic trigger's untriggered frame comes.
enum class TCouleurLumiere { Verte, Rouge, Jaune, Autre };

TCouleurLumiere CouleurDeLaLumiere(const QImage& zone) {
  if (zone.width() < 4) return TCouleurLumiere::Autre;
  const QColor c = zone.pixelColor(zone.width() / 2, zone.height() / 2);
  if (c.red() > 150 && c.green() > 150 && c.blue() < 100) return TCouleurLumiere::Jaune;
  if (c.green() > c.red() + 60 && c.green() > c.blue() + 60) return TCouleurLumiere::Verte;
  if (c.red() > c.green() + 80 && c.red() > c.blue() + 80) return TCouleurLumiere::Rouge;
  return TCouleurLumiere::Autre;
}

TCouleurLumiere CouleurLumiere(const TSessionProgramme& s, const TInventaire& i) {
  const TWidgetProgramme* led = i.Visible(QStringLiteral("ILedTrig"));
  return led != nullptr ? CouleurDeLaLumiere(s.Zone(*led)) : TCouleurLumiere::Autre;
}

TEST(ProgramModes, LongTimeBaseXYFigureAndSpectrumOfTheSimulator) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));

  // EA2 and EA3 on, EA2 the trigger channel; then 100 ms a division.
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), TFace::Bas, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[3]"), TFace::Bas, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[2]"), TFace::Bas, kAttenteMs);
  const TInventaire inventaire = session.Inventaire();
  const TWidgetProgramme* bouton100ms = inventaire.VisibleDeTexte(QStringLiteral("SBBals1["), QStringLiteral("100 ms"));
  ASSERT_NE(bouton100ms, nullptr);
  session.CliqueEtAttendsFace(bouton100ms->nom, TFace::Bas, kAttenteMs);
  const TInventaire apresBase = session.Inventaire();
  const TWidgetProgramme* ecran = apresBase.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(ecran, nullptr);

  // The slow sweep: pictures a tenth of a second apart until two in a row show the front, the
  // second further right (a sweep of one second wraps now and then between two pictures).
  std::optional<std::pair<QImage, QImage>> avance;
  std::optional<int> frontPrecedent;
  QImage precedente;
  QElapsedTimer attente;
  attente.start();
  while (!avance && attente.elapsed() < kAttenteMs) {
    if (!precedente.isNull()) QThread::msleep(100);
    const QImage vue = session.Zone(*ecran).convertToFormat(QImage::Format_RGB32);
    const std::optional<int> front = FrontDuBalayage(vue);
    if (front && frontPrecedent && *front > *frontPrecedent) avance = std::make_pair(precedente, vue);
    frontPrecedent = front;
    precedente = vue;
  }
  session.Capture(QStringLiteral("program_modes_slow_sweep.png"));
  ASSERT_TRUE(avance.has_value()) << "no front moving right in pictures 0.1 s apart";
  avance->first.save(testing_support::DossierSortiesTests() + QStringLiteral("/program_modes_slow_sweep_1.png"));
  avance->second.save(testing_support::DossierSortiesTests() + QStringLiteral("/program_modes_slow_sweep_2.png"));
  {
    // Behind the front the new trace, ahead of it the old one: traces on both sides.
    const QImage& vue = avance->second;
    const int front = *FrontDuBalayage(vue);
    const std::vector<bool> unies = ColonnesUnies(vue, vue.height() / 5, vue.height() * 4 / 5);
    const auto traces = [&](int x1, int x2) {
      int n = 0;
      for (int x = x1; x < x2; ++x) n += unies[static_cast<std::size_t>(x)] ? 0 : 1;
      return n;
    };
    EXPECT_GT(traces(0, front - 4), 0);
    EXPECT_GT(traces(front + 1, vue.width()), 0);
  }

  // XY: EA3 against EA2, both at the same sensitivity. EA0 carries generator output 1 (on at
  // start-up) and is switched off first; the trigger waits on EA1 (output 2, off, so silent):
  // the empty screen is the reference. With EA1 switched off too the abscissa goes to the first
  // active channel, EA2; triggered on EA2 the figure comes.
  // The XY and spectrum modes come with the window's mode switch and its abscissa buttons.
  ASSERT_NE(session.Inventaire().Visible(QStringLiteral("SBVoiesAbs_[0]")), nullptr)
      << "no abscissa buttons in the scope window: XY and spectrum cannot be tried";
  ASSERT_EQ(session.FaceAffichee(QStringLiteral("sbSens[2][1]")), TFace::Bas);
  ASSERT_EQ(session.FaceAffichee(QStringLiteral("sbSens[3][1]")), TFace::Bas);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[0]"), TFace::Haut, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[1]"), TFace::Bas, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBXY"), TFace::Bas, kAttenteMs);
  // During the sweep a new trigger channel is taken at the end of the frame under way (a second
  // at 100 ms a division), and a mode change asked in the same frame is served first; the switch
  // itself puts the channels on again one by one, the first one on being the trigger channel for
  // a moment, before it gives the chosen one back. EA1 is the trigger channel once both are done.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBVoiesSynchro[1]"), TFace::Bas, kAttenteMs))
      << "the trigger channel is " << testing_support::NomFace(session.FaceAffichee(QStringLiteral("SBVoiesSynchro[1]")))
      << " on EA1 in XY";
  const QImage vide = session.Zone(*ecran).convertToFormat(QImage::Format_RGB32);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[1]"), TFace::Haut, kAttenteMs);
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBVoiesAbs_[2]"), TFace::Bas, kAttenteMs));
  if (session.FaceAffichee(QStringLiteral("SBVoiesSynchro[2]")) != TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[2]"), TFace::Bas, kAttenteMs);
  // The Lissajous figure of 300 Hz against 200 Hz touches its top and bottom edges three times
  // (the ordinate's turns per common period), and its height over its width is the ratio of
  // the amplitudes on equal scales.
  const int tours = static_cast<int>(kFrequenceEA3) / std::gcd(static_cast<int>(kFrequenceEA2), static_cast<int>(kFrequenceEA3));
  TFigure figure;
  attente.restart();
  for (bool premiere = true; premiere || attente.elapsed() < kAttenteMs; premiere = false) {
    if (!premiere) QThread::msleep(300);
    figure = Difference(session.Zone(*ecran).convertToFormat(QImage::Format_RGB32), vide);
    if (!figure.cadre.isEmpty() && GroupesSurLaLigne(figure, figure.cadre.top()) == tours &&
        GroupesSurLaLigne(figure, figure.cadre.bottom()) == tours)
      break;
  }
  session.Capture(QStringLiteral("program_modes_xy.png"));
  ASSERT_FALSE(figure.cadre.isEmpty()) << "no figure in XY";
  EXPECT_EQ(GroupesSurLaLigne(figure, figure.cadre.top()), tours);
  EXPECT_EQ(GroupesSurLaLigne(figure, figure.cadre.bottom()), tours);
  EXPECT_NEAR(static_cast<double>(figure.cadre.height()) / figure.cadre.width(), kAmplitudeEA3 / kAmplitudeEA2, 0.15);

  // Spectrum of EA2 alone, 50 Hz a division from 0 Hz: the peak on the fourth line. The
  // continuous acquisition goes on in the new mode, on the automatic trigger type chosen just
  // before: its first frame comes untriggered and gives the level of the next ones.
  {
    // XY takes the type at the end of its frame: one frame untriggered (yellow), then triggered
    // ones (green). The light is watched from the click on, in pictures of the light alone: the
    // wait for the button's face first (inventories, which a loaded machine makes slow) could let
    // the one untriggered frame go by unseen.
    const TInventaire avantSynchro = session.Inventaire();
    const TWidgetProgramme* led = avantSynchro.Visible(QStringLiteral("ILedTrig"));
    ASSERT_NE(led, nullptr) << "no trigger light";
    const QRect lumiere = led->rect;
    session.Clique(QStringLiteral("SBSynchroAuto"));
    bool jaune = false, verte = false;
    attente.restart();
    while (!verte && attente.elapsed() < kAttenteMs) {
      const TCouleurLumiere c = CouleurDeLaLumiere(session.Zone(lumiere));
      jaune = jaune || c == TCouleurLumiere::Jaune;
      verte = jaune && c == TCouleurLumiere::Verte;
      if (!verte) QThread::msleep(20);
    }
    EXPECT_TRUE(verte) << "XY on the automatic trigger type: " << (jaune ? "no triggered frame" : "no untriggered frame");
    ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBSynchroAuto"), TFace::Bas, kAttenteMs));
  }
  session.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kAttenteMs);
  // The loop switches between two frames: the spectrum's panel shows once it has.
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBEchFreqSpecLin[0]")) != nullptr; }, kAttenteMs));
  // A spectrum comes ("Store" offered), and the unit then triggers on the level its frame gave:
  // the light turns green at the next frames.
  {
    bool stocker = false, verte = false;
    attente.restart();
    while (!(stocker && verte) && attente.elapsed() < kAttenteMs) {
      const TInventaire i = session.Inventaire();
      const TWidgetProgramme* memoriser = i.Visible(QStringLiteral("SBMemoriser"));
      stocker = stocker || (memoriser != nullptr && memoriser->actif);
      verte = verte || (stocker && CouleurLumiere(session, i) == TCouleurLumiere::Verte);
      if (!(stocker && verte)) QThread::msleep(100);
    }
    if (!(stocker && verte)) session.Capture(QStringLiteral("program_modes_spectrum_auto.png"));
    ASSERT_TRUE(stocker) << "no spectrum on the automatic trigger type";
    EXPECT_TRUE(verte) << "the spectrum's frames on the automatic trigger type never triggered on a level";
  }
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas);
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBMonocoup")), TFace::Desactive);
  // EA2 on before the others go off: a spectrum left without a channel ends the continuous
  // acquisition, as the last channel switched off does in every mode.
  if (session.FaceAffichee(QStringLiteral("SBVoiesActives[2]")) != TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), TFace::Bas, kAttenteMs);
  for (int c : {0, 1, 3}) {
    const QString nom = QStringLiteral("SBVoiesActives[%1]").arg(c);
    if (session.FaceAffichee(nom) == TFace::Bas) session.CliqueEtAttendsFace(nom, TFace::Haut, kAttenteMs);
  }
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas);
  const TInventaire inventaireSpectre = session.Inventaire();
  const TWidgetProgramme* hzParDivision = inventaireSpectre.Visible(QStringLiteral("SBEchFreqSpecLin[0]"));
  ASSERT_NE(hzParDivision, nullptr);
  ASSERT_EQ(session.FaceAffichee(hzParDivision->nom), TFace::Bas);
  const double hz = hzParDivision->texte.simplified().section(QLatin1Char(' '), 0, 0).toDouble();
  ASSERT_GT(hz, 0);
  // The spectrum's grid: the thin runs of uniform columns over the middle rows of its zone.
  std::optional<int> pic, attendu;
  QImage vueSpectre;
  QRgb couleurGrille = 0;
  std::vector<int> colonnesGrille;
  attente.restart();
  for (bool premiere = true; (premiere || attente.elapsed() < kAttenteMs) && !(pic && attendu && std::abs(*pic - *attendu) <= 3);
       premiere = false) {
    if (!premiere) QThread::msleep(300);
    const QImage vue = session.Zone(*ecran).convertToFormat(QImage::Format_RGB32);
    // The grid lines: the thin runs that start with the colour most of them start with.
    std::vector<std::pair<int, QRgb>> fines;
    std::map<QRgb, int> couleurs;
    for (const auto& [debut, fin] : Plages(ColonnesUnies(vue, vue.height() / 2, vue.height() * 3 / 4)))
      if (fin - debut <= 2) {
        fines.emplace_back(debut, vue.pixel(debut, vue.height() / 2));
        ++couleurs[fines.back().second];
      }
    std::vector<int> lignes;
    if (!couleurs.empty()) {
      const QRgb grille = std::max_element(couleurs.begin(), couleurs.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                          })->first;
      for (const auto& [x, c] : fines)
        if (c == grille) lignes.push_back(x);
      couleurGrille = grille;
    }
    vueSpectre = vue;
    colonnesGrille = lignes;
    // The bar: the column with the most pixels of EA2's warm colour under the middle.
    int meilleur = 0;
    pic.reset();
    for (int x = 0; x < vue.width(); ++x) {
      int n = 0;
      for (int y = vue.height() / 2; y < vue.height() * 19 / 20; ++y) {
        const QColor c = vue.pixelColor(x, y);
        n += c.red() > 200 && c.red() > c.blue() + 80 ? 1 : 0;
      }
      if (n > meilleur) {
        meilleur = n;
        pic = x;
      }
    }
    if (lignes.size() >= 6) {
      const double pas = static_cast<double>(lignes.back() - lignes.front()) / static_cast<double>(lignes.size() - 1);
      // 0 Hz is on the grid's left frame, one division before the first thin line.
      attendu = static_cast<int>(std::lround(lignes.front() - pas + kFrequenceEA2 / hz * pas));
    }
  }
  if (!(attendu && pic)) session.Capture(QStringLiteral("program_modes_spectrum.png"));
  ASSERT_TRUE(attendu.has_value()) << "no grid of the spectrum";
  ASSERT_TRUE(pic.has_value()) << "no spectrum bar";
  // The bar's height is the amplitude of the sine over EA2's sensitivity, in divisions of the
  // grid (no vertical zoom or offset at start-up), above the zero line at the grid's bottom. The
  // resolution puts the simulator's frequency on a bin: that bin holds the sine's amplitude.
  const TWidgetProgramme* sensEA2 = nullptr;
  for (const TWidgetProgramme* b : inventaireSpectre.VisiblesCommencantPar(QStringLiteral("sbSens[2][")))
    if (session.FaceAffichee(b->nom) == TFace::Bas) sensEA2 = b;
  ASSERT_NE(sensEA2, nullptr) << "no sensitivity of EA2 pressed";
  const double sensibilite = SensibiliteDuBouton(sensEA2->texte);
  ASSERT_GT(sensibilite, 0) << sensEA2->texte.toStdString();
  const TWidgetProgramme* resolution = nullptr;
  for (const TWidgetProgramme* b : inventaireSpectre.VisiblesCommencantPar(QStringLiteral("SBResSpec[")))
    if (session.FaceAffichee(b->nom) == TFace::Bas) resolution = b;
  ASSERT_NE(resolution, nullptr) << "no resolution pressed";
  const double pasF = resolution->texte.simplified().section(QLatin1Char(' '), 0, 0).toDouble();
  ASSERT_GT(pasF, 0) << resolution->texte.toStdString();
  ASSERT_NEAR(kFrequenceEA2 / pasF, std::round(kFrequenceEA2 / pasF), 0.05) << "the sine falls between two bins";
  ASSERT_GE(colonnesGrille.size(), 2u);
  const std::vector<int> grilleSpectre = DernierePasReguliere(
      LignesHorizontales(vueSpectre, couleurGrille, colonnesGrille.front() + 1, colonnesGrille.back() - 1));
  ASSERT_GE(grilleSpectre.size(), 5u) << "no horizontal lines of the spectrum's grid";
  const double ppdSpectre =
      static_cast<double>(grilleSpectre.back() - grilleSpectre.front()) / static_cast<double>(grilleSpectre.size() - 1);
  const int zero = grilleSpectre.back();
  int sommet = Chaude(vueSpectre, *pic, zero) ? zero : zero - 1;
  while (sommet > 0 && Chaude(vueSpectre, *pic, sommet - 1)) --sommet;
  EXPECT_NEAR(zero - sommet, ppdSpectre * kAmplitudeEA2 / sensibilite, 1.5)
      << "bar from row " << sommet << " to the zero line at " << zero << ", " << ppdSpectre << " pixels a division, "
      << sensEA2->texte.toStdString() << " a division";

  // The signals' strip above the spectrum shows EA2's sine from the time base on, without a
  // time scale pressed: EA2's trace across the strip, crossing a row several times a period.
  constexpr int kPeriodesMin = 3;
  int colonnesTrace = 0, traversees = 0;
  QImage vueBande;
  attente.restart();
  for (bool premiere = true; (premiere || attente.elapsed() < kAttenteMs) && !(colonnesTrace > 0 && traversees >= 2 * kPeriodesMin);
       premiere = false) {
    if (!premiere) QThread::msleep(300);
    const QImage vue = session.Zone(*ecran).convertToFormat(QImage::Format_RGB32);
    const auto chaude = [&](int x, int y) {
      const QColor c = vue.pixelColor(x, y);
      return c.red() > 200 && c.red() > c.blue() + 80;
    };
    const int y1 = vue.height() / 20, y2 = vue.height() * 3 / 10;
    int gauche = vue.width(), droite = -1;
    traversees = 0;
    for (int y = y1; y <= y2; ++y) {
      int groupes = 0;
      for (int x = 0; x < vue.width(); ++x) {
        if (!chaude(x, y)) continue;
        gauche = std::min(gauche, x);
        droite = std::max(droite, x);
        if (x == 0 || !chaude(x - 1, y)) ++groupes;
      }
      traversees = std::max(traversees, groupes);
    }
    colonnesTrace = droite >= gauche && droite - gauche > vue.width() / 2 ? droite - gauche : 0;
    vueBande = vue;
  }
  session.Capture(QStringLiteral("program_modes_spectrum.png"));
  EXPECT_NEAR(*pic, *attendu, 3);
  EXPECT_GT(colonnesTrace, 0) << "EA2's trace does not run across the signals' strip";
  EXPECT_GE(traversees, 2 * kPeriodesMin) << "fewer than " << kPeriodesMin << " periods of EA2 in the strip";
  // The strip's scale: each signal over its norm (its largest magnitude), a norm to a division,
  // about the strip's middle line; the strip is two divisions high. The sine spans the strip
  // from its top line to its bottom line.
  const std::vector<int> rangeesBande =
      LignesHorizontales(vueBande, couleurGrille, colonnesGrille.front() + 1, colonnesGrille.back() - 1);
  std::vector<int> bande;
  for (int y : rangeesBande)
    if (y < grilleSpectre.front()) bande.push_back(y);
  ASSERT_GE(bande.size(), 3u) << "no lines of the signals' strip";
  bande.erase(bande.begin(), bande.end() - 3);
  const int hautBande = bande[0], milieuBande = bande[1], basBande = bande[2];
  EXPECT_NEAR(milieuBande - hautBande, basBande - milieuBande, 1) << "the strip's lines are not two divisions";
  int yMin = basBande, yMax = hautBande;
  for (int y = hautBande; y <= basBande; ++y)
    for (int x = colonnesGrille.front(); x <= colonnesGrille.back(); ++x)
      if (Chaude(vueBande, x, y)) {
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
      }
  ASSERT_LT(yMin, yMax) << "no trace in the signals' strip";
  const double divisionBande = (basBande - hautBande) / 2.0;
  EXPECT_NEAR(milieuBande - yMin, divisionBande, 3) << "the sine's crest is not a division above the middle line";
  EXPECT_NEAR(yMax - milieuBande, divisionBande, 3) << "the sine's trough is not a division below the middle line";

  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace trames_du_programme
