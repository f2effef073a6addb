/*
 * Turns a workbook model into an OpenDocument spreadsheet: ContenuOds builds content.xml in
 * memory, and EcritOds packs it into a zip with a fixed manifest and an empty style sheet.
 * ContenuOds walks the non-chart sheets twice, because the automatic styles precede the cells in
 * the document: the first walk has TStylesOds name the cell styles, the second writes the rows and
 * finds those names again. The archive is written beside the target and takes its place only after
 * zip_close has succeeded. Errors come back as text.
 */
#include "measurements/files/ods_writer.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <map>
#include <set>

#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"

namespace {

const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kTexte = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString kNombre = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
const QByteArray kTypeMime = QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

// A number format code of the model as an ODF number style: "0.00000E+00" is a scientific
// number with that many decimals; any other code is a plain number.
void EcritStyleNombre(QXmlStreamWriter& x, const QString& nom, const QString& code) {
  x.writeStartElement(kNombre, QStringLiteral("number-style"));
  x.writeAttribute(kStyle, QStringLiteral("name"), nom);
  const qsizetype e = code.indexOf(QLatin1Char('E'));
  const qsizetype point = code.indexOf(QLatin1Char('.'));
  // Decimals are the characters between the point and the E, or the end of the code. "0.00000E+00"
  // has its point at 1 and its E at 7, so 7 - 1 - 1 = 5; "0.00" gives 4 - 1 - 1 = 2; a code
  // without a point gives 0.
  const int decimales = point < 0 ? 0 : static_cast<int>((e < 0 ? code.size() : e) - point - 1);
  if (e >= 0) {
    x.writeEmptyElement(kNombre, QStringLiteral("scientific-number"));
    x.writeAttribute(kNombre, QStringLiteral("decimal-places"), QString::number(decimales));
    x.writeAttribute(kNombre, QStringLiteral("min-integer-digits"), QStringLiteral("1"));
    // The 2 stands for the E and the sign after it: "0.00000E+00" gives 11 - 7 - 2 = 2 exponent
    // digits. A code with an E must therefore carry a sign.
    x.writeAttribute(kNombre, QStringLiteral("min-exponent-digits"), QString::number(code.size() - e - 2));
  } else {
    x.writeEmptyElement(kNombre, QStringLiteral("number"));
    x.writeAttribute(kNombre, QStringLiteral("decimal-places"), QString::number(decimales));
    x.writeAttribute(kNombre, QStringLiteral("min-integer-digits"), QStringLiteral("1"));
  }
  x.writeEndElement();
}

// Gives names to cell styles and number formats, then writes their definitions. ecrit knows only
// the styles that nom has already been asked for, so the naming has to be finished before it runs.
class TStylesOds {
 public:
  // All formats are gathered at construction because nomFormat numbers them by their place in the
  // sorted set; adding one later could shift names already written.
  explicit TStylesOds(const TClasseur& c) {
    for (const TFeuille& f : c.feuilles)
      for (const TMiseEnForme& m : f.formats)
        if (m.formatNombre) formatsNombre_.insert(*m.formatNombre);
  }
  QString nom(const TStyleCellule& s) {
    // The default style has no name, and callers then leave out the style-name attribute.
    if (s == TStyleCellule{}) return {};
    const auto i = noms_.find(s);
    if (i != noms_.end()) return i->second;
    // The size is read before the insertion, so the first style is ce1. Numbers follow the order
    // of first request, not the map's order in which ecrit lists them.
    const QString n = QStringLiteral("ce%1").arg(noms_.size() + 1);
    noms_[s] = n;
    return n;
  }
  // The name is N plus the place in the sorted set, counted from 1: with "0.00" and "0.00000E+00"
  // they are N1 and N2. An unknown code gives an empty name.
  QString nomFormat(const QString& code) const {
    int i = 1;
    for (const QString& c : formatsNombre_) {
      if (c == code) return QStringLiteral("N%1").arg(i);
      ++i;
    }
    return {};
  }
  void ecrit(QXmlStreamWriter& x) const {
    x.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    for (const QString& c : formatsNombre_) EcritStyleNombre(x, nomFormat(c), c);
    for (const auto& [s, n] : noms_) {
      x.writeStartElement(kStyle, QStringLiteral("style"));
      x.writeAttribute(kStyle, QStringLiteral("name"), n);
      x.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
      if (!s.formatNombre.isEmpty()) x.writeAttribute(kStyle, QStringLiteral("data-style-name"), nomFormat(s.formatNombre));
      // The cell, paragraph and text properties follow the order that the ODF schema sets for a
      // cell style.
      if (s.fond) {
        x.writeEmptyElement(kStyle, QStringLiteral("table-cell-properties"));
        // Padding to six hexadecimal digits keeps leading zeros: 0xFF00 becomes "#00ff00", not
        // "#ff00".
        x.writeAttribute(kFo, QStringLiteral("background-color"),
                         QStringLiteral("#%1").arg(*s.fond, 6, 16, QLatin1Char('0')));
      }
      if (s.centre) {
        x.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
        x.writeAttribute(kFo, QStringLiteral("text-align"), QStringLiteral("center"));
      }
      if (s.gras) {
        x.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
        x.writeAttribute(kFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
      }
      x.writeEndElement();
    }
    x.writeEndElement();
  }

 private:
  std::set<QString> formatsNombre_;
  std::map<TStyleCellule, QString> noms_;
};

// Writes one sheet as a full rectangle from its first cell. ODF cells carry no coordinates, so a
// cell's place comes from what precedes it in the row: each column must be accounted for, as a
// covered cell, as part of a run of blanks or as a cell of its own.
void EcritFeuille(QXmlStreamWriter& x, const TFeuille& f, TStylesOds& styles) {
  x.writeStartElement(kTable, QStringLiteral("table"));
  x.writeAttribute(kTable, QStringLiteral("name"), f.nom);
  const int lignes = f.derniereLigne() + 1;
  // At least one column, since a repeat count of 0 is not valid ODF.
  const int colonnes = std::max(f.derniereColonne() + 1, 1);
  x.writeEmptyElement(kTable, QStringLiteral("table-column"));
  x.writeAttribute(kTable, QStringLiteral("number-columns-repeated"), QString::number(colonnes));
  // The cells that a merge covers, apart from its first.
  std::map<std::pair<int, int>, const TZoneCellules*> debuts;
  std::set<std::pair<int, int>> couvertes;
  for (const TZoneCellules& z : f.fusions) {
    // The bounds are inclusive: a merge of rows 0 to 1 and columns 0 to 1 starts at {0, 0} and
    // covers {0, 1}, {1, 0} and {1, 1}. The pointer refers into f.fusions, which must not change
    // meanwhile.
    debuts[{z.ligne1, z.colonne1}] = &z;
    for (int l = z.ligne1; l <= z.ligne2; ++l)
      for (int c = z.colonne1; c <= z.colonne2; ++c)
        if (l != z.ligne1 || c != z.colonne1) couvertes.insert({l, c});
  }
  for (int l = 0; l < lignes; ++l) {
    x.writeStartElement(kTable, QStringLiteral("table-row"));
    int vides = 0;
    QString styleVides;
    // Writes the pending run of blank cells as one element and resets it. It has to run before any
    // other cell of the row is written, or that cell would land too far left.
    const auto videsEcrits = [&] {
      if (vides == 0) return;
      x.writeEmptyElement(kTable, QStringLiteral("table-cell"));
      if (!styleVides.isEmpty()) x.writeAttribute(kTable, QStringLiteral("style-name"), styleVides);
      if (vides > 1) x.writeAttribute(kTable, QStringLiteral("number-columns-repeated"), QString::number(vides));
      vides = 0;
    };
    for (int c = 0; c < colonnes; ++c) {
      // A covered cell is written without style or content, even if the model holds a value there.
      if (couvertes.count({l, c}) != 0) {
        videsEcrits();
        x.writeEmptyElement(kTable, QStringLiteral("covered-table-cell"));
        continue;
      }
      // ContenuOds has already named this style, so this is a lookup; a name first given here
      // would have no definition in the styles already written.
      const QString style = styles.nom(f.style(l, c));
      const auto cellule = f.cellules.find({l, c});
      const auto fusion = debuts.find({l, c});
      // Blanks with equal style are counted, not written. Styles "", "", "ce1", "ce1", "" in five
      // blank columns give three elements, repeated 2, 2 and 1 times.
      if (cellule == f.cellules.end() && fusion == debuts.end()) {
        if (vides > 0 && style != styleVides) videsEcrits();
        styleVides = style;
        ++vides;
        continue;
      }
      videsEcrits();
      x.writeStartElement(kTable, QStringLiteral("table-cell"));
      if (!style.isEmpty()) x.writeAttribute(kTable, QStringLiteral("style-name"), style);
      if (fusion != debuts.end()) {
        x.writeAttribute(kTable, QStringLiteral("number-columns-spanned"),
                         QString::number(fusion->second->colonne2 - fusion->second->colonne1 + 1));
        x.writeAttribute(kTable, QStringLiteral("number-rows-spanned"),
                         QString::number(fusion->second->ligne2 - fusion->second->ligne1 + 1));
      }
      if (cellule != f.cellules.end()) {
        const TCellule& v = cellule->second;
        if (v.texte) {
          x.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
          x.writeTextElement(kTexte, QStringLiteral("p"), v.t);
        } else {
          // 17 significant digits let a double be read back exactly, while the displayed paragraph
          // gets 6. Attributes come before the paragraph because the writer accepts them only
          // right after the start tag.
          const QString n = QString::number(v.v, 'g', 17);
          x.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("float"));
          x.writeAttribute(kOffice, QStringLiteral("value"), n);
          x.writeTextElement(kTexte, QStringLiteral("p"), QString::number(v.v, 'g', 6));
        }
      }
      x.writeEndElement();
    }
    // Blanks at the end of the row are still pending here.
    videsEcrits();
    x.writeEndElement();
  }
  x.writeEndElement();
}

// The paths must match the entry names that EcritOds gives the archive, and the media type must
// equal kTypeMime.
QByteArray Manifeste() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">\n"
      " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
      "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
      " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
      " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
      "</manifest:manifest>\n");
}

