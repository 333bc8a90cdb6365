#pragma once
// The looks the client's dialogs give their group boxes, image buttons and
// icon lists.

#include <QSize>
#include <QString>
#include <string>

class CXPGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

// Frame style, title background RGB(41, 100, 190), client background
// RGB(214, 223, 247), white bold caption.
void ApplyGroupBoxStyle(CXPGroupBox& group);

// The button's images come from a strip of size x size images (magenta
// RGB(255, 0, 255) is transparent): the one at `normal` as its image, the one
// at `hot` while the mouse is over it. Flat or raised; the text becomes its
// caption and its tooltip; hand cursor.
void SetButtonImage(QPushButton& button, const QString& strip, int hot, int normal, const std::string& text, bool flat,
                    int size);
// The same with the caption and the tooltip from the string table; an id of
// 0 leaves that one alone.
void SetButtonImageRes(QPushButton& button, const QString& strip, int hot, int normal, int captionId, int tooltipId,
                       bool flat, int size);

// The large-icon list of the projects, users and clients pages: 32-pixel
// icons on a fixed grid, wrapped names, one selection, the page's own menu.
void ApplyIconListLook(QListWidget& list, QSize grid);

// The parts of the users and clients pages, top to bottom.
struct IconListPageParts {
  QWidget* newLink;
  QString newNote;
  QWidget* editLink;
  QString editNote;
  QString caption;
  QListWidget* list;
  QWidget* panel;
};
// Lays such a page out on white: each link with its indented note below,
// the bold caption ("listCaption"), the list taking the room left, the
// panel at the bottom.
void LayOutIconListPage(QWidget& page, const IconListPageParts& parts);
