#include "measurements/window/check_list_items.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "foundation/scientific_labels.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"

namespace {

// The label font: the list's own height in pixels.
int HauteurEtiquette(const QStyleOptionViewItem& option) {
  return -std::max(option.fontMetrics.ascent(), 8);
}

}  // namespace

void TDelegueListeCochee::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem o = option;
  initStyleOption(&o, index);
  const QString texte = o.text;
  const QColor couleur = o.palette.color(QPalette::Text);
  const QColor couleurTexte = index.data(Qt::ForegroundRole).canConvert<QBrush>()
                                  ? index.data(Qt::ForegroundRole).value<QBrush>().color()
                                  : couleur;
  // The tick box and the item's background as the platform draws them, without the text.
  o.text.clear();
  const QWidget* widget = o.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &o, p, widget);
  const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &o, widget);
  p->save();
  {
    platform::TCanvas c(p);
    c.Font.Name = o.font.family();
    c.Font.Height = HauteurEtiquette(o);
    EcritEtiquette(c, zone.left() + 2, zone.top(), 0, 0, 0, 0, platform::FromQColor(couleurTexte), platform::clWhite,
                   -1002, texte);
  }
  p->restore();
}

QSize TDelegueListeCochee::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize taille = QStyledItemDelegate::sizeHint(option, index);
  // Room for an index or an exponent under or above the line.
  taille.setHeight(std::max(taille.height(), option.fontMetrics.height() * 3 / 2));
  return taille;
}
