// The spectrum's Fourier series and its way back to a generator, in the real program on the
// simulated QL7, as a user meets them: output 1 (looped back onto EA0) set to a 1 kHz square in
// its window, the spectrum of EA0 alone turns from the FFT into the Fourier series when
// "Period" is pressed, its bars on the harmonics of 1 kHz, and "On generator" is offered; then
// the series of EA2 (the simulator's 200 Hz sine) sent to output 1, switched off first so that
// it is free, and EA0 shows that 200 Hz signal. Screenshots of each step go into the tests'
// output folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/numbers.h"
#include "platform/settings_store.h"
#include "scope/display/colour_sets.h"
#include "tests/app/legend_values_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

// A namespace of its own: the test folder is compiled in unity batches.
namespace spectre_vers_generateur {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

using testing_support::NombreDeLEdit;

// The button of a family (name prefix) that shows this caption, or an empty name.
QString BoutonDeLegende(const TInventaire& i, const QString& prefixe, const QString& legende) {
  const TWidgetProgramme* w = i.VisibleDeTexte(prefixe, legende);
  return w != nullptr ? w->nom : QString();
}

// Types a text into an edit of window 1 as a user does (a click into it, everything selected,
// the text, Enter) and waits for the edit to show the value the test expects.
void TapeValeur(TSessionProgramme& s, const QString& edit, const QString& texte,
                const std::function<bool(const QString&)>& montre) {
  const auto vu = [&edit, &montre](const TInventaire& i) {
    const TWidgetProgramme* w = i.Visible(edit);
    return w != nullptr && montre(w->texte);
  };
  std::optional<TInventaire> lu;
  for (int essai = 0; essai < 3 && !lu.has_value(); ++essai) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* w = i.Visible(edit);
    ASSERT_NE(w, nullptr) << edit.toStdString();
    if (!s.CliqueEtAttendsClavier(w->rect.center(), edit, 8000)) continue;
    s.X().Touche(QStringLiteral("ctrl+a"));
    s.X().Tape(texte, 60);
    s.X().Touche(QStringLiteral("Return"));
    lu = s.AttendsInventaire(vu, 8000);
  }
  ASSERT_TRUE(lu.has_value()) << edit.toStdString() << " does not show what \"" << texte.toStdString() << "\" gives";
}

// The spectrum quadrant of the scope screen as a user reads it: its grid (an upright line a
// division of frequency, 0 Hz on the first) and its bars, the runs of columns that hold the
// channel's light curve colour, by the middle of each run.
struct TSpectreLu {
  testing_support::TGrilleEcran grille;
  std::vector<double> barres;
  QImage image;
};

TSpectreLu LitSpectre(TSessionProgramme& s, const QRect& ecran) {
  TSpectreLu lu;
  // The quadrant: the screen's lower half (below the time labels of the signals' strip), down to
  // the screen's edge; the bars stand on its grid's lowest line, and are looked for between its
  // first and last lines (the frequency labels below are left out).
  const QRect quadrant(ecran.left(), ecran.top() + ecran.height() * 47 / 100, ecran.width(),
                       ecran.height() - ecran.height() * 47 / 100);
  lu.image = s.Zone(quadrant).convertToFormat(QImage::Format_RGB32);
  lu.grille = testing_support::LitGrille(lu.image);
  const int haut = lu.grille.valide ? lu.grille.lignes.front() : 0;
  const int bas = lu.grille.valide ? lu.grille.lignes.back() : lu.image.height() - 1;
  const auto claire = [](QRgb c) { return qRed(c) > 170 && qGreen(c) > 170 && qBlue(c) < qRed(c) - 30; };
  int debut = -1;
  for (int x = 0; x <= lu.image.width(); ++x) {
    bool t = false;
    for (int y = haut; x < lu.image.width() && y <= bas && y < lu.image.height() && !t; ++y) t = claire(lu.image.pixel(x, y));
    if (t && debut < 0) debut = x;
    if (!t && debut >= 0) {
      lu.barres.push_back((debut + x - 1) / 2.0);
      debut = -1;
    }
  }
  return lu;
}

