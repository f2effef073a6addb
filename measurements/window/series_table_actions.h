#pragma once
// The pointer on the series table: a release on a series' delete mark deletes it (after a
// confirmation), on its tick box ticks or unticks it, on its name opens the header dialog;
// the right button opens the help topic of the place. A release that ends the dragging of a
// column border does nothing. The hit areas are those where the cells' painter draws the marks.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "measurements/window/diagram_settings.h"
#include "measurements/window/series_legends.h"
#include "measurements/window/series_table_cells.h"
#include "measurements/window/series_table_model.h"

// What a release asks of the window.
class THoteActionsTableau {
 public:
  virtual ~THoteActionsTableau() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  virtual void aide(int sujet) = 0;
  virtual void erreur(const QString& texte) = 0;
  virtual void repeintCellule(int colonne, int ligne) = 0;
  virtual void Dessine() = 0;
  virtual void setModeGeneral(int mg, int oCurseurs) = 0;
  virtual void ferme(int resultat) = 0;
  virtual void activeBoutonsModes(bool balayage, bool xy, bool spectre, bool bode, bool z) = 0;
  virtual void MAJTableau(bool avecRedim) = 0;
  virtual void MAJLongEntetes() = 0;
  virtual void redimensionnementEcran() = 0;
  virtual void MAJCbAxes() = 0;
  virtual void MAJCBVoiesAbscisse() = 0;
  virtual void prepareIntituleUx() = 0;
  virtual void message(const QString& texte) = 0;
  virtual void fenetreSousModeAuPremierPlan() = 0;
  virtual void effaceNbPointsUnite() = 0;
  // The colours of the saved image's and the printed page's presets taken again from the series
  // of the mode (0 to 4) after a deletion moved them down.
  virtual void couleursApresSuppression(int mode) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // The confirmation of a deletion: true for Yes.
  virtual bool confirme(const QString& question) = 0;
  // The header dialog for a name: the new header (label prefix included) when accepted.
  virtual std::optional<QString> demandeEntete(const QString& nom, int serie) = 0;
};

class TActionsTableau {
 public:
  TActionsTableau(TTableauSeries& tableau, TListesEnr& listes, TEcranOscillo& graphe, TReglagesDiagrammes& diagrammes,
                  THoteActionsTableau& hote, const TImagesTableau& images = TImagesTableau::Standard())
      : tableau_(tableau), listes_(listes), graphe_(graphe), diagrammes_(diagrammes), hote_(hote), geometrie_(images) {}

  // The press: in the table sub-mode the column widths are kept, otherwise the sub-mode's
  // window comes to the front.
  void SGExpMouseDown(int sousMode, const std::vector<int>& largeurs);
  // The release at `p` in cell (colonne, ligne) of rectangle `cellule`; `largeurs` the columns'
  // widths now. `droit` for the right button.
  void SGExpMouseUp(bool droit, int colonne, int ligne, const QRect& cellule, QPoint p, int sousMode,
                    const std::vector<int>& largeurs, bool reductionEnCours = false);
  // The hint over the pointer: nullopt switches the hints off (sweep and XY); in the other
  // modes `change` is false and the hint stays as it was.
  struct TBulle {
    bool change = false;
    std::optional<QString> texte;
  };
  TBulle SGExpMouseMove(bool gaucheEnfonce, bool actionGraphe, int colonne, int ligne, const QRect& cellule, QPoint p,
                        int sousMode, const std::vector<int>& largeurs) const;
  // Whether the cell may become the current cell.
  bool SGExpSelectCell(int colonne, int ligne) const;

  // Deletes series k of the current mode with everything that follows (no confirmation).
  void Supprime(int k);

  // The headers of every series of the record's general mode, in order.
  QStringList EntetesSeries() const;

 private:
  bool RedimensionnementColonne(const std::vector<int>& largeurs) const;
  void Renomme(int k, int colonne, int ligne);
  void Coche(int k, int colonne, int ligne);
  QString NomSerie(int k) const;
  void FinRelache(bool dernierePartie);

  TTableauSeries& tableau_;
  TListesEnr& listes_;
  TEcranOscillo& graphe_;
  TReglagesDiagrammes& diagrammes_;
  THoteActionsTableau& hote_;
  TGeometrieCellules geometrie_;
};