QByteArray Styles() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "office:version=\"1.2\"/>\n");
}

}  // namespace

QByteArray ContenuOds(const TClasseur& classeur) {
  // The cell styles are named before the sheets are written: they come first in the document.
  TStylesOds styles(classeur);
  for (const TFeuille& f : classeur.feuilles) {
    if (f.graphique) continue;
    const int derniereLigne = f.derniereLigne(), derniereColonne = f.derniereColonne();
    for (int l = 0; l <= derniereLigne; ++l)
      for (int c = 0; c <= derniereColonne; ++c) styles.nom(f.style(l, c));
  }
  QByteArray xml;
  QXmlStreamWriter x(&xml);
  x.writeStartDocument();
  // Declared before the root element, the namespaces land on it with these prefixes; otherwise the
  // writer would make up its own.
  x.writeNamespace(kOffice, QStringLiteral("office"));
  x.writeNamespace(kStyle, QStringLiteral("style"));
  x.writeNamespace(kTexte, QStringLiteral("text"));
  x.writeNamespace(kTable, QStringLiteral("table"));
  x.writeNamespace(kFo, QStringLiteral("fo"));
  x.writeNamespace(kNombre, QStringLiteral("number"));
  x.writeStartElement(kOffice, QStringLiteral("document-content"));
  x.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
  styles.ecrit(x);
  x.writeStartElement(kOffice, QStringLiteral("body"));
  x.writeStartElement(kOffice, QStringLiteral("spreadsheet"));
  for (const TFeuille& f : classeur.feuilles)
    if (!f.graphique) EcritFeuille(x, f, styles);
  // Also closes the elements still open: spreadsheet, body and document-content.
  x.writeEndDocument();
  return xml;
}

