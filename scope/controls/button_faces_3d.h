#pragma once
// The lit 3-D faces of the buttons and track-bar thumbs in style 3: a rounded button rendered
// with OpenGL on a hidden window at twice (or more) the size it is shown, its corners
// flood-filled with the colour of the panel under it, then reduced by box averaging.
#include <QImage>
#include <QWindow>
#include <compare>
#include <map>
#include <memory>

#include "platform/canvas/colour.h"
#include "scope/screen/gl_button.h"
#include "scope/screen/gl_manager.h"
#include "scope/screen/gl_records.h"

// Yellow marker of the bottom-left pixel of every cell of a 3-D strip.
inline constexpr platform::TColor kMarqueurFace3D = 0x0000FFFF;

// The view manager handed to prepareOGL_VueBOUTONS must outlive this object.
class TVueBoutons3D {
 public:
  TVueBoutons3D();
  ~TVueBoutons3D();
  TVueBoutons3D(const TVueBoutons3D&) = delete;
  TVueBoutons3D& operator=(const TVueBoutons3D&) = delete;

  // Makes the button view ready on the hidden panel window: creates the view manager when
  // `gl` is empty (and keeps it there), adds a view to it the first time, renews the view
  // afterwards; the view becomes current. False when OpenGL is not available.
  bool prepareOGL_VueBOUTONS(std::unique_ptr<TTXqOpenGL1>& gl);

  // The four faces (up, disabled, pressed, down) of a lb x hb button into bmFond1
  // (4·lb + 16 by hb + 4, cells at pitch lb + 4 from x = 1, y = 1), over clCoins; clFond is
  // the window's face colour, which gives the clear colour (red and blue exchanged). An error
  // while rendering is logged and the strip keeps what was drawn. A strip of the same size and
  // colours as one rendered before is that strip again, not rendered anew.
  void prepareFondSB(int lb, int hb, float lbP, QImage& bmFond1, platform::TColor clCoins,
                     platform::TColor clFd2A, platform::TColor clBoutonDesactiveA,
                     platform::TColor clBoutonDownA, platform::TColor clFond);

  // The two thumb cells (enabled, disabled) of a track bar into bmCurs, whose width and height
  // are given by the caller: the result is 2u x p with p = max(H, 2), u = max(W div 2, 2).
  // Thumbs of a size and colours rendered before are given again.
  void prepareCurseur(QImage& bmCurs, float lbp1, platform::TColor clCurseurActif,
                      platform::TColor clCurseurInactif, platform::TColor clPlus);

  QImage bm1Boutons, bm2Boutons;
  std::unique_ptr<TBouton1> Bouton1;
  TMateriau MatBouton1;
  int vueOGL_Boutons = -1;
  bool oglCree = false, oglBoutonsCree = false;
  std::unique_ptr<QWindow> PanelVueOGLBouton;

 private:
  bool prete() const;
  void assureTaille(int largeur, int hauteur);
  void etatOpenGL();
  void vue(int largeur, int hauteur);
  void face(platform::TColor diffuse, platform::TColor clCoins, int facteur, QImage& dest, int x,
            int y);
  TTXqOpenGL1* gl_ = nullptr;
  // The strips rendered so far: the buttons of one size and look share theirs.
  struct TClefBande {
    int lb, hb;
    float lbP;
    platform::TColor coins, fd2, desactive, down, fond;
    auto operator<=>(const TClefBande&) const = default;
  };
  std::map<TClefBande, QImage> bandes_;
  // The thumbs rendered so far, by the size asked for and the colours.
  struct TClefCurseur {
    int largeur, hauteur;
    float lbp;
    platform::TColor actif, inactif, plus;
    auto operator<=>(const TClefCurseur&) const = default;
  };
  std::map<TClefCurseur, QImage> curseurs_;
};