// The frequency of every bar, from the grid (hz a division, 0 Hz on the first upright line).
std::vector<double> Frequences(const TSpectreLu& lu, double hzParDiv) {
  std::vector<double> f;
  if (!lu.grille.valide) return f;
  for (double x : lu.barres) f.push_back((x - lu.grille.colonnes.front()) / lu.grille.pxParDivH * hzParDiv);
  return f;
}

// Every bar on a multiple of the fundamental within a pixel and a half, and one on each of the
// harmonics asked.
bool SurLaGrilleHarmonique(const std::vector<double>& f, double fondamental, double pxParHz,
                           std::initializer_list<int> harmoniques) {
  if (f.empty()) return false;
  for (double v : f)
    if (std::abs(v - std::round(v / fondamental) * fondamental) * pxParHz > 1.5) return false;
  for (int h : harmoniques) {
    const bool la = std::any_of(f.begin(), f.end(), [&](double v) { return std::abs(v - h * fondamental) * pxParHz <= 1.5; });
    if (!la) return false;
  }
  return true;
}

std::string Texte(const std::vector<double>& f) {
  std::string t;
  for (double v : f) t += std::to_string(static_cast<int>(std::lround(v))) + " ";
  return t;
}

// Waits until the named button is enabled (or disabled).
bool AttendsActif(TSessionProgramme& s, const QString& nom, bool actif) {
  return s.AttendsInventaire(
              [&](const TInventaire& i) {
                const TWidgetProgramme* b = i.Visible(nom);
                return b != nullptr && b->actif == actif;
              },
              kAttenteMs)
      .has_value();
}

// Waits for a spectrum whose bars satisfy the condition.
std::optional<TSpectreLu> AttendsSpectre(TSessionProgramme& s, const QRect& ecran,
                                         const std::function<bool(const TSpectreLu&)>& condition) {
  QElapsedTimer chrono;
  chrono.start();
  while (chrono.elapsed() < kAttenteMs && !s.Fini()) {
    TSpectreLu lu = LitSpectre(s, ecran);
    if (lu.grille.valide && condition(lu)) return lu;
    QThread::msleep(200);
  }
  return std::nullopt;
}

// The time labels under the signal strip, as the screen shows them: the first band of rows from
// the top of the screen that holds label text (near-white pixels), and in it the runs of
// columns that hold text, the blanks inside a label (between its number and its unit) closed.
std::vector<std::pair<int, int>> EtiquettesDuTemps(const QImage& ecran, std::pair<int, int>* bande = nullptr) {
  const QImage image = ecran.convertToFormat(QImage::Format_RGB32);
  const auto blanc = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; };
  // Inside the bezel, whose light edges are not text: a column white over half the screen's
  // height is a line; a row of text crosses its glyphs in short runs, never along a line.
  const int gauche = image.width() * 4 / 100, droite = image.width() * 96 / 100;
  std::vector<bool> ligneDebout(static_cast<std::size_t>(image.width()), false);
  for (int x = 0; x < image.width(); ++x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += blanc(image.pixel(x, y)) ? 1 : 0;
    ligneDebout[static_cast<std::size_t>(x)] = n * 2 > image.height();
  }
  const auto blancHorsLignes = [&](int x, int y) {
    return !ligneDebout[static_cast<std::size_t>(x)] && blanc(image.pixel(x, y));
  };
  const auto ligneDeTexte = [&](int y) {
    int n = 0, suite = 0, plusLongue = 0;
    for (int x = gauche; x < droite; ++x) {
      const bool b = blancHorsLignes(x, y);
      n += b ? 1 : 0;
      suite = b ? suite + 1 : 0;
      plusLongue = std::max(plusLongue, suite);
    }
    return n >= 3 && plusLongue < 30;
  };
  // The first band at least as tall as a line of text (a few stray white pixels of the traces
  // make thinner ones).
  int haut = -1, bas = -1;
  for (int y = image.height() * 4 / 100; y < image.height() && bas < 0; ++y) {
    const bool texte = ligneDeTexte(y);
    if (texte && haut < 0) haut = y;
    if (!texte && haut >= 0) {
      if (y - haut >= 6) bas = y;
      else haut = -1;
    }
  }
  std::vector<std::pair<int, int>> etiquettes;
  if (bande != nullptr) *bande = {haut, bas};
  if (haut < 0 || bas < 0) return etiquettes;
  const int blancInterieur = std::max(3, bas - haut);  // the space before the unit
  int debut = -1, fin = -1;
  for (int x = gauche; x < droite; ++x) {
    bool texte = false;
    for (int y = haut; y < bas && !texte; ++y) texte = blancHorsLignes(x, y);
    if (!texte) continue;
    if (debut >= 0 && x - fin > blancInterieur) {
      etiquettes.emplace_back(debut, fin);
      debut = -1;
    }
    if (debut < 0) debut = x;
    fin = x;
  }
  if (debut >= 0) etiquettes.emplace_back(debut, fin);
  return etiquettes;
}