QString EcritOds(const TClasseur& classeur, const QString& chemin) {
  const QFileInfo cible(chemin);
  // In the target's own folder, so that the final rename stays on one file system.
  const QString temporaire = cible.dir().filePath(QStringLiteral(".~") + cible.fileName());
  // libzip keeps pointers to these three arrays and reads them in zip_close, so they must live
  // until then.
  const QByteArray contenu = ContenuOds(classeur);
  const QByteArray manifeste = Manifeste();
  const QByteArray styles = Styles();
  int erreurZip = 0;
  zip_t* z = zip_open(QFile::encodeName(temporaire).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erreurZip);
  if (z == nullptr) {
    zip_error_t e;
    zip_error_init_with_code(&e, erreurZip);
    const QString t = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
  }
  // The type comes first and uncompressed, so that it can be read at a fixed place.
  const auto ajoute = [&](const char* nom, const QByteArray& donnees, bool stocke) {
    zip_source_t* s = zip_source_buffer(z, donnees.constData(), static_cast<zip_uint64_t>(donnees.size()), 0);
    if (s == nullptr) return false;
    const zip_int64_t i = zip_file_add(z, nom, s, ZIP_FL_ENC_UTF_8);
    if (i < 0) {
      // The archive owns the source only once zip_file_add has succeeded; before that it has to be
      // freed here.
      zip_source_free(s);
      return false;
    }
    if (stocke) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    return true;
  };
  // The && chain fixes the order of the entries and stops at the first failure, which leaves that
  // failure's text in z.
  const bool ajoutes = ajoute("mimetype", kTypeMime, true) && ajoute("META-INF/manifest.xml", manifeste, false) &&
                       ajoute("styles.xml", styles, false) && ajoute("content.xml", contenu, false);
  if (!ajoutes) {
    const QString t = QString::fromUtf8(zip_strerror(z));
    zip_discard(z);
    return t;
  }
  // The file is really written here. When this fails the archive stays open and still has to be
  // discarded, after its error text is read.
  if (zip_close(z) != 0) {
    const QString t = QString::fromUtf8(zip_strerror(z));
    zip_discard(z);
    QFile::remove(temporaire);
    return t;
  }
  // QFile::rename does not replace an existing file, so the old one has to go first.
  QFile::remove(chemin);
  if (!QFile::rename(temporaire, chemin)) {
    QFile::remove(temporaire);
    return FormateTexte(TexteAnnexe(TAnnexe::FichierNonEcrit), {chemin});
  }
  return {};
}
