/*
 * Turns presses, releases and moves over the series table into changes of the record and requests
 * to the host window. A press stores the column widths, and the release compares them with the
 * current ones to tell a click from a border drag. A click is then resolved from the mode, the row
 * and the column to a series number, which goes to Coche, Renomme or Supprime. Each of these
 * changes the record first and asks the host to refresh lists, table and graph afterwards.
 * Supprime ends in FinRelache, which chooses another mode when the last series of a kind has gone.
 */
#include "measurements/window/series_table_actions.h"

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "measurements/window/series_deletion.h"
#include "measurements/window/sub_modes.h"
#include "platform/windows1252.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// True when the spectrum table gives three columns to each series, from column 3 on. The hit test
// and Renomme both ask it, so that they agree on the column of a name.
bool ToutesSeriesTableau(const TDonnees& dm) { return dm.TypeSpectre == 0 && dm.modeSpectre2 == 1; }

int NbSeries(const TDonnees& dm) {
  switch (dm.modeGeneral) {
    case 0:
    case 1: return dm.nbVM;
    case 2: return dm.nbVMS;
    case 3: return dm.nbCourbesBode;
    case 4: return dm.nbCourbesZ;
    default: return 0;
  }
}

}  // namespace

bool TActionsTableau::RedimensionnementColonne(const std::vector<int>& largeurs) const {
  const std::vector<int>& l = tableau_.largsSG;
  const int n = static_cast<int>(largeurs.size());
  // The last column is left out of the comparison: {40, 60, 80} against a stored {40, 60, 90} is
  // no resize, {40, 65, 80} is one. A column without a stored width counts as -1 and so as
  // changed; an empty list gives false.
  for (int i = 0; i < n - 1; ++i) {
    const int avant = i < static_cast<int>(l.size()) ? l[static_cast<std::size_t>(i)] : -1;
    if (largeurs[static_cast<std::size_t>(i)] != avant) return true;
  }
  return false;
}

void TActionsTableau::SGExpMouseDown(int sousMode, const std::vector<int>& largeurs) {
  if (sousMode == 0) tableau_.largsSG = largeurs;
  else hote_.fenetreSousModeAuPremierPlan();
}

QStringList TActionsTableau::EntetesSeries() const {
  QStringList entetes;
  // The loop follows the record's count while NomSerie checks the vector's size, so a series
  // missing from the vector gives an empty header and the positions still match the series
  // numbers.
  for (int k = 0; k < NbSeries(tableau_.dm()); ++k) entetes << NomSerie(k);
  return entetes;
}

QString TActionsTableau::NomSerie(int k) const {
  const TDonnees& d = tableau_.dm();
  QString h;
  switch (d.modeGeneral) {
    case 0:
    case 1:
      if (k >= 0 && k < static_cast<int>(d.VM.size())) h = d.VM[static_cast<std::size_t>(k)].sEnteteVMX;
      break;
    case 2:
      if (k >= 0 && k < static_cast<int>(d.VMS.size())) h = d.VMS[static_cast<std::size_t>(k)].sEnteteVMS;
      break;
    case 3:
      if (k >= 0 && k < static_cast<int>(d.CMB.size())) h = d.CMB[static_cast<std::size_t>(k)].sEnteteCMB;
      break;
    case 4:
      if (k >= 0 && k < static_cast<int>(d.CMZ.size())) h = d.CMZ[static_cast<std::size_t>(k)].sEnteteCMZ;
      break;
    default: break;
  }
  return h;
}

