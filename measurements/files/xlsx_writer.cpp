/*
 * Turns a workbook model into an .xlsx file through libxlsxwriter and reports failure as text.
 * EcritXlsx walks the sheets in order: one whose chart has series becomes a chartsheet built by
 * Graphique, and the others become worksheets, filled by EcritFeuille unless they carry an empty
 * chart. One TEcrivainXlsx serves the whole workbook, so its format cache is shared by the sheets.
 * The workbook is assembled in memory and written by workbook_close, which also frees the formats,
 * so the cache must not be used after that call.
 */
#include "measurements/files/xlsx_writer.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <memory>

#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"

namespace {

// Caches one library format per style and subscript flag, since each workbook_add_format call adds
// another format to the workbook. The workbook owns the formats, so this class frees nothing.
class TEcrivainXlsx {
 public:
  explicit TEcrivainXlsx(lxw_workbook* classeur) : c_(classeur) {}

  lxw_format* format(const TStyleCellule& s, bool indice) {
    // The flag is part of the key because the subscript variant of a style is a separate format,
    // bold even when the style is not.
    auto cle = std::make_pair(s, indice);
    if (const auto i = formats_.find(cle); i != formats_.end()) return i->second;
    lxw_format* f = workbook_add_format(c_);
    if (s.fond) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, static_cast<lxw_color_t>(*s.fond));
    }
    if (s.gras || indice) format_set_bold(f);
    if (s.centre) format_set_align(f, LXW_ALIGN_CENTER);
    if (!s.formatNombre.isEmpty()) format_set_num_format(f, s.formatNombre.toUtf8().constData());
    if (indice) format_set_font_script(f, LXW_FONT_SUBSCRIPT);
    formats_[cle] = f;
    return f;
  }

  lxw_error cellule(lxw_worksheet* w, int ligne, int colonne, const TCellule& c, const TStyleCellule& s) {
    lxw_format* f = format(s, false);
    const auto r = static_cast<lxw_row_t>(ligne);
    const auto k = static_cast<lxw_col_t>(colonne);
    if (!c.texte) return worksheet_write_number(w, r, k, c.v, f);
    // A subscript needs a plain part before it and a part to write below.
    if (s.indiceDepuis > 0 && s.indiceDepuis < c.t.size()) {
      // With the text "Vmax" and indiceDepuis 1, avant is "V" and apres is "max". Both arrays are
      // named variables because the fragments hold raw pointers into them until the write returns.
      const QByteArray avant = c.t.left(s.indiceDepuis).toUtf8();
      const QByteArray apres = c.t.mid(s.indiceDepuis).toUtf8();
      lxw_rich_string_tuple a{f, const_cast<char*>(avant.constData())};
      lxw_rich_string_tuple b{format(s, true), const_cast<char*>(apres.constData())};
      // The library finds the end of the fragment list by its null pointer.
      lxw_rich_string_tuple* fragments[] = {&a, &b, nullptr};
      return worksheet_write_rich_string(w, r, k, fragments, f);
    }
    return worksheet_write_string(w, r, k, c.t.toUtf8().constData(), f);
  }

 private:
  lxw_workbook* c_;
  std::map<std::pair<TStyleCellule, bool>, lxw_format*> formats_;
};

