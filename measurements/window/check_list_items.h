#pragma once
// The items of the image-saving window's check lists drawn as the legends write the series'
// names: scientific labels (indices, exponents, Greek letters) on a white box, after the platform's
// tick box. The item's text is the name as the list holds it (its label prefix already removed).
#include <QStyledItemDelegate>

class TDelegueListeCochee final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