void TActionsTableau::SGExpMouseUp(bool droit, int col, int ligne, const QRect& cellule, QPoint p, int sousMode,
                                   const std::vector<int>& largeurs, bool reductionEnCours) {
  if (reductionEnCours) return;
  // Only a left release in the table sub-mode can end a drag, since SGExpMouseDown stores the
  // widths in that sub-mode alone.
  if (!droit && sousMode == 0 && RedimensionnementColonne(largeurs)) return;
  const TDonnees& d = tableau_.dm();
  const bool gauche0 = !droit && sousMode == 0;
  const bool dansSuppression = geometrie_.Suppression(d, col, ligne, cellule).contains(p);
  const bool dansCoche = geometrie_.Coche(d, col, ligne, cellule).contains(p);
  auto supprime = [&](int k) {
    if (!hote_.confirme(FormateTexte(TextesUI[491], {EnteteTexteSimple(NomSerie(k))}))) return;
    Supprime(k);
  };
  switch (d.modeGeneral) {
    case 0:
    case 1: {
      // Two columns precede the channels here, one column for each: column 5 is series 3.
      const int k = col - 2;
      if (ligne == 2 && col >= 2) {
        if (dansSuppression) {
          if (gauche0) supprime(k);
          else if (droit) hote_.aide(4130);
        } else if (dansCoche) {
          if (gauche0) Coche(k, col, ligne);
          else if (droit) hote_.aide(4131);
        } else if (droit) {
          hote_.aide(4132);
        }
      } else if (ligne == 0 && col >= 2) {
        if (gauche0) Renomme(k, col, ligne);
        else if (droit) hote_.aide(4135);
      } else if (droit) {
        hote_.aide(4132);
      }
      break;
    }
    case 2: {
      const bool toutes = ToutesSeriesTableau(d);
      if (ligne == 0 && col >= (toutes ? 3 : 2)) {
        // Division truncates toward zero, so column 2, accepted when the table does not show all
        // the series, gives -1 / 3 = 0, the first series. With all of them shown, columns 3 to 5
        // give 0 and 6 to 8 give 1.
        if (gauche0) Renomme((col - 3) / 3, col, ligne);
        else if (droit) hote_.aide(4235);
      } else if (ligne == 1 && col >= 2) {
        // The unit cells take no action.
      } else if (toutes && ligne == 2 && col >= 3) {
        // m is the place within the series' three columns: column 7 gives k = 1 and m = 1. The
        // delete mark and tick box are looked for at m = 0, the signal's box at m = 1.
        const int k = (col - 3) / 3, m = (col - 3) % 3;
        if (m == 0) {
          if (dansSuppression) {
            if (gauche0) supprime(k);
            else if (droit) hote_.aide(4230);
          } else if (dansCoche && sousMode == 0) {
            if (!droit) Coche(k, col, ligne);
            else hote_.aide(4231);
          }
        } else if (m == 1 && sousMode == 0 && geometrie_.CocheSignal(d, col, ligne, cellule).contains(p)) {
          if (!droit) {
            BasculeSignalSpectre(tableau_.dm(), k);
            hote_.repeintCellule(col, ligne);
            hote_.Dessine();
          } else {
            hote_.aide(4236);
          }
        }
      } else if (droit) {
        hote_.aide(4232);
      }
      break;
    }
    case 3:
    case 4: {
      // Three columns for each series from column 1: column 5 gives k = 1 and m = 1. In row 0 the
      // middle column takes the marks, so a rename starts only from the other two. Column 0 would
      // also give k = 0, hence the tests on col.
      const int k = (col - 1) / 3, m = (col - 1) % 3;
      if (ligne == 0 && col >= 1 && m == 1) {
        if (dansSuppression && sousMode == 0) {
          if (!droit) supprime(k);
          else hote_.aide(d.modeGeneral == 3 ? 4330 : 4430);
        } else if (dansCoche && sousMode == 0) {
          if (!droit) Coche(k, col, ligne);
          else hote_.aide(4331);
        }
      } else if (ligne == 0) {
        if (col >= 1 && gauche0) Renomme(k, col, ligne);
        else if (droit) hote_.aide(4335);
      } else if (droit) {
        hote_.aide(4332);
      }
      break;
    }
    default: break;
  }
}

void TActionsTableau::Coche(int k, int col, int ligne) {
  // When the toggle reports false nothing is refreshed. Otherwise the host's lists are updated
  // before the cell and the graph are redrawn.
  if (!BasculeCoche(tableau_.dm(), listes_, k)) return;
  if (tableau_.dm().modeGeneral <= 1) hote_.MAJCBVoiesAbscisse();
  hote_.MAJCbAxes();
  hote_.repeintCellule(col, ligne);
  hote_.Dessine();
}

