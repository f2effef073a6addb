/*
 * Gathers what one generator window needs from the screen, the control bar and the scope into a
 * single TLienFenetreGBF, then moves that link into a new TFicheGBF_QL7. The bar and the scope are
 * both optional, and most fields they would fill then keep the link's defaults. Part of the link
 * points straight into the bar's own options, so the bar must outlive the use of those pointers.
 */
#include "generator/generator_window_factory.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "devices/unit/acquisition_unit.h"
#include "generator/generator_window.h"
#include "shell/control_bar.h"
#include "shell/program_state.h"

std::unique_ptr<TFenetreGBFOscillo> TFabriqueGBF::CreeFenetreGBF(TCentrale* unite, int numero,
                                                                 platform::SettingsStore& reglages,
                                                                 const TOscilloPourGBF* oscillo) {
  if (unite == nullptr || (numero != 1 && numero != 2)) return nullptr;
  TLienFenetreGBF lien;
  lien.reglages = &reglages;
  lien.titreProgramme = Programme().TitreVersion;
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    lien.larScr = ecran->geometry().width();
    lien.RectWorkArea = ecran->availableGeometry();
  }
  if (TPelmorax* barre = Programme().BarrePelmorax) {
    lien.versionsIdentiques = barre->registre.versionsIdentiques;
    lien.optionsBarre = &barre->options;
    lien.typeCentraleActive = barre->typeCentraleActive;
    lien.sRGBF1_DEM = &barre->options.sRGBF1_DEM;
    lien.sRGBF2_DEM = &barre->options.sRGBF2_DEM;
    lien.mosaique = &barre->reglagesBarre.mosaique;
    lien.topBarre = barre->geometry().y();
    lien.hauteurBarre = barre->height();
    lien.optionSaisieManuelle = barre->registre.optionSaisieManuelle;
    lien.FichierAideCHM = barre->FichierAideCHM;
    lien.style = barre->registre.style;
    lien.restaureFenetresDessus = [] {
      // The bar is looked up again at each call instead of being captured, since it may be hidden
      // or gone by then.
      if (TPelmorax* b = Programme().BarrePelmorax; b != nullptr && b->isVisible()) b->raise();
    };
  } else {
    lien.typeCentraleActive = unite->typeCentrale;
  }
  lien.ouvreAide = [](const QString& fichier, int /*sujet*/) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(fichier));
  };
  if (oscillo != nullptr) {
    lien.nbReglagesGBFMax = oscillo->nbReglagesGBFMax;
    lien.vue3D = oscillo->vue3D;
    lien.glBoutons = oscillo->glBoutons;
    lien.hote = oscillo->hote;
  }
  auto fenetre = std::make_unique<TFicheGBF_QL7>(unite, numero, std::move(lien));
  (numero == 1 ? FicheGBF_QL7 : FicheGBF_QL7_2) = fenetre.get();
  // The caller owns the window. The global set above is a plain pointer to it, and another window
  // for the same output replaces that pointer.
  return fenetre;
}
