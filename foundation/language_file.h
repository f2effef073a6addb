#pragma once
// Language files: one text file per language beside the program, named after the program with
// the language code as extension ("pelmorax.ENG"). Line 1 is the head line, which starts with
// the file identifier and may mark the file as scrambled ("CODE" right after the identifier);
// line 2 is free; each further line is "key=text" and gives the text of one catalogue
// position by its place in the file (the key is not read). Lines after the value lines may
// give the program's own texts (catalogue_annex.h), each by its key: "key=text".
//
// Files are read as bytes and decoded by their byte-order mark: UTF-8 and UTF-16 (either byte
// order) keep their Unicode text; files without a mark, and scrambled files, are Windows-1252.
// Lines end with CR LF, LF or CR.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Results of ChargeFichierLangue.
enum TResultatLangue : int {
  LangueChargee = 0,        // every value line read
  FichierLangueAbsent = 1,  // no file, or a file that cannot be read: nothing changed
  EnteteLangueInvalide = 2, // the head line is not the identifier: nothing changed
  FichierLangueIncomplet = 3,  // fewer value lines than positions: the lines present were
                               // loaded, the others kept their texts, the final steps ran
};

inline constexpr int kNombreLignesValeur = 902;
inline const QString kIdentifiantFichierLangue =
    QStringLiteral("{CECB8B7D-791C-48ED-8E22-00708D4AA74D}");

// Loads the file of the language code beside the running program into the catalogue.
int ChargeFichierLangue(const QString& codeLangue);
// The same for a program file given by its full path.
int ChargeFichierLangue(const QString& codeLangue, const QString& cheminProgramme);

// The program's full path with its extension (if any) replaced by "." and the code.
QString CheminFichierLangue(const QString& cheminProgramme, const QString& codeLangue);

// The byte transformation of scrambled lines: each byte decreased by 100, modulo 256.
QByteArray DecodeLigne(const QByteArray& ligne);

// The catalogue position that value line i fills; -1 for i outside 0 .. 901.
int PositionLigneValeur(int i);

// A language file's bytes as lines of text.
struct TLignesFichierLangue {
  QStringList lignes;
  bool unicode = false;  // the file began with a UTF-8 or UTF-16 byte-order mark
};
TLignesFichierLangue DecoupeFichierLangue(const QByteArray& octets);
