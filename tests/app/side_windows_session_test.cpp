// The measurement window's side windows on a desktop with a window manager (openbox, which frames
// the windows with a title bar and keeps the stay-on-top ones in a layer of their own), as a user
// meets them on a 1600 x 1200 screen: the print-options and image-saving windows stand whole in
// the work area with their frames, and the PDF printer's file dialog, opened by Imprimer, comes
// in front of the print-options window and of the control bar, which stay on top again once it
// has gone. Without a window manager the dialog is in front too. The stacking is read from the
// window manager's list of its windows (and from the X server's without one), the places with
// the frames the manager drew.
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "tests/app/image_preview_on_screen.h"
#include "tests/app/memorised_frame_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace fenetres_laterales {

using testing_support::TInventaire;
using testing_support::TServeurXPrive;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// The managed window whose client stands at that place, or nullptr.
const TServeurXPrive::TFenetreGeree* Geree(const std::vector<TServeurXPrive::TFenetreGeree>& pile, const QRect& place) {
  for (const auto& f : pile)
    if (f.place == place) return &f;
  return nullptr;
}

// Its rank in the stack (0 at the bottom), or -1.
int Rang(const std::vector<TServeurXPrive::TFenetreGeree>& pile, const QRect& place) {
  for (std::size_t k = 0; k < pile.size(); ++k)
    if (pile[k].place == place) return static_cast<int>(k);
  return -1;
}

std::string Texte(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

testing_support::TOptionsSession Options(bool gestionnaire) {
  testing_support::TOptionsSession options;
  options.gestionnaireFenetres = gestionnaire;
  // No print queue: the PDF printer stands in and asks for its file.
  options.environnement = {{QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock")}};
  return options;
}

// A side window of the measurement window shown by its button, once it is managed with its frame
// (or shown, without a window manager); its frame then (its place without one).
QRect MontreFenetreLaterale(TSessionProgramme& s, const QString& bouton, const QString& fenetre, bool gestionnaire) {
  s.Clique(bouton);
  QRect cadre;
  s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* w = i.Visible(fenetre);
        if (w == nullptr) return false;
        if (!gestionnaire) return !(cadre = w->rect).isEmpty();
        const auto pile = s.X().PileDuGestionnaire();
        const TServeurXPrive::TFenetreGeree* g = Geree(pile, w->rect);
        if (g == nullptr || g->cadre == g->place) return false;
        cadre = g->cadre;
        return true;
      },
      kAttenteMs);
  return cadre;
}

// With a window manager: the print-options and image-saving windows stand whole, frames and all,
// in the work area, and the PDF printer's file dialog comes in front of the print window.
TEST(FenetresLaterales, WholeInTheWorkAreaWithTheirFramesAndThePdfDialogInFront) {
  testing_support::qtApp();
  TSessionProgramme s(Options(true));
  s.Demarre();
  ASSERT_NO_FATAL_FAILURE(testing_support::OuvreLaFenetreDesMesuresSurUneTrame(s, kAttenteMs));
  const QRect zone = s.X().ZoneDeTravail();

  // The image-saving window, then the print-options window.
  const QRect image = MontreFenetreLaterale(s, QStringLiteral("SBenregistrerImage"), QStringLiteral("FicheOscillo_QL7_enregistrerI"), true);
  ASSERT_FALSE(image.isEmpty()) << "no image-saving window managed";
  s.Capture(QStringLiteral("side_windows_image.png"));
  EXPECT_TRUE(zone.contains(image)) << "the image-saving window's frame " << Texte(image) << " leaves the work area " << Texte(zone);
  s.Clique(QStringLiteral("BEnrFermer"));
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_enregistrerI")) == nullptr; },
                                  kAttenteMs)
                  .has_value());
  const QRect imprimer = MontreFenetreLaterale(s, QStringLiteral("SBImprimer"), QStringLiteral("FicheOscillo_QL7_ImprimerX"), true);
  ASSERT_FALSE(imprimer.isEmpty()) << "no print-options window managed";
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) {
                     const TWidgetProgramme* largeur = i.Visible(QStringLiteral("EditImpLargeur"));
                     return largeur != nullptr && !largeur->texte.isEmpty() && i.Visible(QStringLiteral("PanelEnrComposition")) != nullptr;
                   },
                   kAttenteMs)
                  .has_value())
      << "no print preview laid out";
  s.Capture(QStringLiteral("side_windows_print.png"));
  EXPECT_TRUE(zone.contains(imprimer)) << "the print-options window's frame " << Texte(imprimer) << " leaves the work area "
                                       << Texte(zone);

  // Imprimer: the PDF printer's file dialog in front of the print window and of the bar, the
  // stay-on-top windows out of their layer while it is open.
  s.Clique(QStringLiteral("BImpImprimer"));
  std::string pourquoi;
  const auto dialogue = s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* sd = i.Visible(QStringLiteral("SD"));
        const TWidgetProgramme* fenetre = i.Visible(QStringLiteral("FicheOscillo_QL7_ImprimerX"));
        if (sd == nullptr || fenetre == nullptr) return (pourquoi = "no file dialog"), false;
        const auto pile = s.X().PileDuGestionnaire();
        const int d = Rang(pile, sd->rect), f = Rang(pile, fenetre->rect);
        if (d < 0 || f < 0) return (pourquoi = "a window is not managed"), false;
        if (d < f) return (pourquoi = "the print window is above the file dialog"), false;
        // The bar, when the measurement window leaves it shown.
        if (const TWidgetProgramme* barre = i.Visible(QStringLiteral("Pelmorax"));
            barre != nullptr && Rang(pile, barre->rect) > d)
          return (pourquoi = "the bar is above the file dialog"), false;
        if (pile[static_cast<std::size_t>(f)].dessus) return (pourquoi = "the print window stays in the above state"), false;
        return true;
      },
      kAttenteMs);
  s.Capture(QStringLiteral("side_windows_pdf_dialog.png"));
  ASSERT_TRUE(dialogue.has_value()) << pourquoi;
  // The dialog takes the name and writes the file.
  const QString pdf = s.Chemin(QStringLiteral("side_windows.pdf"));
  ASSERT_TRUE(testing_support::TapeDansLeDialogue(s, kAttenteMs, QStringLiteral("SD"), pdf)) << "the dialog took no name";
  EXPECT_FALSE(testing_support::AttendsFichier(s, kAttenteMs, pdf).isEmpty()) << "no PDF written";
  // The stay-on-top windows back in their layer once the dialog has gone: the print window
  // shown again by its button stays above the measurement window.
  const QRect encore = MontreFenetreLaterale(s, QStringLiteral("SBImprimer"), QStringLiteral("FicheOscillo_QL7_ImprimerX"), true);
  EXPECT_TRUE(s.AttendsInventaire(
                   [&](const TInventaire& i) {
                     const TWidgetProgramme* fenetre = i.Visible(QStringLiteral("FicheOscillo_QL7_ImprimerX"));
                     const auto pile = s.X().PileDuGestionnaire();
                     const TServeurXPrive::TFenetreGeree* f = fenetre != nullptr ? Geree(pile, fenetre->rect) : nullptr;
                     return f != nullptr && f->dessus;
                   },
                   kAttenteMs)
                  .has_value())
      << "the print window did not stay on top again";
  EXPECT_TRUE(zone.contains(encore)) << "the print-options window's frame " << Texte(encore) << " leaves the work area";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// Without a window manager the PDF printer's file dialog stands in front of the print window and
