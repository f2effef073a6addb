// The scope window's track bars, texts and size on the real program, driven as a user drives
// it: the trigger-level, pretrigger, vertical-position and vernier track bars follow a press on
// their thumbs and a drag, a click in their grooves and the wheel, while the sweep runs and when
// it is stopped, and what they set shows on the traces; the time-base vernier spreads the running
// sweep; a trigger channel with an ammeter gives the level in amperes; in English no control shows a French
// text that the English file translates; a window given another size is laid out again.
// Thumbs, traces and captions are read off the screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "platform/canvas/font_mapping.h"
#include "platform/settings_store.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/app/texts_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

// A namespace of its own: the folder's test files are compiled together.
namespace controles_programme {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;
using testing_support::Liste;
using testing_support::TextesFrancais;
using testing_support::TextesFrancaisTraduits;
using testing_support::WidgetsDeLaFenetre;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr int kReactionMs = 20000;  // a click's effect on a busy machine

bool Attends(const std::function<bool()>& condition, int maxMs, int pasMs = 100) {
  return testing_support::AttendsEnTempsReel(condition, maxMs, pasMs);
}

QRect RectDe(TSessionProgramme& s, const QString& nom) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* w = i.Visible(nom);
  return w != nullptr ? w->rect : QRect();
}

QString TexteDe(TSessionProgramme& s, const QString& nom) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* w = i.Trouve(nom);
  return w != nullptr ? w->texte : QString();
}

// A value as an edit shows it ("  470 mV", "-1.20 V", "  25 %"), in the edit's unit.
std::optional<double> Valeur(const QString& texte) {
  static const QRegularExpression motif(QStringLiteral("([-+]?[0-9]+(?:[.,][0-9]+)?)\\s*([mµk]?)"));
  const QRegularExpressionMatch m = motif.match(texte);
  if (!m.hasMatch()) return std::nullopt;
  double v = m.captured(1).replace(u',', u'.').toDouble();
  if (m.captured(2) == QStringLiteral("m")) v /= 1000;
  if (m.captured(2) == QStringLiteral("µ")) v /= 1e6;
  if (m.captured(2) == QStringLiteral("k")) v *= 1000;
  return v;
}

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// ---- Thumbs read off the screen ----------------------------------------------------------------

// Where the drawn thumb of a track bar is: its centre along the bar and across it, in screen
// coordinates. The bar's picture is its panel's colour with a narrow hollow; the thumb is the
// part, along the bar, where far more of the lane differs from that colour than the hollow does.
// `cache`: a part of the bar that another control covers.
struct TCurseurLu {
  int le_long = 0;   // along the bar
  int travers = 0;   // across the bar
};
std::optional<TCurseurLu> CurseurSurLEcran(const QImage& ecran, const QRect& barre, bool horizontal,
                                           const QRect& cache = QRect()) {
  const QImage zone = ecran.copy(barre);
  if (zone.isNull()) return std::nullopt;
  const QRgb fond = zone.pixel(1, 1);
  const int n = horizontal ? zone.width() : zone.height();
  const int m = horizontal ? zone.height() : zone.width();
  std::vector<int> compte(static_cast<std::size_t>(n), 0);
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < m; ++j) {
      const QPoint p = horizontal ? QPoint(k, j) : QPoint(j, k);
      if (cache.contains(p + barre.topLeft())) continue;
      compte[static_cast<std::size_t>(k)] += Distance(zone.pixel(p), fond) > 24;
    }
  const int maximum = *std::max_element(compte.begin(), compte.end());
  if (maximum < 8) return std::nullopt;
  // The groove's own width, what most places along the bar show: the platform's bar has a wider
  // groove than the drawn ones, and its tick marks beside it add to it here and there.
  std::vector<int> tri = compte;
  std::nth_element(tri.begin(), tri.begin() + n / 2, tri.end());
  const int creux = tri[static_cast<std::size_t>(n / 2)];
  int premier = -1, dernier = -1;
  for (int k = 0; k < n; ++k)
    if (compte[static_cast<std::size_t>(k)] >= creux + 0.6 * (maximum - creux)) {
      if (premier < 0) premier = k;
      dernier = k;
    }
  const int centre = (premier + dernier) / 2;
  int somme = 0, nb = 0;
  for (int j = 0; j < m; ++j) {
    const QPoint p = horizontal ? QPoint(centre, j) : QPoint(j, centre);
    if (Distance(zone.pixel(p), fond) > 24) {
      somme += j;
      ++nb;
    }
  }
  TCurseurLu c;
  c.le_long = centre + (horizontal ? barre.left() : barre.top());
  c.travers = (nb > 0 ? somme / nb : m / 2) + (horizontal ? barre.top() : barre.left());
  return c;
}

QPoint PointDe(const TCurseurLu& c, bool horizontal) {
  return horizontal ? QPoint(c.le_long, c.travers) : QPoint(c.travers, c.le_long);
}

// ---- Traces read off the screen ----------------------------------------------------------------

// One channel's trace on the screen: for each column of the screen area, the rows of the
// channel's colour; the rows of a horizontal line and the columns of a vertical one (marks,
// another channel at 0 V) left out.
struct TTrace {
  std::map<int, std::vector<int>> colonnes;  // screen x -> screen y of the trace's pixels
  int nbPixels = 0;
  int haut = 0, bas = 0;  // the trace's extreme rows (robust)
  int premiere = 0, derniere = 0;  // first and last columns
  double milieu() const { return (haut + bas) / 2.0; }
  double demiAmplitude() const { return (bas - haut) / 2.0; }
  // The mean row of the trace around a column (the nearest columns holding the trace).
  std::optional<double> Ligne(int x, int largeur = 1) const {
    double somme = 0;
    int nb = 0;
    for (int dx = -largeur; dx <= largeur; ++dx) {
      const auto it = colonnes.find(x + dx);
      if (it == colonnes.end()) continue;
      for (const int y : it->second) {
        somme += y;
        ++nb;
      }
    }
    if (nb == 0) return std::nullopt;
    return somme / nb;
  }
};

