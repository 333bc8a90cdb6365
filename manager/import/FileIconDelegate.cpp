/*
 * Picks a row's icon from the suffix of the path it displays and sets it in the style option used
 * for drawing.
 */
#include "manager/import/FileIconDelegate.h"

#include <QFileInfo>

namespace {

struct TypeIcon {
  const char* suffix;
  const char* resource;
};

// Suffixes compared without regard to case; .htm and .html share one entry.
constexpr TypeIcon kTypeIcons[] = {
    {"doc", ":/icons/file-type.svg"},  {"rtf", ":/icons/file-pen-line.svg"}, {"htm", ":/icons/file-code.svg"},
    {"html", ":/icons/file-code.svg"}, {"txt", ":/icons/file-text.svg"},     {"pdf", ":/icons/file-scan.svg"},
};

}  // namespace

CFileIconDelegate::CFileIconDelegate(QObject* parent)
    : QStyledItemDelegate(parent), other_(QStringLiteral(":/icons/file.svg")) {}

// The map compares pointers, not text, so resource must be a literal from kTypeIcons. References
// into a std::map stay valid when more icons are added.
const QIcon& CFileIconDelegate::KnownIcon(const char* resource) const {
  auto [at, added] = known_.try_emplace(resource);
  if (added) at->second = QIcon(QString::fromLatin1(resource));
  return at->second;
}

QIcon CFileIconDelegate::IconOf(const QModelIndex& index) const {
  // suffix() is the part after the last dot: "cv.old.PDF" gives "PDF" and the pdf icon.
  const QString suffix = QFileInfo(index.data(Qt::DisplayRole).toString()).suffix();
  for (const TypeIcon& type : kTypeIcons)
    if (suffix.compare(QLatin1String(type.suffix), Qt::CaseInsensitive) == 0) return KnownIcon(type.resource);
  return other_;
}

void CFileIconDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Set after the base call, which fills the option from the model.
  option->icon = IconOf(index);
  option->features |= QStyleOptionViewItem::HasDecoration;
  option->decorationSize = QSize(16, 16);
}
