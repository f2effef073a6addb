#pragma once
#include <QChar>

// The decimal separator of every number shown or typed: a one-character copy of the locale's,
// taken once at start-up by InitialiseSeparateurDecimal. Tests set it directly.
extern QChar SeparateurDecimal;

// Copies the system locale's decimal separator into SeparateurDecimal.
void InitialiseSeparateurDecimal();
