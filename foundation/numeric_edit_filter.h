#pragma once
// Cleans the text of a numeric edit box after every change, so that the box always holds a
// number in the program's display form: digits with at most one decimal separator, an
// optional exponent, an optional SI prefix letter and the unit, for example "12,5 mV".
#include <QString>

class QLineEdit;

// True only while the filter writes a cleaned text back into a box; the change event that this
// write raises then leaves the box alone. Shared by all boxes.
extern bool FiltreEnCours;

// Call from the box's change event.
//   separateurInterdit: 0 allows decimals (what every box uses); any other value also removes
//                       the decimal separator.
//   chiffresExposant:   the largest number of exponent digits (3).
//   chiffresMantisse:   the largest number of significant mantissa digits (5).
//   positifSeulement:   1 removes a leading minus sign.
//   lettresPrefixes:    the SI prefix letters that the box accepts ("mµ", "kmM" ...) or "".
//   unite:              the unit appended after the number ("V", "Hz" ...) or "".
// The caret is put back where it was, but never behind the number (in the blank, prefix or
// unit that the filter writes after it). A null box is left alone.
void FiltreSaisieNumerique(QLineEdit* edit, int separateurInterdit, int chiffresExposant,
                           int chiffresMantisse, int positifSeulement,
                           const QString& lettresPrefixes, const QString& unite);
