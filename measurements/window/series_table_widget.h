#pragma once
// The series table of the measurement window on the screen: the grid SGExp (a table view over
// the virtual model; its header rows held at the top, its first column at the left and their
// corner by three more views over the same model), its
// painter and pointer, the image-saving window's check lists, the diagram settings and the
// legends, wired to the window. The window creates one and forwards its table, legend and
// diagram calls to it.
#include <QObject>
#include <array>
#include <optional>

#include "measurements/window/diagram_settings.h"
#include "measurements/window/series_legends.h"
#include "measurements/window/series_table_actions.h"
#include "measurements/window/series_table_cells.h"
#include "measurements/window/series_table_model.h"

class QTableView;
class TFicheOscillo_QL7_GestionMesures;

class TSeriesFenetre final : public QObject, public THoteActionsTableau, public THoteDiagrammes {
 public:
  TSeriesFenetre(TFicheOscillo_QL7_GestionMesures& fenetre, QTableView* grille);

  void MAJTableau(bool avecRedim) override;
  void MAJLongEntetes() override;
  void MAJEntetesX(int numV1);
  void PreparePosLegendesX();
  void PrepareCLBDesLegendes();
  void MAJLD();
  void MAJCbAxes() override;
  void MAJCBVoiesAbscisse() override;
  void rechercheLimitesFreqDessinees();
  // The column widths of the grid now.
  std::vector<int> Largeurs() const;
  // The rectangle of a cell in the grid's viewport (the header rows where they are held).
  QRect RectangleCellule(int colonne, int ligne) const;
  // The header view that holds the fixed rows at the top.
  QTableView* VueEntetes() const { return entetes_; }
  // The view that holds the fixed column at the left, and the one of their common corner.
  QTableView* VueColonneFixe() const { return colonne_; }
  QTableView* VueCoin() const { return coin_; }

  TTableauSeries tableau;
  TModeleTableauSeries modele;
  TPeintreCellules peintre;
  TListesEnr listes;
  TReglagesDiagrammes diagrammes;
  TActionsTableau actions;

  // THoteActionsTableau
  bool confirme(const QString& question) override;
  std::optional<QString> demandeEntete(const QString& nom, int serie) override;
  void erreur(const QString& texte) override;
  void aide(int sujet) override;
  void repeintCellule(int colonne, int ligne) override;
  void Dessine() override;
  void setModeGeneral(int mg, int oCurseurs) override;
  void ferme(int resultat) override;
  void activeBoutonsModes(bool balayage, bool xy, bool spectre, bool bode, bool z) override;
  void redimensionnementEcran() override;
  void prepareIntituleUx() override;
  void message(const QString& texte) override;
  void fenetreSousModeAuPremierPlan() override;
  void effaceNbPointsUnite() override;
  void couleursApresSuppression(int mode) override;

  // THoteDiagrammes
  void OscilloSetZoomCourant() override;
  void setModeFenetreMesures(int mg) override;
  void presseSBBodeGain() override;
  void presseSBZModZ() override;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void AppliqueDisposition();
  // The views of the fixed rows, column and corner placed over the grid's viewport.
  void PlaceEntetes();
  // Every view over the model: the grid first.
  std::array<QTableView*, 4> Vues() const { return {grille_, entetes_, colonne_, coin_}; }
  // The view that shows a cell where it is drawn (a fixed row or column in its own view).
  QTableView* VueDe(int colonne, int ligne) const;
  // The cell under a point of a view's viewport, in grid coordinates.
  bool Souris(QTableView* vue, QEvent* evenement);

  TFicheOscillo_QL7_GestionMesures& f_;
  QTableView* grille_;
  QTableView* entetes_;
  QTableView* colonne_;
  QTableView* coin_;
  // The views' viewports as created, compared with the objects of the events.
  std::array<QObject*, 4> viewports_{};
  int colonneRedimensionnee_ = -1;
  int xRedimensionnement_ = 0;
};
