#pragma once
// How the page geometry measures its texts: with the font of the title and legends at a given
// height. The program measures on a canvas; the unit tests use fixed metrics.
#include <QString>

namespace platform {
class TCanvas;
}

class TMesuresTexte {
 public:
  virtual ~TMesuresTexte() = default;
  // The font of the title and legends at `hauteur` pixels.
  virtual void hauteurPolice(int hauteur) = 0;
  virtual int hauteur(const QString& texte) = 0;
  virtual int largeur(const QString& texte) = 0;
  // The width of a text in the scientific markup.
  virtual int largeurScientifique(const QString& texte) = 0;
};

// Measures on a canvas whose font takes the heights asked for.
class TMesuresCanvas final : public TMesuresTexte {
 public:
  explicit TMesuresCanvas(platform::TCanvas& canvas) : canvas_(canvas) {}
  void hauteurPolice(int hauteur) override;
  int hauteur(const QString& texte) override;
  int largeur(const QString& texte) override;
  int largeurScientifique(const QString& texte) override;

 private:
  platform::TCanvas& canvas_;
};
