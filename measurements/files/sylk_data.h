#pragma once
// The SYLK cell data of the office-suite sheet transfer: one block of cells as the suite pastes
// it ("ID;PSCALC3", one "C;X<column>;Y<row>;K<value>" record per cell, the trailer), built by a
// pure function, with the block's cells as written.
#include <QByteArray>
#include <QString>
#include <vector>

// A number as the block writes it: single precision, at most 6 significant digits, "." as the
// decimal separator whatever the locale.
QByteArray TexteValeurSylk(long double valeur);

// The cells of a block: column and row from 1, a text or a number.
struct TCelluleSylk {
  int x = 0, y = 0;
  bool texte = false;
  QString t;
  double v = 0;
};

// The records of one block, columns and rows counted from 1 at the block's anchor. The records'
// texts are in Windows-1252, where a character outside the code page becomes "?"; the block
// keeps its cells too, texts whole and numbers as the records write them, for the sheet that
// the program writes itself.
class TBlocSylk {
 public:
  void texte(int x, int y, const QString& t);
  void valeur(int x, int y, long double v);
  const QByteArray& enregistrements() const { return sT_; }
  const std::vector<TCelluleSylk>& cellules() const { return cellules_; }
  int lignes() const { return lignes_; }
  bool vide() const { return sT_.isEmpty(); }

 private:
  QByteArray sT_;
  std::vector<TCelluleSylk> cellules_;
  int lignes_ = 0;
};

// "ID;PSCALC3" CR LF, the records, then eight double quotes, EE FE and 00.
QByteArray DonneesSYLKCalc(const QByteArray& enregistrements);