// No time label runs into its neighbour: every label as wide as the others (within a third),
// two labels merged into one run being twice as wide.
void EtiquettesDuTempsSeparees(const QImage& ecran, const char* quand) {
  SCOPED_TRACE(quand);
  std::pair<int, int> bande;
  const auto etiquettes = EtiquettesDuTemps(ecran, &bande);
  std::string liste = "rows " + std::to_string(bande.first) + ".." + std::to_string(bande.second) + ": ";
  for (const auto& [debut, fin] : etiquettes) liste += std::to_string(debut) + ".." + std::to_string(fin) + " ";
  if (etiquettes.size() < 3u)
    ecran.save(QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("spectrum_time_labels_unread.png")));
  ASSERT_GE(etiquettes.size(), 3u) << "no time labels under the signal strip: " << liste;
  std::vector<int> largeurs;
  for (const auto& [debut, fin] : etiquettes) largeurs.push_back(fin - debut + 1);
  std::vector<int> triees = largeurs;
  std::sort(triees.begin(), triees.end());
  const int mediane = triees[triees.size() / 2];
  for (int l : largeurs) EXPECT_LE(l * 3, mediane * 4) << "two time labels run into each other: " << liste;
}

// The visible buttons of a family lie inside their panel and on the screen.
void BoutonsDansLePanneau(const TInventaire& i, const QString& prefixe, const QString& panneau, const QSize& ecran) {
  const TWidgetProgramme* p = i.Visible(panneau);
  ASSERT_NE(p, nullptr) << panneau.toStdString();
  const auto boutons = i.VisiblesCommencantPar(prefixe);
  EXPECT_GE(boutons.size(), 2u) << prefixe.toStdString();
  for (const TWidgetProgramme* b : boutons) {
    EXPECT_TRUE(p->rect.contains(b->rect)) << b->nom.toStdString() << " (\"" << b->texte.toStdString()
                                           << "\") leaves " << panneau.toStdString();
    EXPECT_TRUE(QRect(QPoint(0, 0), ecran).contains(b->rect)) << b->nom.toStdString() << " leaves the screen";
  }
}

// Channel c alone on.
void VoieSeule(TSessionProgramme& s, int c) {
  const QString voie = QStringLiteral("SBVoiesActives[%1]").arg(c);
  if (s.FaceAffichee(voie) != TFace::Bas) s.CliqueEtAttendsFace(voie, TFace::Bas, kAttenteMs);
  for (int autre = 0; autre < 4; ++autre) {
    const QString nom = QStringLiteral("SBVoiesActives[%1]").arg(autre);
    if (autre != c && s.FaceAffichee(nom) == TFace::Bas) s.CliqueEtAttendsFace(nom, TFace::Haut, kAttenteMs);
  }
}