// of the bar, among the X server's own windows, while the bar's timer raises it.
TEST(FenetresLaterales, WithoutAWindowManagerThePdfDialogStaysInFront) {
  testing_support::qtApp();
  TSessionProgramme s(Options(false));
  s.Demarre();
  ASSERT_NO_FATAL_FAILURE(testing_support::OuvreLaFenetreDesMesuresSurUneTrame(s, kAttenteMs));
  ASSERT_FALSE(MontreFenetreLaterale(s, QStringLiteral("SBImprimer"), QStringLiteral("FicheOscillo_QL7_ImprimerX"), false).isEmpty());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) {
                     const TWidgetProgramme* largeur = i.Visible(QStringLiteral("EditImpLargeur"));
                     return largeur != nullptr && !largeur->texte.isEmpty();
                   },
                   kAttenteMs)
                  .has_value());
  s.Clique(QStringLiteral("BImpImprimer"));
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("SD")) != nullptr; }, kAttenteMs)
                  .has_value())
      << "no file dialog";
  // In front from the start and still after the bar's timer has run (once a second) a few times.
  int devant = 0;
  std::string pourquoi;
  s.AttendsInventaire(
      [&](const TInventaire& i) {
        if (!s.DevantDe(QStringLiteral("SD"), QStringLiteral("FicheOscillo_QL7_ImprimerX")))
          return (pourquoi = "the print window is in front of the file dialog"), true;
        if (i.Visible(QStringLiteral("Pelmorax")) != nullptr && !s.DevantDe(QStringLiteral("SD"), QStringLiteral("Pelmorax")))
          return (pourquoi = "the bar is in front of the file dialog"), true;
        testing_support::AttendsEnTempsReel([] { return false; }, 250, 250);
        return ++devant >= 12;
      },
      kAttenteMs);
  s.Capture(QStringLiteral("side_windows_pdf_dialog_no_manager.png"));
  EXPECT_GE(devant, 12) << pourquoi;
  const QString pdf = s.Chemin(QStringLiteral("side_windows.pdf"));
  ASSERT_TRUE(testing_support::TapeDansLeDialogue(s, kAttenteMs, QStringLiteral("SD"), pdf)) << "the dialog took no name";
  EXPECT_FALSE(testing_support::AttendsFichier(s, kAttenteMs, pdf).isEmpty()) << "no PDF written";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace fenetres_laterales
