// The impedance sweep as a new user tries it, on the real program and the simulated QL7: a 1 µF
// capacitor wired behind the 100 Ω reference resistor, the impedance mode with |Z| alone on a
// logarithmic axis, a single shot clicked; screenshots while it sweeps (front, information text,
// slider progress) and after it, where the |Z| curve lies on 1/(2πfC) on the axes read off the
// screen; then a second sweep stopped by a second press, which keeps the points it measured; last
// the Nyquist diagram of both sweeps, a vertical line each.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "devices/ql7/simulator/simulated_circuits_table.h"
#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_ink.h"

namespace session_balayage_impedance {

using testing_support::CouleurFond;
using testing_support::FrequenceEdit;
using testing_support::PixelsDifferents;
using testing_support::TDiagrammeFrequence;
using testing_support::TEtiquettePossible;
using testing_support::TexteDeWidget;
using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TOptionsSession;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteZMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr double kR = 100.0;        // the reference resistor, ohms
constexpr double kC = 1e-6;         // the load, farads

// The capacitor's impedance, from the simulated bench's response H = R/(R + Z).
double ModuleZ(double f) {
  const std::complex<double> h =
      ql7sim::TransfertCircuitSimule(static_cast<std::int32_t>(ql7sim::GenreCircuit::BancCondensateur), f, kR, kC);
  return std::abs(kR * (1.0 / h - 1.0));
}

// The labels of a logarithmic |Z| axis: decimal logarithms of ohms from -1 to 7 in twentieths,
// with a sign and the given decimal separator, with as many decimals as the value needs or padded
// to one or two ("+2", "+2.0", "+2.5", "+2.50", "+2.25", "0").
std::vector<TEtiquettePossible> EtiquettesLog(QChar separateur) {
  std::vector<TEtiquettePossible> e;
  for (int k = -20; k <= 140; ++k) {
    const double v = k / 20.0;
    if (k == 0) {
      e.push_back({QStringLiteral("0"), 0});
      continue;
    }
    const QString signe = k > 0 ? QStringLiteral("+") : QStringLiteral("-");
    const int centiemes = std::abs(k) * 5;
    const QString entier = signe + QString::number(centiemes / 100);
    const QString dixieme = QString::number(centiemes / 10 % 10), centieme = QString::number(centiemes % 10);
    if (centiemes % 100 == 0) {
      e.push_back({entier, v});
      e.push_back({entier + separateur + QStringLiteral("0"), v});
      e.push_back({entier + separateur + QStringLiteral("00"), v});
    } else if (centiemes % 10 == 0) {
      e.push_back({entier + separateur + dixieme, v});
      e.push_back({entier + separateur + dixieme + QStringLiteral("0"), v});
    } else {
      e.push_back({entier + separateur + dixieme + centieme, v});
    }
  }
  return e;
}

QImage EcranAnalyseur(TSessionProgramme& s) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
  return e != nullptr ? s.Zone(*e) : QImage();
}

// The screen once it differs from the given picture in more than 50 pixels (the last seen).
QImage AttendsEcranChange(TSessionProgramme& s, const QImage& avant) {
  QImage maintenant;
  s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
        if (e == nullptr) return false;
        maintenant = s.Zone(*e);
        return PixelsDifferents(maintenant, avant) > 50;
      },
      kAttenteZMs);
  return maintenant;
}

// A curve of one colour inside the diagram: the mean row of its pixels in each column it covers.
struct CourbeEcran {
  QRgb couleur = 0;
  std::map<int, double> rangees;
  int premiere() const { return rangees.empty() ? -1 : rangees.begin()->first; }
  int derniere() const { return rangees.empty() ? -1 : rangees.rbegin()->first; }
  // The row at a column, between the mean rows of the two columns around it.
  std::optional<double> Rangee(double x) const {
    const auto apres = rangees.lower_bound(static_cast<int>(std::ceil(x)));
    if (apres == rangees.end()) return std::nullopt;
    if (apres->first == x || apres == rangees.begin()) return apres->first - x <= 1 ? std::optional(apres->second) : std::nullopt;
    const auto avant = std::prev(apres);
    if (apres->first - avant->first > 3) return std::nullopt;
    return avant->second + (apres->second - avant->second) * (x - avant->first) / (apres->first - avant->first);
  }
};

