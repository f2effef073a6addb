#include "shell/hint_bubble.h"

#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

#include "foundation/colours.h"

QRect RectangleBulle(const QRect& rect, int largeurABCD, const QRect& ecran) {
  QRect r(rect.topLeft(), QSize(rect.width() + largeurABCD + kZoneIcone,
                                std::max(rect.height() + 5, kZoneIcone + 5)));
  const int depasseDroite = r.left() + r.width() - (ecran.left() + ecran.width());
  if (depasseDroite > 0) r.translate(-depasseDroite, 0);
  const int depasseBas = r.top() + r.height() - (ecran.top() + ecran.height());
  if (depasseBas > 0) r.translate(0, -depasseBas);
  return r;
}

namespace {

QFont PoliceBulle() {
  QFont police(QStringLiteral("Arial"));
  police.setPointSize(10);
  police.setBold(false);
  police.setItalic(false);
  return police;
}

// The region of a rounded rectangle (0, 0, w, h) with corners of c x c.
QRegion RegionArrondie(int w, int h, int c) {
  QPainterPath chemin;
  chemin.addRoundedRect(QRectF(0, 0, w, h), c / 2.0, c / 2.0);
  return QRegion(chemin.toFillPolygon().toPolygon());
}

constexpr int kLargeurMaxTexte = 300;

}  // namespace

TInfoBulle::TInfoBulle(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput) {
  setObjectName(QStringLiteral("InfoBulle"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Clicks go through to what lies under the bubble (near the screen's edges it may cover the
  // control whose hint it shows).
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFont(PoliceBulle());
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
}

void TInfoBulle::ActivateHint(const QRect& rect, const QString& hint) {
  if (!actif) return;
  texte_ = hint;
  // The text it shows, under the name the self-drawn controls give theirs.
  setProperty("Caption", hint);
  const QFontMetrics m(font());
  QRect ecran(0, 0, 1 << 20, 1 << 20);
  if (const QScreen* s = QGuiApplication::screenAt(rect.center()))
    ecran = s->geometry();
  else if (const QScreen* p = QGuiApplication::primaryScreen())
    ecran = p->geometry();
  const QRect r = RectangleBulle(rect, m.horizontalAdvance(QStringLiteral("ABCD")), ecran);
  setGeometry(r);
  setMask(RegionArrondie(r.width(), r.height(), kCoinBulle));
  show();
  raise();
  update();
}

void TInfoBulle::paintEvent(QPaintEvent*) {
  if (!actif) return;
  QPainter p(this);
  const int w = width(), h = height();
  p.setClipRegion(RegionArrondie(w - 2, h - 2, kCoinBulle));
  // The gradient: vertical lines from white toward light grey.
  const auto ligne = [&](int x, int haut, int bas) {
    const TColor c = MelangeCouleurs(0x02FFFFFF, 0x02CCCCCC, static_cast<float>(x) / w * 100.0f);
    p.setPen(platform::ToQColor(c));
    p.drawLine(x, haut, x, bas - 1);
  };
  ligne(2, 3, h - 7);
  for (int x = 3; x <= w - 7; ++x) ligne(x, 2, h - 6);
  ligne(w - 6, 3, h - 7);
  // The text centred right of the icon area.
  const int decalage = kZoneIcone + 5;
  QRect zone(decalage, 0, w - decalage, h);
  const QRect mesure = p.fontMetrics().boundingRect(zone, Qt::TextWordWrap | Qt::AlignHCenter, texte_);
  zone.setTop((h - mesure.height()) / 2 - 2);
  zone.setHeight(mesure.height());
  p.setPen(Qt::black);
  p.drawText(zone, Qt::TextWordWrap | Qt::AlignHCenter, texte_);
  p.setPen(Qt::white);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(0, 0, w - 3, h - 6), kCoinBulle / 2.0, kCoinBulle / 2.0);
}

TServiceBulles::TServiceBulles(QObject* parent) : QObject(parent), bulle_(new TInfoBulle) {
  qApp->installEventFilter(this);
}

TServiceBulles::~TServiceBulles() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
  delete bulle_.data();
}

bool TServiceBulles::MontrePour(QWidget* w, const QPoint& global) {
  if (bulle_ == nullptr || w == nullptr) return false;
  const QString texte = w->toolTip();
  if (texte.isEmpty()) {
    bulle_->hide();
    return false;
  }
  const QFontMetrics m(bulle_->font());
  const QRect mesure = m.boundingRect(QRect(0, 0, kLargeurMaxTexte, 10000), Qt::TextWordWrap, texte);
  // Under the pointer, as the platform places its hints.
  const QRect rect(global + QPoint(0, 20), QSize(mesure.width() + 12, mesure.height() + 6));
  bulle_->ActivateHint(rect, texte);
  return true;
}

bool TServiceBulles::eventFilter(QObject* objet, QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      // Without the advice option no hint is shown.
      if (conseilsActifs && !conseilsActifs()) return true;
      // A widget without a hint lets the request go on to its parent.
      if (auto* w = qobject_cast<QWidget*>(objet); w != nullptr && MontrePour(w, static_cast<QHelpEvent*>(event)->globalPos()))
        return true;
      break;
    case QEvent::Leave:
      // Near the screen's edges the bubble may come under the pointer: leaving the widget for
      // the bubble keeps it.
      if (bulle_ != nullptr && bulle_->isVisible() &&
          (objet == bulle_ || !bulle_->geometry().contains(QCursor::pos())))
        bulle_->hide();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::WindowDeactivate:
      if (bulle_ != nullptr && bulle_->isVisible() && objet != bulle_) bulle_->hide();
      break;
    default:
      break;
  }
  return QObject::eventFilter(objet, event);
}
