/*
 * Implements the front panel's controls as Qt widgets that pass user input to the window through
 * optional callbacks, each tested before it is called. A speed button turns its enabled state,
 * held flag and down flag into a face number, and that number picks the slice of the glyph strip
 * to paint. Track bars share one proxy style that asks the bar's ZonesCurseur where the thumb is,
 * so PaintHook and ZonesCurseur must describe the same picture. An edit can shrink its font to its
 * text, and a flag separates its own font changes from those made outside.
 */
#include "scope/controls/front_panel_widgets.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace {

// The platform's style, except that a track bar whose thumb the display code draws has its
// handle and groove where that thumb is drawn: the slider's hit test and its pixel-to-position
// mapping then follow the picture on the screen.
class TStyleTrackBar final : public QProxyStyle {
 public:
  // QSlider converts pixels to positions from these two rectangles: the handle's near edge lies on
  // the groove's start at the minimum, and its far edge on the groove's end at the maximum. The
  // pair returned here must therefore come from the same geometry as the painted thumb.
  QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* option, SubControl sc,
                       const QWidget* widget) const override {
    const auto* tb = qobject_cast<const TTrackBarWidget*>(widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (cc == CC_Slider && tb != nullptr && slider != nullptr && tb->ZonesCurseur &&
        (sc == SC_SliderHandle || sc == SC_SliderGroove)) {
      const TZonesCurseur z = tb->ZonesCurseur(*tb, slider->sliderPosition);
      return sc == SC_SliderHandle ? z.curseur : z.course;
    }
    return QProxyStyle::subControlRect(cc, option, sc, widget);
  }
  // Off the thumb, a press anywhere on a bar is in its groove, the end margins beyond the
  // thumb's run included (those of the platform's own drawing too, whose groove is narrower than
  // the bar): the slider then pages toward the click, as the platform's track bar does.
  SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* option,
                                   const QPoint& pt, const QWidget* widget) const override {
    const auto* tb = qobject_cast<const TTrackBarWidget*>(widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (cc == CC_Slider && tb != nullptr && slider != nullptr && tb->ZonesCurseur) {
      // The thumb is tested first because its run covers it: a point on the thumb is also inside
      // the groove.
      if (tb->ZonesCurseur(*tb, slider->sliderPosition).curseur.contains(pt)) return SC_SliderHandle;
      return tb->rect().contains(pt) ? SC_SliderGroove : SC_None;
    }
    const SubControl partie = QProxyStyle::hitTestComplexControl(cc, option, pt, widget);
    if (cc == CC_Slider && tb != nullptr && partie == SC_None && tb->rect().contains(pt)) return SC_SliderGroove;
    return partie;
  }
};

// One style for every track bar, living as long as the application.
QStyle* StyleTrackBars() {
  // QWidget::setStyle does not take ownership, so the application object owns the style. The
  // QPointer becomes null when that object deletes it, and a later call then builds a new one
  // instead of returning a dangling pointer.
  static QPointer<TStyleTrackBar> style;
  if (style.isNull()) {
    style = new TStyleTrackBar();
    style->setParent(QCoreApplication::instance());
  }
  return style.data();
}

}  // namespace

// ---- TSpeedButtonWidget ---------------------------------------------------------------------

TSpeedButtonWidget::TSpeedButtonWidget(QWidget* parent) : QWidget(parent) {
  Font.Name = QStringLiteral("arial");
}

// Changes the state without calling OnClick, so the program can set a button without triggering
// its command. Setting the current state again neither repaints nor touches the siblings.
void TSpeedButtonWidget::setDown(bool down) {
  if (GroupIndex == 0) down = false;
  if (down_ == down) return;
  down_ = down;
  if (down_) ReleveFreres();
  update();
}

// Writes down_ of the siblings directly rather than through setDown, so their release starts no
// further pass over the group. Only direct children of the same parent with equal GroupIndex and
// JeuRadio are affected.
void TSpeedButtonWidget::ReleveFreres() {
  if (parentWidget() == nullptr || GroupIndex == 0) return;
  const auto freres = parentWidget()->findChildren<TSpeedButtonWidget*>(Qt::FindDirectChildrenOnly);
  for (TSpeedButtonWidget* b : freres) {
    if (b != this && b->GroupIndex == GroupIndex && b->JeuRadio == JeuRadio && b->down_) {
      b->down_ = false;
      b->update();
    }
  }
}

// The order of the tests is the priority: a disabled button shows face 1 even when it is down, and
// a held one shows face 2 whether it is down or up.
int TSpeedButtonWidget::FaceCourante() const {
  if (!isEnabled()) return 1;
  if (appuye_) return 2;
  if (down_) return 3;
  return 0;
}

