#pragma once
// What the cursors ask of the OpenGL scene of the scope screen after they changed: its marks,
// its two read-out panels and the display lists of the cursor lines rebuilt. None of these
// renders a frame; the caller asks for one when it wants the screen shown again.

// The two floating read-out panels of the scene: their size in scene units, their depths (one
// of them -3, in front, the other -2) and their lower-right corners (y grows to the left).
struct TPanneauxGL {
  float larPanneauGL = 0, hauPanneauGL = 0;
  float xPX = -3, yPX = 0, zPX = 0;
  float xPY = -2, yPY = 0, zPY = 0;
  // The user has dragged the panel since the layout of the screen last changed: the screen no
  // longer places it.
  bool placeParUtilisateurX = false, placeParUtilisateurY = false;
};

class TSceneCurseursGL {
 public:
  virtual ~TSceneCurseursGL() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // The marks of the channel centres, the pretrigger, the trigger level and the sweep front.
  virtual void MAJCentragesGL() = 0;
  virtual void MAJPretrigX() = 0;
  virtual void MAJSeuilGL() = 0;
  virtual void MAJFront() = 0;
  // The two read-out panels from the cursor texts.
  virtual void MAJPanneauX() = 0;
  virtual void MAJPanneauY() = 0;
  // The display lists of the cursors named by a cursor code (15..21, cursor_state.h).
  virtual void MAJCurseurGL(int code) = 0;
  // Renders one frame of the screen and shows it.
  virtual void dessineGL() = 0;
  // The curve lists of the present mode compiled again from the record.
  virtual void MAJCourbesGL() = 0;
  virtual void setPanneaux(const TPanneauxGL& p) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // The window's OpenGL view manager exists (the scene can be built).
  virtual bool vueDisponible() const = 0;
  // The panels' places as the pointer moves them (a scene without panels has none).
  virtual TPanneauxGL panneaux() const = 0;
};
