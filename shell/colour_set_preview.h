#pragma once
// The preview of a colour set in the preferences: a small instrument window painted in the set's
// own colours (background, panels, a button up and one down with their captions, section titles,
// and the scope's screen for a scope set).
#include <QColor>
#include <QPixmap>
#include <QSize>

struct TApercuJeuCouleurs {
  QColor fond;        // the window's background
  QColor panneau;     // group panels
  QColor bouton;      // face of a button up
  QColor boutonBas;   // face of a button down
  QColor texte;       // caption of a button up
  QColor texteBas;    // caption of a button down
  QColor titres;      // section titles
  QColor ecran;       // the scope's screen (invalid for a generator set)
};

QPixmap DessineApercuJeuCouleurs(const QSize& taille, const TApercuJeuCouleurs& jeu);