TTrace TraceSurLEcran(const QImage& ecran, const QRect& zoneEcran, QRgb couleur) {
  TTrace t;
  const QRect z = zoneEcran.intersected(ecran.rect());
  if (z.isEmpty() || ecran.format() != QImage::Format_RGB32) return t;
  std::vector<int> parLigne(static_cast<std::size_t>(ecran.height()), 0);
  std::vector<int> parColonne(static_cast<std::size_t>(ecran.width()), 0);
  std::vector<QPoint> points;
  for (int y = z.top(); y <= z.bottom(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(ecran.constScanLine(y));
    for (int x = z.left(); x <= z.right(); ++x)
      if (Distance(ligne[x], couleur) < 70) {
        points.emplace_back(x, y);
        ++parLigne[static_cast<std::size_t>(y)];
        ++parColonne[static_cast<std::size_t>(x)];
      }
  }
  for (const QPoint& p : points) {
    if (parLigne[static_cast<std::size_t>(p.y())] > z.width() / 3) continue;     // a horizontal line, not the trace
    if (parColonne[static_cast<std::size_t>(p.x())] > z.height() / 4) continue;  // a vertical line
    t.colonnes[p.x()].push_back(p.y());
    ++t.nbPixels;
  }
  if (t.colonnes.empty()) return t;
  std::vector<int> ys;
  for (const auto& [x, liste] : t.colonnes) ys.insert(ys.end(), liste.begin(), liste.end());
  std::sort(ys.begin(), ys.end());
  t.haut = ys[ys.size() / 100];
  t.bas = ys[ys.size() - 1 - ys.size() / 100];
  t.premiere = t.colonnes.begin()->first;
  t.derniere = t.colonnes.rbegin()->first;
  return t;
}

// The colour of a channel: the most saturated colour of its legend key.
QRgb CouleurDeLaVoie(const QImage& ecran, const QRect& legende) {
  QRgb meilleure = 0;
  int saturation = -1;
  for (int y = legende.top(); y <= legende.bottom(); ++y)
    for (int x = legende.left(); x <= legende.right(); ++x) {
      const QColor c = QColor::fromRgb(ecran.pixel(x, y));
      const int s = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
      if (s > saturation) {
        saturation = s;
        meilleure = ecran.pixel(x, y);
      }
    }
  return meilleure;
}

// ---- The track bars' session -------------------------------------------------------------------

// An ammeter (0.02 A a volt, code 38) on connector 0: EA0 and EA1 measure amperes.
testing_support::TOptionsSession OptionsAmperemetre() {
  testing_support::TOptionsSession o;
  o.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CAPTEURS"), QStringLiteral("38")}};
  return o;
}

class SeanceTrackBars {
 public:
  TSessionProgramme s{OptionsAmperemetre()};
  QRect ecranOscillo;  // the screen area
  QRgb couleurEA2 = 0;

  TTrace Trace() { return TraceSurLEcran(s.Ecran(), ecranOscillo, couleurEA2); }
  // Waits for a trace that satisfies the condition; the last trace read.
  TTrace AttendsTrace(const std::function<bool(const TTrace&)>& condition, int maxMs = kReactionMs) {
    TTrace t;
    Attends([&] { return condition(t = Trace()); }, maxMs, 150);
    return t;
  }
  std::optional<TCurseurLu> Curseur(const QString& nom, bool horizontal, const QRect& cache = QRect()) {
    const QRect r = RectDe(s, nom);
    if (r.isEmpty()) return std::nullopt;
    return CurseurSurLEcran(s.Ecran(), r, horizontal, cache);
  }
  // Waits until the thumb's place along its bar satisfies the condition and has settled (two
  // readings in a row at the same place: a busy program may still be catching up with the
  // pointer); nothing when it does not. `dernier`: the last place read, for the messages.
  std::optional<TCurseurLu> AttendsCurseur(const QString& nom, bool horizontal,
                                           const std::function<bool(int)>& condition,
                                           const QRect& cache = QRect()) {
    std::optional<TCurseurLu> c, precedent;
    const auto pose = [&] {
      precedent = c;
      c = Curseur(nom, horizontal, cache);
      dernier = c ? c->le_long : -1;
      return c && condition(c->le_long) && precedent && std::abs(precedent->le_long - c->le_long) <= 1;
    };
    if (Attends(pose, kReactionMs, 150)) return c;
    return std::nullopt;
  }
  int dernier = -1;
  // Waits until the program is at rest after a change: the edit's text and the thumb's place
  // read alike twice in a row, so that a busy program has served the change (its loop sets the
  // thumb from the level at the end of a frame) before the next click comes.
  bool AttendsRepos(const QString& barre, const QString& edit, bool horizontal, const QRect& cache = QRect()) {
    std::optional<std::pair<QString, int>> precedent;
    return Attends(
        [&] {
          const QString texte = TexteDe(s, edit);
          const std::optional<TCurseurLu> c = Curseur(barre, horizontal, cache);
          if (!c) return false;
          const std::pair<QString, int> lu{texte, c->le_long};
          const bool stable = precedent && *precedent == lu;
          precedent = lu;
          return stable;
        },
        kReactionMs, 250);
  }
  std::optional<double> Niveau() { return Valeur(TexteDe(s, QStringLiteral("EditUSeuilDecl"))); }
  std::optional<double> Pretrig() { return Valeur(TexteDe(s, QStringLiteral("EditPreTrig"))); }
  // Waits until a value read satisfies the condition; nothing when it does not.
  std::optional<double> AttendsValeur(const std::function<std::optional<double>()>& lit,
                                      const std::function<bool(double)>& condition) {
    std::optional<double> v;
    if (Attends([&] { return (v = lit()) && condition(*v); }, kReactionMs, 150)) return v;
    return std::nullopt;
  }
};

// A trace with a whole sine on the screen: enough pixels, an amplitude, columns across.
bool TraceComplete(const TTrace& t) {
  return t.nbPixels > 150 && t.demiAmplitude() > 12 && t.derniere - t.premiere > 200;
}

// The half periods of a sine trace: its crossings of its middle row, with a margin of a third
// of its half amplitude either side.
int DemiPeriodes(const TTrace& t) {
  const double marge = t.demiAmplitude() / 3;
  int cote = 0, croisements = 0;
  for (const auto& [x, ys] : t.colonnes) {
    const std::optional<double> y = t.Ligne(x, 0);
    if (!y) continue;
    const int ici = *y < t.milieu() - marge ? -1 : (*y > t.milieu() + marge ? 1 : 0);
    if (ici == 0) continue;
    if (cote != 0 && ici != cote) ++croisements;
    cote = ici;
  }
  return croisements;
}

TEST(ProgramControls, TrackBarsFollowTheMouseAndSetTheTraceIdleAndDuringTheSweep) {
  testing_support::qtApp();
  SeanceTrackBars seance;
  TSessionProgramme& s = seance.s;
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));

  // EA2 (the simulator's 1 V, 200 Hz sine) on, at 500 mV a division, as the trigger channel.
  s.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), TFace::Bas, kReactionMs);
  s.CliqueEtAttendsFace(QStringLiteral("sbSens[2][3]"), TFace::Bas, kReactionMs);
  s.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[2]"), TFace::Bas, kReactionMs);
  seance.ecranOscillo = RectDe(s, QStringLiteral("pEcran2"));
  seance.couleurEA2 = CouleurDeLaVoie(s.Ecran(), RectDe(s, QStringLiteral("iLegendes[2]")));
  const TTrace depart = seance.AttendsTrace(TraceComplete, kAttenteMs);
  ASSERT_TRUE(TraceComplete(depart)) << "no sine of EA2 on the screen";
  s.Capture(QStringLiteral("program_controls_sweep.png"));
  // 1 V of the sine in pixels: the half amplitude.
  const double A = depart.demiAmplitude();
  const double milieu = depart.milieu();

  // ---- Trigger level, during the sweep. The pretrigger bar covers the level bar's foot.
  const QRect piedCache = RectDe(s, QStringLiteral("TBPretrig"));
  const auto niveauCurseur = [&] { return seance.Curseur(QStringLiteral("TBUSeuilX"), false, piedCache); };
  const std::optional<TCurseurLu> n0 = niveauCurseur();
  ASSERT_TRUE(n0.has_value()) << "no thumb on the level bar";
  // A press on the thumb and a drag upward: the thumb follows the pointer, the level rises.
  s.X().Glisse(PointDe(*n0, false), PointDe(*n0, false) - QPoint(0, 12));
  const auto n1 = seance.AttendsCurseur(QStringLiteral("TBUSeuilX"), false,
                                        [&](int y) { return std::abs(y - (n0->le_long - 12)) <= 2; }, piedCache);
  ASSERT_TRUE(n1.has_value()) << "the level thumb did not follow the drag: at " << seance.dernier;
  const std::optional<double> L1 = seance.AttendsValeur([&] { return seance.Niveau(); },
                                                        [](double v) { return v > 0.15 && v < 0.85; });
  ASSERT_TRUE(L1.has_value()) << "level after the drag: " << TexteDe(s, QStringLiteral("EditUSeuilDecl")).toStdString();
  // The unit triggers at that level: the rising sine starts at it at the screen's left edge.
  const auto departAuNiveau = [&](double L) {
    return [&, L](const TTrace& t) {
      const std::optional<double> y = t.Ligne(t.premiere + 1, 1);
      return TraceComplete(t) && y && std::abs(*y - (milieu - L * A)) < 0.2 * A + 2;
    };
  };
  EXPECT_TRUE(departAuNiveau(*L1)(seance.AttendsTrace(departAuNiveau(*L1))))
      << "the trace does not start at the level " << *L1;

  // The wheel down, a click in the groove below the thumb: the level goes down each time, with
  // the thumb; a click above brings it up again.
  s.X().Molette(PointDe(*n1, false), -3);
  const auto L2 = seance.AttendsValeur([&] { return seance.Niveau(); }, [&](double v) { return v < *L1 - 0.01; });
  ASSERT_TRUE(L2.has_value()) << "the wheel did not lower the level";
  const auto n2 = seance.AttendsCurseur(QStringLiteral("TBUSeuilX"), false, [&](int y) { return y > n1->le_long; }, piedCache);
  ASSERT_TRUE(n2.has_value()) << "the wheel did not move the thumb down";
  ASSERT_TRUE(seance.AttendsRepos(QStringLiteral("TBUSeuilX"), QStringLiteral("EditUSeuilDecl"), false, piedCache))
      << "the level did not come to rest after the wheel";
  const auto n2r = seance.Curseur(QStringLiteral("TBUSeuilX"), false, piedCache);
  const auto L2r = seance.Niveau();
  ASSERT_TRUE(n2r.has_value() && L2r.has_value());
  s.X().Clique(QPoint(n2r->travers, n2r->le_long + 40));
  const auto L3 = seance.AttendsValeur([&] { return seance.Niveau(); }, [&](double v) { return v < *L2r - 0.01; });
  ASSERT_TRUE(L3.has_value()) << "a click below the thumb did not lower the level";
  const auto n3 = seance.AttendsCurseur(QStringLiteral("TBUSeuilX"), false, [&](int y) { return y > n2r->le_long; }, piedCache);
  ASSERT_TRUE(n3.has_value());
  ASSERT_TRUE(seance.AttendsRepos(QStringLiteral("TBUSeuilX"), QStringLiteral("EditUSeuilDecl"), false, piedCache))
      << "the level did not come to rest after the click below the thumb";
  const auto n3r = seance.Curseur(QStringLiteral("TBUSeuilX"), false, piedCache);
  ASSERT_TRUE(n3r.has_value());
  const auto L3r = seance.Niveau();
  ASSERT_TRUE(L3r.has_value());
  s.X().Clique(QPoint(n3r->travers, n3r->le_long - 60));
  const auto L4 = seance.AttendsValeur([&] { return seance.Niveau(); }, [&](double v) { return v > *L3r + 0.01; });
  ASSERT_TRUE(L4.has_value()) << "a click above the thumb did not raise the level from " << *L3r << " (thumb at "
                              << n3r->le_long << ", now " << TexteDe(s, QStringLiteral("EditUSeuilDecl")).toStdString() << ")";
  EXPECT_TRUE(departAuNiveau(*L4)(seance.AttendsTrace(departAuNiveau(*L4))))
      << "the trace does not start at the level " << *L4;

  // ---- Pretrigger, during the sweep: dragged to the middle of its bar.
  const QRect barrePretrig = RectDe(s, QStringLiteral("TBPretrig"));
  const auto p0 = seance.Curseur(QStringLiteral("TBPretrig"), true);
  ASSERT_TRUE(p0.has_value()) << "no thumb on the pretrigger bar";
  s.X().Glisse(PointDe(*p0, true), QPoint(barrePretrig.center().x(), p0->travers));
  const auto p1 = seance.AttendsCurseur(QStringLiteral("TBPretrig"), true,
                                        [&](int x) { return std::abs(x - barrePretrig.center().x()) <= 2; });
  ASSERT_TRUE(p1.has_value()) << "the pretrigger thumb did not follow the drag: at " << seance.dernier;
  const auto taux = seance.AttendsValeur([&] { return seance.Pretrig(); }, [](double v) { return v > 35 && v < 65; });
  ASSERT_TRUE(taux.has_value()) << TexteDe(s, QStringLiteral("EditPreTrig")).toStdString();
  // The trigger point moves with it: the trace crosses the level at that share of the screen.
  const auto traverseAuTaux = [&](double t0, double L) {
    return [&, t0, L](const TTrace& t) {
      if (!TraceComplete(t)) return false;
      const int x = t.premiere + static_cast<int>(std::lround(t0 / 100.0 * (t.derniere - t.premiere)));
      const std::optional<double> y = t.Ligne(x, 1);
      return y && std::abs(*y - (milieu - L * A)) < 0.25 * A + 2;
    };
  };
  EXPECT_TRUE(traverseAuTaux(*taux, *L4)(seance.AttendsTrace(traverseAuTaux(*taux, *L4))))
      << "the trace does not cross the level at " << *taux << " %";
  // The groove right of the thumb, then the wheel: the pretrigger follows each.
  s.X().Clique(QPoint(barrePretrig.right() - 20, p1->travers));
  const auto taux2 = seance.AttendsValeur([&] { return seance.Pretrig(); }, [&](double v) { return v > *taux; });
  ASSERT_TRUE(taux2.has_value()) << "a click right of the thumb did not raise the pretrigger";
  const auto p2a = seance.AttendsCurseur(QStringLiteral("TBPretrig"), true, [&](int x) { return x > p1->le_long; });
  ASSERT_TRUE(p2a.has_value());
  // The bar's last pixels, beyond the thumb's run: a page toward that end as well.
  ASSERT_TRUE(seance.AttendsRepos(QStringLiteral("TBPretrig"), QStringLiteral("EditPreTrig"), true))
      << "the pretrigger did not come to rest after the click right of the thumb";
  const auto taux2r = seance.Pretrig();
  ASSERT_TRUE(taux2r.has_value());
  s.X().Clique(QPoint(barrePretrig.right() - 1, p1->travers));
  const auto taux2b = seance.AttendsValeur([&] { return seance.Pretrig(); }, [&](double v) { return v > *taux2r; });
  ASSERT_TRUE(taux2b.has_value()) << "a click in the bar's right end margin did not raise the pretrigger from " << *taux2r;
  const auto p2 = seance.AttendsCurseur(QStringLiteral("TBPretrig"), true, [&](int x) { return x > p2a->le_long; });
  ASSERT_TRUE(p2.has_value()) << "a click in the bar's right end margin did not move the thumb";
  s.X().Molette(PointDe(*p2, true), -2);
  const auto taux3 = seance.AttendsValeur([&] { return seance.Pretrig(); }, [&](double v) { return v < *taux2b; });
  ASSERT_TRUE(taux3.has_value()) << "the wheel did not move the pretrigger";
  s.Capture(QStringLiteral("program_controls_level_pretrigger.png"));

  // ---- Vertical position of EA2, during the sweep. Its bar spans the screen's ten divisions:
  // five up at its top, five down at its bottom; its ends are found by dragging the thumb
  // beyond them.
  const QRect barrePos = RectDe(s, QStringLiteral("TBPosition[2]"));
  const auto pos0 = seance.Curseur(QStringLiteral("TBPosition[2]"), false);
  ASSERT_TRUE(pos0.has_value()) << "no thumb on EA2's position bar";
  s.X().Glisse(PointDe(*pos0, false), QPoint(pos0->travers, barrePos.top() - 30));
  const auto enHaut = seance.AttendsCurseur(QStringLiteral("TBPosition[2]"), false,
                                            [&](int y) { return y < pos0->le_long - 20; });
  ASSERT_TRUE(enHaut.has_value()) << "the position thumb did not follow the drag up";
  s.X().Glisse(PointDe(*enHaut, false), QPoint(enHaut->travers, barrePos.bottom() + 30));
  const auto enBas = seance.AttendsCurseur(QStringLiteral("TBPosition[2]"), false,
                                           [&](int y) { return y > pos0->le_long + 20; });
  ASSERT_TRUE(enBas.has_value()) << "the position thumb did not follow the drag down";
  const double course = enBas->le_long - enHaut->le_long;
  const auto divisionsA = [&](int y) { return (0.5 - (y - enHaut->le_long) / course) * 10.0; };
  // Two places a little above and below the middle: the trace moves by the divisions between.
  const int yA = enHaut->le_long + static_cast<int>(0.40 * course);
  const int yB = enHaut->le_long + static_cast<int>(0.58 * course);
  s.X().Glisse(PointDe(*enBas, false), QPoint(enBas->travers, yA));
  const auto posA = seance.AttendsCurseur(QStringLiteral("TBPosition[2]"), false, [&](int y) { return std::abs(y - yA) <= 2; });
  ASSERT_TRUE(posA.has_value()) << "the position thumb did not stop under the pointer at " << yA << " but at "
                                 << seance.dernier << " (ends " << enHaut->le_long << ", " << enBas->le_long << ")";
  const double divA = divisionsA(posA->le_long);
  const double pixelsParDivision = A / 2;  // 1 V at 500 mV a division
  const auto centreA = [&](double div) {
    return [&, div](const TTrace& t) { return TraceComplete(t) && std::abs(t.milieu() - (milieu - div * pixelsParDivision)) < 0.15 * A + 2; };
  };
  const TTrace traceA = seance.AttendsTrace(centreA(divA));
  EXPECT_TRUE(centreA(divA)(traceA)) << "the trace is not " << divA << " divisions up: centre at " << traceA.milieu()
                                     << ", " << (milieu - traceA.milieu()) / pixelsParDivision << " divisions up; thumb "
                                     << enHaut->le_long << " .. " << posA->le_long << " .. " << enBas->le_long;
  s.X().Glisse(PointDe(*posA, false), QPoint(posA->travers, yB));
  const auto posB = seance.AttendsCurseur(QStringLiteral("TBPosition[2]"), false, [&](int y) { return std::abs(y - yB) <= 2; });
  ASSERT_TRUE(posB.has_value());
  const double divB = divisionsA(posB->le_long);
  const TTrace traceB = seance.AttendsTrace(centreA(divB));
  EXPECT_TRUE(centreA(divB)(traceB)) << "the trace is not " << divB << " divisions up: "
                                     << (milieu - traceB.milieu()) / pixelsParDivision << " divisions up";
  // The wheel up and a click in the groove above: the thumb and the trace go up.
  const double avantMolette = seance.Trace().milieu();
  s.X().Molette(PointDe(*posB, false), 3);
  const auto posC = seance.AttendsCurseur(QStringLiteral("TBPosition[2]"), false, [&](int y) { return y < posB->le_long; });
  ASSERT_TRUE(posC.has_value()) << "the wheel did not move the position thumb up";
  const TTrace apresMolette = seance.AttendsTrace([&](const TTrace& t) { return TraceComplete(t) && t.milieu() < avantMolette - 2; });
  EXPECT_LT(apresMolette.milieu(), avantMolette - 2) << "the wheel did not raise the trace";
  s.X().Clique(QPoint(posC->travers, posC->le_long - 40));
  const auto posD = seance.AttendsCurseur(QStringLiteral("TBPosition[2]"), false, [&](int y) { return y < posC->le_long; });
  ASSERT_TRUE(posD.has_value()) << "a click above the position thumb did not move it";
  EXPECT_TRUE(centreA(divisionsA(posD->le_long))(seance.AttendsTrace(centreA(divisionsA(posD->le_long)))));
  s.Capture(QStringLiteral("program_controls_position.png"));

  // ---- Vernier of EA2, during the sweep: switched on, then dragged. Its bar runs from 100 at
  // the top to 250 at the bottom; the trace's size is (350 - position) / 100 times its own.
  s.Clique(QStringLiteral("bbPosCentrage[2]"));
  seance.AttendsTrace([&](const TTrace& t) { return TraceComplete(t) && std::abs(t.milieu() - milieu) < 3; });
  s.CliqueEtAttendsFace(QStringLiteral("SBDecal[2]"), TFace::Bas, kReactionMs);
  const QRect barreVernier = RectDe(s, QStringLiteral("TBdecal[2]"));
  const auto v0 = seance.AttendsCurseur(QStringLiteral("TBdecal[2]"), false, [](int) { return true; });
  ASSERT_TRUE(v0.has_value()) << "no thumb on EA2's vernier bar";
  s.X().Glisse(PointDe(*v0, false), QPoint(v0->travers, barreVernier.top() - 30));
  const auto vHaut = seance.AttendsCurseur(QStringLiteral("TBdecal[2]"), false, [&](int y) { return y < v0->le_long - 10; });
  ASSERT_TRUE(vHaut.has_value()) << "the vernier thumb did not follow the drag up";
  const double courseV = v0->le_long - vHaut->le_long;  // it started at its bottom end (x1)
  const int yV = vHaut->le_long + static_cast<int>(0.5 * courseV);
  s.X().Glisse(PointDe(*vHaut, false), QPoint(vHaut->travers, yV));
  const auto vMilieu = seance.AttendsCurseur(QStringLiteral("TBdecal[2]"), false, [&](int y) { return std::abs(y - yV) <= 2; });
  ASSERT_TRUE(vMilieu.has_value()) << "the vernier thumb did not stop under the pointer at " << yV << ": at " << seance.dernier;
  const double facteur = (350.0 - (100.0 + (vMilieu->le_long - vHaut->le_long) / courseV * 150.0)) / 100.0;
  const auto aLEchelle = [&](double k) {
    return [&, k](const TTrace& t) { return TraceComplete(t) && std::abs(t.demiAmplitude() - k * A) < 0.08 * k * A + 2; };
  };
  EXPECT_TRUE(aLEchelle(facteur)(seance.AttendsTrace(aLEchelle(facteur))))
      << "the trace is not " << facteur << " times its size";
  // The wheel down: the thumb goes down, the trace gets smaller.
  const double avantV = seance.Trace().demiAmplitude();
  s.X().Molette(PointDe(*vMilieu, false), -2);
  ASSERT_TRUE(seance.AttendsCurseur(QStringLiteral("TBdecal[2]"), false, [&](int y) { return y > vMilieu->le_long; }))
      << "the wheel did not move the vernier thumb";
  const TTrace plusPetite = seance.AttendsTrace([&](const TTrace& t) { return TraceComplete(t) && t.demiAmplitude() < avantV - 2; });
  EXPECT_LT(plusPetite.demiAmplitude(), avantV - 2) << "the wheel did not make the trace smaller";
  s.Capture(QStringLiteral("program_controls_vernier.png"));

  // ---- Stopped: the pretrigger bar still answers, and a single shot takes it.
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kReactionMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kReactionMs));
  const auto q0 = seance.Curseur(QStringLiteral("TBPretrig"), true);
  ASSERT_TRUE(q0.has_value());
  const auto tauxIdle0 = seance.Pretrig();
  ASSERT_TRUE(tauxIdle0.has_value());
  s.X().Clique(QPoint(barrePretrig.left() + 14, q0->travers));  // the groove left of the thumb
  const auto tauxIdle1 = seance.AttendsValeur([&] { return seance.Pretrig(); }, [&](double v) { return v < *tauxIdle0; });
  ASSERT_TRUE(tauxIdle1.has_value()) << "stopped, a click left of the thumb did not lower the pretrigger";
  const auto q1 = seance.AttendsCurseur(QStringLiteral("TBPretrig"), true, [&](int x) { return x < q0->le_long; });
  ASSERT_TRUE(q1.has_value());
  s.X().Molette(PointDe(*q1, true), 2);
  const auto tauxIdle2 = seance.AttendsValeur([&] { return seance.Pretrig(); }, [&](double v) { return v > *tauxIdle1; });
  ASSERT_TRUE(tauxIdle2.has_value()) << "stopped, the wheel did not move the pretrigger";
  const auto q2 = seance.AttendsCurseur(QStringLiteral("TBPretrig"), true, [](int) { return true; });
  ASSERT_TRUE(q2.has_value());
  const int xQuart = barrePretrig.left() + barrePretrig.width() / 4;
  s.X().Glisse(PointDe(*q2, true), QPoint(xQuart, q2->travers));
  ASSERT_TRUE(seance.AttendsCurseur(QStringLiteral("TBPretrig"), true, [&](int x) { return std::abs(x - xQuart) <= 2; }))
      << "stopped, the pretrigger thumb did not follow the drag";
  const auto tauxIdle3 = seance.AttendsValeur([&] { return seance.Pretrig(); }, [](double v) { return v > 5 && v < 35; });
  ASSERT_TRUE(tauxIdle3.has_value()) << TexteDe(s, QStringLiteral("EditPreTrig")).toStdString();
  // The vernier back to 1 so that the single shot's sine has its own size.
  s.CliqueEtAttendsFace(QStringLiteral("SBDecal[2]"), TFace::Haut, kReactionMs);
  s.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kReactionMs);
  EXPECT_TRUE(traverseAuTaux(*tauxIdle3, *L4)(seance.AttendsTrace(traverseAuTaux(*tauxIdle3, *L4))))
      << "the single shot does not cross the level at " << *tauxIdle3 << " %";
  s.Capture(QStringLiteral("program_controls_single_shot.png"));

  // ---- The time-base vernier during the sweep: its button pressed, its bar (1 at its left end,
  // 2.5 at its right end) dragged to the right end: the sine is spread over 2.5 times the width.
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kReactionMs);
  const TTrace avantDecal = seance.AttendsTrace([](const TTrace& t) { return TraceComplete(t) && DemiPeriodes(t) >= 4; });
  const int demiPeriodes = DemiPeriodes(avantDecal);
  ASSERT_GE(demiPeriodes, 4) << "too few periods of EA2 on the screen to see them spread";
  s.CliqueEtAttendsFace(QStringLiteral("SBDecalBal"), TFace::Bas, kReactionMs);
  const QRect barreDecal = RectDe(s, QStringLiteral("TBDecalBAL"));
  const auto d0 = seance.AttendsCurseur(QStringLiteral("TBDecalBAL"), true, [](int) { return true; });
  ASSERT_TRUE(d0.has_value()) << "no thumb on the time-base vernier bar";
  s.X().Glisse(PointDe(*d0, true), QPoint(barreDecal.right() + 30, d0->travers));
  ASSERT_TRUE(seance.AttendsCurseur(QStringLiteral("TBDecalBAL"), true, [&](int x) { return x > d0->le_long + 10; }))
      << "the time-base vernier's thumb did not follow the drag: its bar is not enabled during the sweep";
  const auto etale = [&](const TTrace& t) { return TraceComplete(t) && DemiPeriodes(t) * 2 <= demiPeriodes; };
  const TTrace apresDecal = seance.AttendsTrace(etale);
  s.Capture(QStringLiteral("program_controls_time_base_vernier.png"));
  EXPECT_TRUE(etale(apresDecal)) << DemiPeriodes(apresDecal) << " half periods on the screen, " << demiPeriodes << " before";
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas) << "the sweep stopped";
  s.CliqueEtAttendsFace(QStringLiteral("SBDecalBal"), TFace::Haut, kReactionMs);

  // ---- The trigger channel changed during the sweep to EA0, which the ammeter measures: the
  // level box shows the level in amperes, within the ammeter's range; back on EA2, volts.
  if (s.FaceAffichee(QStringLiteral("SBVoiesActives[0]")) != TFace::Bas)
    s.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[0]"), TFace::Bas, kReactionMs);
  s.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[0]"), TFace::Bas, kReactionMs);
  const bool enAmperes = Attends([&] { return TexteDe(s, QStringLiteral("EditUSeuilDecl")).trimmed().endsWith(u'A'); }, kReactionMs);
  s.Capture(QStringLiteral("program_controls_trigger_ammeter.png"));
  EXPECT_TRUE(enAmperes) << "the level box reads " << TexteDe(s, QStringLiteral("EditUSeuilDecl")).toStdString();
  const auto niveauAmperes = seance.Niveau();
  ASSERT_TRUE(niveauAmperes.has_value());
  EXPECT_LE(std::abs(*niveauAmperes), 0.1) << "beyond the ammeter's 0.1 A";
  s.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[2]"), TFace::Bas, kReactionMs);
  EXPECT_TRUE(Attends([&] { return TexteDe(s, QStringLiteral("EditUSeuilDecl")).trimmed().endsWith(u'V'); }, kReactionMs))
      << "the level box reads " << TexteDe(s, QStringLiteral("EditUSeuilDecl")).toStdString();
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas) << "the sweep stopped";
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kReactionMs);
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// ---- Texts and size ------------------------------------------------------------------------------