TEST(ProgramSpectrumGenerator, FourierSeriesOfASquareAndTheMeasuredSeriesSentToOutputOne) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = testing_support::EcranClassiqueEtValeursTapees;
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));

  // Output 1: a 1 kHz square, set in its window (it runs from the start).
  session.Clique(QStringLiteral("SBVoirGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBSignalCreneaux")) != nullptr; }, kAttenteMs));
  if (session.FaceAffichee(QStringLiteral("SBtMarcheArret")) != TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBtMarcheArret"), TFace::Bas, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBSignalCreneaux"), TFace::Bas, kAttenteMs);
  TapeValeur(session, QStringLiteral("EditFreq"), QStringLiteral("1k"),
             [](const QString& t) { return std::abs(NombreDeLEdit(t) - 1000) < 0.5; });
  ASSERT_FALSE(HasFatalFailure());
  session.Capture(QStringLiteral("spectrum_generator_square.png"));
  // Window 1 hidden from the bar: the scope screen shows whole.
  session.Clique(QStringLiteral("SBCacherGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheGBF_QL7")) == nullptr; }, kAttenteMs));

  // The spectrum of EA0 alone at 20 Hz of resolution (a 50 ms frame), 1 kHz a division.
  session.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBRecherchePeriode")) != nullptr; }, kAttenteMs));
  VoieSeule(session, 0);
  const QString resolution = BoutonDeLegende(session.Inventaire(), QStringLiteral("SBResSpec["), QStringLiteral("20 Hz"));
  ASSERT_FALSE(resolution.isEmpty());
  session.CliqueEtAttendsFace(resolution, TFace::Bas, kAttenteMs);
  const QString kHzParDiv = BoutonDeLegende(session.Inventaire(), QStringLiteral("SBEchFreqSpecLin["), QStringLiteral("1 kHz"));
  ASSERT_FALSE(kHzParDiv.isEmpty());
  session.CliqueEtAttendsFace(kHzParDiv, TFace::Bas, kAttenteMs);
  const TInventaire inventaire = session.Inventaire();
  const TWidgetProgramme* iEcran = inventaire.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(iEcran, nullptr);
  const QRect ecran = iEcran->rect;
  // The FFT, "Period" up: nothing to send.
  const auto fft = AttendsSpectre(session, ecran, [](const TSpectreLu& lu) { return lu.barres.size() >= 3; });
  session.Capture(QStringLiteral("spectrum_generator_fft.png"));
  ASSERT_TRUE(fft.has_value()) << "no bars of the square's spectrum";
  // At 20 Hz of resolution the signal time scales offered (2 ms to 5 µs) lie in their panel, and
  // the strip's time labels stand apart.
  BoutonsDansLePanneau(session.Inventaire(), QStringLiteral("SBEchtSpec["), QStringLiteral("PanelSpectre_"),
                       QSize(1600, 1200));
  EtiquettesDuTempsSeparees(session.Zone(ecran), "the square's spectrum at 20 Hz");
  EXPECT_TRUE(AttendsActif(session, QStringLiteral("SBEnvoiSpectreGBF"), false));

  // "Period": the Fourier series on the harmonics of 1 kHz (the odd ones of a square), and "On
  // generator" offered.
  session.CliqueEtAttendsFace(QStringLiteral("SBRecherchePeriode"), TFace::Bas, kAttenteMs);
  const bool offert = AttendsActif(session, QStringLiteral("SBEnvoiSpectreGBF"), true);
  const double pxParHz = fft->grille.pxParDivH / 1000.0;
  const auto serie = AttendsSpectre(session, ecran, [&](const TSpectreLu& lu) {
    return SurLaGrilleHarmonique(Frequences(lu, 1000), 1000, pxParHz, {1, 3, 5, 7});
  });
  session.Capture(QStringLiteral("spectrum_generator_fourier.png"));
  EXPECT_TRUE(offert) << "\"On generator\" is not offered with the Fourier series";
  ASSERT_TRUE(serie.has_value()) << "the bars are not on the harmonics of 1 kHz: "
                                 << Texte(Frequences(LitSpectre(session, ecran), 1000));
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBRecherchePeriode")), TFace::Bas);

  // The series of EA2 (the simulator's 200 Hz sine), 100 Hz a division.
  VoieSeule(session, 2);
  const QString centHz = BoutonDeLegende(session.Inventaire(), QStringLiteral("SBEchFreqSpecLin["), QStringLiteral("100 Hz"));
  ASSERT_FALSE(centHz.isEmpty());
  session.CliqueEtAttendsFace(centHz, TFace::Bas, kAttenteMs);
  const auto serieEA2 = AttendsSpectre(session, ecran, [&](const TSpectreLu& lu) {
    return SurLaGrilleHarmonique(Frequences(lu, 100), 200, lu.grille.pxParDivH / 100.0, {1});
  });
  session.Capture(QStringLiteral("spectrum_generator_ea2.png"));
  ASSERT_TRUE(serieEA2.has_value()) << "no 200 Hz fundamental of EA2: " << Texte(Frequences(LitSpectre(session, ecran), 100));
  // Output 1 switched off in its window: it is free for the series.
  session.Clique(QStringLiteral("SBVoirGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBtMarcheArret")) != nullptr; }, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBtMarcheArret"), TFace::Haut, kAttenteMs);
  ASSERT_TRUE(AttendsActif(session, QStringLiteral("SBEnvoiSpectreGBF"), true));
  // "On generator": output 1 on again with the measured series, a 200 Hz fundamental.
  session.Clique(QStringLiteral("SBEnvoiSpectreGBF"));
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBtMarcheArret"), TFace::Bas, kAttenteMs))
      << "output 1 is not switched on with the series";
  const auto frequence = session.AttendsInventaire(
      [](const TInventaire& i) {
        const TWidgetProgramme* e = i.Visible(QStringLiteral("EditFreq"));
        return e != nullptr && std::abs(NombreDeLEdit(e->texte) - 200) < 1;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("spectrum_generator_sent.png"));
  EXPECT_TRUE(frequence.has_value()) << "window 1 does not show the 200 Hz fundamental";
  session.Clique(QStringLiteral("SBCacherGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheGBF_QL7")) == nullptr; }, kAttenteMs));
  // EA0, looped from output 1: its Fourier series has the 200 Hz fundamental.
  VoieSeule(session, 0);
  const auto ea0 = AttendsSpectre(session, ecran, [&](const TSpectreLu& lu) {
    return SurLaGrilleHarmonique(Frequences(lu, 100), 200, lu.grille.pxParDivH / 100.0, {1});
  });
  session.Capture(QStringLiteral("spectrum_generator_ea0.png"));
  ASSERT_TRUE(ea0.has_value()) << "EA0 does not show the 200 Hz fundamental: "
                               << Texte(Frequences(LitSpectre(session, ecran), 100));
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// The texts a frequency may be shown with, in either decimal separator: every value from bas to
// haut with 4 digits, and the given others.
std::vector<QString> TextesFrequence(double bas, double haut, const std::vector<double>& autres) {
  const QChar ancien = SeparateurDecimal;
  std::vector<QString> textes;
  for (QChar separateur : {QLatin1Char(','), QLatin1Char('.')}) {
    SeparateurDecimal = separateur;
    for (const QString& t : testing_support::legendes::Candidats(bas, haut, 4, QStringLiteral("Hz")))
      textes.push_back(t);
    for (double f : autres) textes.push_back(FormateNombre(4, 4, f) + QStringLiteral("Hz"));
  }
  SeparateurDecimal = ancien;
  return textes;
}