void TSpeedButtonWidget::Click() {
  if (!isEnabled()) return;
  if (GroupIndex != 0) {
    if (!down_) {
      // A down button in a group without AllowAllUp matches neither branch and stays down, but
      // OnClick below still runs for it.
      setDown(true);
    } else if (AllowAllUp) {
      setDown(false);
    }
  }
  // Called last, so the handler reads the new Down() state, with the siblings already released.
  if (OnClick) OnClick(this);
}

void TSpeedButtonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DessineFace(p, FaceCourante());
}

QImage TSpeedButtonWidget::ImageDeFace(int face) const {
  QImage image(size(), QImage::Format_RGB32);
  // DessineFace may leave part of the button uncovered when the glyph is smaller, so the
  // background is laid first; a new QImage has undefined pixels.
  image.fill(palette().color(backgroundRole()));
  QPainter p(&image);
  DessineFace(p, face);
  return image;
}

void TSpeedButtonWidget::DessineFace(QPainter& p, int face) const {
  const int n = NumGlyphs > 0 ? NumGlyphs : 1;
  if (Glyph.isNull()) {
    p.fillRect(rect(), face == 3 ? QColor(200, 200, 200) : QColor(236, 236, 236));
    p.setPen(Qt::darkGray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!Caption.isEmpty()) p.drawText(rect(), Qt::AlignCenter, Caption);
    return;
  }
  const int g = Glyph.width() / n;
  // A strip with fewer faces shows its last one for the missing states: with NumGlyphs 1 each
  // state shows face 0. With four faces in a strip 92 wide, g is 23 and face 3 starts at x = 69.
  face = std::min(face, n - 1);
  const QImage image = Glyph.copy(face * g, 0, g, Glyph.height());
  // The face is centred on the button (margin -1): its outer pixels are not seen.
  p.drawImage((width() - g) / 2, (height() - image.height()) / 2, image);
}

void TSpeedButtonWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled()) {
    appuye_ = true;
    update();
  }
}

void TSpeedButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (OnRightRelease) OnRightRelease(this);
    return;
  }
  if (event->button() != Qt::LeftButton || !appuye_) return;
  // Cleared before Click, so that a handler asking for the face no longer gets the held one. A
  // release outside the button ends the hold without a click.
  appuye_ = false;
  update();
  if (rect().contains(event->position().toPoint())) Click();
}

void TSpeedButtonWidget::resizeEvent(QResizeEvent*) {
  Width = width();
  Height = height();
}

// ---- TTrackBarWidget ------------------------------------------------------------------------

TTrackBarWidget::TTrackBarWidget(QWidget* parent) : QSlider(parent) {
  setStyle(StyleTrackBars());
  // valueChanged also follows values set by the program, so setPosition with a new value calls
  // OnChange just as a drag does.
  connect(this, &QSlider::valueChanged, this, [this](int) {
    if (OnChange) OnChange(this);
  });
}

// Qt puts the minimum of an upright slider at the bottom, hence the two inversions; a horizontal
// bar clears both. The base method is not virtual, so a call through a QSlider pointer would skip
// them.
void TTrackBarWidget::setOrientation(Qt::Orientation o) {
  QSlider::setOrientation(o);
  setInvertedAppearance(o == Qt::Vertical);
  setInvertedControls(o == Qt::Vertical);
}

void TTrackBarWidget::paintEvent(QPaintEvent* event) {
  if (!PaintHook) {
    QSlider::paintEvent(event);
    return;
  }
  QPainter p(this);
  PaintHook(*this, p);
}

void TTrackBarWidget::mouseReleaseEvent(QMouseEvent* event) {
  QSlider::mouseReleaseEvent(event);
  // Stored before OnMouseUp, whose only argument is the sender: the handler reads the button here.
  // The base class has already ended the drag by then.
  BoutonRelache = static_cast<int>(event->button());
  if (OnMouseUp) {
    // The bar answers its own release (its help topic on the right button): the panel under it
    // does not answer it a second time.
    event->accept();
    OnMouseUp(this);
  }
}

void TTrackBarWidget::keyPressEvent(QKeyEvent* event) {
  QSlider::keyPressEvent(event);
  if (OnKeyDown) OnKeyDown(this, event->key());
}

void TTrackBarWidget::keyReleaseEvent(QKeyEvent* event) {
  QSlider::keyReleaseEvent(event);
  if (OnKeyUp) OnKeyUp(this);
}

// ---- Plain controls -------------------------------------------------------------------------

TLabelPm::TLabelPm(QWidget* parent) : QLabel(parent) {}

