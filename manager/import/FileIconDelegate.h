#pragma once
// CFileIconDelegate: draws each row of the import's file list with the icon
// of its file's type. The five known types (.doc, .rtf, .htm and .html, .txt,
// .pdf) each have their icon, made once for the list; any other file shows
// the plain file icon.

#include <QIcon>
#include <QStyledItemDelegate>
#include <map>

class CFileIconDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit CFileIconDelegate(QObject* parent = nullptr);

  // The icon of the row's file (its text is the file's path).
  QIcon IconOf(const QModelIndex& index) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  // The icon of a known type's key, made on the first file of that type.
  const QIcon& KnownIcon(const char* resource) const;

  mutable std::map<const char*, QIcon> known_;
  QIcon other_;
};