// A 500 Hz square of output 1 on EA0 in the spectrum at 2 Hz of resolution, where a period of
// the square is 16.4 samples: EA0's frequency row reads 500,0 Hz, not the 250,0, 166,7 or
// 62,50 Hz that 2, 3 or 8 of its periods give, and its RMS row the square's 2,00 V, not 1,83 V,
// whichever frequency scale is chosen (100, 200 and 500 Hz a division in turn). The four value
// rows on, the classic screen.
TEST(ProgramSpectrumGenerator, ASquaresFrequencyAtTwoHertzOfResolution) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [](platform::SettingsStore& s) {
    testing_support::EcranClassiqueEtValeursTapees(s);
    ASSERT_TRUE(s.openKey(QStringLiteral("Software\\Pelmorax\\SIMULATION QL7\\Oscilloscope"), true));
    for (const char* nom : {"AffichageValeurEfficaces", "AffichageValeursMoyennes", "AffichageValeursPhases",
                            "AffichageValeursFrequences"})
      s.writeBool(QString::fromLatin1(nom), true);
    s.closeKey();
  };
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));

  // Output 1: a 500 Hz square.
  session.Clique(QStringLiteral("SBVoirGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBSignalCreneaux")) != nullptr; }, kAttenteMs));
  if (session.FaceAffichee(QStringLiteral("SBtMarcheArret")) != TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBtMarcheArret"), TFace::Bas, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBSignalCreneaux"), TFace::Bas, kAttenteMs);
  TapeValeur(session, QStringLiteral("EditFreq"), QStringLiteral("500"),
             [](const QString& t) { return std::abs(NombreDeLEdit(t) - 500) < 0.5; });
  ASSERT_FALSE(HasFatalFailure());
  session.Clique(QStringLiteral("SBCacherGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheGBF_QL7")) == nullptr; }, kAttenteMs));

  // The spectrum of EA0 alone at 2 Hz of resolution.
  session.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBRecherchePeriode")) != nullptr; }, kAttenteMs));
  VoieSeule(session, 0);
  // The resolutions' buttons, 0.2 Hz first: the fourth is 2 Hz.
  const QString resolution = QStringLiteral("SBResSpec[3]");
  {
    const TInventaire i = session.Inventaire();
    const TWidgetProgramme* b = i.Visible(resolution);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->texte.simplified().startsWith(QLatin1Char('2'))) << b->texte.toStdString();
  }
  session.CliqueEtAttendsFace(resolution, TFace::Bas, kAttenteMs);

  using namespace testing_support::legendes;
  TLecteurLegende lecteur(JeuCouleurs(0).JCLTexteDown);
  const std::vector<QString> candidats = TextesFrequence(495.0, 505.0, {250.0, 500.0 / 3.0, 62.5, 1000.0});
  std::vector<QString> candidatsEfficace;
  {
    const QChar ancien = SeparateurDecimal;
    for (QChar separateur : {QLatin1Char(','), QLatin1Char('.')}) {
      SeparateurDecimal = separateur;
      for (const QString& c : testing_support::legendes::Candidats(1.7, 2.1, 3, QStringLiteral("V")))
        candidatsEfficace.push_back(c);
    }
    SeparateurDecimal = ancien;
  }
  for (const char* echelle : {"100 Hz", "200 Hz", "500 Hz"}) {
    SCOPED_TRACE(echelle);
    const QString bouton = BoutonDeLegende(session.Inventaire(), QStringLiteral("SBEchFreqSpecLin["),
                                           QString::fromLatin1(echelle));
    ASSERT_FALSE(bouton.isEmpty());
    session.CliqueEtAttendsFace(bouton, TFace::Bas, kAttenteMs);
    std::optional<QString> lu, efficace;
    QElapsedTimer t;
    t.start();
    while ((!lu || !efficace) && t.elapsed() < kAttenteMs) {
      const TInventaire i = session.Inventaire();
      const TWidgetProgramme* legende = i.Visible(QStringLiteral("iLegendes[0]"));
      if (legende != nullptr) {
        // The four value rows: RMS, mean, phase (empty with one channel), frequency.
        const std::vector<TBoite> boites = Boites(session.Zone(legende->rect));
        if (boites.size() == 4) {
          lu = lecteur.Lit(boites[3], candidats);
          efficace = lecteur.Lit(boites[0], candidatsEfficace);
        }
      }
      if (!lu || !efficace) QThread::msleep(300);
    }
    session.Capture(QStringLiteral("spectrum_square_500Hz_%1.png").arg(QString::fromLatin1(echelle).remove(QLatin1Char(' '))));
    ASSERT_TRUE(lu.has_value()) << "EA0's frequency row could not be read";
    EXPECT_NEAR(ValeurDuTexte(*lu, QStringLiteral("Hz")), 500.0, 0.05) << lu->toStdString();
    // The RMS row: the 2 V square's 2,00 V (the simulated converter reads 1.998 V), not 1,83 V.
    ASSERT_TRUE(efficace.has_value()) << "EA0's RMS row could not be read";
    EXPECT_NEAR(ValeurDuTexte(*efficace, QStringLiteral("V")), 2.0, 0.015) << efficace->toStdString();
  }
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// A store with no acquired frame: the trigger level set above the 2 V sine of EA0 (output 1)
// and a new time base, the continuous sweep never triggers; stopped, "Store" stores nothing and
// says so (the frame left on the screen is the previous time base's).
TEST(ProgramSpectrumGenerator, AStoreWithoutAnAcquiredFrameStoresNothingAndSaysSo) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = testing_support::EcranClassiqueEtValeursTapees;
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  ASSERT_EQ(session.FaceAffichee(QStringLiteral("SBVoiesSynchro[0]")), TFace::Bas);
  // Level 6 V, typed.
  TapeValeur(session, QStringLiteral("EditUSeuilDecl"), QStringLiteral("6"),
             [](const QString& t) { return std::abs(NombreDeLEdit(t) - 6) < 0.01; });
  ASSERT_FALSE(HasFatalFailure());
  // A new time base: the record starts again empty, and no frame triggers.
  const QString base = BoutonDeLegende(session.Inventaire(), QStringLiteral("SBBals1["), QStringLiteral("2 ms"));
  ASSERT_FALSE(base.isEmpty());
  session.CliqueEtAttendsFace(base, TFace::Bas, kAttenteMs);
  QThread::msleep(1500);
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  ASSERT_TRUE(AttendsActif(session, QStringLiteral("SBMemoriser"), true));
  session.Clique(QStringLiteral("SBMemoriser"));
  const auto message = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("MessageRienAMemoriser")) != nullptr; }, kAttenteMs);
  session.Capture(QStringLiteral("store_without_frame.png"));
  ASSERT_TRUE(message.has_value()) << "no message for a store without an acquired frame";
  // The message's text, as the window shows it.
  const TWidgetProgramme* boite = message->Visible(QStringLiteral("MessageRienAMemoriser"));
  bool texteVu = false;
  for (const TWidgetProgramme& w : message->Widgets())
    texteVu = texteVu || (w.visible && boite->rect.contains(w.rect) && w.texte.contains(QStringLiteral("acqui")));
  EXPECT_TRUE(texteVu);
  ASSERT_TRUE(session.AttendsClavierDansLaFenetreDe(QStringLiteral("MessageRienAMemoriser"), kAttenteMs))
      << "the message has not the keyboard";
  session.X().Touche(QStringLiteral("Return"));
  EXPECT_TRUE(session.AttendsInventaire(
                         [](const TInventaire& i) { return i.Visible(QStringLiteral("MessageRienAMemoriser")) == nullptr; },
                         kAttenteMs)
                  .has_value());
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// The screen menu's "Options d'écran": the preferences open on their display page.
TEST(ProgramSpectrumGenerator, TheScreenMenusDisplayOptionsOpenThePreferencesOnTheirDisplayPage) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  const TInventaire depart = session.AttendsLOscilloscope(kAttenteMs);
  const TWidgetProgramme* ecran = depart.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(ecran, nullptr);
  session.X().Clique(ecran->rect.topLeft() + QPoint(ecran->rect.width() / 3, ecran->rect.height() / 3), 3);
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("MICOptionsEcran")) != nullptr; }, kAttenteMs));
  session.Clique(QStringLiteral("MICOptionsEcran"));
  const auto ouvert = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; }, kAttenteMs);
  session.Capture(QStringLiteral("screen_menu_display_options.png"));
  ASSERT_TRUE(ouvert.has_value()) << "the preferences do not open";
  // The display page is the one shown: its OpenGL choice, not the first page's.
  EXPECT_NE(ouvert->Visible(QStringLiteral("TSPreferences6")), nullptr);
  EXPECT_NE(ouvert->Visible(QStringLiteral("GBModeGL")), nullptr);
  EXPECT_EQ(ouvert->Visible(QStringLiteral("TSPreferences0")), nullptr);
  ASSERT_TRUE(session.AttendsClavierDansLaFenetreDe(QStringLiteral("PCPreferences"), kAttenteMs))
      << "the preferences have not the keyboard";
  session.X().Touche(QStringLiteral("Escape"));
  EXPECT_TRUE(session.AttendsInventaire(
                         [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) == nullptr; }, kAttenteMs)
                  .has_value());
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace spectre_vers_generateur