// A caption on a button, read off the screen: dark ink on the button's face, clear of its edges
// and more than a fifth of its width. A face in relief has dark edges (its shadow, or the hollow
// of a pressed button): lines of ink along most of a side, near it, which are no caption; the
// face is what lies inside them.
bool LegendeLisible(const QImage& bouton) {
  const auto sombre = [&](int x, int y) { return QColor::fromRgb(bouton.pixel(x, y)).lightness() < 90; };
  QRect face = bouton.rect();
  const auto bordColonne = [&](int x) {
    int n = 0;
    for (int y = face.top(); y <= face.bottom(); ++y) n += sombre(x, y);
    return n * 5 >= face.height() * 3;
  };
  const auto bordLigne = [&](int y) {
    int n = 0;
    for (int x = face.left(); x <= face.right(); ++x) n += sombre(x, y);
    return n * 5 >= face.width() * 3;
  };
  // The innermost edge line within a quarter of the button from each side.
  for (int x = bouton.width() / 4; x >= 0; --x)
    if (bordColonne(x)) { face.setLeft(x + 1); break; }
  for (int x = bouton.width() * 3 / 4; x < bouton.width(); ++x)
    if (bordColonne(x)) { face.setRight(x - 1); break; }
  for (int y = bouton.height() / 4; y >= 0; --y)
    if (bordLigne(y)) { face.setTop(y + 1); break; }
  for (int y = bouton.height() * 3 / 4; y < bouton.height(); ++y)
    if (bordLigne(y)) { face.setBottom(y - 1); break; }
  // The face's rounded corners, which its edges' ink turns, hold no caption.
  const int coin = std::max(face.height() / 5, 1);
  const auto dansUnCoin = [&](int x, int y) {
    return (x < face.left() + coin || x > face.right() - coin) && (y < face.top() + coin || y > face.bottom() - coin);
  };
  int encre = 0, gauche = bouton.width(), droite = -1;
  for (int y = face.top(); y <= face.bottom(); ++y)
    for (int x = face.left(); x <= face.right(); ++x)
      if (sombre(x, y) && !dansUnCoin(x, y)) {
        ++encre;
        gauche = std::min(gauche, x);
        droite = std::max(droite, x);
      }
  return encre > 10 && gauche > face.left() + 1 && droite < face.right() - 1 && droite - gauche > bouton.width() / 5;
}