QString TexteErreur(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

lxw_error EcritFeuille(TEcrivainXlsx& e, lxw_worksheet* w, const TFeuille& f) {
  // Formatted cells without a value are written blank, so that their fill shows.
  std::map<std::pair<int, int>, TCellule> cellules = f.cellules;
  // Only formats with a fill add cells, and try_emplace leaves a cell that is already present
  // untouched. A zone of rows 2 to 3 and columns 0 to 1 adds at most four blanks.
  for (const TMiseEnForme& m : f.formats) {
    if (!m.fond) continue;
    for (int l = m.zone.ligne1; l <= m.zone.ligne2; ++l)
      for (int c = m.zone.colonne1; c <= m.zone.colonne2; ++c) cellules.try_emplace({l, c}, TCellule{true, {}, 0});
  }
  for (const auto& [cle, cellule] : cellules) {
    const TStyleCellule s = f.style(cle.first, cle.second);
    if (cellule.texte && cellule.t.isEmpty()) {
      const lxw_error r = worksheet_write_blank(w, static_cast<lxw_row_t>(cle.first), static_cast<lxw_col_t>(cle.second),
                                                e.format(s, false));
      if (r != LXW_NO_ERROR) return r;
      continue;
    }
    const lxw_error r = e.cellule(w, cle.first, cle.second, cellule, s);
    if (r != LXW_NO_ERROR) return r;
  }
  // Merges come after the cells because worksheet_merge_range writes the top left cell itself and
  // blanks the rest of the zone.
  for (const TZoneCellules& z : f.fusions) {
    // The library rejects a merge of a single cell, and that cell was already written by the loop
    // above.
    if (z.ligne1 == z.ligne2 && z.colonne1 == z.colonne2) continue;
    const auto i = f.cellules.find({z.ligne1, z.colonne1});
    // A number or an absent cell gives an empty text here; the number is put back after the merge.
    const QString t = i != f.cellules.end() && i->second.texte ? i->second.t : QString();
    const lxw_error r = worksheet_merge_range(w, static_cast<lxw_row_t>(z.ligne1), static_cast<lxw_col_t>(z.colonne1),
                                              static_cast<lxw_row_t>(z.ligne2), static_cast<lxw_col_t>(z.colonne2),
                                              t.toUtf8().constData(), e.format(f.style(z.ligne1, z.colonne1), false));
    if (r != LXW_NO_ERROR) return r;
    // A merged number keeps its value.
    if (i != f.cellules.end() && !i->second.texte)
      worksheet_write_number(w, static_cast<lxw_row_t>(z.ligne1), static_cast<lxw_col_t>(z.colonne1), i->second.v,
                             e.format(f.style(z.ligne1, z.colonne1), false));
  }
  return LXW_NO_ERROR;
}

lxw_chart* Graphique(lxw_workbook* c, const TGraphique& g) {
  lxw_chart* chart = workbook_add_chart(c, g.type == TTypeGraphique::Colonnes ? LXW_CHART_COLUMN : LXW_CHART_SCATTER_SMOOTH);
  const QByteArray feuille = g.feuilleDonnees.toUtf8();
  for (const TSerieGraphique& s : g.series) {
    lxw_chart_series* serie = chart_add_series(chart, nullptr, nullptr);
    chart_series_set_categories(serie, feuille.constData(), static_cast<lxw_row_t>(s.x.ligne1),
                                static_cast<lxw_col_t>(s.x.colonne1), static_cast<lxw_row_t>(s.x.ligne2),
                                static_cast<lxw_col_t>(s.x.colonne2));
    chart_series_set_values(serie, feuille.constData(), static_cast<lxw_row_t>(s.y.ligne1),
                            static_cast<lxw_col_t>(s.y.colonne1), static_cast<lxw_row_t>(s.y.ligne2),
                            static_cast<lxw_col_t>(s.y.colonne2));
    // The name refers to a cell of the data sheet, so the legend shows whatever that cell holds.
    if (s.nom)
      chart_series_set_name_range(serie, feuille.constData(), static_cast<lxw_row_t>(s.nom->first),
                                  static_cast<lxw_col_t>(s.nom->second));
  }
  if (!g.titre.isEmpty()) chart_title_set_name(chart, g.titre.toUtf8().constData());
  if (!g.titreX.isEmpty()) chart_axis_set_name(chart->x_axis, g.titreX.toUtf8().constData());
  if (!g.titreY.isEmpty()) chart_axis_set_name(chart->y_axis, g.titreY.toUtf8().constData());
  if (!g.legende) chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
  chart_axis_major_gridlines_set_visible(chart->x_axis, g.grilleXPrincipale);
  chart_axis_minor_gridlines_set_visible(chart->x_axis, g.grilleXSecondaire);
  chart_axis_major_gridlines_set_visible(chart->y_axis, g.grilleYPrincipale);
  chart_axis_minor_gridlines_set_visible(chart->y_axis, g.grilleYSecondaire);
  if (g.xLogarithmique) chart_axis_set_log_base(chart->x_axis, 10);
  if (g.xMin) chart_axis_set_min(chart->x_axis, *g.xMin);
  if (g.xMax) chart_axis_set_max(chart->x_axis, *g.xMax);
  if (g.type == TTypeGraphique::Colonnes) {
    chart_set_series_overlap(chart, 0);
    // The gap is a percentage of the column width that the format limits to 0 to 500, so 620 is
    // written as 500 and -5 as 0.
    chart_set_series_gap(chart, static_cast<uint16_t>(std::clamp(g.ecartColonnes, 0, 500)));
  }
  return chart;
}

}  // namespace

QString EcritXlsx(const TClasseur& classeur, const QString& chemin) {
  const QFileInfo cible(chemin);
  // The temporary file sits in the target's own folder, so the final rename stays on one volume:
  // "essai.xlsx" is first written as ".~essai.xlsx".
  const QString temporaire = cible.dir().filePath(QStringLiteral(".~") + cible.fileName());
  lxw_workbook* c = workbook_new(QFile::encodeName(temporaire).constData());
  if (c == nullptr) return FormateTexte(TexteAnnexe(TAnnexe::FichierNonCree), {temporaire});
  TEcrivainXlsx e(c);
  QString erreur;
  for (const TFeuille& f : classeur.feuilles) {
    const QByteArray nom = f.nom.toUtf8();
    // A chart without a series cannot be written: its sheet stays an empty worksheet.
    if (f.graphique && !f.graphique->series.empty()) {
      lxw_chartsheet* cs = workbook_add_chartsheet(c, nom.constData());
      if (cs == nullptr) {
        erreur = FormateTexte(TexteAnnexe(TAnnexe::NomFeuilleRefuse), {f.nom});
        // Leaving the loop rather than the function lets workbook_close run and free the workbook.
        break;
      }
      chartsheet_set_chart(cs, Graphique(c, *f.graphique));
      continue;
    }
    lxw_worksheet* w = workbook_add_worksheet(c, nom.constData());
    if (w == nullptr) {
      erreur = FormateTexte(TexteAnnexe(TAnnexe::NomFeuilleRefuse), {f.nom});
      break;
    }
    const lxw_error r = f.graphique ? LXW_NO_ERROR : EcritFeuille(e, w, f);
    if (r != LXW_NO_ERROR) {
      erreur = TexteErreur(r);
      break;
    }
  }
  // Called after a failed sheet too, because it is what releases the workbook.
  const lxw_error fin = workbook_close(c);
  // The first error is kept: a sheet error explains more than the closing error that may follow
  // it.
  if (erreur.isEmpty() && fin != LXW_NO_ERROR) erreur = TexteErreur(fin);
  if (!erreur.isEmpty()) {
    QFile::remove(temporaire);
    return erreur;
  }
  // QFile::rename refuses to replace an existing file, so the target has to be removed first.
  QFile::remove(chemin);
  if (!QFile::rename(temporaire, chemin)) {
    QFile::remove(temporaire);
    return FormateTexte(TexteAnnexe(TAnnexe::FichierNonEcrit), {chemin});
  }
  return {};
}