void TActionsTableau::Renomme(int k, int /*col*/, int /*ligne*/) {
  TDonnees& d = tableau_.dm();
  if (k < 0 || k >= NbSeries(d)) return;
  // The dialog is given the name without its label prefix but returns the header with it, so the
  // result can be stored as it is. A cancelled dialog leaves everything unchanged.
  const std::optional<QString> nouveau = hote_.demandeEntete(EnteteSansPrefixe(NomSerie(k)), k);
  if (!nouveau) return;
  int colonneNom = 0;
  std::vector<std::vector<TElementListe>*> listes;
  switch (d.modeGeneral) {
    case 0:
    case 1:
      d.VM[static_cast<std::size_t>(k)].sEnteteBase = d.VM[static_cast<std::size_t>(k)].sEnteteVMX = *nouveau;
      colonneNom = k + 2;
      listes = {&listes_.CLBEnrSensBalX, &listes_.CLBEnrLegendes};
      break;
    case 2:
      d.VMS[static_cast<std::size_t>(k)].sEnteteBase = d.VMS[static_cast<std::size_t>(k)].sEnteteVMS = *nouveau;
      colonneNom = ToutesSeriesTableau(d) ? 3 * k + 3 : 2;
      listes = {&listes_.CLBEnrSensSpectreX, &listes_.CLBEnrLegendesSpectre};
      break;
    case 3:
      d.CMB[static_cast<std::size_t>(k)].sEnteteBase = d.CMB[static_cast<std::size_t>(k)].sEnteteCMB = *nouveau;
      colonneNom = 3 * k + 1;
      listes = {&listes_.CLBEnrLegendesBode};
      break;
    case 4:
      d.CMZ[static_cast<std::size_t>(k)].sEnteteBase = d.CMZ[static_cast<std::size_t>(k)].sEnteteCMZ = *nouveau;
      colonneNom = 3 * k + 1;
      listes = {&listes_.CLBEnrLegendesZ};
      break;
    default: return;
  }
  tableau_.setTexteCellule(colonneNom, 0, *nouveau);
  hote_.repeintCellule(colonneNom, 0);
  // The table laid out again, so that the column is as wide as the new name.
  tableau_.MAJTableauFaite = false;
  hote_.MAJTableau(true);
  // Items are matched by their series number, not by position: the lists hold only drawn series,
  // and the sweep list begins with the sweep itself.
  for (auto* l : listes)
    for (TElementListe& e : *l)
      if (e.serie == k) e.texte = *nouveau;
  hote_.MAJLongEntetes();
  // The floating measurements window's list of channels names the series by its new name.
  if (d.modeGeneral <= 2) hote_.MAJCbAxes();
  if (d.modeGeneral <= 1) {
    hote_.MAJCBVoiesAbscisse();
    hote_.prepareIntituleUx();
  }
  // The files that other programs and earlier versions read in Windows-1252 (.PMR, text, CSV,
  // Regressi) and the clipboard's SYLK data write a character outside that code page as "?": the
  // name is kept as typed, and the user told.
  const QString nom = EnteteSansPrefixe(*nouveau);
  if (const QStringList hors = platform::outsideWindows1252(nom); !hors.isEmpty())
    hote_.erreur(FormateTexte(TexteAnnexe(TAnnexe::NomHorsWindows1252),
                              {nom, QStringLiteral("« ") + hors.join(QStringLiteral(" », « ")) + QStringLiteral(" »")}));
}

void TActionsTableau::Supprime(int k) {
  TDonnees& d = tableau_.dm();
  // Kept apart from the record because the host may be asked for another mode below, while the
  // remaining refreshes must still follow the kind of the deleted series.
  const int mode = d.modeGeneral;
  // A value here is the step at which the deletion failed; it is reported and none of the
  // refreshes below run.
  if (const std::optional<int> etape = SupprimeVM(d, listes_, k)) {
    hote_.erreur(FormateTexte(TexteAnnexe(TAnnexe::ErreurSuppressionSerie), {*etape}));
    return;
  }
  const int N = NbSeries(d);
  bool dernierePartie = false;
  if (N == 0) {
    // With no series left the kind is marked unavailable, which keeps FinRelache from choosing it
    // again.
    dernierePartie = true;
    switch (mode) {
      case 0:
      case 1:
        d.BalXYDispoDo = false;
        hote_.effaceNbPointsUnite();
        break;
      case 2: d.spectreDispoDo = false; break;
      case 3: d.BodeDispoDo = false; break;
      default: d.ZDispoDo = false; break;
    }
  } else {
    // Each series keeps its colour on the saved image and the printed page as on the graph.
    hote_.couleursApresSuppression(mode);
    // XY needs two channels, the same condition as for its button in FinRelache, so a single
    // remaining one sends the window back to sweep.
    if (mode == 1 && N == 1) hote_.setModeGeneral(0, 1);
  }
  if (mode <= 1) {
    hote_.MAJCbAxes();
    hote_.MAJCBVoiesAbscisse();
  } else if (mode <= 4) {
    hote_.MAJCbAxes();
  }
  tableau_.MAJTableauFaite = false;
  hote_.MAJTableau(true);
  if (N > 0) {
    if (mode != 2) hote_.MAJLongEntetes();
    if (mode == 3) PlagesBodeApresSuppression(d, graphe_);
    if (mode == 4) PlagesZApresSuppression(d, graphe_);
    hote_.redimensionnementEcran();
  }
  // Outside the test on N, so the impedance frequency limits are also updated after the last
  // series has gone.
  if (mode == 4) diagrammes_.MAJLimitesFrequences();
  hote_.Dessine();
  hote_.message(MessageNombreSeries(N));
  FinRelache(dernierePartie);
}