// The scope window's front panel at a size: every panel visible, inside the window, and
// painted (not the black of the bare screen).
void VerifiePanneaux(TSessionProgramme& s, const TInventaire& inventaire, const char* quand) {
  SCOPED_TRACE(quand);
  const TWidgetProgramme* fenetre = inventaire.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  ASSERT_NE(fenetre, nullptr);
  const QImage ecran = s.Ecran();
  for (const char* nom : {"PanelMode", "PanelTemps_", "PanelDeclenchement", "PanelGestionMesures",
                          "SBMemoriser", "SBCurseurs", "PanelSensibilites", "pEcran2", "gbVoies[0]",
                          "gbVoies[1]", "gbVoies[2]", "gbVoies[3]"}) {
    const TWidgetProgramme* w = inventaire.Visible(QString::fromLatin1(nom));
    ASSERT_NE(w, nullptr) << nom << " is not shown";
    // Whole in the window, but for the column's few pixels past the window's right edge.
    const QRect dedans = fenetre->rect.intersected(w->rect);
    EXPECT_GE(dedans.width() * dedans.height(), 0.97 * w->rect.width() * w->rect.height())
        << nom << " lies outside the window";
    // Painted: the screen's black outside its bezel is allowed, not a screen left black.
    const QImage zone = ecran.copy(w->rect);
    int noirs = 0;
    for (int y = 0; y < zone.height(); ++y)
      for (int x = 0; x < zone.width(); ++x) noirs += (zone.pixel(x, y) & 0xFFFFFF) == 0;
    const double partNoire = std::strcmp(nom, "pEcran2") == 0 ? 0.25 : 0.05;
    EXPECT_LT(noirs, partNoire * zone.width() * zone.height()) << nom << " is not painted";
  }
}