// The curves inside the diagram's range (between its end columns, between its top and bottom
// graduation rows widened by a tenth of the diagram): every colour that the reference picture
// does not show there, taken on its longest stretch of neighbouring columns (gaps of at most two)
// when that stretch covers at least twenty columns with at most a few pixels each (a curve, not
// the front or a text), widest first.
std::vector<CourbeEcran> Courbes(const QImage& ecran, const QImage& reference, const TDiagrammeFrequence& d) {
  const int marge = std::abs(d.y2 - d.y1) / 10;
  const int haut = std::max(std::min(d.y1, d.y2) - marge, 0), bas = std::min(std::max(d.y1, d.y2) + marge, ecran.height() - 1);
  std::set<QRgb> deja;
  for (int y = haut; y <= bas; ++y)
    for (int x = d.xF1; x <= d.xF2; ++x) deja.insert(reference.pixel(x, y) & 0xFFFFFF);
  std::map<QRgb, std::map<int, std::pair<double, int>>> parCouleur;
  for (int y = haut; y <= bas; ++y)
    for (int x = d.xF1; x <= d.xF2; ++x) {
      const QRgb p = ecran.pixel(x, y) & 0xFFFFFF;
      if (deja.count(p)) continue;
      auto& c = parCouleur[p][x];
      c.first += y, ++c.second;
    }
  std::vector<CourbeEcran> courbes;
  for (const auto& [couleur, colonnes] : parCouleur) {
    // The longest stretch.
    auto debut = colonnes.begin(), meilleurDebut = colonnes.begin(), meilleureFin = colonnes.begin();
    for (auto i = colonnes.begin(); i != colonnes.end(); ++i) {
      const auto suivant = std::next(i);
      if (suivant != colonnes.end() && suivant->first - i->first <= 3) continue;
      if (i->first - debut->first > meilleureFin->first - meilleurDebut->first) meilleurDebut = debut, meilleureFin = i;
      debut = suivant;
    }
    if (meilleureFin->first - meilleurDebut->first < 20) continue;
    CourbeEcran k;
    k.couleur = couleur;
    int epais = 0;
    for (auto i = meilleurDebut; i != std::next(meilleureFin); ++i) {
      k.rangees[i->first] = i->second.first / i->second.second;
      epais += i->second.second > 12 ? 1 : 0;
    }
    if (epais * 4 > static_cast<int>(k.rangees.size())) continue;
    courbes.push_back(k);
  }
  std::sort(courbes.begin(), courbes.end(), [](const CourbeEcran& a, const CourbeEcran& b) {
    return a.derniere() - a.premiere() > b.derniere() - b.premiere();
  });
  return courbes;
}

// How far from the capacitor's |Z| the curve lies at f, in pixels, and the tolerance derived from
// the diagram's scale: a pixel and a half for the rounding of the point and of the graduation
// read, one column's worth of the curve's slope (-1 decade a decade), and the sweep's own
// uncertainty, |R + Z| times 3e-3 (the fit's and the converter's share).
struct EcartZ {
  double pixels = 0, tolerance = 0;
};
std::optional<EcartZ> EcartAuCondensateur(const CourbeEcran& c, const TDiagrammeFrequence& d, double F1, double F2, double f) {
  const std::optional<double> y = c.Rangee(d.X(f, F1, F2));
  if (!y) return std::nullopt;
  const double parDecadeY = std::abs((d.y2 - d.y1) / (d.v2 - d.v1));
  const double parDecadeX = (d.xF2 - d.xF1) / std::log10(F2 / F1);
  const double z = ModuleZ(f), rz = std::hypot(kR, z);
  EcartZ e;
  e.pixels = *y - d.Y(std::log10(z));
  e.tolerance = 1.5 + parDecadeY / parDecadeX + parDecadeY * std::log10(1 + 3e-3 * rz / z);
  return e;
}