void TLabelPm::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (OnRightRelease) OnRightRelease(this);
  } else if (event->button() == Qt::LeftButton && OnClick) {
    OnClick(this);
  }
}

TImagePm::TImagePm(QWidget* parent) : QWidget(parent) {}

// The picture does not follow later resizing, so this has to be called again after a change of
// size. A side of 0 is raised to 1, since a QImage with an empty side is null and could not be
// painted on.
void TImagePm::NouvelleImage() {
  Picture = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB888);
  Picture.fill(Qt::white);
  update();
}

void TImagePm::paintEvent(QPaintEvent*) {
  if (Picture.isNull()) return;
  QPainter p(this);
  p.drawImage(0, 0, Picture);
}

void TImagePm::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
  else QWidget::mousePressEvent(event);
}

void TImagePm::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
  else QWidget::mouseMoveEvent(event);
}

// One release can give two notifications: OnMouseUp first, for whichever button, then
// OnRightRelease or OnClick.
void TImagePm::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
  if (event->button() == Qt::RightButton) {
    if (OnRightRelease) OnRightRelease(this);
  } else if (event->button() == Qt::LeftButton && OnClick) {
    OnClick(this);
  }
}

TGroupBoxPm::TGroupBoxPm(QWidget* parent) : QGroupBox(parent) {}

void TGroupBoxPm::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}

void TGroupBoxPm::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void TGroupBoxPm::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
  if (event->button() == Qt::LeftButton && OnClick) OnClick(this);
}

TPanelPm::TPanelPm(QWidget* parent) : QWidget(parent) { Font.Name = QStringLiteral("arial"); }

void TPanelPm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The lowest byte of Color is red and the third is blue, so 0x0000FF paints pure red.
  p.fillRect(rect(), QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF));
}

TEditPm::TEditPm(QWidget* parent) : QLineEdit(parent) {
  // The user's edits only: the texts the program writes are not changes.
  connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
    if (OnChange) OnChange(this);
  });
  // Unlike textEdited, textChanged also reports texts set by the program, which have to fit in the
  // box too.
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) { ajustePolice(); });
}

void TEditPm::AjusteTexte(bool oui) {
  ajusteTexte_ = oui;
  policeDonnee_ = font();
  ajustePolice();
}

int TEditPm::LargeurVisible() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contenu = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins marges = textMargins();
  // The line's own margin of 2 pixels each side, and the cursor's pixel after the text.
  return contenu.width() - marges.left() - marges.right() - 2 * 2 - 1;
}

// Restarts from the given font each time, so the text grows back when it gets shorter or the box
// wider. From 12 pixels, a text that first fits at 9 is measured at 12, 11, 10 and 9. The search
// stops at 6 pixels, where a long text may still not fit.
void TEditPm::ajustePolice() {
  if (!ajusteTexte_ || ajustement_) return;
  QFont police = policeDonnee_;
  // pixelSize() is -1 for a font set in points; QFontInfo then gives the size actually used.
  int taille = police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
  const int largeur = LargeurVisible();
  const auto tient = [&] { return std::ceil(QFontMetricsF(police).horizontalAdvance(text())) <= largeur; };
  police.setPixelSize(taille);
  while (taille > 6 && !tient()) police.setPixelSize(--taille);
  if (police == font()) return;
  // setFont sends a FontChange event before it returns. Without this flag, changeEvent would take
  // the reduced font for a given one, and the text could never grow back.
  ajustement_ = true;
  setFont(police);
  ajustement_ = false;
}

void TEditPm::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  ajustePolice();
}

void TEditPm::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // A font given from outside (the layout's, or the parent's) is the new largest one.
  if (event->type() == QEvent::FontChange && !ajustement_) {
    policeDonnee_ = font();
    ajustePolice();
  }
}

void TEditPm::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (OnEnter) OnEnter(this);
}

void TEditPm::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason r = event->reason();
  // OnEnter has no such filter, so it can run again, when the window is reactivated, with no
  // OnExit in between.
  if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return;
  if (OnExit) OnExit(this);
}

void TEditPm::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  // A held key sends repeated release events; skipping them leaves one OnKeyUp for the real
  // release.
  if (!event->isAutoRepeat() && OnKeyUp) OnKeyUp(this, event->key());
}

void TEditPm::contextMenuEvent(QContextMenuEvent* event) {
  if (OnContextPopup && OnContextPopup(this)) {
    event->accept();
    return;
  }
  QLineEdit::contextMenuEvent(event);
}

void TEditPm::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::RightButton && OnRightRelease) OnRightRelease(this);
}