// The titles left of a legend's value boxes, read off the screen. The boxes are the bands of
// rows that the box colour (the most frequent colour of the legend's right part, the group's
// colour aside) mostly fills; a title is the dark ink left of its box in its band. Each title
// is whole when its ink keeps clear of the legend's left edge and of the box, and has the size
// of its row's title drawn whole in the program's font at some height.
std::vector<QString> TitresCoupes(const QImage& legende, const QStringList& titres) {
  std::vector<QString> fautes;
  const QRgb groupe = legende.pixel(1, 1);
  const int xg = legende.width() * 2 / 5, xd = legende.width() - 4;
  std::map<QRgb, int> comptes;
  for (int y = 0; y < legende.height(); ++y)
    for (int x = xg; x < xd; ++x)
      if (Distance(legende.pixel(x, y), groupe) > 24) ++comptes[legende.pixel(x, y)];
  if (comptes.empty()) return {QStringLiteral("no value box in the legend")};
  const QRgb boite =
      std::max_element(comptes.begin(), comptes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  int bandes = 0, debut = -1;
  for (int y = 0; y <= legende.height(); ++y) {
    int n = 0;
    if (y < legende.height())
      for (int x = xg; x < xd; ++x) n += legende.pixel(x, y) == boite;
    const bool plein = n * 3 >= xd - xg;
    if (plein && debut < 0) debut = y;
    if (plein || debut < 0) continue;
    const int fin = y - 1;
    const int haut = std::exchange(debut, -1);
    if (fin - haut < 5) continue;
    ++bandes;
    int x1 = legende.width();
    for (int yy = haut; yy <= fin; ++yy)
      for (int x = 0; x < legende.width(); ++x)
        if (legende.pixel(x, yy) == boite) x1 = std::min(x1, x);
    // A box in relief has a dark edge down its whole left side: the box starts there.
    const auto sombre = [&](int x, int y) { return QColor::fromRgb(legende.pixel(x, y)).lightness() < 100; };
    const auto bordSombre = [&](int x) {
      int n = 0;
      for (int yy = haut; yy <= fin; ++yy) n += sombre(x, yy);
      return n == fin - haut + 1;
    };
    while (x1 > 0 && bordSombre(x1 - 1)) --x1;
    QRect encre;
    for (int yy = haut; yy <= fin; ++yy)
      for (int x = 0; x < x1; ++x)
        if (sombre(x, yy)) encre |= QRect(x, yy, 1, 1);
    const QString ou = QStringLiteral("the title of the row at %1").arg(haut);
    if (encre.isEmpty()) {
      fautes.push_back(ou + QStringLiteral(" has no ink"));
      continue;
    }
    if (encre.left() <= 0) fautes.push_back(ou + QStringLiteral(" is cut at the legend's edge"));
    if (encre.right() >= x1 - 1) fautes.push_back(ou + QStringLiteral(" runs into its box"));
    // The rows come in the titles' order.
    const QString titre = titres.value(bandes - 1);
    bool entier = false;
    for (int h = 6; h <= 24 && !entier; ++h) {
      platform::TFont police;
      police.Height = -h;
      const QRect r = QFontMetrics(platform::ResolveFont(police)).tightBoundingRect(titre);
      entier = std::abs(r.width() - encre.width()) <= 2 && std::abs(r.height() - encre.height()) <= 2;
    }
    if (!entier)
      fautes.push_back(ou + QStringLiteral(": ink of %1 x %2 is not \"%3\" whole")
                                .arg(encre.width())
                                .arg(encre.height())
                                .arg(titre));
  }
  if (bandes != titres.size()) fautes.push_back(QStringLiteral("%1 value rows").arg(bandes));
  return fautes;
}

TEST(ProgramControls, EnglishTextsEverywhereAndTheWindowLaidOutAgainWhenResized) {
  testing_support::qtApp();
  QStringList titresValeurs;
  const std::map<QString, int> traduits = TextesFrancaisTraduits(&titresValeurs);
  ASSERT_GT(traduits.size(), 500u) << "the English file was not read";
  // The four value rows shown, as the options would set them: their titles must show whole.
  testing_support::TOptionsSession options;
  options.reglages = [](platform::SettingsStore& r) {
    ASSERT_TRUE(r.openKey(QStringLiteral("Software\\Pelmorax\\SIMULATION QL7\\Oscilloscope"), true));
    for (const char* nom : {"AffichageValeurEfficaces", "AffichageValeursMoyennes", "AffichageValeursPhases",
                            "AffichageValeursFrequences"})
      r.writeBool(QString::fromLatin1(nom), true);
    r.closeKey();
  };
  TSessionProgramme s(options);
  s.Demarre();

  // The choice of the unit, in English.
  const auto choix = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("pChoixCentrale")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(choix.has_value()) << s.Erreurs().toStdString();
  const auto dansLeChoix = WidgetsDeLaFenetre(*choix, QStringLiteral("FicheMessageNonConnexion"));
  EXPECT_GT(dansLeChoix.size(), 5u);
  EXPECT_TRUE(TextesFrancais(dansLeChoix, traduits).empty()) << Liste(TextesFrancais(dansLeChoix, traduits));
  EXPECT_TRUE(testing_support::TextesAccentues(dansLeChoix).empty()) << Liste(testing_support::TextesAccentues(dansLeChoix));
  s.Capture(QStringLiteral("program_controls_choice.png"));
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));

  // The bar and the scope window, in the sweep mode and then in the spectrum mode.
  TInventaire inventaire = s.Inventaire();
  const TWidgetProgramme* caption = inventaire.Visible(QStringLiteral("PanneauControle1"));
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->texte.endsWith(QStringLiteral("  -  SIMULATION QL7"))) << caption->texte.toStdString();
  for (const char* fenetre : {"Pelmorax", "FicheOscillo_QL7_001"}) {
    const auto widgets = WidgetsDeLaFenetre(inventaire, QString::fromLatin1(fenetre));
    EXPECT_GT(widgets.size(), 5u) << fenetre;
    EXPECT_TRUE(TextesFrancais(widgets, traduits).empty()) << Liste(TextesFrancais(widgets, traduits));
    EXPECT_TRUE(testing_support::TextesAccentues(widgets).empty()) << Liste(testing_support::TextesAccentues(widgets));
  }
  // The value rows' titles of the channels shown, whole on the screen beside their boxes
  // (filled once frames come: the automatic trigger sweeps the flat inputs). The trigger type
  // is a request to the running loop: a click made before the loop has entered its first frame
  // is dropped with the loop's end-of-frame flags, though the button shows it. So the click waits
  // until the front panel shows the loop running, and the boxes are read once the program shows
  // the automatic trigger (its level edit no longer offered).
  const testing_support::TEtatMarche marche =
      testing_support::AttendsEtat(s, testing_support::EnMarche(), kAttenteMs);
  ASSERT_EQ(marche, testing_support::EnMarche()) << "the start-up sweep shows " << testing_support::Decrit(marche);
  s.CliqueEtAttendsFace(QStringLiteral("SBSynchroAuto"), TFace::Bas, kReactionMs);
  const auto automatique = s.AttendsInventaire(
      [](const TInventaire& i) {
        const TWidgetProgramme* e = i.Trouve(QStringLiteral("EditUSeuilDecl"));
        return e != nullptr && !e->actif;
      },
      kReactionMs);
  ASSERT_TRUE(automatique.has_value()) << "the automatic trigger was not taken; level "
                                       << TexteDe(s, QStringLiteral("EditUSeuilDecl")).toStdString();
  for (const char* nom : {"iLegendes[0]", "iLegendes[1]"}) {
    const TWidgetProgramme* legende = inventaire.Visible(QString::fromLatin1(nom));
    ASSERT_NE(legende, nullptr) << nom;
    std::vector<QString> coupes;
    Attends([&] { return (coupes = TitresCoupes(s.Zone(*legende), titresValeurs)).empty(); }, kReactionMs, 250);
    EXPECT_TRUE(coupes.empty()) << nom << ":\n" << Liste(coupes);
  }
  s.Capture(QStringLiteral("program_controls_value_titles.png"));
  s.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kReactionMs);
  const auto spectre = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBResSpec[0]")) != nullptr; }, kReactionMs);
  ASSERT_TRUE(spectre.has_value()) << "the resolution buttons did not appear";
  {
    const auto widgets = WidgetsDeLaFenetre(*spectre, QStringLiteral("FicheOscillo_QL7_001"));
    EXPECT_TRUE(TextesFrancais(widgets, traduits).empty()) << Liste(TextesFrancais(widgets, traduits));
    EXPECT_TRUE(testing_support::TextesAccentues(widgets).empty()) << Liste(testing_support::TextesAccentues(widgets));
    const QImage ecran = s.Ecran();
    const auto resolutions = spectre->VisiblesCommencantPar(QStringLiteral("SBResSpec["));
    EXPECT_GE(resolutions.size(), 10u);
    for (const TWidgetProgramme* b : resolutions)
      EXPECT_TRUE(LegendeLisible(ecran.copy(b->rect)))
          << b->nom.toStdString() << " shows no caption (at " << b->rect.x() << ", " << b->rect.y() << ", "
          << b->rect.width() << " x " << b->rect.height() << ")";
  }
  s.Capture(QStringLiteral("program_controls_spectrum_texts.png"));
  s.CliqueEtAttendsFace(QStringLiteral("SBBalayage"), TFace::Bas, kReactionMs);

  // The window given other sizes, as a window manager gives them: laid out again each time.
  const TInventaire avantTaille = s.Inventaire();
  const TWidgetProgramme* oscillo = avantTaille.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  ASSERT_NE(oscillo, nullptr);
  const QPoint place = oscillo->rect.topLeft();
  const unsigned long id = s.X().FenetreDeTitre(oscillo->texte);
  ASSERT_NE(id, 0UL) << "no X window for the scope window";
  const QSize pleine(s.X().Taille().width() - place.x(), s.X().Taille().height() - place.y());
  for (const auto& [taille, nomCapture] :
       {std::pair{QSize(1000, 700), "program_controls_resized_1000x700.png"},
        std::pair{pleine, "program_controls_resized_full.png"}}) {
    SCOPED_TRACE(testing::Message() << taille.width() << " x " << taille.height());
    s.X().Redimensionne(id, taille);
    // Laid out again: the measurement panel's buttons inside the window at its new size.
    const auto apres = s.AttendsInventaire(
        [&, taille = taille](const TInventaire& i) {
          const TWidgetProgramme* f = i.Visible(QStringLiteral("FicheOscillo_QL7_001"));
          const TWidgetProgramme* m = i.Visible(QStringLiteral("SBCurseurs"));
          return f != nullptr && m != nullptr && f->rect.size() == taille && f->rect.contains(m->rect);
        },
        kReactionMs);
    ASSERT_TRUE(apres.has_value()) << "the window was not laid out again";
    QThread::msleep(500);  // the repaint of the new layout
    VerifiePanneaux(s, *apres, nomCapture);
    s.Capture(QString::fromLatin1(nomCapture));
  }
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace controles_programme