void TActionsTableau::FinRelache(bool dernierePartie) {
  TDonnees& d = tableau_.dm();
  // The first kind still available is taken, in the order sweep, spectrum, Bode, impedance. If the
  // last spectrum is deleted while Bode and impedance series remain, mode 3 is chosen. With none
  // left the window is asked to close.
  if (dernierePartie) {
    if (d.BalXYDispoDo) hote_.setModeGeneral(0, 2);
    else if (d.spectreDispoDo) hote_.setModeGeneral(2, 2);
    else if (d.BodeDispoDo) hote_.setModeGeneral(3, 2);
    else if (d.ZDispoDo) hote_.setModeGeneral(4, 2);
    else hote_.ferme(20);
  }
  hote_.activeBoutonsModes(d.BalXYDispoDo, d.BalXYDispoDo && d.nbVM >= 2, d.spectreDispoDo, d.BodeDispoDo, d.ZDispoDo);
  // The widths of the new layout become the reference; otherwise a comparison made before the next
  // press would take the changed columns for a border drag.
  tableau_.largsSG = tableau_.largeurs;
}

TActionsTableau::TBulle TActionsTableau::SGExpMouseMove(bool gaucheEnfonce, bool actionGraphe, int col, int ligne,
                                                        const QRect& cellule, QPoint p, int sousMode,
                                                        const std::vector<int>& largeurs) const {
  if (sousMode != 0) return {};
  if (gaucheEnfonce && !actionGraphe && RedimensionnementColonne(largeurs)) return {};
  const TDonnees& d = tableau_.dm();
  if (d.modeGeneral > 1) return {};
  if (ligne == 2 && col >= 2) {
    const QString nom = EnteteTexteSimple(NomSerie(col - 2));
    // The two hint templates take the name and the line break in opposite orders, so the arguments
    // cannot be swapped between them.
    if (geometrie_.Suppression(d, col, ligne, cellule).contains(p)) return {true, FormateTexte(TextesUI[492], {kCRLF, nom})};
    if (geometrie_.Coche(d, col, ligne, cellule).contains(p)) return {true, FormateTexte(TextesUI[493], {nom, kCRLF})};
  }
  return {true, std::nullopt};
}

bool TActionsTableau::SGExpSelectCell(int col, int ligne) const {
  const TDonnees& d = tableau_.dm();
  switch (d.modeGeneral) {
    case 2: return d.TypeSpectre > 1 || (ligne >= 3 && col >= 1);
    case 3:
    case 4: {
      if (ligne < 3 || col < 1) return false;
      const int K = (col - 1) / 3;
      // Stays 0 when the column lies beyond the last series, which refuses every row there.
      int points = 0;
      if (d.modeGeneral == 3 && K < static_cast<int>(d.CMB.size())) points = d.CMB[static_cast<std::size_t>(K)].nbVBode;
      if (d.modeGeneral == 4 && K < static_cast<int>(d.CMZ.size())) points = d.CMZ[static_cast<std::size_t>(K)].nbVZ;
      // Points start at row 3, below three heading rows: a series of 10 points accepts rows 3 to
      // 12, and cells under a shorter series are refused.
      return ligne - 3 <= points - 1;
    }
    default: return true;
  }
}
