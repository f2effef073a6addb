#pragma once
// The front panel's own controls.
//
// TSpeedButtonWidget: a flat button that shows one face of its four-face glyph strip (up,
// disabled, clicked, down; see foundation/button_faces.h), chosen by its state. Buttons with
// the same non-zero GroupIndex under one parent form a radio group: pressing one releases the
// others. AllowAllUp lets the pressed button of a group be released (a lone button with a group
// and AllowAllUp is a toggle); GroupIndex 0 is a plain push button that never stays down.
// Tag = help topic × 10000 + command code.
//
// TTrackBarWidget: a slider with the track bar's properties, a release notification and a paint
// hook through which the display code draws its own cursor. An upright bar has its Min at the
// top. When the display code draws the thumb, it also says where the thumb and its run are,
// and the slider's own mouse handling (press on the thumb, drag, click in the groove, wheel)
// works on that drawn thumb.
//
// The plain controls (label, image, group box, panel, edit) carry a Tag and the click and
// right-button-release notifications that the window's shared handlers use.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>
#include <functional>

#include "platform/canvas/font.h"
#include "foundation/speed_button.h"

class QPainter;

// What every front-panel control can tell the shared handlers.
using TNotification = std::function<void(QObject* sender)>;

class TSpeedButtonWidget : public QWidget, public TSpeedButton {
  Q_OBJECT
  Q_PROPERTY(QString Caption MEMBER Caption)

 public:
  explicit TSpeedButtonWidget(QWidget* parent = nullptr);

  int Tag = 0;
  bool AllowAllUp = false;
  // Buttons of one parent and group but of different sets (the sweep buttons and the XY
  // duration buttons share their group) do not release each other.
  int JeuRadio = 0;
  QString Caption;
  platform::TFont Font;
  QString Hint;
  bool ShowHint = false;

  bool Down() const { return down_; }
  // Pressing a grouped button releases its siblings of the same group. A button without group
  // never stays down.
  void setDown(bool down);
  bool Enabled() const { return isEnabled(); }
  void setEnabledState(bool enabled) { setEnabled(enabled); }
  bool Visible() const { return !isHidden(); }
  void setVisibleState(bool visible) { setVisible(visible); }

  // The face shown now: 0 up, 1 disabled, 2 clicked (mouse held), 3 down.
  int FaceCourante() const;
  // The picture of the button showing a face, as it paints it.
  Q_INVOKABLE QImage ImageDeFace(int face) const;
  // Simulates a click: the state changes as a mouse click would change it, then OnClick.
  void Click();

  TNotification OnClick;
  TNotification OnRightRelease;  // right button released over the button

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ReleveFreres();
  void DessineFace(QPainter& p, int face) const;
  bool down_ = false;
  bool appuye_ = false;  // left button held over the button
};

// Where a drawn thumb is for a position, and the run it moves over (from its place at Min to
// its place at Max), in the bar's coordinates.
struct TZonesCurseur {
  QRect curseur;
  QRect course;
};

class TTrackBarWidget : public QSlider {
  Q_OBJECT

 public:
  explicit TTrackBarWidget(QWidget* parent = nullptr);

  // Upright bars have their Min at the top: the thumb, the wheel and the arrow keys go up as
  // the position goes down.
  void setOrientation(Qt::Orientation o);

  int Tag = 0;
  int HelpContext = 0;
  bool ShowHint = false;
  // Ticks: both sides (true) or the default side.
  bool TicksBoth = false;
  // Length of the thumb along the bar, set by the layout (0: not laid out yet).
  int ThumbLength = 0;

  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Position() const { return value(); }
  int Frequency() const { return tickInterval(); }
  int PageSize() const { return pageStep(); }
  int LineSize() const { return singleStep(); }
  Qt::Orientation Orientation() const { return orientation(); }
  void setMin(int v) { setMinimum(v); }
  void setMax(int v) { setMaximum(v); }
  void setPosition(int v) { setValue(v); }
  void setFrequency(int v) { setTickInterval(v); }
  void setPageSize(int v) { setPageStep(v); }
  void setLineSize(int v) { setSingleStep(v); }
  void setOrientationState(Qt::Orientation o) { setOrientation(o); }

  TNotification OnChange;   // the position changed
  TNotification OnMouseUp;  // a mouse button was released over the bar
  TNotification OnKeyUp;
  // A key pressed over the bar, after the bar has moved for it (key: a Qt::Key).
  std::function<void(QObject* sender, int key)> OnKeyDown;
  // The mouse button of the last release (a Qt::MouseButton), for OnMouseUp.
  int BoutonRelache = 0;
  // Draws the bar in place of the default look when set.
  std::function<void(TTrackBarWidget& bar, QPainter& painter)> PaintHook;
  // The drawn thumb's place for a position, set with PaintHook; unset, the style's own.
  std::function<TZonesCurseur(const TTrackBarWidget& bar, int position)> ZonesCurseur;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// A label with a Tag: click and right-button release.
class TLabelPm : public QLabel {
  Q_OBJECT

 public:
  explicit TLabelPm(QWidget* parent = nullptr);
  int Tag = 0;
  bool ShowHint = false;
  TNotification OnClick;
  TNotification OnRightRelease;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// An image with a Tag: its picture is a 24-bit bitmap that the display code paints.
class TImagePm : public QWidget {
  Q_OBJECT

 public:
  explicit TImagePm(QWidget* parent = nullptr);
  int Tag = 0;
  QImage Picture;
  TNotification OnClick;
  TNotification OnRightRelease;
  // The mouse on the image (press, move with a button held, release), for images that answer
  // dragging; a release still gives OnClick and OnRightRelease.
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;
  // A new picture of the image's own size (white).
  void NouvelleImage();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// A group box with a Tag; mouse notifications go to the window's handlers.
class TGroupBoxPm : public QGroupBox {
  Q_OBJECT

 public:
  explicit TGroupBoxPm(QWidget* parent = nullptr);
  int Tag = 0;
  TNotification OnClick;
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// A panel of the front panel.
class TPanelPm : public QWidget {
  Q_OBJECT

 public:
  explicit TPanelPm(QWidget* parent = nullptr);
  int Tag = 0;
  platform::TColor Color = 0xF0F0F0;
  platform::TFont Font;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A one-line edit with a help context and a right-button release notification.
class TEditPm : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEditPm(QWidget* parent = nullptr);
  int Tag = 0;
  int HelpContext = 0;
  bool ShowHint = false;
  TNotification OnRightRelease;
  // The box received the focus; lost it to another control or to the mouse (not when its
  // window is deactivated or a menu opens); the user changed its text.
  TNotification OnEnter, OnExit, OnChange;
  // A key released in the box (key: a Qt::Key).
  std::function<void(QObject* sender, int key)> OnKeyUp;
  // Asked before the box's context menu opens: true swallows the click and no menu opens.
  std::function<bool(QObject* sender)> OnContextPopup;
  // With `oui`, the box shows its whole text at every width: in the font it is given, or in the
  // largest smaller one that the text fits in (a box scrolled to its text's end hides the
  // text's first characters, a minus sign among them).
  void AjusteTexte(bool oui);
  // The width in pixels that the box shows a text in, left of its cursor.
  int LargeurVisible() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ajustePolice();
  bool ajusteTexte_ = false;
  bool ajustement_ = false;  // the box changing its own font
  QFont policeDonnee_;        // the font given to the box, the largest it shows its text in
};