TEST(ProgramImpedanceSweep, ANewUserSweepsTheCapacitorBehindTheReferenceResistorAndStopsASecondSweep) {
  testing_support::qtApp();
  TOptionsSession options;
  options.tempsSimule = true;  // the sweep, not the pace of real time
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("banc-C 100 1e-6")}};
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteZMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteZMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteZMs);
  const QImage balayage = EcranAnalyseur(session);

  // The impedance mode, the reference resistor typed in (100 Ω, the one the capacitor is wired
  // behind), |Z| alone on a logarithmic axis.
  session.CliqueEtAttendsFace(QStringLiteral("SBZ"), TFace::Bas, kAttenteZMs);
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("iMontageZ")) != nullptr; },
                                        kAttenteZMs)
                  .has_value());
  AttendsEcranChange(session, balayage);
  {
    const TInventaire i = session.Inventaire();
    // No help file beside the program: the wiring topic's button is off, as the other help.
    const TWidgetProgramme* branchements = i.Visible(QStringLiteral("SBZBranchements"));
    ASSERT_NE(branchements, nullptr) << "no wiring button in the impedance panel";
    EXPECT_FALSE(branchements->actif) << "the wiring button is offered without a help file";
    const TWidgetProgramme* resistance = i.Visible(QStringLiteral("EditZResA"));
    ASSERT_NE(resistance, nullptr);
    ASSERT_TRUE(session.CliqueEtAttendsClavier(resistance->rect.center(), QStringLiteral("EditZResA"), kAttenteZMs))
        << "the reference resistor's edit did not take the click";
    session.X().Touche(QStringLiteral("ctrl+a"));
    session.X().Tape(QStringLiteral("100"), 60);
    session.X().Touche(QStringLiteral("Return"));
    const auto r = session.AttendsInventaire(
        [](const TInventaire& i) {
          QString t = TexteDeWidget(i, QStringLiteral("EditZResA")).simplified();
          t.replace(QLatin1Char(','), QLatin1Char('.'));
          return t.toDouble() == kR;
        },
        kAttenteZMs);
    ASSERT_TRUE(r.has_value()) << "the reference resistor shows " << TexteDeWidget(session.Inventaire(), QStringLiteral("EditZResA")).toStdString();
  }
  for (const char* nom : {"SBZReZ", "SBZImZ", "SBZPhiZ", "SBZNyquist", "SBZModZ", "SBZZLog"}) {
    const QString bouton = QString::fromUtf8(nom);
    const TFace voulue = bouton == QStringLiteral("SBZModZ") || bouton == QStringLiteral("SBZZLog") ? TFace::Bas : TFace::Haut;
    if (session.FaceAffichee(bouton) != voulue) session.CliqueEtAttendsFace(bouton, voulue, kAttenteZMs);
  }
  for (const char* nom : {"SBZReZ", "SBZImZ", "SBZPhiZ", "SBZNyquist", "SBZModZ", "SBZZLog"})
    EXPECT_EQ(session.FaceAffichee(QString::fromUtf8(nom)),
              std::string(nom) == "SBZModZ" || std::string(nom) == "SBZZLog" ? TFace::Bas : TFace::Haut)
        << nom;
  // The screen settles on the one diagram.
  QImage vide = EcranAnalyseur(session);
  testing_support::AttendsEnTempsReel(
      [&] {
        const QImage e = EcranAnalyseur(session);
        const bool stable = e == vide;
        vide = e;
        return stable;
      },
      kAttenteZMs, 500);
  session.Capture(QStringLiteral("impedance_sweep_ready.png"));
  const TInventaire avant = session.Inventaire();
  const TWidgetProgramme* curseur = avant.Visible(QStringLiteral("IPosFreqBode"));
  ASSERT_NE(curseur, nullptr);
  const QImage curseurAvant = session.Zone(*curseur);
  const double F1 = FrequenceEdit(TexteDeWidget(avant, QStringLiteral("EditBodeFreqMin")));
  const double F2 = FrequenceEdit(TexteDeWidget(avant, QStringLiteral("EditBodeFreqmax")));
  ASSERT_TRUE(F1 <= 200 && 5000 <= F2) << F1 << " .. " << F2;
  // The program's decimal separator, as its frequency edits show it ("10.0 kHz").
  const QChar separateur = TexteDeWidget(avant, QStringLiteral("EditBodeFreqmax")).contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('.');

  // Single shot: the sweep starts, its front and text move over the diagram, the slider shows
  // its progress.
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteZMs);
  const QImage pendant = AttendsEcranChange(session, vide);
  EXPECT_GT(PixelsDifferents(pendant, vide), 50) << "nothing drawn during the sweep";
  session.Capture(QStringLiteral("impedance_sweep_running.png"));
  const auto progression = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* c = i.Visible(QStringLiteral("IPosFreqBode"));
        return c != nullptr && PixelsDifferents(session.Zone(*c), curseurAvant) > 10;
      },
      kAttenteZMs);
  EXPECT_TRUE(progression.has_value()) << "the slider shows no progress";
  session.Capture(QStringLiteral("impedance_sweep_progress.png"));
  // Midway: the front (a line across the diagram, the one column that changes over a quarter of
  // the screen's height) has reached the 1 kHz column of the grid.
  {
    std::string pourquoi;
    const auto bouts = testing_support::ColonnesFrequence(vide, F1, F2, 0, vide.height() - 1, pourquoi);
    ASSERT_TRUE(bouts.has_value()) << pourquoi;
    TDiagrammeFrequence axe;
    std::tie(axe.xF1, axe.xF2) = *bouts;
    const int x1k = static_cast<int>(std::lround(axe.X(1000, F1, F2)));
    const bool aMiChemin = testing_support::AttendsPendantLeBalayage(
        session,
        [&] {
          const QImage e = EcranAnalyseur(session);
          if (e.size() != vide.size()) return false;
          for (int x = x1k - 2; x < e.width(); ++x) {
            int changes = 0;
            for (int y = 0; y < e.height(); ++y) changes += e.pixel(x, y) != vide.pixel(x, y) ? 1 : 0;
            if (changes > e.height() / 4) return true;
          }
          return false;
        },
        QStringLiteral("iEcran"), kAttenteZMs);
    EXPECT_TRUE(aMiChemin) << "the front never crossed 1 kHz";
    session.Capture(QStringLiteral("impedance_sweep_midway.png"));
  }
  // The sweep ends by itself: the button comes up, the curve stays.
  ASSERT_TRUE(testing_support::AttendsFinDuBalayage(session, QStringLiteral("SBMonocoup"), QStringLiteral("iEcran"), kAttenteZMs))
      << "the sweep stalled";
  const QImage apres = EcranAnalyseur(session);
  session.Capture(QStringLiteral("impedance_sweep_done.png"));

  // The |Z| curve on the axes read off the screen: from one end of the range to the other, and
  // on the capacitor's 1/(2πfC) at three frequencies.
  std::string pourquoi;
  const std::optional<TDiagrammeFrequence> d = testing_support::LitDiagrammeFrequence(apres, F1, F2, EtiquettesLog(separateur), pourquoi);
  ASSERT_TRUE(d.has_value()) << pourquoi;
  const std::vector<CourbeEcran> premieres = Courbes(apres, vide, *d);
  ASSERT_FALSE(premieres.empty()) << "no curve after the sweep";
  const CourbeEcran& zz = premieres.front();
  EXPECT_LE(zz.premiere(), d->xF1 + 3) << "the curve starts right of the range's start";
  EXPECT_GE(zz.derniere(), d->xF2 - 3) << "the curve ends left of the range's end";
  for (const double f : {200.0, 1000.0, 5000.0}) {
    const std::optional<EcartZ> e = EcartAuCondensateur(zz, *d, F1, F2, f);
    ASSERT_TRUE(e.has_value()) << "no curve at " << f << " Hz";
    EXPECT_LE(std::abs(e->pixels), e->tolerance)
        << f << " Hz: " << e->pixels << " pixels off 1/(2 pi f C); |Z| rows " << d->y1 << "/" << d->v1 << " " << d->y2 << "/"
        << d->v2 << ", range columns " << d->xF1 << " " << d->xF2;
  }

  // A second sweep, stopped by a second press once its curve has measured a fifth of a decade:
  // the button comes up, and the new curve keeps the points measured (all but the frequency in
  // progress and the one before it) on the capacitor's |Z|, beside the first sweep's curve.
  const double colonnesParPoint = (d->xF2 - d->xF1) / 68.0;  // 69 points from F1 to F2
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteZMs);
  std::optional<CourbeEcran> partielle;
  const bool mesuree = testing_support::AttendsPendantLeBalayage(
      session,
      [&] {
        const std::vector<CourbeEcran> c = Courbes(EcranAnalyseur(session), apres, *d);
        if (c.empty() || c.front().derniere() - c.front().premiere() < (d->xF2 - d->xF1) / 10) return false;
        partielle = c.front();
        return true;
      },
      QStringLiteral("iEcran"), kAttenteZMs);
  ASSERT_TRUE(mesuree) << "the second sweep drew no curve";
  session.Capture(QStringLiteral("impedance_sweep_second_running.png"));
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteZMs);
  // The last redraw of the stopped run.
  QImage arrete = EcranAnalyseur(session);
  testing_support::AttendsEnTempsReel(
      [&] {
        const QImage e = EcranAnalyseur(session);
        const bool stable = e == arrete;
        arrete = e;
        return stable;
      },
      kAttenteZMs, 500);
  session.Capture(QStringLiteral("impedance_sweep_stopped.png"));
  // The second run widened the |Z| axis: it is read again.
  const std::optional<TDiagrammeFrequence> d2 = testing_support::LitDiagrammeFrequence(arrete, F1, F2, EtiquettesLog(separateur), pourquoi);
  ASSERT_TRUE(d2.has_value()) << pourquoi;
  const std::vector<CourbeEcran> secondes = Courbes(arrete, apres, *d2);
  ASSERT_FALSE(secondes.empty()) << "the stopped sweep left no curve";
  const CourbeEcran& arretee = secondes.front();
  EXPECT_NE(arretee.couleur, zz.couleur) << "the second sweep's curve has the first one's colour";
  EXPECT_LE(arretee.premiere(), d2->xF1 + 3);
  EXPECT_GE(arretee.derniere(), partielle->derniere() - 3 * colonnesParPoint - 2) << "points measured before the stop were lost";
  EXPECT_LT(arretee.derniere(), d2->xF2 - 5 * colonnesParPoint) << "the sweep was not stopped";
  const double fArret = F1 * std::pow(F2 / F1, (arretee.derniere() - d2->xF1) / static_cast<double>(d2->xF2 - d2->xF1));
  const double fMilieu = std::sqrt(F1 * fArret);
  const std::optional<EcartZ> e = EcartAuCondensateur(arretee, *d2, F1, F2, fMilieu);
  ASSERT_TRUE(e.has_value()) << "no stopped curve at " << fMilieu << " Hz";
  EXPECT_LE(std::abs(e->pixels), e->tolerance) << fMilieu << " Hz on the stopped sweep's curve";
  // The first sweep's curve is still there, under the second one up to where that one stops and
  // on its own from there to the end of the range, on the capacitor's |Z| on the new axis.
  const std::vector<CourbeEcran> toujours = Courbes(arrete, vide, *d2);
  const auto premiere = std::find_if(toujours.begin(), toujours.end(), [&](const CourbeEcran& c) { return c.couleur == zz.couleur; });
  ASSERT_NE(premiere, toujours.end()) << "the first sweep's curve is gone";
  EXPECT_LE(premiere->premiere(), arretee.derniere() + 3);
  EXPECT_GE(premiere->derniere(), d2->xF2 - 3);
  const std::optional<EcartZ> e5k = EcartAuCondensateur(*premiere, *d2, F1, F2, 5000);
  ASSERT_TRUE(e5k.has_value()) << "the first sweep's curve has no point at 5 kHz";
  EXPECT_LE(std::abs(e5k->pixels), e5k->tolerance) << "5 kHz on the first sweep's curve, on the widened axis";

  // The Nyquist diagram alone: the capacitor's Z lies on the imaginary axis, and each sweep is a
  // vertical line in it (the real part, a fraction of an ohm of noise, on an axis at least half
  // as wide as the imaginary one), not a zig-zag across the diagram.
  session.CliqueEtAttendsFace(QStringLiteral("SBZNyquist"), TFace::Bas, kAttenteZMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBZModZ"), TFace::Haut, kAttenteZMs);
  QImage nyquist = EcranAnalyseur(session);
  testing_support::AttendsEnTempsReel(
      [&] {
        const QImage e = EcranAnalyseur(session);
        const bool stable = e == nyquist && PixelsDifferents(e, arrete) > 50;
        nyquist = e;
        return stable;
      },
      kAttenteZMs, 500);
  session.Capture(QStringLiteral("impedance_sweep_nyquist.png"));
  for (const QRgb couleur : {zz.couleur, arretee.couleur}) {
    std::vector<int> xs, ys;
    for (int y = 0; y < nyquist.height(); ++y)
      for (int x = 0; x < nyquist.width(); ++x)
        if ((nyquist.pixel(x, y) & 0xFFFFFF) == couleur) xs.push_back(x), ys.push_back(y);
    ASSERT_GT(xs.size(), 50u) << "no Nyquist curve of colour " << std::hex << couleur;
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const auto etendue = [](const std::vector<int>& v) { return v[v.size() * 95 / 100] - v[v.size() * 5 / 100]; };
    EXPECT_LE(etendue(xs), 8) << "the curve of colour " << std::hex << couleur << std::dec << " spreads over columns " << xs.front()
                              << " .. " << xs.back();
    EXPECT_GE(etendue(ys), nyquist.height() / 8) << "the curve of colour " << std::hex << couleur << std::dec << " is no line";
  }
  EXPECT_EQ(session.Termine(kAttenteZMs), 0) << session.Erreurs().toStdString();
}

}  // namespace session_balayage_impedance
